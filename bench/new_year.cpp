// The new-year initialisation on the synthetic town, beside the floor measured in
// the same run: SQLite copying the database (VACUUM INTO) and then updating every
// role's Pag8 row in one transaction with a prepared statement, which is the least
// the run has to do. The town is taken as the old year and assessed first, so every
// role has its balances to carry.
//
//   bench_new_year TOWN_FOLDER     (a folder made by bench_town; it is copied first)

#include "town/TownCopy.h"
#include "context/AdminValues.h"
#include "admin/store/AdminSettingsStore.h"
#include "context/ServiceContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "collections/service/PaymentService.h"
#include "register/service/AssessmentService.h"
#include "app/core/Edition.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Transaction.h"
#include "yearend/service/NewYearService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <sys/resource.h>

using namespace valdora;

namespace {

// On Linux, ru_maxrss is given in kilobytes, so dividing by 1024 gives megabytes. It is the peak
// for the whole process, which is why the old year is assessed in a child process.
long maxRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// The timing covers the copy, reading the role ids and the update transaction. The twelve values
// bound are placeholders, because only the amount of work matters.
double copyAndUpdateFloor(const QString &oldFolder, const QString &floorFolder)
{
    // The floor folder must exist before VACUUM INTO can create its file.
    QDir().mkpath(floorFolder);
    const QString target = floorFolder + u'/' + QString::fromLatin1(Database::FileName);
    QElapsedTimer t;
    t.start();
    std::vector<qint64> roles;
    {
        // The inner scope closes the old database before the copy is opened and updated.
        Database old(Database::AtFile{}, oldFolder + u'/' + QString::fromLatin1(Database::FileName), true);
        old.exec(QStringLiteral("VACUUM INTO ?"), {target});
    }
    Database db(Database::AtFile{}, target);
    // The ids are read before the transaction starts, so the update loop only binds values and
    // runs the statement.
    QSqlQuery ids = db.exec(QStringLiteral("SELECT IDGOS FROM Gospodar"));
    while (ids.next())
        roles.push_back(ids.value(0).toLongLong());
    Transaction tx(db);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("UPDATE Pag8 SET LIN1=?, LIN2=?, LIN3=?, LIN4=?, PEN1=?, PEN2=?, PEN3=?, PEN4=?, "
                             "SOLD1=?, SOLD2=?, SOLD3=?, SOLD4=? WHERE IDGOS=?"));
    for (const qint64 id : roles) {
        for (int k = 0; k < 12; ++k)
            q.bindValue(k, k);
        // Placeholder 12 is the IDGOS in the WHERE clause; placeholders 0 to 11 are the twelve
        // columns set.
        q.bindValue(12, id);
        q.exec();
    }
    tx.commit();
    return seconds(t);
}

// A year's database with its administration values, as the ADMIN.
struct Year {
    Database db;
    AdminValues values;
    SettingsFile settings;
    RegistryStore registry{106};
    ServiceContext ctx;
    // Members are built in the order they are declared. The comma expression in ctx's initializer
    // fills values from db, settings and registry before ServiceContext is built, which depends on
    // ctx being declared after them.
    Year(const QString &folder, int year)
        : db(folder), settings(folder + QStringLiteral("/Valdora.set")),
          ctx((admin::loadAdminValues(values, {db, settings, registry, QStringLiteral("ADMIN")}), db), settings,
              appClock(), ServiceUser{QStringLiteral("ADMIN"), Grade::Admin, {}}, values, ActionLog(folder), year)
    {
    }
};

// Any refusal ends the whole process with exit code 1.
void assessAll(Year &y)
{
    const auto out = roles::assessAllRoles(y.ctx, QString());
    if (!out) {
        std::fprintf(stderr, "%s\n", qPrintable(out.refusal().text));
        std::exit(1);
    }
}

// Every 1000th role: the new year's balances after its assessment against the old
// year's situation at 31 December, group by group (arrears net of credit, penalties).
int sampleMismatches(const QString &oldFolder, const QString &newFolder, int oldYear, int *checked)
{
    Year old(oldFolder, oldYear);
    Year now(newFolder, oldYear + 1);
    // The new year is assessed here so that its SoldCalc holds the balances the check reads.
    assessAll(now);
    std::vector<qint64> sample;
    QSqlQuery ids = old.db.exec(QStringLiteral("SELECT IDGOS FROM Gospodar ORDER BY IDGOS"));
    // i counts rows in IDGOS order, so the roles at positions 0, 1000, 2000 and so on are sampled;
    // 10,500 roles give 11 samples.
    for (int i = 0; ids.next(); ++i)
        if (i % 1000 == 0)
            sample.push_back(ids.value(0).toLongLong());
    int wrong = 0;
    *checked = 0;
    for (const qint64 id : sample) {
        // The view is taken at 31 December of the old year, the situation the new year should
        // carry.
        const auto view = collections::loadCollectionView(old.ctx, id, QDate(oldYear, 12, 31));
        if (!view) {
            std::fprintf(stderr, "role %lld: %s\n", (long long)id, qPrintable(view.refusal().text));
            ++wrong;
            continue;
        }
        std::map<QString, std::pair<Currency, Currency>> expected; // group -> (net arrears, penalties)
        for (const auto &t : view->situation.Ti) {
            // Each term is rounded to lei before the sum; for example, arrears 100, current 50,
            // reductions 10 and exemptions 0 give N = 140.
            const Currency N = t.RAM1.roundLei() + t.CUR1.roundLei() - t.RED1.roundLei() - t.SCUT1.roundLei();
            auto &e = expected[t.GRUPA.trimmed()];
            e.first += N;
            // A negative net, which is a credit, adds no penalty; only groups that owe something
            // expect their MAJOR1.
            e.second += N < Currency() ? Currency() : t.MAJOR1.roundLei();
        }
        QSqlQuery q = now.db.exec(QStringLiteral("SELECT GRUPA, DATOR, DEPOZ, MAJOR FROM SoldCalc WHERE IDGOS=?"), {id});
        std::map<QString, std::pair<Currency, Currency>> got;
        while (q.next()) {
            auto &g = got[q.value(0).toString().trimmed()];
            // DEPOZ is subtracted from DATOR, so the carried value can be compared with the net
            // expected above.
            g.first += readDecimal(q.value(1)) - readDecimal(q.value(2));
            g.second += readDecimal(q.value(3));
        }
        // Only groups the old year expects are checked; groups that appear only in the new year
        // are not compared.
        for (const auto &[group, e] : expected) {
            ++*checked;
            // A group missing from the new year counts as zero for both values, so it matches only
            // when nothing was expected.
            const auto g = got.count(group) ? got[group] : std::pair<Currency, Currency>{};
            if (g != e) {
                ++wrong;
                std::fprintf(stderr, "role %lld %s: expected %s / %s, carried %s / %s\n", (long long)id,
                             qPrintable(group), qPrintable(e.first.toString()), qPrintable(e.second.toString()),
                             qPrintable(g.first.toString()), qPrintable(g.second.toString()));
            }
        }
    }
    return wrong;
}

// The old year's taxes, so that SoldCalc and Datorii hold what the run carries.
void assessOldYear(const QString &folder, int year)
{
    Year y(folder, year);
    const auto out = roles::assessAllRoles(y.ctx, QString());
    if (!out) {
        std::fprintf(stderr, "%s\n", qPrintable(out.refusal().text));
        std::exit(1);
    }
}

// Each call opens its own connection. A SUM over no rows gives NULL, which toLongLong turns into
// 0.
qint64 sumOf(const QString &folder, const QString &sql)
{
    Database db(folder);
    return db.scalar(sql).toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This is the child mode that main starts below: it assesses the given folder and exits.
    if (argc == 3 && QByteArray(argv[1]) == "--assess") {
        assessOldYear(QString::fromLocal8Bit(argv[2]), edition::FiscalYear);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "bench_new_year TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString oldFolder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);
    const QString newFolder = tmp.path() + QStringLiteral("/new");

    const int oldYear = edition::FiscalYear;
    // In a process of its own, so that the memory figure is the run's alone.
    QProcess assess;
    // The child's output goes straight to this process's console.
    assess.setProcessChannelMode(QProcess::ForwardedChannels);
    assess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--assess"), oldFolder});
    // The wait has no timeout. If the child crashes or exits with anything but 0, this run ends
    // with 1.
    if (!assess.waitForFinished(-1) || assess.exitCode() != 0)
        return 1;
    const qint64 soldCalc = sumOf(oldFolder, QStringLiteral("SELECT COUNT(*) FROM SoldCalc"));
    const qint64 datorii = sumOf(oldFolder, QStringLiteral("SELECT COUNT(*) FROM Datorii"));
    QElapsedTimer t;
    t.start();
    // Only the initialisation is timed; the counts above are taken before the timer starts.
    const auto out = yearend::initialiseNewYear({oldFolder, newFolder, oldYear, {}});
    const double run = seconds(t);
    // The peak memory is read before the sample check and the floor, which would otherwise raise
    // it.
    const long rss = maxRssMb();
    if (!out) {
        std::fprintf(stderr, "%s\n", qPrintable(out.refusal().message()));
        return 1;
    }
    int checked = 0;
    // The mismatches only appear in the JSON; the exit code does not depend on them.
    const int mismatches = sampleMismatches(oldFolder, newFolder, oldYear, &checked);
    const double floor = copyAndUpdateFloor(oldFolder, tmp.path() + QStringLiteral("/floor"));
    const auto &r = out->report;
    const qint64 lin = sumOf(newFolder, QStringLiteral("SELECT SUM(LIN1+LIN2+LIN3+LIN4) FROM Pag8"));
    const qint64 pen = sumOf(newFolder, QStringLiteral("SELECT SUM(PEN1+PEN2+PEN3+PEN4) FROM Pag8"));
    const qint64 sold = sumOf(newFolder, QStringLiteral("SELECT SUM(SOLD1+SOLD2+SOLD3+SOLD4) FROM Pag8"));
    std::printf("{\"oldSoldCalc\": %lld, \"oldDatorii\": %lld, \"carriedArrears\": %lld, \"carriedPenalties\": %lld, "
                "\"carriedCredits\": %lld,\n \"sampleGroupsChecked\": %d, \"sampleMismatches\": %d,\n",
                (long long)soldCalc, (long long)datorii, (long long)lin, (long long)pen, (long long)sold, checked,
                mismatches);
    // The limits are printed as fixed figures for the reader to compare with; nothing here
    // enforces them.
    std::printf(" \"roles\": %d, \"bordereauxApplied\": %d, \"skipped\": %zu, \"droppedBuildings\": %d,\n"
                " \"droppedVehicles\": %d, \"DatoriiInserted\": %d, \"oldYearLocked\": %s,\n"
                " \"runSeconds\": %.2f, \"floorSeconds\": %.2f, \"ratioToFloor\": %.1f,\n"
                " \"maxRssMb\": %ld, \"limits\": {\"runSeconds\": 60, \"maxRssMb\": 200}}\n",
                r.roles, r.bordereauxApplied, r.skipped.size(), r.droppedBuildings, r.droppedVehicles,
                r.datoriiInserted, out->oldYearLocked ? "true" : "false", run, floor, floor > 0 ? run / floor : 0.0,
                rss);
    return 0;
}
