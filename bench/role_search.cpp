// The role register's name search on a register of 20,000 roles: fills a
// database in a temporary folder, opens the register window (offscreen) and
// times each keystroke of a name typed into "Nume/Denumire", from the change
// of the field to the painted grid.
//
//   bench_role_search [roles]

#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/SchemaSetup.h"
#include "app/db/Transaction.h"
#include "context/AppContext.h"
#include "register/ui/TGospodarii.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace valdora;

namespace {

// With 34 surnames and 16 first names picked at random, names such as POPESCU ION come up often
// enough for the search to find matches.
const char *const surnames[] = {"POPESCU", "POPA", "POP", "IONESCU", "IONITA", "CONSTANTIN", "STAN", "STANCU", "DUMITRU",
                                "DINU", "GHEORGHE", "MARIN", "TUDOR", "MOLDOVAN", "MUNTEANU", "MATEI", "LUPU",
                                "RADU", "BARBU", "NISTOR", "FLOREA", "OPREA", "ENACHE", "SERBAN", "CRISTEA",
                                "DOBRE", "ANGHEL", "VOICU", "NEAGU", "ROMAN", "BADEA", "COMAN", "ILIE", "SANDU"};
const char *const firstNames[] = {"ION", "IOAN", "MARIA", "ELENA", "GHEORGHE", "VASILE", "CONSTANTIN", "ANA", "MIHAI",
                                  "ANDREI", "NICOLAE", "IOANA", "DANIEL", "ALEXANDRU", "GABRIEL", "ADRIAN"};
const char *const localities[] = {"VALEA MARE", "DEALU MIC", "SATU NOU", "LUNCA", "PODENI", "POIANA", "BRAZI",
                                  "CRANGU", "RUNCU", "SLATINA", "ZAVOI", "GURA VAII"};

// The vector is taken by value and sorted, and the element at index p·(n−1)+0.5 is picked, capped
// at n−1; for 22 values and p = 0.95, that is 0.95·21+0.5 = 20.45, which gives index 20.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[size_t(std::min<double>(double(v.size() - 1), p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    // The window runs offscreen unless a platform is already set, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric or non-positive argument gives 0 or less, which is raised to 1; with no
    // argument, 20,000 roles are used.
    const int roles = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;

    QTemporaryDir dir;
    AppContext ctx;
    ctx.startup.folders.database = dir.path();
    ctx.db = std::make_unique<Database>(dir.path());
    SettingsFile settings(dir.path() + QStringLiteral("/Valdora.set"));
    createMissingTables(*ctx.db, settings, {});

    QElapsedTimer t;
    t.start();
    {
        // The fixed seed makes every run fill the same register, so timings can be compared
        // between runs.
        QRandomGenerator rnd(2026);
        Transaction tr(*ctx.db);
        for (int i = 1; i <= roles; ++i) {
            const QString name = QString::fromLatin1(surnames[rnd.bounded(int(std::size(surnames)))]) + u' ' +
                                 QString::fromLatin1(firstNames[rnd.bounded(int(std::size(firstNames)))]);
            insertRow(*ctx.db, QStringLiteral("Gospodar"),
                      {{"IDGOS", i},
                       {"SATUL", QString::fromLatin1(localities[rnd.bounded(int(std::size(localities)))])},
                       {"ROL", QString::number(i)},
                       {"NUMEP", name},
                       {"STRADA", QStringLiteral("PRINCIPALA")},
                       {"ADRESA", QStringLiteral("nr. %1").arg(rnd.bounded(1, 400))},
                       {"NRPERS", 1 + rnd.bounded(6)},
                       {"TIP", QStringLiteral("FIZICA")},
                       {"NOTAX", QStringLiteral("NU")}});
        }
        // All rows are committed in a single transaction at the end of the fill.
        tr.commit();
    }
    std::printf("filled %d roles in %lld ms\n", roles, static_cast<long long>(t.elapsed()));
    // The " * indiferent *" entry comes first, so index 1 in the locality box is the first real
    // locality.
    ctx.startup.localities << QStringLiteral(" * indiferent *");
    for (const char *l : localities)
        ctx.startup.localities << QString::fromLatin1(l);

    roles::TGospodarii w(ctx);
    t.restart();
    w.prepare();
    w.show();
    QApplication::processEvents();
    std::printf("register opened (roles read, ordered, shown) in %lld ms\n", static_cast<long long>(t.elapsed()));

    const QString typed = QStringLiteral("POPESCU ION");
    std::vector<double> keystrokes, all;
    // Each sample times setText plus processEvents, so it includes the filtering and painting the
    // change triggers. keystrokes is cleared for each phase, while all keeps every sample.
    auto type = [&](const QString &text) {
        QElapsedTimer k;
        k.start();
        w.SearchNume->setText(text);
        QApplication::processEvents();
        keystrokes.push_back(double(k.nsecsElapsed()) / 1e6);
        all.push_back(keystrokes.back());
    };
    // "POPESCU ION" has 11 characters, so each round types 11 prefixes and erases back through 11
    // more, down to empty; 5 rounds give 110 samples.
    for (int round = 0; round < 5; ++round) {
        for (int n = 1; n <= typed.size(); ++n)
            type(typed.left(n));
        for (int n = typed.size() - 1; n >= 0; --n)
            type(typed.left(n)); // erasing, back to the whole register
    }
    std::printf("name search keystroke over %zu keystrokes: median %.2f ms, 95%% %.2f ms, max %.2f ms\n",
                keystrokes.size(), percentile(keystrokes, 0.5), percentile(keystrokes, 0.95),
                *std::max_element(keystrokes.begin(), keystrokes.end()));

    // The same with the list ordered by name and narrowed to one locality.
    w.sortByColumn(2);
    // This selects the first locality, so only its roles remain in the list.
    w.SearchLocalitate->setCurrentIndex(1);
    keystrokes.clear();
    for (int n = 1; n <= typed.size(); ++n)
        type(typed.left(n));
    for (int n = typed.size() - 1; n >= 0; --n)
        type(typed.left(n));
    // The field is empty again by now, so shownRoles() counts every role of that locality.
    std::printf("ordered by name, one locality: median %.2f ms, max %.2f ms (%d roles shown at the end)\n",
                percentile(keystrokes, 0.5), *std::max_element(keystrokes.begin(), keystrokes.end()), w.shownRoles());
    // worst covers all 132 samples from both phases, the 110 of the first and the 22 of the
    // second.
    const double worst = *std::max_element(all.begin(), all.end());
    // The 50 ms verdict is only printed; the exit code is 0 either way.
    std::printf("%s\n", worst < 50 ? "under 50 ms" : "OVER 50 ms");
    return 0;
}
