// Payment notes on the synthetic town, beside the floor measured in the same run:
// every role's notes calculation alone (its rows read a block at a time, the role
// calculation, the lines), and Instiintari-shaped rows inserted in one transaction.
// Prints, for a batch of about 1,000 notes and one of every role of the town in
// one locality: the seconds, the notes, the sheet's rows and size, and the
// process's peak and current memory after each; then a batch whose registration
// fails half-way, and whether Instiintari and NRINS stayed as they were.
//
//   bench_notes TOWN_FOLDER   (a folder made by bench_town; it is copied first,
//                              and assessed first when it has no balances)

#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "context/AdminValues.h"
#include "admin/store/AdminSettingsStore.h"
#include "context/ServiceContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "collections/store/CollectionStore.h"
#include "enforcement/service/NotesService.h"
#include "register/service/AssessmentService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace valdora;
using namespace valdora::enforcement;

namespace {

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

long currentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> v = f.readAll().split(' ');
    return v.size() > 1 ? v[1].toLong() * sysconf(_SC_PAGESIZE) / (1024 * 1024) : -1;
}

ServiceContext contextOf(Database &db, const QString &folder, AdminValues &values)
{
    return ServiceContext(db, SettingsFile(folder + QStringLiteral("/Valdora.set")), appClock(),
                          ServiceUser{QStringLiteral("ADMIN"), Grade::Admin, {}}, values, ActionLog(folder), 2026);
}

NoteSelection everyRoleOf(const QString &locality, qint64 first)
{
    NoteSelection s;
    s.locality = locality;
    s.calculationDate = s.registrationDate = QDate(2026, 10, 15);
    s.firstNumber = first;
    return s;
}

struct Run {
    double seconds = 0;
    int notes = 0;
    int skipped = 0;
    int rows = 0;
    qint64 bytes = 0;
    long peak = 0, current = 0;
};

Run batch(ServiceContext &ctx, const NoteSelection &sel, const QString &temp)
{
    BatchRun run(temp);
    run.keepLines = false; // as the window runs it
    QElapsedTimer t;
    t.start();
    const auto out = issueNotes(ctx, sel, run);
    Run r;
    r.seconds = seconds(t);
    if (!out) {
        std::fprintf(stderr, "%s\n", qPrintable(out.refusal().message()));
        std::exit(1);
    }
    r.notes = int(out->notes.size());
    r.skipped = out->skipped;
    r.bytes = QFileInfo(out->sheet).size();
    QFile::remove(out->sheet);
    r.peak = peakMb();
    r.current = currentMb();
    return r;
}

// The floor of the calculation: read, calculate and make the lines of every role of
// the locality, nothing else.
double calculationFloor(Database &db, AdminValues &values, const QString &locality)
{
    QElapsedTimer t;
    t.start();
    const auto roles = rolesOfLocality(db, locality, {});
    const auto settings = collections::collectionSettings(values, 2026);
    const auto codes = collections::loadClassificationCodes(db);
    qint64 lines = 0;
    for (size_t from = 0; from < roles.size(); from += 400) {
        const std::vector<RoleHeader> part(roles.begin() + qsizetype(from), roles.begin() + qsizetype(std::min(roles.size(), from + 400)));
        auto inputs = situationInputs(db, part, QDate(2026, 10, 15));
        for (const RoleHeader &r : part) {
            const auto s = collections::RoleSituation::calculate(inputs.at(r.IDGOS), settings,
                                                                 collections::SituationPolicy::notes());
            lines += qint64(noteLines(s, codes).size());
        }
    }
    return lines > 0 ? seconds(t) : -1;
}

// The floor of the registration: as many Instiintari-shaped rows in one transaction.
double insertFloor(const QString &folder, int rows)
{
    Database db(folder + QStringLiteral("/floor"));
    db.exec(QStringLiteral("CREATE TABLE F (IDINS INTEGER, IDGOS INTEGER, NR INTEGER, DINDATA TEXT, SUMA NUMERIC, ROL TEXT, "
                           "NUMEP TEXT, CNP TEXT, STRADA TEXT, ADRESA TEXT, OPERAT TEXT)"));
    QElapsedTimer t;
    t.start();
    Transaction tx(db);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("INSERT INTO F VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < rows; ++i) {
        const QVariantList v{i, i, i, QStringLiteral("2026-10-15"), 100 + i % 900, QString::number(i), QStringLiteral("POPESCU ION"),
                             QStringLiteral("1800101123456"), QStringLiteral("Unirii"), QStringLiteral("12"), QStringLiteral("ADMIN")};
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v[k]);
        q.exec();
    }
    tx.commit();
    return seconds(t);
}

QString runJson(const Run &r)
{
    return QStringLiteral("{\"seconds\": %1, \"notes\": %2, \"skipped\": %3, \"sheetMb\": %4, \"peakRssMb\": %5, \"rssMb\": %6}")
        .arg(r.seconds, 0, 'f', 2)
        .arg(r.notes)
        .arg(r.skipped)
        .arg(double(r.bytes) / 1e6, 0, 'f', 1)
        .arg(r.peak)
        .arg(r.current);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_notes TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);
    const QString temp = tmp.path() + QStringLiteral("/temp");
    QDir().mkpath(temp);
    Database db(folder);
    AdminValues values;
    town::loadTownValues(values, db, folder);
    ServiceContext ctx = contextOf(db, folder, values);

    QElapsedTimer t;
    t.start();
    if (db.count(QStringLiteral("SoldCalc")) == 0 && !roles::assessAllRoles(ctx, QString())) {
        std::fprintf(stderr, "the town could not be assessed\n");
        return 1;
    }
    const double assessed = seconds(t);
    const qint64 roles = db.count(QStringLiteral("Gospodar"));

    // About 1,000 notes: the first 1,100 roles, in a locality of their own.
    db.exec(QStringLiteral("UPDATE Gospodar SET SATUL='MIC' WHERE IDGOS IN (SELECT IDGOS FROM Gospodar ORDER BY IDGOS LIMIT 1100)"));
    const Run small = batch(ctx, everyRoleOf(QStringLiteral("MIC"), 1), temp);

    // Every role of the town in one locality: one batch, one sheet.
    db.exec(QStringLiteral("UPDATE Gospodar SET SATUL='ORAS'"));
    const double floorCalc = calculationFloor(db, values, QStringLiteral("ORAS"));
    const Run all = batch(ctx, everyRoleOf(QStringLiteral("ORAS"), 5000), temp);
    const double floorInsert = insertFloor(tmp.path(), all.notes);

    // A failure half-way through the registration leaves the register and the numbers.
    const qint64 notesBefore = db.count(QStringLiteral("Instiintari"));
    const SettingsFile settings(folder + QStringLiteral("/Valdora.set"));
    const QString nrinsBefore = settings.read(QStringLiteral("ADMIN"), NoteNumberKey);
    const QString idinsBefore = settings.read(QStringLiteral("SERVER"), QStringLiteral("IDINS"));
    BatchRun failing(temp);
    const int half = all.notes / 2;
    failing.inserted = [half](int n) {
        if (n == half)
            throw Error(QStringLiteral("failure injected"));
    };
    QElapsedTimer f;
    f.start();
    const auto failed = issueNotes(ctx, everyRoleOf(QStringLiteral("ORAS"), 90000), failing);
    const double failedSeconds = seconds(f);
    const bool untouched = !failed.ok() && db.count(QStringLiteral("Instiintari")) == notesBefore &&
                           settings.read(QStringLiteral("ADMIN"), NoteNumberKey) == nrinsBefore &&
                           settings.read(QStringLiteral("SERVER"), QStringLiteral("IDINS")) == idinsBefore;

    std::printf("{\"roles\": %lld, \"assessSeconds\": %.2f,\n"
                " \"batch1000\": %s,\n"
                " \"batchAll\": %s,\n"
                " \"floorCalculationSeconds\": %.2f, \"floorInsertSeconds\": %.2f, \"ratioToFloors\": %.1f,\n"
                " \"failedHalfWay\": {\"seconds\": %.2f, \"refusal\": \"%s\", \"InstiintariAndCountersUntouched\": %s}}\n",
                (long long)roles, assessed, qPrintable(runJson(small)), qPrintable(runJson(all)), floorCalc, floorInsert,
                all.seconds / std::max(1e-9, floorCalc + floorInsert), failedSeconds,
                failed.ok() ? "" : qPrintable(failed.refusal().text), untouched ? "true" : "false");
    return untouched ? 0 : 1;
}
