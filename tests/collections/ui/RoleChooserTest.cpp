// "Alegere ROL" end to end, through the interaction seam: the search table read
// under its progress window, filters typed key by key, the order of a clicked
// column, a role chosen with Enter, a double click or the button, "Nu ati ales
// nimic!" on an empty list, the last role pre-selected, the fields kept or
// cleared between searches, and a role's arrears after its collection window.

#include "context/AppContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Maintenance.h"
#include "app/db/Rows.h"
#include "collections/domain/RoleSearch.h"
#include "collections/service/PaymentService.h"
#include "collections/ui/RoleChooser.h"
#include "collections/ui/RoleSearchModel.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

struct ChooserFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{109};

    ChooserFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"CASA1", "1", Grade::Cashier, "CI 77"};
        // In the order by name: 3 APOPEI, 5 IONESCU, 2 POP ION, 1 POPESCU, 4 SC AGRO.
        role(1, "Deal", "10", "POPESCU ION", "1800101123456", "Principala", "nr. 12", "FIZICA");
        role(2, "Deal", "2", "POP ION", "2800101123456", "Principala", "5", "FIZICA");
        role(3, "Lunca", "1", "APOPEI MARIA", "1790202123456", "Morii", "12", "FIZICA");
        role(4, "Lunca", "12", "SC AGRO SRL", "RO123456", "Garii", "1", "JURIDICA");
        role(5, "Valea", "3", "IONESCU VASILE", "1700303123456", "", "", "FIZICA");
        balance(1, 1, 300, 0);
        // A credit of 300 against arrears of 100: the search table still shows 100.
        balance(2, 2, 100, 300);
        insertRow(*ctx.db, "Datorii", {{"IDDAT", 1}, {"IDGOS", 3}, {"DINDATA", QDate(2026, 1, 1)}, {"GRUPA", "Salubritate"},
                                       {"DENUM", "Salubritate"}, {"REST", 40}, {"RESTINI", 40}, {"TIP", "M"}});
        ctx.startup.localities = localityList(*ctx.db);
    }
    void role(qint64 id, const char *satul, const char *rol, const char *name, const char *cnp, const char *strada,
              const char *adresa, const char *tip)
    {
        insertRow(*ctx.db, "Gospodar", {{"IDGOS", id}, {"SATUL", satul}, {"ROL", rol}, {"NUMEP", name}, {"CNP", cnp},
                                        {"STRADA", strada}, {"ADRESA", adresa}, {"TIP", tip}, {"NOTAX", "NU"}});
    }
    void balance(qint64 idres, qint64 id, int DATOR, int DEPOZ)
    {
        insertRow(*ctx.db, "SoldCalc", {{"IDRES", idres}, {"IDGOS", id}, {"GRUPA", "Impozit pe cladiri"}, {"DATOR", DATOR},
                                        {"DEPOZ", DEPOZ}, {"TIP", "M"}});
    }
};

std::vector<qint64> shown(const RoleChooser &w)
{
    std::vector<qint64> ids;
    for (int i = 0; i < w.model->rowCount(); ++i)
        ids.push_back(w.model->table().at(i).IDGOS);
    return ids;
}

QString cell(const RoleChooser &w, int row, RoleSearchColumn c) { return w.model->index(row, int(c)).data().toString(); }

// One key event per character, as typed (text in lower case stays lower case here).
void type(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void key(QWidget *w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void mouse(QWidget *target, QEvent::Type t, QPoint p)
{
    const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(t, QPointF(p), target->mapToGlobal(QPointF(p)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void doubleClick(QTableView *grid, int row)
{
    const QPoint p = grid->visualRect(grid->model()->index(row, 2)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease})
        mouse(grid->viewport(), t, p);
}

void clickTitle(QTableView *grid, RoleSearchColumn c)
{
    QHeaderView *h = grid->horizontalHeader();
    const int section = int(c);
    const QPoint p(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
    mouse(h->viewport(), QEvent::MouseButtonPress, p);
    mouse(h->viewport(), QEvent::MouseButtonRelease, p);
}

// Runs `f` on the search once it is up, and closes it if `f` left it open (a
// failed check), so that a failure never leaves the test waiting.
template <class F>
void onSearch(F f)
{
    whenModal<RoleChooser>([f](RoleChooser *d) {
        f(d);
        if (d->isVisible())
            d->reject();
    });
}

} // namespace

TEST(RoleChooser, SearchTableAndItsGrid)
{
    ChooserFixture f;
    ScriptedInteraction s;
    RoleChooser w(f.ctx);
    ASSERT_TRUE(w.build());
    EXPECT_EQ(s.progress, QStringList{"Calculez Restantele..."});
    EXPECT_EQ(w.windowTitle(), "Alegere ROL");
    EXPECT_EQ(w.AlegeB->text(), "&Am ales ROL-ul");
    const QStringList titles{"Localitatea", "ROL", "Nume/Denumire", "C.N.P. /C.U.I.", "Strada", "Adresa", "TIP", "Restante"};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(w.model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
    // Every caption of the search fields is there, each beside its field.
    for (const char *caption : {"Localitate", "Strada", "Nume si prenume", "CNP", "ROL", "Adresa", "Forma jurid."}) {
        bool found = false;
        for (QLabel *l : w.findChildren<QLabel *>())
            found = found || (l->text() == caption && l->buddy());
        EXPECT_TRUE(found) << caption;
    }
    EXPECT_EQ(w.AdresaExacta->text(), "Adresa este exacta");
    EXPECT_EQ(w.PastreazaCautarea->text(), "Pastreaza ultima cautare");
    EXPECT_EQ(w.Localitate->itemText(0), " * indiferent *");
    EXPECT_EQ(w.FormaJuridica->itemText(0), "* indiferent *");
    for (QWidget *c : std::initializer_list<QWidget *>{w.Localitate, w.Strada, w.Nume, w.CNP, w.ROL, w.Adresa, w.AdresaExacta,
                                                       w.FormaJuridica, w.PastreazaCautarea, w.Grid, w.AlegeB})
        EXPECT_FALSE(c->objectName().isEmpty());

    EXPECT_EQ(shown(w), (std::vector<qint64>{3, 5, 2, 1, 4}));
    // Arrears: 300; 100 whatever the credit; the fee's 40; nothing.
    EXPECT_EQ(cell(w, 3, RoleSearchColumn::TDATOR), "300");
    EXPECT_EQ(cell(w, 2, RoleSearchColumn::TDATOR), "100");
    EXPECT_EQ(cell(w, 0, RoleSearchColumn::TDATOR), "40");
    EXPECT_EQ(cell(w, 1, RoleSearchColumn::TDATOR), "0");
    EXPECT_EQ(cell(w, 4, RoleSearchColumn::CNP), "RO123456");
    // The streets of the table are offered for "Strada", after an empty choice.
    EXPECT_EQ(w.Strada->itemText(0), "");
    EXPECT_EQ(w.Strada->findText("Principala"), 3);
}

TEST(RoleChooser, TypedFiltersNarrowTheListAndEnterChooses)
{
    ChooserFixture f;
    ScriptedInteraction s;
    RoleChooser w(f.ctx);
    ASSERT_TRUE(w.build());
    std::optional<ChosenRole> chosen;
    onSearch([&](RoleChooser *d) {
        EXPECT_EQ(d->focusWidget(), d->Nume);
        type(d->Nume, "pop");
        EXPECT_EQ(d->Nume->text(), "POP"); // typed in upper case
        EXPECT_EQ(shown(*d), (std::vector<qint64>{3, 2, 1}));
        type(d->Nume, " ");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{2}));
        d->Nume->clear();
        type(d->CNP, "1");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{3, 5, 1}));
        type(d->CNP, "8");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{1}));
        d->CNP->clear();
        type(d->Adresa, "12");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{3, 1}));
        d->AdresaExacta->setChecked(true);
        EXPECT_EQ(shown(*d), (std::vector<qint64>{3}));
        d->AdresaExacta->setChecked(false);
        d->Adresa->clear();
        type(d->ROL, "1");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{3}));
        d->ROL->clear();
        d->Strada->setCurrentIndex(d->Strada->findText("Principala"));
        EXPECT_EQ(shown(*d), (std::vector<qint64>{2, 1}));
        d->Strada->setCurrentIndex(0);
        d->FormaJuridica->setCurrentText("JURIDICA");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{4}));
        d->FormaJuridica->setCurrentIndex(0);
        d->Localitate->setCurrentText("Deal");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{2, 1}));
        // The current row follows the arrow keys; Enter in the grid chooses it.
        d->Grid->setFocus();
        key(d->Grid, Qt::Key_Down);
        EXPECT_EQ(d->currentId(), 1);
        key(d->Grid, Qt::Key_Return);
    });
    chosen = w.choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->IDGOS, 1);
    EXPECT_EQ(chosen->SATUL, "Deal");
    EXPECT_TRUE(s.messages.empty());
}

TEST(RoleChooser, AClickedTitleOrdersTheListAndADoubleClickChooses)
{
    ChooserFixture f;
    ScriptedInteraction s;
    RoleChooser w(f.ctx);
    ASSERT_TRUE(w.build());
    onSearch([&](RoleChooser *d) {
        clickTitle(d->Grid, RoleSearchColumn::ROL);
        // Role numbers as numbers: 1, 2, 3, 10, 12 (as text "10" and "12" would come before "2").
        EXPECT_EQ(shown(*d), (std::vector<qint64>{3, 2, 5, 1, 4}));
        EXPECT_EQ(d->Grid->horizontalHeader()->sortIndicatorSection(), int(RoleSearchColumn::ROL));
        // The current role stays current when the order changes.
        EXPECT_EQ(d->currentId(), 3);
        clickTitle(d->Grid, RoleSearchColumn::TDATOR);
        // Equal arrears keep the order by name.
        EXPECT_EQ(shown(*d), (std::vector<qint64>{5, 4, 3, 2, 1}));
        doubleClick(d->Grid, 3);
    });
    const auto chosen = w.choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->IDGOS, 2);
    // Without a locality chosen, the role's own.
    EXPECT_EQ(chosen->SATUL, "Deal");
}

TEST(RoleChooser, AnEmptyListChoosesNothing)
{
    ChooserFixture f;
    ScriptedInteraction s;
    s.answer(ui::ResultOk, "Alegere ROL").answer(ui::ResultOk, "Alegere ROL");
    RoleChooser w(f.ctx);
    ASSERT_TRUE(w.build());
    onSearch([&](RoleChooser *d) {
        type(d->Nume, "NIMENI");
        ASSERT_EQ(d->model->rowCount(), 0);
        d->AlegeB->click();
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_EQ(s.messages[0].text, "Nu ati ales nimic!");
        // Enter says the same, and the search stays open until it is closed.
        type(d->Nume, "X");
        key(d->Nume, Qt::Key_Return);
        EXPECT_EQ(s.messages.size(), 2u);
        EXPECT_TRUE(d->isVisible());
        key(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.choose());
}

TEST(RoleChooser, FieldsKeptOrClearedAndTheLastRolePreSelected)
{
    ChooserFixture f;
    ScriptedInteraction s;
    RoleChooser w(f.ctx);
    ASSERT_TRUE(w.build());
    // First search: "ION" in Deal, the second row taken.
    onSearch([&](RoleChooser *d) {
        d->Localitate->setCurrentText("Deal");
        type(d->Nume, "ION");
        ASSERT_EQ(shown(*d), (std::vector<qint64>{2, 1}));
        d->Grid->setFocus();
        key(d->Grid, Qt::Key_Down);
        d->AlegeB->click();
    });
    auto chosen = w.choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->IDGOS, 1);
    EXPECT_EQ(chosen->SATUL, "Deal"); // the locality chosen in the search

    // Not kept: the fields start empty, every role is listed, the last one current.
    onSearch([&](RoleChooser *d) {
        EXPECT_EQ(d->Nume->text(), "");
        EXPECT_EQ(d->Localitate->currentIndex(), 0);
        EXPECT_EQ(d->model->rowCount(), 5);
        EXPECT_EQ(d->currentId(), 1);
        type(d->Nume, "ION");
        d->Localitate->setCurrentText("Deal");
        d->PastreazaCautarea->setChecked(true);
        key(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.choose());

    // Kept: the same fields and list; the last role chosen is still current.
    onSearch([&](RoleChooser *d) {
        EXPECT_EQ(d->Nume->text(), "ION");
        EXPECT_EQ(d->Localitate->currentText(), "Deal");
        EXPECT_EQ(shown(*d), (std::vector<qint64>{2, 1}));
        EXPECT_EQ(d->currentId(), 1);
        key(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.choose());

    // A role no longer listed (deleted meanwhile): the first row is current.
    f.ctx.db->exec("DELETE FROM Gospodar WHERE IDGOS = 1");
    ASSERT_TRUE(w.build());
    onSearch([&](RoleChooser *d) {
        EXPECT_EQ(shown(*d), (std::vector<qint64>{2}));
        EXPECT_EQ(d->currentId(), 2);
        key(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.choose());
}

TEST(RoleChooser, ArrearsShownAgainWhenTheCollectionWindowCloses)
{
    ChooserFixture f;
    ScriptedInteraction s;
    RoleChooser w(f.ctx);
    ASSERT_TRUE(w.build());
    ServiceContext service = f.ctx.service();
    // Role 2: credit 300 over arrears 100. The window's "Ramasite" is -200, so the
    // search shows no arrears for it once the window closes.
    const auto view = loadCollectionView(service, 2, f.clock.today());
    ASSERT_TRUE(view.ok());
    w.setArrears(2, arrearsAfterWindow(view->situation));
    EXPECT_EQ(cell(w, 2, RoleSearchColumn::TDATOR), "0");
    // Ordered by arrears, the list takes the new amounts into account and keeps the current role.
    w.sortByColumn(int(RoleSearchColumn::TDATOR));
    EXPECT_EQ(shown(w), (std::vector<qint64>{5, 2, 4, 3, 1}));
    const qint64 current = w.currentId();
    w.setArrears(3, Currency::fromLei(500));
    const auto view1 = loadCollectionView(service, 1, f.clock.today());
    ASSERT_TRUE(view1.ok());
    // "Ramasite" 300: the penalties accrued on it are no arrears.
    EXPECT_EQ(arrearsAfterWindow(view1->situation), Currency::fromLei(300));
    w.setArrears(1, arrearsAfterWindow(view1->situation));
    EXPECT_EQ(shown(w), (std::vector<qint64>{5, 2, 4, 1, 3}));
    EXPECT_EQ(w.currentId(), current);
}

TEST(RoleChooser, ARefusedSearchIsShown)
{
    ChooserFixture f;
    f.ctx.user = {};
    ScriptedInteraction s;
    s.answer(ui::ResultOk, "Incasari");
    RoleChooser w(f.ctx);
    EXPECT_FALSE(w.build());
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].text, "Nu sunteti autentificat!");
}

TEST(RoleChooser, Screenshot)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << ScreenshotSkip;
    ChooserFixture f;
    const char *const names[] = {"POPESCU", "IONESCU", "CONSTANTINESCU", "DUMITRU", "GHEORGHIU", "STANCIULESCU"};
    const char *const first[] = {"ION", "MARIA", "ALEXANDRU-MIHAI", "ELENA"};
    for (int i = 0; i < 40; ++i) {
        const QByteArray name = QByteArray(names[i % 6]) + ' ' + first[i % 4];
        const QByteArray rol = QByteArray::number(100 + i * 7);
        const QByteArray adresa = "nr. " + QByteArray::number(i + 1) + ", bl. A" + QByteArray::number(i % 5);
        f.role(10 + i, i % 3 ? "VALEA LUNGA DE JOS" : "Deal", rol.constData(), name.constData(), "1800101123456",
               i % 2 ? "Strada Mihail Kogalniceanu" : "Principala", adresa.constData(), i % 7 ? "FIZICA" : "JURIDICA");
        f.balance(100 + i, 10 + i, 12345 * (i % 4), 0);
    }
    f.ctx.startup.localities = localityList(*f.ctx.db);
    ScriptedInteraction s;
    RoleChooser w(f.ctx);
    ASSERT_TRUE(w.build());
    w.show();
    w.setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(screenshotPath("rolechooser")));
    // Each column title is shown whole, and the button too.
    QHeaderView *h = w.Grid->horizontalHeader();
    for (int c = 0; c < RoleSearchColumnCount; ++c)
        EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(w.model->headerData(c, Qt::Horizontal).toString()))
            << c;
    EXPECT_GE(w.AlegeB->width(), w.AlegeB->sizeHint().width());
}
