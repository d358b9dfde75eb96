// The counter on the synthetic town, beside floors measured in the same run:
// the collection window opened on a role and recalculated on another date, and a
// cash receipt saved through the payment service with 100,000 receipts already
// stored.
//
//   bench_counter TOWN_FOLDER [receipts]   (a folder made by bench_town; it is copied first)

#include "town/TownCopy.h"
#include "context/UserFile.h"
#include "context/AppContext.h"
#include "app/core/RegistryStore.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "collections/service/PaymentService.h"
#include "collections/ui/RoleChooser.h"
#include "collections/ui/TChitantaF.h"
#include "collections/ui/TGospodarieF.h"
#include "town/CounterData.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace valdora;
using namespace valdora::collections;

namespace {

// Nanoseconds to milliseconds: 1,250,000 ns gives 1.25.
double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Holds one measure's timings in milliseconds, in the order they were taken.
struct Figures {
    std::vector<double> v;
    // Sorts a copy, so v keeps its order. With an even count this takes the upper middle: for 200
    // values it takes the 101st smallest. Both this and max need at least one value.
    double median() const
    {
        auto s = v;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
    double max() const { return *std::max_element(v.begin(), v.end()); }
};

} // namespace

int main(int argc, char **argv)
{
    // Chooses the offscreen platform unless one is already set, so the windows can be built,
    // painted and grabbed without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_counter TOWN_FOLDER [receipts]\n");
        return 2;
    }
    // Defaults to 100,000 stored receipts when no second argument is given.
    const int receipts = argc > 2 ? std::atoi(argv[2]) : 100000;
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);

    AppContext ctx;
    ctx.startup.folders.program = tmp.path();
    ctx.startup.folders.database = folder;
    ctx.db = std::make_unique<Database>(folder);
    ctx.user = {QStringLiteral("CASA1"), {}, Grade::Cashier, QStringLiteral("CI 1")};
    Database &db = *ctx.db;
    // Every CODCL row gets codes derived from its IDCOD: IDCOD 7 gives '21.A.7' and '21.B.7'.
    db.exec(QStringLiteral("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD"));
    // Written under CASA1, the same user name the context runs as.
    ctx.settings().write(QStringLiteral("CASA1"), QStringLiteral("SERIA"), QStringLiteral("VLD"));
    ctx.settings().write(QStringLiteral("CASA1"), QStringLiteral("CHIT"), QStringLiteral("1"));
    if (db.count(QStringLiteral("SoldCalc")) == 0)
        town::fillBalances(db);
    const qint64 stored = db.count(QStringLiteral("Chitante"));
    // Tops the receipts up to the count asked for. With 40,000 stored and 100,000 asked, 60,000
    // are added. With more already stored, none are added.
    if (stored < receipts)
        town::addReceipts(db, int(receipts - stored));
    std::vector<qint64> roles;
    // Only roles with a positive REST or DATOR in SoldCalc are sampled, each listed once.
    QSqlQuery g = db.exec(QStringLiteral("SELECT DISTINCT IDGOS FROM SoldCalc WHERE REST>0 OR DATOR>0"));
    while (g.next())
        roles.push_back(g.value(0).toLongLong());
    std::printf("roles with something owed %zu, SoldCalc %lld, Datorii %lld, Chitante %lld\n", roles.size(),
                (long long)db.count(QStringLiteral("SoldCalc")), (long long)db.count(QStringLiteral("Datorii")),
                (long long)db.count(QStringLiteral("Chitante")));
    // A fixed seed gives the same sample on every run. The 200 draws are with replacement, so a
    // role can appear more than once.
    QRandomGenerator rnd(5);
    std::vector<qint64> sample;
    for (int i = 0; i < 200; ++i)
        sample.push_back(roles[size_t(rnd.bounded(int(roles.size())))]);

    // Floor of the window: the role's rows of the three tables read with plain statements.
    Figures floor;
    // For each sampled role, the three tables' rows are stepped through without reading any value.
    for (qint64 id : sample) {
        QElapsedTimer t;
        t.start();
        for (const char *table : {"SoldCalc", "Datorii", "Debit"}) {
            QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE IDGOS=?").arg(QLatin1String(table)), {id});
            while (q.next()) {
            }
        }
        floor.v.push_back(ms(t));
    }
    // One window is reused for all 200 roles.
    TGospodarieF window(ctx);
    window.show();
    Figures opened, recalculated;
    for (qint64 id : sample) {
        QElapsedTimer t;
        t.start();
        window.load(id, QString());
        // Events are processed inside the timing, so work queued by the load is counted.
        QApplication::processEvents();
        opened.v.push_back(ms(t));
        t.restart();
        // The date moves back 20 days each time and is never reset, so after 200 roles it is 4,000
        // days before where it started.
        window.LaData->setDate(window.LaData->date().addDays(-20));
        QApplication::processEvents();
        recalculated.v.push_back(ms(t));
    }
    std::printf("window opened on a role: median %.2f ms, max %.2f ms; recalculated: median %.2f ms, max %.2f ms; "
                "floor (the role's rows read) median %.2f ms\n",
                opened.median(), opened.max(), recalculated.median(), recalculated.max(), floor.median());

    // What the cashier sees on a role of the town, when asked for (VALDORA_SCREENSHOT = a PNG path prefix).
    const QString shots = qEnvironmentVariable("VALDORA_SCREENSHOT");
    // Three PNG files are written with the variable as their prefix.
    if (!shots.isEmpty()) {
        window.setGeometry(0, 0, 1280, 800);
        window.load(sample.front(), QString());
        ServiceContext s = ctx.service();
        // The view is loaded at the window's current date, which the loop above has moved back.
        auto view = loadCollectionView(s, sample.front(), window.LaData->date());
        if (view && !view->situation.Ti.empty()) {
            // The first Ti row and every Tt row are typed at their full DEPLATA.
            typeAmount(*view, Grid::Ti, view->situation.Ti.front().IDRES, view->situation.Ti.front().DEPLATA);
            for (const TtRow &r : view->situation.Tt)
                typeAmount(*view, Grid::Tt, r.IDDAT, r.DEPLATA);
        }
        QApplication::processEvents();
        window.grab().save(shots + QStringLiteral("-town-incasari.png"));
        // The receipt dialog is shown only when the view loaded and the payment could be prepared.
        if (view)
            if (auto prepared = preparePayment(s, *view)) {
                TChitantaF dialog(ctx, *view, std::move(*prepared));
                dialog.show();
                dialog.setGeometry(0, 0, 1100, 560);
                QApplication::processEvents();
                dialog.grab().save(shots + QStringLiteral("-town-operare.png"));
            }
        ctx.startup.localities = {};
        RoleChooser chooser(ctx);
        if (chooser.build()) {
            chooser.show();
            chooser.setGeometry(0, 0, 1280, 800);
            QApplication::processEvents();
            chooser.grab().save(shots + QStringLiteral("-town-alegere.png"));
        }
    }

    // Saves: one fee or tax paid on 100 roles, through the service as the window does it.
    Figures saves, insertFloor;
    ServiceContext service = ctx.service();
    // The first 100 sampled roles are used. A role is skipped when it has no Ti row, owes nothing
    // on the first one, or cannot be prepared, so fewer than 100 saves can be measured.
    for (int i = 0; i < 100; ++i) {
        const qint64 id = sample[size_t(i)];
        // A fixed date is used rather than the window's moved one, so every role is seen at the
        // same day.
        auto view = loadCollectionView(service, id, QDate(2026, 3, 2));
        if (!view || view->situation.Ti.empty())
            continue;
        const TiRow &row = view->situation.Ti.front();
        if (row.DEPLATA <= Currency())
            continue;
        typeAmount(*view, Grid::Ti, row.IDRES, row.DEPLATA);
        auto prepared = preparePayment(service, *view);
        if (!prepared)
            continue;
        // Fields are proposed before the timer starts, so only savePayment is measured.
        const OperareFields fields = proposedFields(*view, prepared->document, prepared->entries.front());
        QElapsedTimer t;
        t.start();
        const auto saved = savePayment(service, *view, prepared->document, fields);
        saves.v.push_back(ms(t));
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.refusal().text));
            return 1;
        }
        t.restart();
        {
            // Right after each save, one Log row is inserted and committed in its own transaction,
            // timed as the floor for that save.
            Transaction tx(db);
            db.runPrepared(QStringLiteral("INSERT INTO Log (DATAA, ORA, UTILIZATOR, ROL, ACTIUNE) VALUES ('2026-03-02','', 'B', '', 'x')"));
            tx.commit();
        }
        insertFloor.v.push_back(ms(t));
    }
    // With no save measured there is nothing to take a median of, so the run stops with code 1.
    if (saves.v.empty()) {
        std::fprintf(stderr, "no role to pay\n");
        return 1;
    }
    // The stored count printed includes the receipts these saves added.
    std::printf("receipt saved with %lld receipts stored: %zu saves, median %.2f ms, max %.2f ms; floor (one row in its own "
                "transaction) median %.2f ms\n",
                (long long)db.count(QStringLiteral("Chitante")), saves.v.size(), saves.median(), saves.max(), insertFloor.median());
    return 0;
}
