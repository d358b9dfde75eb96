// The vehicle page of the role register and the vehicle details window end to
// end, through the interaction seam: adding a vehicle with its checks, its tax in
// the list and its calculation sheet, taking it out of the records with the exit
// documents, the second exempt vehicle, deleting, a cashier's read-only window,
// the year lock, and a change that cannot be logged leaving nothing behind.

#include "app/core/Cp1250.h"
#include "app/core/Dates.h"
#include "app/db/ActionLog.h"
#include "app/db/DbFixture.h"
#include "app/docs/TemplateCatalogue.h"
#include "context/AppContext.h"
#include "register/store/RoleStore.h"
#include "register/store/VehicleStore.h"
#include "register/ui/TDetAutoF.h"
#include "register/ui/TDetaliiAutoF.h"
#include "register/ui/TGospodarii.h"
#include "register/ui/VehicleListModel.h"
#include "register/ui/VehiclesPage.h"
#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Builds a date from day, month and year, in the order the expected texts write them.
QDate d(int day, int month, int year) { return QDate(year, month, day); }

// The context is set up as in the role register tests, plus the admin values and templates the
// printed documents are filled from. The values of PrimariaLab and CUILab reappear in the RTF text
// checked below.
struct VehicleFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{106};
    // open creates the window and page on first use and then reuses them, so a later open reads
    // the same page again.
    std::unique_ptr<TGospodarii> window;
    VehiclesPage *page = nullptr;

    VehicleFixture()
    {
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        ctx.user = {"ADMIN", "952", Grade::Admin, {}};
        ctx.adminValues().setText("PrimariaLab", "COMUNA LUNCA");
        ctx.adminValues().setText("CUILab", "4231609");
        ctx.adminValues().setText("LocalitateaLab", "LUNCA");
        docs::WriteTemplates(ctx.folders().database);
    }
    Database &d_() { return *ctx.db; }
    // Every role here is in LUNCA with the same CNP, street and number. The entry protocol check
    // expects the address as "str.Unirii 12".
    qint64 role(const QString &rol, const QString &name)
    {
        RoleRecord r;
        r.SATUL = QStringLiteral("LUNCA");
        r.ROL = rol;
        r.NUMEP = name;
        r.CNP = QStringLiteral("1800101123456");
        r.STRADA = QStringLiteral("Unirii");
        r.ADRESA = QStringLiteral("12");
        SettingsFile s = ctx.settings();
        return addRole(d_(), s, r);
    }
    RoleRecord roleRecord(qint64 IDGOS) { return *loadRole(d_(), IDGOS); }
    // Adds a vehicle straight through the store, without the dialog, and returns its id.
    qint64 vehicle(VehicleRecord v)
    {
        SettingsFile s = ctx.settings();
        return addVehicle(d_(), s, v);
    }
    // The register on the vehicle page of a role, as the main window opens it.
    void open(qint64 IDGOS)
    {
        if (!window) {
            window = std::make_unique<TGospodarii>(ctx);
            page = installVehiclesPage(*window, ctx);
            window->prepare();
        }
        // Going to row 0 first makes the switch to row 5 a fresh change of row, even when the list
        // was already on it. The page therefore loads the selected role again.
        window->pageList->setCurrentRow(0);
        ASSERT_TRUE(window->selectRole(IDGOS));
        window->pageList->setCurrentRow(5); // "   - mijloace de transport"
        ASSERT_EQ(window->currentPage(), 4);
        ASSERT_EQ(window->pageWidget(4), page);
        ASSERT_EQ(page->roleId(), IDGOS);
    }
    QString value(const QString &sql, const QVariantList &params = {}) { return d_().scalar(sql, params).toString(); }
    std::vector<LogEntry> log() { return ActionLog::readAll(d_()); }
};

// A registered 1598 cm3 Euro 6 petrol car taken into the records last year.
VehicleRecord car(qint64 IDGOS)
{
    // The capacity stays within the 1600 cmc of the chosen type, and the acquisition precedes the
    // entry, so the dialog accepts this record as it stands.
    VehicleRecord v;
    v.IDGOS = IDGOS;
    v.NrDos = QStringLiteral("7");
    v.TipAuto = QStringLiteral("Autoturism cu capacitate <= 1600 cmc");
    v.Marca = QStringLiteral("DACIA");
    v.Combus = QStringLiteral("BENZINA");
    v.Euro = 6;
    v.NrInmat = QStringLiteral("BC12ABC");
    v.Capacit = 1598;
    v.AnulF = 2019;
    v.Serie = QStringLiteral("UU1SDAAA123456789");
    v.PVInNr = 41;
    v.DataIn = dayNumber(d(15, 6, 2025));
    v.DataDob = dayNumber(d(10, 6, 2025));
    v.ActD = QStringLiteral("Contract vanzare-cumparare");
    v.NrActD = QStringLiteral("112");
    return v;
}

// Returns the display text of one cell of the vehicle list.
QString cell(const VehicleListModel *model, int row, VehicleColumn c)
{
    return model->index(row, int(c)).data().toString();
}

// Clicks "Memoreaza" and expects the balloon on `field`, the dialog still open.
void refused(ScriptedInteraction &s, TDetaliiAutoF *dlg, QWidget *field, const char *text)
{
    // The problems are counted before the click, so exactly one new problem must come from it,
    // with the expected text and the control it points at.
    const size_t before = s.problems.size();
    dlg->Memoreaza->click();
    ASSERT_EQ(s.problems.size(), before + 1) << text;
    EXPECT_EQ(s.problems.back().text, QString::fromLatin1(text));
    EXPECT_EQ(s.problems.back().control.data(), field) << text;
    EXPECT_TRUE(dlg->isVisible());
}

// The text of a filled RTF document; no placeholder may be left in it.
QString documentText(const QString &path)
{
    // A file that cannot be opened gives an empty text, which then fails every contains check.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The RTF bytes are decoded from code page 1250 before searching.
    const QString text = decodeCp1250(f.readAll());
    // Any bracketed word left unfilled fails the test, and the message names it.
    const auto left = QRegularExpression(QStringLiteral("\\[[A-Za-z]+\\]")).match(text);
    EXPECT_FALSE(left.hasMatch()) << QFileInfo(path).fileName().toStdString() << " keeps " << left.captured().toStdString();
    return text;
}

void pressEnter(QWidget *w)
{
    // Only a key press is sent, straight to the widget, with no release and without the event
    // loop.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(VehiclesPage, AddingAVehicleChecksItsFieldsListsItsTaxAndPrintsItsEntryProtocol)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    ScriptedInteraction s;
    f.open(a);
    VehiclesPage *p = f.page;
    // The new role has no vehicle: the page lists none and its sheet button is off, while the
    // details button is on.
    EXPECT_EQ(p->shownVehicles(), 0);
    EXPECT_TRUE(p->ModifAuto->isEnabled());
    EXPECT_FALSE(p->FisaCalcul->isEnabled());
    EXPECT_EQ(p->model->headerData(int(VehicleColumn::Capacit), Qt::Horizontal, Qt::DisplayRole).toString(),
              "Capacit (cmc)");

    // The whenModal calls nest: the details window opens from ModifAuto below, and the vehicle
    // dialog opens from AdaugaAuto inside it.
    whenModal<TDetAutoF>([&](TDetAutoF *w) {
        EXPECT_EQ(w->windowTitle(), "Detalii Auto");
        EXPECT_FALSE(w->readOnly());
        EXPECT_TRUE(w->AdaugaAuto->isEnabled());
        // With no vehicle in the list, only adding is possible.
        for (QPushButton *b : {w->ModificaAuto, w->StergeAuto, w->ListPVIn, w->ListPVOut, w->DeclITL016})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

        whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
            EXPECT_EQ(dlg->windowTitle(), "Detalii Auto");
            EXPECT_EQ(dlg->Titlu->text(), "Adauga Auto");
            // The defaults of a new vehicle.
            EXPECT_EQ(dlg->NrDos->text(), "0");
            EXPECT_EQ(dlg->TipAuto->currentIndex(), 0);
            EXPECT_EQ(dlg->Marca->currentText(), "DACIA");
            EXPECT_EQ(dlg->Combus->currentText(), "-");
            EXPECT_FALSE(dlg->HIBpeste50->isVisibleTo(dlg));
            EXPECT_EQ(dlg->Inmatric->currentText(), "inmatriculat");
            EXPECT_TRUE(dlg->NrInmat->isVisibleTo(dlg));
            EXPECT_EQ(dlg->Capacit->text(), "0");
            EXPECT_EQ(dlg->Valoare->text(), "0");
            // Today is 2 March 2026 here, so all three dates default to it.
            EXPECT_EQ(dlg->DataIn->date(), d(2, 3, 2026));
            EXPECT_EQ(dlg->DataDob->date(), d(2, 3, 2026));
            EXPECT_FALSE(dlg->PVOut->isChecked());
            EXPECT_FALSE(dlg->ExitBox->isEnabled());
            EXPECT_EQ(dlg->DataOut->date(), d(2, 3, 2026));

            // The hybrid box only for hybrid fuels, the number only for registered or recorded vehicles.
            dlg->Combus->setCurrentText("HIBRID");
            EXPECT_TRUE(dlg->HIBpeste50->isVisibleTo(dlg));
            dlg->HIBpeste50->setChecked(true);
            dlg->Combus->setCurrentText("BENZINA");
            EXPECT_FALSE(dlg->HIBpeste50->isVisibleTo(dlg));
            dlg->Inmatric->setCurrentText("neinmatriculat");
            EXPECT_FALSE(dlg->NrInmat->isVisibleTo(dlg));
            dlg->Inmatric->setCurrentText("inmatriculat");

            // The checks in their order, each on its field.
            dlg->Capacit->setText("1601");
            // 1601 cmc exceeds the 1600 of the chosen type, and the refusal is pinned on the type
            // rather than the capacity.
            refused(s, dlg, dlg->TipAuto, "Tip Auto incorect!");
            dlg->Capacit->setText("1598");
            // 3 March 2026 is after today and is refused. Putting DataIn back in 2025 then leaves
            // DataDob at today, which is after the entry.
            dlg->DataIn->setDate(d(3, 3, 2026));
            refused(s, dlg, dlg->DataIn, "Data incorecta!");
            dlg->DataIn->setDate(d(15, 6, 2025));
            refused(s, dlg, dlg->DataDob, "Data incorecta!"); // acquired today, after the entry
            dlg->DataDob->setDate(d(10, 6, 2025));

            // Blanks at the ends and inside are trimmed and collapsed on storing, giving 12, VW
            // GOLF, WVW 123 and Contract vanzare.
            dlg->NrDos->setText(" 12 ");
            dlg->Marca->setCurrentText("  VW   GOLF ");
            dlg->Euro->setCurrentText("6");
            dlg->NrInmat->setText("BC12ABC");
            dlg->AnulF->setText("2019");
            dlg->Serie->setText("WVW  123");
            dlg->PVInNr->setText("41");
            dlg->ActD->setCurrentText(" Contract   vanzare ");
            dlg->NrActD->setText("112");
            // Nothing is written until Memoreaza succeeds.
            EXPECT_EQ(f.d_().count("AutoDet"), 0);
            dlg->Memoreaza->click();
            EXPECT_FALSE(dlg->isVisible());
        });
        w->AdaugaAuto->click();

        ASSERT_EQ(w->shownVehicles(), 1);
        ASSERT_TRUE(w->currentVehicle());
        // The entry protocol label joins its number and entry date.
        EXPECT_EQ(w->PVIn->text(), "41 / 15.06.2025");
        EXPECT_EQ(w->ActDL->text(), "Contract vanzare");
        EXPECT_TRUE(w->ListPVIn->isEnabled());
        EXPECT_FALSE(w->ListPVOut->isEnabled()); // still in the records
        for (QPushButton *b : {w->ModificaAuto, w->StergeAuto, w->DeclITL016})
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

        // The protocol is written to the temp folder as PVAutoIn0.rtf, filled with the commune,
        // the owner and the vehicle data.
        w->ListPVIn->click();
        ASSERT_EQ(s.opened.size(), 1);
        EXPECT_EQ(QFileInfo(s.opened.back()).fileName(), "PVAutoIn0.rtf");
        EXPECT_EQ(QFileInfo(s.opened.back()).absolutePath(), QFileInfo(f.ctx.folders().temp).absoluteFilePath());
        const QString doc = documentText(s.opened.back());
        for (const char *expected : {"COMUNA LUNCA", "4231609", "POPESCU ION", "1800101123456", "str.Unirii 12",
                                     "VW GOLF", "WVW 123", "1598", "15.06.2025", "10.06.2025", "2019", "112"})
            EXPECT_TRUE(doc.contains(QString::fromLatin1(expected), Qt::CaseInsensitive)) << expected;
        w->Inchide->click();
    });
    p->ModifAuto->click();

    ASSERT_EQ(f.d_().count("AutoDet"), 1);
    // In the stored row, Inmatric is 1 for a registered vehicle. HIBpeste50 is empty, although it
    // was ticked while HIBRID was chosen, because petrol hides it. The exit fields and Scutit hold
    // their empty values.
    EXPECT_EQ(f.value("SELECT IDGOS||'|'||NrDos||'|'||TipAuto||'|'||Marca||'|'||Combus||'|'||Euro||'|'||NrInmat||'|'||"
                      "Inmatric||'|'||HIBpeste50||'|'||Valoare||'|'||AnulF||'|'||Capacit||'|'||Tonaj||'|'||Serie||'|'||"
                      "PVInNr||'|'||PVOutNr||'|'||DataOut||'|'||DataInstr||'|'||Scutit FROM AutoDet")
                  .toStdString(),
              QStringLiteral("%1|12|Autoturism cu capacitate <= 1600 cmc|VW GOLF|BENZINA|6|BC12ABC|1||0|2019|1598|0|"
                             "WVW 123|41|0|0|0|")
                  .arg(a)
                  .toStdString());
    EXPECT_EQ(f.value("SELECT DataIn||'|'||DataDob||'|'||ActD||'|'||NrActD FROM AutoDet"),
              QStringLiteral("%1|%2|Contract vanzare|112").arg(dayNumber(d(15, 6, 2025))).arg(dayNumber(d(10, 6, 2025))));
    ASSERT_FALSE(f.log().empty());
    EXPECT_EQ(f.log().back().rol, "125");
    // The log entry carries the role number and the file number as stored, 12.
    EXPECT_EQ(f.log().back().action, "Adaugare Auto Dosar nr.12");

    // The page list is reopened when the window closes, with the tax: 8 parts of 200 cm3 x 16.5.
    ASSERT_EQ(p->shownVehicles(), 1);
    EXPECT_EQ(cell(p->model, 0, VehicleColumn::NrDos), "12");
    EXPECT_EQ(cell(p->model, 0, VehicleColumn::DataInS), "15.06.2025");
    EXPECT_EQ(cell(p->model, 0, VehicleColumn::DataOutS), "-");
    EXPECT_EQ(cell(p->model, 0, VehicleColumn::InmatricS), "inmat.");
    // 1598 / 200 = 7.99, and the fraction counts as a part, so 8 x 16.5 = 132.00.
    EXPECT_EQ(cell(p->model, 0, VehicleColumn::Impozit), "132.00");
    ASSERT_TRUE(p->FisaCalcul->isEnabled());

    // The calculation sheet is a text file of CRLF lines: a title, the locality, the role and
    // name, then the parts and the tax.
    p->FisaCalcul->click();
    ASSERT_EQ(s.opened.size(), 2);
    EXPECT_EQ(QFileInfo(s.opened.back()).fileName(), "FisCAuto0.txt");
    QFile sheet(s.opened.back());
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(sheet.readAll()).split("\r\n");
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 6), QStringList({"FISA DE CALCUL MIJLOC DE TRANSPORT", "**********************************", "",
                                            "LUNCA", "ROL: 125 - POPESCU ION", ""}));
    EXPECT_TRUE(lines.contains("Parti de 200 cmc sau fratiune : 8"));
    EXPECT_TRUE(lines.contains("Impozit calculat : 132.00"));

    // A constant saved in the administration counts at the next reading.
    f.ctx.adminValues().setText("MajHCLA1", "10");
    f.open(a);
    // A value of 10 raises the tax by ten percent, 132.00 x 1.10 = 145.20. open reads the page
    // again, and the page computes the tax anew.
    EXPECT_EQ(cell(p->model, 0, VehicleColumn::Impozit), "145.20");
}

TEST(VehiclesPage, TakingAVehicleOutOfTheRecordsProducesTheExitDocuments)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    const qint64 id = f.vehicle(car(a));
    ScriptedInteraction s;
    TDetAutoF w(f.ctx, f.roleRecord(a), false);
    w.show();
    ASSERT_EQ(w.shownVehicles(), 1);

    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        EXPECT_EQ(dlg->Titlu->text(), "Modificare Auto");
        EXPECT_EQ(dlg->TipAuto->currentText(), "Autoturism cu capacitate <= 1600 cmc");
        EXPECT_EQ(dlg->Capacit->text(), "1598");
        EXPECT_FALSE(dlg->PVOut->isChecked());
        // Ticking the exit protocol enables its group. The exit date must fall between the entry
        // on 15 June 2025 and today, and both outer dates are refused.
        dlg->PVOut->setChecked(true);
        EXPECT_TRUE(dlg->ExitBox->isEnabled());
        dlg->DataOut->setDate(d(1, 6, 2025));
        refused(s, dlg, dlg->DataOut, "Data incorecta!"); // before the entry
        dlg->DataOut->setDate(d(3, 3, 2026));
        refused(s, dlg, dlg->DataOut, "Data incorecta!"); // after today
        dlg->DataOut->setDate(d(20, 2, 2026));
        // A DataInstr of 1 January 2025 is refused, and 18 February 2026 passes.
        dlg->DataInstr->setDate(d(1, 1, 2025));
        refused(s, dlg, dlg->DataInstr, "Data incorecta!");
        dlg->DataInstr->setDate(d(18, 2, 2026));
        dlg->PVOutNr->setText("9");
        dlg->ActV->setText("Contract");
        dlg->NrActV->setText("77");
        dlg->CertRad->setText("R-55");
        dlg->CertRadD->setDate(d(19, 2, 2026));
        dlg->NumeNou->setText("IONESCU  MARIA");
        dlg->JudNou->setCurrentText("BACAU");
        dlg->LocNou->setText("ONESTI");
        dlg->AdrNou->setText("Str. Oituz 3");
        dlg->Memoreaza->click();
        EXPECT_FALSE(dlg->isVisible());
    });
    pressEnter(w.Grid); // Enter on the list acts as "Modifica Auto/PV"

    // All exit columns are stored, with dates as day numbers and the double blank in the new
    // owner's name collapsed.
    EXPECT_EQ(f.value("SELECT DataOut||'|'||DataInstr||'|'||PVOutNr||'|'||ActV||'|'||NrActV||'|'||CertRad||'|'||CertRadD||"
                      "'|'||NumeNou||'|'||JudNou||'|'||LocNou||'|'||AdrNou FROM AutoDet WHERE IDDETA=?",
                      {id}),
              QStringLiteral("%1|%2|9|Contract|77|R-55|%3|IONESCU MARIA|BACAU|ONESTI|Str. Oituz 3")
                  .arg(dayNumber(d(20, 2, 2026)))
                  .arg(dayNumber(d(18, 2, 2026)))
                  .arg(dayNumber(d(19, 2, 2026))));
    EXPECT_EQ(f.log().back().action, "Modificare Auto Dosar nr.7");
    ASSERT_TRUE(w.currentVehicle());
    EXPECT_EQ(w.currentVehicle()->DataOutS, "20.02.2026");
    EXPECT_EQ(w.PVOutL->text(), "9 / 20.02.2026");
    EXPECT_EQ(w.NumeNouL->text(), "IONESCU MARIA");
    // Sold this year: the tax of the year is still due.
    EXPECT_EQ(w.currentVehicle()->Impozit.toString(2), "132.00");
    ASSERT_TRUE(w.ListPVOut->isEnabled());

    // The exit protocol is written as PVAutoOut0.rtf with the new owner and the deregistration
    // data.
    w.ListPVOut->click();
    ASSERT_EQ(s.opened.size(), 1);
    EXPECT_EQ(QFileInfo(s.opened.back()).fileName(), "PVAutoOut0.rtf");
    const QString out = documentText(s.opened.back());
    for (const char *expected : {"POPESCU ION", "20.02.2026", "18.02.2026", "R-55", "19.02.2026", "IONESCU MARIA",
                                 "BACAU", "ONESTI", "Str. Oituz 3", "Contract", "77"})
        EXPECT_TRUE(out.contains(QString::fromLatin1(expected), Qt::CaseInsensitive)) << expected;

    // The declaration, ITL016_0.rtf, carries today's date along with the commune and the new
    // owner.
    w.DeclITL016->click();
    ASSERT_EQ(s.opened.size(), 2);
    EXPECT_EQ(QFileInfo(s.opened.back()).fileName(), "ITL016_0.rtf");
    const QString declaration = documentText(s.opened.back());
    for (const char *expected : {"COMUNA LUNCA", "02.03.2026", "str.Unirii 12", "IONESCU MARIA", "R-55", "1598"})
        EXPECT_TRUE(declaration.contains(QString::fromLatin1(expected), Qt::CaseInsensitive)) << expected;

    // Unticking the exit protocol clears every exit column.
    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        EXPECT_TRUE(dlg->PVOut->isChecked());
        EXPECT_EQ(dlg->NumeNou->text(), "IONESCU MARIA");
        dlg->PVOut->setChecked(false);
        dlg->Memoreaza->click();
    });
    w.ModificaAuto->click();
    // Dates and numbers go back to 0, and texts go back to empty.
    EXPECT_EQ(f.value("SELECT DataOut||'|'||DataInstr||'|'||PVOutNr||'|'||ActV||'|'||NrActV||'|'||CertRad||'|'||CertRadD||"
                      "'|'||NumeNou||'|'||JudNou||'|'||LocNou||'|'||AdrNou FROM AutoDet")
                  .toStdString(),
              "0|0|0||||0||||");
    // Without an exit, the exit protocol can no longer be printed.
    EXPECT_FALSE(w.ListPVOut->isEnabled());
}

TEST(VehiclesPage, ASecondExemptVehicleIsRefusedAndDeletingAsksFirst)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    VehicleRecord exempt = car(a);
    // Both vehicles are marked exempt with X.
    exempt.Scutit = QStringLiteral("X");
    f.vehicle(exempt);
    VehicleRecord sold = car(a);
    sold.NrDos = QStringLiteral("3");
    sold.Scutit = QStringLiteral("X");
    sold.DataOut = dayNumber(d(31, 12, 2025)); // out of the records before this year: no longer counts
    f.vehicle(sold);
    ScriptedInteraction s;
    TDetAutoF w(f.ctx, f.roleRecord(a), false);
    w.show();
    ASSERT_EQ(w.shownVehicles(), 2);
    // Ordered by exit date: the vehicle still in the records first.
    EXPECT_EQ(w.model->rows()[0].vehicle.NrDos, "7");
    // The exempt vehicle is taxed 0.00.
    EXPECT_EQ(cell(w.model, 0, VehicleColumn::Impozit), "0.00");

    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        dlg->NrDos->setText("8");
        // A third vehicle, electric, is added. Asking for an exemption is refused on the box
        // because vehicle 7 is exempt and still in the records; without the exemption it is
        // stored.
        dlg->TipAuto->setCurrentText("Autoturism electric");
        dlg->Combus->setCurrentText("ELECTRIC");
        dlg->DataIn->setDate(d(1, 2, 2025));
        dlg->DataDob->setDate(d(1, 2, 2025));
        dlg->Scutit->setChecked(true);
        refused(s, dlg, dlg->Scutit, "Nu puteti avea doua masini scutite!");
        dlg->Scutit->setChecked(false);
        dlg->Memoreaza->click();
        EXPECT_FALSE(dlg->isVisible());
    });
    w.AdaugaAuto->click();
    ASSERT_EQ(w.shownVehicles(), 3);
    ASSERT_TRUE(w.currentVehicle());
    EXPECT_EQ(w.currentVehicle()->vehicle.NrDos, "8");
    EXPECT_EQ(w.currentVehicle()->Impozit.toString(2), "40.00"); // the flat electric amount

    // The exempt vehicle itself may be edited and stay exempt.
    const auto exemptRow = std::find_if(w.model->rows().begin(), w.model->rows().end(),
                                        [](const VehicleListRow &r) { return r.vehicle.NrDos == u"7"; });
    ASSERT_NE(exemptRow, w.model->rows().end());
    // Vehicles are selected by IDDETA, not by list row.
    ASSERT_TRUE(w.selectVehicle(exemptRow->vehicle.IDDETA));
    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        EXPECT_TRUE(dlg->Scutit->isChecked());
        dlg->Obs->setText("pensionar");
        dlg->Memoreaza->click();
        EXPECT_FALSE(dlg->isVisible());
    });
    w.ModificaAuto->click();
    EXPECT_EQ(f.value("SELECT Scutit||'|'||OBS FROM AutoDet WHERE NrDos='7'"), "X|pensionar");

    // Row 1 of the list, whichever vehicle it holds after the add, is deleted, and its file number
    // is kept for the checks.
    ASSERT_TRUE(w.selectVehicle(w.model->rows()[1].vehicle.IDDETA));
    const QString doomed = w.currentVehicle()->vehicle.NrDos;
    // Refusing the question deletes nothing.
    s.answer(ui::ResultNu, "Stergere Auto");
    w.StergeAuto->click();
    EXPECT_EQ(s.messages.back().text, "\rDoriti sa stergeti Auto selectat in tabel?");
    EXPECT_EQ(f.d_().count("AutoDet"), 3);
    s.answer(ui::ResultDa, "Stergere Auto");
    w.StergeAuto->click();
    EXPECT_EQ(f.d_().count("AutoDet"), 2);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM AutoDet WHERE NrDos=?", {doomed}), "0");
    EXPECT_EQ(f.log().back().action, "Stergere Auto Dosar nr." + doomed);
    // Positioned on the last vehicle.
    EXPECT_EQ(w.Grid->currentIndex().row(), 1);
}

TEST(VehiclesPage, ACashierSeesAndPrintsButChangesNothing)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    f.vehicle(car(a));
    // The user becomes a cashier before the page opens, so the details window starts read-only.
    f.ctx.user = {"CASIER1", "1", Grade::Cashier, {}};
    ScriptedInteraction s;
    f.open(a);
    whenModal<TDetAutoF>([&](TDetAutoF *w) {
        EXPECT_TRUE(w->readOnly());
        ASSERT_EQ(w->shownVehicles(), 1);
        for (QPushButton *b : {w->AdaugaAuto, w->ModificaAuto, w->StergeAuto, w->DeclITL016})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(w->ListPVIn->isEnabled());
        // Enter opens no dialog; should one open, it is closed and the test fails instead of hanging.
        QTimer::singleShot(300, w, [] {
            if (auto *dlg = qobject_cast<TDetaliiAutoF *>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a cashier opened the vehicle dialog";
                // reject ends the dialog's modal loop so the test can go on.
                dlg->reject();
            }
        });
        pressEnter(w->Grid);
        // Printing the entry protocol still works in a read-only window.
        w->ListPVIn->click();
        EXPECT_EQ(s.opened.size(), 1);
        w->Inchide->click();
    });
    f.page->ModifAuto->click();
    // Nothing was logged, because the cashier changed nothing.
    EXPECT_EQ(f.log().size(), 0u);
}

TEST(VehiclesPage, ALockedYearRefusesChangesButPrints)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    f.vehicle(car(a));
    f.ctx.adminValues().yearLocked = true;
    ScriptedInteraction s;
    TDetAutoF w(f.ctx, f.roleRecord(a), false);
    w.show();
    // Each of the three changing buttons shows the lock message. The single vehicle remains, and
    // printing still opens a file.
    for (QPushButton *b : {w.AdaugaAuto, w.ModificaAuto, w.StergeAuto}) {
        s.answer(ui::ResultOk, "Modificare matricola");
        b->click();
        EXPECT_EQ(s.messages.back().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");
    }
    EXPECT_EQ(f.d_().count("AutoDet"), 1);
    w.ListPVIn->click();
    EXPECT_EQ(s.opened.size(), 1);
}

TEST(VehiclesPage, EditingKeepsWhatTheDialogDoesNotTouch)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    // An older row: no entry or acquisition date, a fuel the list no longer offers.
    VehicleRecord old = car(a);
    // Dates of 0 mean no date: the dialog shows them as "-", and the store must write them back as
    // 0.
    old.DataIn = 0;
    old.DataDob = 0;
    old.Combus = QStringLiteral("GPL");
    old.Valoare = *Currency::parse(u"400000");
    const qint64 id = f.vehicle(old);
    // This snapshot holds the columns the dialog shows but that stay untouched here; it is
    // compared after the store.
    const QString before = f.value("SELECT DataIn||'|'||DataDob||'|'||Combus||'|'||Euro||'|'||Inmatric||'|'||Valoare||'|'||"
                                   "Capacit||'|'||PVInNr||'|'||ActD FROM AutoDet");
    ScriptedInteraction s;
    TDetAutoF w(f.ctx, f.roleRecord(a), false);
    w.show();
    const QString taxBefore = w.currentVehicle()->Impozit.toString(2);
    EXPECT_EQ(taxBefore, "357.00"); // 132 + 225 of luxury part: not "acquired this year"
    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        EXPECT_EQ(dlg->DataIn->text(), "-");
        EXPECT_EQ(dlg->DataDob->text(), "-");
        EXPECT_EQ(dlg->Combus->currentText(), "GPL");
        dlg->Obs->setText("verificat");
        dlg->Memoreaza->click();
        EXPECT_FALSE(dlg->isVisible());
    });
    w.ModificaAuto->click();
    // Only OBS changed, and the tax computed again is the same.
    EXPECT_EQ(f.value("SELECT DataIn||'|'||DataDob||'|'||Combus||'|'||Euro||'|'||Inmatric||'|'||Valoare||'|'||"
                      "Capacit||'|'||PVInNr||'|'||ActD FROM AutoDet")
                  .toStdString(),
              before.toStdString());
    EXPECT_EQ(f.value("SELECT OBS FROM AutoDet WHERE IDDETA=?", {id}), "verificat");
    EXPECT_EQ(w.currentVehicle()->Impozit.toString(2), taxBefore);
}

TEST(VehiclesPage, AChangeThatCannotBeStoredLeavesNothingBehind)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    const qint64 gone = f.vehicle(car(a));
    ScriptedInteraction s;
    TDetAutoF w(f.ctx, f.roleRecord(a), false);
    w.show();
    // Deleted on another workstation while the dialog was open: refused, nothing logged.
    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        // The row is deleted while the dialog is open, so the store after Memoreaza finds nothing
        // to update.
        f.d_().exec("DELETE FROM AutoDet WHERE IDDETA=?", {gone});
        dlg->Obs->setText("prea tarziu");
        dlg->Memoreaza->click();
    });
    // This is the reply to the refusal message that ModificaAuto shows after the dialog returns.
    s.answer(ui::ResultOk, "Modificare Auto");
    w.ModificaAuto->click();
    EXPECT_EQ(s.messages.back().text, "Auto selectat nu mai exista: a fost sters intre timp de pe alt calculator.");
    EXPECT_EQ(f.d_().count("AutoDet"), 0);
    // The list is read again and shows the deletion.
    EXPECT_EQ(w.shownVehicles(), 0);
    EXPECT_TRUE(f.log().empty());
}

TEST(VehiclesPage, AChangeWhoseLogEntryFailsLeavesNothingBehind)
{
    VehicleFixture f;
    const qint64 a = f.role("125", "POPESCU ION");
    const qint64 id = f.vehicle(car(a));
    // One entry is written first so the Log table exists before inserts into it are blocked.
    ActionLog::writeTo(f.d_(), f.ctx.actionEntry("125", "creates the log table"));
    // Every further log entry fails, as on a full disk.
    if (onTestServer())
        f.d_().exec("ALTER TABLE Log ADD CONSTRAINT nolog CHECK (false) NOT VALID");
    else
        f.d_().exec("CREATE TRIGGER nolog BEFORE INSERT ON Log BEGIN SELECT RAISE(ABORT, 'disc plin'); END");
    ScriptedInteraction s;
    TDetAutoF w(f.ctx, f.roleRecord(a), false);
    w.show();
    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        dlg->NrDos->setText("99");
        dlg->Memoreaza->click();
    });
    // Adding vehicle 99 fails when its log entry cannot be written: a message is acknowledged and
    // only the original vehicle remains.
    s.answer(ui::ResultOk, "Adauga Auto");
    w.AdaugaAuto->click();
    EXPECT_EQ(f.d_().count("AutoDet"), 1);

    whenModal<TDetaliiAutoF>([&](TDetaliiAutoF *dlg) {
        dlg->Obs->setText("nu se pastreaza");
        dlg->Memoreaza->click();
    });
    s.answer(ui::ResultOk, "Modificare Auto");
    // The changed observation is not kept either, so OBS stays empty.
    w.ModificaAuto->click();
    EXPECT_EQ(f.value("SELECT OBS FROM AutoDet WHERE IDDETA=?", {id}), "");

    // The deletion is confirmed, then its failure is acknowledged, and the vehicle stays in the
    // table and in the list.
    s.answer(ui::ResultDa, "Stergere Auto").answer(ui::ResultOk, "Stergere Auto");
    w.StergeAuto->click();
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM AutoDet WHERE IDDETA=?", {id}), "1");
    EXPECT_EQ(w.shownVehicles(), 1);
}
