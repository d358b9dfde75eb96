/*
 * Builds the "Certificat Fiscal Persoana Fizica" dialog from a FiscalCertificateForm, one labelled
 * row of widgets per part of the certificate. The form supplies the starting number, dates, name,
 * property and purpose lists, fee and register flags. AmAlesClick checks the number and the fee
 * before it accepts the dialog. request() then reads every field back into a
 * FiscalCertificateRequest, so it is meant to be called after the dialog was accepted.
 */
#include "collections/ui/TCFiscDet.h"

#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

QDateEdit *dateEdit(QWidget *parent, const char *name, QDate date)
{
    auto *d = new QDateEdit(date, parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// maxLength caps what can be typed, 60 characters unless the caller gives another limit.
QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &text = {}, int maxLength = 60)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TCFiscDet::TCFiscDet(const FiscalCertificateForm &form, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCFiscDet"));
    setWindowTitle(QStringLiteral("Certificat Fiscal Persoana Fizica"));
    auto *outer = new QVBoxLayout(this);
    auto *panel = new QGroupBox(QStringLiteral("Date suplimentare"), this);
    panel->setObjectName(QStringLiteral("DateSuplimentare"));
    auto *v = new QVBoxLayout(panel);
    outer->addWidget(panel);
    // With stretch the row's widgets stay packed to the left; rows holding a widget that should
    // widen, such as TipSup or Serveste, pass false.
    auto row = [&](std::initializer_list<QWidget *> widgets, bool stretch = true) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w);
        if (stretch)
            h->addStretch(1);
        v->addLayout(h);
    };
    auto label = [&](const QString &t) { return new QLabel(t, panel); };

    CFNr = lineEdit(panel, "CFNr", QString::number(form.number), 10);
    // Only digits can be typed, at most ten, so a minus cannot be entered; an empty or "0" number
    // is still refused by AmAlesClick.
    CFNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), CFNr));
    CFNr->setMaximumWidth(110);
    CFData = dateEdit(panel, "CFData", form.date);
    row({label(QStringLiteral("Certificat Fiscal   Nr.")), CFNr, label(QStringLiteral("din data")), CFData});

    CereNr = lineEdit(panel, "CereNr", {}, 20);
    CereNr->setMaximumWidth(110);
    // The request date and the fee receipt date both start at the certificate's date.
    CereData = dateEdit(panel, "CereData", form.date);
    row({label(QStringLiteral("ca urmare a cererii   Nr.")), CereNr, label(QStringLiteral("din data")), CereData});

    NumeP = lineEdit(panel, "NumeP", form.role.NUMEP.trimmed(), 40);
    NumeP->setReadOnly(true);
    row({label(QStringLiteral("Nume si prenume")), NumeP}, false);

    CITip = new QComboBox(panel);
    CITip->setObjectName(QStringLiteral("CITip"));
    CITip->addItems({QStringLiteral("C.I."), QStringLiteral("B.I.")});
    CISeria = lineEdit(panel, "CISeria", {}, 4);
    CISeria->setMaximumWidth(70);
    // The series is turned to upper case while it is typed.
    ui::upperCaseAsTyped(CISeria);
    CINr = lineEdit(panel, "CINr", {}, 10);
    CINr->setMaximumWidth(110);
    row({label(QStringLiteral("legitimat cu")), CITip, label(QStringLiteral("Seria")), CISeria, label(QStringLiteral("Nr.")), CINr});

    row({label(QStringLiteral("figureaza inscris in evidentele noastre fiscale cu"))});
    TipSup = new QComboBox(panel);
    TipSup->setObjectName(QStringLiteral("TipSup"));
    // request() stores the index into this list, not its text, so the order of form.properties has
    // to match what the index is read against.
    TipSup->addItems(form.properties);
    TipSup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    TipSup->setMinimumContentsLength(60);
    TipSup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row({TipSup}, false);

    SupPoz = lineEdit(panel, "SupPoz", form.located.trimmed(), 60);
    row({label(QStringLiteral("situata in")), SupPoz}, false);

    Serveste = new QComboBox(panel);
    Serveste->setObjectName(QStringLiteral("Serveste"));
    // The purpose can be picked from the list or typed freely; NoInsert keeps typed text out of
    // the list while currentText still returns it. It starts empty instead of on the first
    // purpose.
    Serveste->setEditable(true);
    Serveste->addItems(form.purposes);
    Serveste->setCurrentText(QString());
    Serveste->setInsertPolicy(QComboBox::NoInsert);
    Serveste->setMinimumContentsLength(40);
    Serveste->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row({label(QStringLiteral("Prezentul serveste la")), Serveste}, false);

    TimbruVal = lineEdit(panel, "TimbruVal", form.fee.toShortString(), 10);
    TimbruVal->setMaximumWidth(90);
    row({label(QStringLiteral("Taxa de timbru de")), TimbruVal, label(QStringLiteral("lei"))});

    TaxaChitNr = lineEdit(panel, "TaxaChitNr", {}, 20);
    TaxaChitNr->setMaximumWidth(110);
    TaxaChitData = dateEdit(panel, "TaxaChitData", form.date);
    row({label(QStringLiteral("Achitat cu Chitanta Nr.")), TaxaChitNr, label(QStringLiteral("din data")), TaxaChitData});

    ImpRA = new QCheckBox(QStringLiteral("Suprafetele se preiau din Registrul Agricol 2025 - 2029"), panel);
    ImpRA->setObjectName(QStringLiteral("ImpRA"));
    ImpRA->setChecked(form.fromRegister);
    // When the register is not available the box is disabled, and request() then reports
    // fromRegister as false even if it is checked.
    ImpRA->setEnabled(form.registerAvailable);
    row({ImpRA});

    const auto buttons = ui::addStoreButtons(this, outer, QStringLiteral("Am ales"), QStringLiteral("AmAles"));
    AmAles = buttons.save;
    Renunt = buttons.cancel;
    connect(AmAles, &QPushButton::clicked, this, &TCFiscDet::AmAlesClick);

    // Enter steps through these widgets in this order; from the last, TaxaChitData, it goes to
    // AmAles.
    ui::enterMovesToNext({CFNr, CFData, CereNr, CereData, CITip, CISeria, CINr, TipSup, SupPoz, Serveste, TimbruVal, TaxaChitNr,
                          TaxaChitData},
                         AmAles);
    CFNr->setFocus();
}

void TCFiscDet::AmAlesClick()
{
    bool ok = false;
    // toLongLong sets ok to false on empty or non-numeric text, so "" is refused just like "0".
    const qint64 nr = CFNr->text().trimmed().toLongLong(&ok);
    if (!ok || nr <= 0) {
        ui::interaction().problem(QStringLiteral("Numarul certificatului trebuie sa fie mai mare decat 0!"), CFNr);
        CFNr->setFocus();
        return;
    }
    // A comma is accepted as the decimal sign, e.g. "12,50" is parsed as "12.50". A negative fee
    // is refused.
    const auto fee = Currency::parse(TimbruVal->text().trimmed().replace(u',', u'.'));
    if (!fee || *fee < Currency()) {
        ui::interaction().problem(QStringLiteral("Taxa de timbru nu este o suma!"), TimbruVal);
        TimbruVal->setFocus();
        return;
    }
    accept();
}

FiscalCertificateRequest TCFiscDet::request(qint64 IDGOS, QDate calculationDate) const
{
    FiscalCertificateRequest r;
    r.IDGOS = IDGOS;
    r.calculationDate = calculationDate;
    // Read again from the text, relying on AmAlesClick having passed; invalid text would give 0.
    r.number = CFNr->text().trimmed().toLongLong();
    r.date = CFData->date();
    r.requestNr = CereNr->text().trimmed();
    r.requestDate = CereData->date();
    r.idType = CITip->currentText();
    r.idSeries = CISeria->text().trimmed();
    r.idNr = CINr->text().trimmed();
    // max turns the -1 of an empty property list into 0.
    r.property = std::max(0, TipSup->currentIndex());
    r.located = SupPoz->text().trimmed();
    r.purpose = Serveste->currentText();
    // The same comma handling as in AmAlesClick; text that does not parse becomes a zero fee.
    r.fee = Currency::parse(TimbruVal->text().trimmed().replace(u',', u'.')).value_or(Currency());
    r.feeReceiptNr = TaxaChitNr->text().trimmed();
    r.feeReceiptDate = TaxaChitData->date();
    r.fromRegister = ImpRA->isEnabled() && ImpRA->isChecked();
    return r;
}

} // namespace valdora::collections
