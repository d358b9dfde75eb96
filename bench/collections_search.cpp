// The counter's role search ("Alegere ROL") on the synthetic town, beside the floor
// measured in the same run: a bare SELECT of the Gospodar columns the search shows.
// Prints the search table's build (the read with its aggregated arrears, then the
// folding and ordering in memory) and the keystrokes of a name typed letter by
// letter and erased again: on the model alone, and in the window (offscreen, from
// the change of the field to the painted grid).
//
//   bench_collections_search TOWN_FOLDER   (a folder made by bench_town; it is copied first)
//
// A town without balances or items (bench_town without receipts) first gets four
// SoldCalc and two Datorii rows a role, from a seed, so the sums have rows to add.

#include "town/TownCopy.h"
#include "context/AppContext.h"
#include "app/core/RegistryStore.h"
#include "app/db/Database.h"
#include "app/db/Maintenance.h"
#include "app/db/Transaction.h"
#include "collections/service/RoleSearchService.h"
#include "collections/ui/RoleChooser.h"
#include "collections/ui/RoleSearchModel.h"
#include "town/CounterData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace valdora;
using namespace valdora::collections;

namespace {

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The floor: the Gospodar columns of the search, every value read into a QString.
double selectFloor(Database &db, qint64 *rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = db.exec(QStringLiteral("SELECT IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP FROM Gospodar"));
    qint64 n = 0, chars = 0;
    while (q.next()) {
        for (int c = 1; c < 8; ++c)
            chars += q.value(c).toString().size();
        ++n;
    }
    *rows = n + (chars < 0); // keeps the reads from being optimised away
    return seconds(t);
}

struct Keystrokes {
    std::vector<double> ms;
    void time(const std::function<void()> &f)
    {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    void print(const char *what) const
    {
        std::printf("%s: %zu keystrokes, median %.2f ms, max %.2f ms\n", what, ms.size(), median(ms),
                    *std::max_element(ms.begin(), ms.end()));
    }
};

// Typed letter by letter, then erased back to nothing.
QStringList keystrokesOf(const QString &text)
{
    QStringList out;
    for (int n = 1; n <= text.size(); ++n)
        out << text.left(n);
    for (int n = text.size() - 1; n >= 0; --n)
        out << text.left(n);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_collections_search TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);

    AppContext ctx;
    ctx.startup.folders.program = tmp.path();
    ctx.startup.folders.database = folder;
    ctx.db = std::make_unique<Database>(folder);
    ctx.user = {QStringLiteral("ADMIN"), {}, Grade::Admin, {}};
    Database &db = *ctx.db;
    if (db.count(QStringLiteral("SoldCalc")) == 0 && db.count(QStringLiteral("Datorii")) == 0) {
        QElapsedTimer t;
        t.start();
        town::fillBalances(db);
        std::printf("town had no balances: filled in %.2f s\n", seconds(t));
    }
    ctx.startup.localities = localityList(db);
    std::printf("roles %lld, SoldCalc %lld, Datorii %lld\n", (long long)db.count(QStringLiteral("Gospodar")),
                (long long)db.count(QStringLiteral("SoldCalc")), (long long)db.count(QStringLiteral("Datorii")));

    // A first read warms the file cache for both measures alike.
    qint64 floorRows = 0;
    selectFloor(db, &floorRows);
    const double floor = selectFloor(db, &floorRows);

    ServiceContext service = ctx.service();
    QElapsedTimer t;
    t.start();
    auto rows = loadRoleSearch(service);
    const double read = seconds(t);
    if (!rows) {
        std::fprintf(stderr, "%s\n", qPrintable(rows.refusal().text));
        return 1;
    }
    const size_t count = rows->size();
    const QString name = rows->front().NUMEP; // a name of the town, with its namesakes
    RoleSearchModel model;
    t.restart();
    model.setRows(std::move(*rows));
    const double inMemory = seconds(t);
    std::printf("search table: %zu rows, read %.3f s + folded and ordered %.3f s = %.3f s; floor (bare SELECT of Gospodar) "
                "%.3f s, ratio %.1f\n",
                count, read, inMemory, read + inMemory, floor, floor > 0 ? (read + inMemory) / floor : 0.0);

    const QStringList typed = keystrokesOf(name);
    Keystrokes onModel;
    for (int round = 0; round < 5; ++round)
        for (const QString &text : typed)
            onModel.time([&] { model.setFilter({.name = text}); });
    onModel.print(qPrintable(QStringLiteral("model, \"%1\" typed and erased").arg(name)));

    RoleChooser w(ctx);
    t.restart();
    if (!w.build())
        return 1;
    std::printf("window built (read, folded, ordered, streets) in %.3f s\n", seconds(t));
    w.show();
    w.setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    Keystrokes inWindow;
    for (int round = 0; round < 5; ++round)
        for (const QString &text : typed)
            inWindow.time([&] {
                w.Nume->setText(text);
                QApplication::processEvents();
                w.repaint();
            });
    inWindow.print("window, field to painted grid");
    const double worst = std::max(*std::max_element(onModel.ms.begin(), onModel.ms.end()),
                                  *std::max_element(inWindow.ms.begin(), inWindow.ms.end()));
    std::printf("%s\n", worst <= 50 ? "every keystroke within 50 ms" : "A KEYSTROKE OVER 50 ms");
    return 0;
}
