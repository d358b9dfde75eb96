// "Certificat Fiscal" from the collection window end to end: the dialog as it
// opens, Enter moving through its fields and confirming on the last date, its
// refusal of a number that is not one, and the certificate on the window's
// calculation date shown as a document.

#include "app/docs/PdfConversion.h"
#include "collections/service/FiscalCertificateService.h"
#include "collections/store/FiscalCertificateStore.h"
#include "collections/FiscalCertificateFixture.h"
#include "collections/ui/TCFiscDet.h"
#include "collections/ui/TGospodarieF.h"
#include "support/ScriptedInteraction.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

void key(QWidget *w, int k, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

// One key event per character.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        key(w, c.unicode(), QString(c));
}

void pressEnter(QWidget *w) { key(w, Qt::Key_Return, "\r"); }

// The text of a PDF as pdftotext reads it; empty when the tool is missing.
QString pdfText(const QString &pdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return {};
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(FiscalCertificateWindow, IssuedFromTheCollectionWindowOnItsDate)
{
    FiscalCertificateFixture f;
    ScriptedInteraction seam;
    f.settings().write("SERVER", "CFNR", "41");
    f.settings().write("SERVER", "CFTAXAT", "15");
    addPurpose(f.dataFolder(), "succesiune");

    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    ASSERT_TRUE(w.CertificatFiscal->isEnabled());
    // The cashier moves the calculation date past the first due date: penalties start.
    w.LaData->setDate(QDate(2026, 4, 15));

    bool seen = false;
    whenModal<TCFiscDet>([&](TCFiscDet *d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "Certificat Fiscal Persoana Fizica");
        EXPECT_EQ(d->CFNr->text(), "41");
        EXPECT_EQ(d->CFData->date(), QDate(2026, 2, 15));
        EXPECT_EQ(d->NumeP->text(), "POP ION");
        EXPECT_TRUE(d->NumeP->isReadOnly());
        EXPECT_EQ(d->CITip->currentText(), "C.I.");
        EXPECT_EQ(d->TipSup->count(), 4); // all, yard, arable outside, the house
        EXPECT_EQ(d->TipSup->itemText(0), " * toate proprietatile *");
        EXPECT_EQ(d->SupPoz->text(), "DEAL");
        EXPECT_EQ(d->Serveste->count(), 1);
        EXPECT_EQ(d->TimbruVal->text(), "15");
        EXPECT_FALSE(d->ImpRA->isEnabled()) << "no register folder set";

        d->resize(760, d->sizeHint().height());
        saveScreenshot(d, "TCFiscDet");

        // A number that is not one is refused beside the field.
        d->CFNr->clear();
        d->AmAles->click();
        ASSERT_EQ(seam.problems.size(), 1u);
        EXPECT_EQ(seam.problems[0].text, "Numarul certificatului trebuie sa fie mai mare decat 0!");
        EXPECT_TRUE(d->isVisible());

        // Enter moves from field to field.
        d->CFNr->setFocus();
        typeText(d->CFNr, "41");
        pressEnter(d->CFNr);
        EXPECT_EQ(QApplication::focusWidget(), d->CFData);
        pressEnter(d->CFData);
        EXPECT_EQ(QApplication::focusWidget(), d->CereNr);
        typeText(d->CereNr, "77");
        d->CISeria->setText("AB");
        d->CINr->setText("123456");
        d->Serveste->setCurrentText("vanzare   teren");
        d->TimbruVal->setText("20");
        d->TaxaChitNr->setText("555");
        // Enter on the last date confirms.
        d->TaxaChitData->setFocus();
        pressEnter(d->TaxaChitData);
    });
    w.CertificatFiscal->click();
    ASSERT_TRUE(seen);

    ASSERT_EQ(seam.opened.size(), 1);
    const QString shown = seam.opened[0];
    ASSERT_TRUE(QFileInfo::exists(shown)) << shown.toStdString();
    EXPECT_EQ(f.settings().read("SERVER", "CFNR"), "42");
    EXPECT_EQ(f.settings().read("SERVER", "CFTAXAT"), "20");
    EXPECT_EQ(f.settings().read("SERVER", "CFDINRA"), "NU");
    EXPECT_EQ(readPurposes(f.dataFolder()), (QStringList{"succesiune", "vanzare teren"}));
    EXPECT_TRUE(seam.messages.empty());

    // Shown as PDF wherever LibreOffice is installed (scripts/setup installs it).
    if (!docs::findOffice().isEmpty()) {
        ASSERT_TRUE(shown.endsWith(".pdf")) << shown.toStdString();
        savePdfPages(shown, "certificat-fiscal");
        const QString text = pdfText(shown);
        if (!text.isEmpty()) {
            const QString flat = text.simplified();
            EXPECT_TRUE(flat.contains("Nr. 41 din 15.02.2026")) << text.toStdString();
            EXPECT_TRUE(flat.contains("domnul POP ION")) << text.toStdString();
            // 15 April: 300 still owed on the building tax, 1% of the late 150 = 2 lei.
            EXPECT_TRUE(flat.contains("1 Impozit pe cladiri 300 0 2 302")) << text.toStdString();
            EXPECT_TRUE(flat.contains("TOTAL 362")) << text.toStdString();
        }
    }
}

// With the register option ticked and a register that cannot be read, the user is
// told that the land comes from the land pages.
TEST(FiscalCertificateWindow, UserToldWhenTheRegisterCannotBeRead)
{
    FiscalCertificateFixture f;
    ScriptedInteraction seam;
    f.useRegister(f.registerDir.path());
    f.settings().write("SERVER", "CFDINRA", "DA");
    QFile::remove(f.registerDir.file("IDENTIFICARE.DBF"));

    TGospodarieF w(f.ctx);
    ASSERT_TRUE(w.load(1, "DEAL"));
    whenModal<TCFiscDet>([&](TCFiscDet *d) {
        EXPECT_TRUE(d->ImpRA->isEnabled());
        EXPECT_TRUE(d->ImpRA->isChecked());
        d->AmAles->click();
    });
    seam.answer(1, "Certificat Fiscal");
    w.CertificatFiscal->click();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].text.contains("Lipseste tabela Identificare")) << seam.messages[0].text.toStdString();
    EXPECT_TRUE(seam.messages[0].text.contains("Terenurile sunt trecute din evidenta fiscala."));
    EXPECT_EQ(seam.opened.size(), 1);
}
