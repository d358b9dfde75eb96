// The balance lists on the synthetic town: "Lista cu Ramasite" (and its workbook),
// the list to collect, detailed and summed (with their workbooks), the accounts at
// 1 January, the register of all roles (PDF and workbook), and the lists' role
// calculation of every role alone, streamed. The floor is the three tables read in
// one pass with nothing worked out. Prints the seconds, the rows and the process's
// peak and current memory after each.
//
//   bench_lists TOWN_FOLDER   (a folder made by bench_town; it is copied first,
//                              and assessed first when it has no balances)

#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "context/AdminValues.h"
#include "admin/store/AdminSettingsStore.h"
#include "context/ServiceContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "lists/print/RolePageForm.h"
#include "lists/service/ListService.h"
#include "lists/service/RolePageService.h"
#include "lists/service/RolePageWorkbook.h"
#include "lists/store/ListStore.h"
#include "register/service/AssessmentService.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace valdora;
using namespace valdora::lists;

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

void report(const char *name, double s, qint64 rows)
{
    std::printf(" \"%s\": {\"seconds\": %.2f, \"rows\": %lld, \"peakRssMb\": %ld, \"rssMb\": %ld},\n", name, s, (long long)rows,
                peakMb(), currentMb());
}

} // namespace

int main(int argc, char **argv)
{
    // The register's pages are drawn: fonts need a QGuiApplication, offscreen is enough.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_lists TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);
    Database db(folder);
    AdminValues values;
    town::loadTownValues(values, db, folder);
    ServiceContext ctx = town::adminContext(db, folder, values);
    if (db.count(QStringLiteral("SoldCalc")) == 0 && !roles::assessAllRoles(ctx, QString())) {
        std::fprintf(stderr, "the town could not be assessed\n");
        return 1;
    }
    std::printf("{\"roles\": %lld,\n", (long long)db.count(QStringLiteral("Gospodar")));

    QElapsedTimer t;
    t.start();
    qint64 n = 0;
    streamSituationInputs(db, chosenRoles(db, {}), QDate(2026, 10, 15),
                          [&](const RoleHeader &, collections::RoleSituationInput &&) { return ++n > 0; });
    report("floorTablesRead", seconds(t), n);
    t.restart();
    n = 0;
    forEachListSituation(ctx, chosenRoles(db, {}), QDate(2026, 10, 15),
                         [&](const RoleHeader &, const collections::RoleSituation &) { ++n; });
    report("situationsStreamed", seconds(t), n);

    ArrearsSelection arrears;
    arrears.excludeEmpty = true;
    t.restart();
    auto list = arrearsList(ctx, arrears);
    report("arrearsList", seconds(t), list ? qint64(list->rows.size()) : -1);
    t.restart();
    list = arrearsListWorkbook(ctx, arrears, tmp.filePath(QStringLiteral("ram.xlsx")), tmp.path());
    report("arrearsListWorkbook", seconds(t), list ? qint64(list->rows.size()) : -1);

    SummarySelection summary;
    summary.date = QDate(2026, 10, 15);
    t.restart();
    auto s = collectSummaryWorkbook(ctx, summary, tmp.filePath(QStringLiteral("rez.xlsx")), tmp.path());
    report("summaryWorkbook", seconds(t), s ? qint64(s->lines().size()) : -1);

    CollectSelection collect;
    collect.roles.date = QDate(2026, 10, 15);
    t.restart();
    auto c = collectListWorkbook(ctx, collect, tmp.filePath(QStringLiteral("deinc.xlsx")), tmp.path());
    report("collectListWorkbook", seconds(t), c ? qint64(c->detailed.rows.size()) : -1);

    t.restart();
    auto accounts = accountsListWorkbook(ctx, tmp.filePath(QStringLiteral("conturi.xlsx")), tmp.path());
    report("accountsListWorkbook", seconds(t), accounts ? qint64(accounts->size()) : -1);

    t.restart();
    RolePagePdf pdf;
    pdf.open(tmp.filePath(QStringLiteral("rol.pdf")), RoleRegisterTitle);
    auto pages = roleRegister(ctx, {}, [&](const RolePage &p) { pdf.add(p); });
    pdf.finish();
    report("roleRegisterPdf", seconds(t), pages ? *pages : -1);
    t.restart();
    pages = roleRegisterWorkbook(ctx, {}, tmp.filePath(QStringLiteral("rol.xlsx")));
    report("roleRegisterWorkbook", seconds(t), pages ? *pages : -1);
    std::printf(" \"done\": true}\n");
    return 0;
}
