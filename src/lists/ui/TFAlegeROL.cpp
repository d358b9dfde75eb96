/*
 * Runs the "Listare" role dialog shared by the register and balance lists. The constructor builds
 * every field once. Each `choose()` applies the caller's Shape (title, check-box caption, which
 * fields show), refills the localities after " * toate *", and resets the calculation date to the
 * last day of the working year. Role numbers, person kind and check states keep their last values.
 * `ListeazaClick` refuses a bad role range before accepting. The accessors read the fields and
 * treat a hidden field as unset, so an earlier caller's choice cannot leak into a list whose Shape
 * hides that field.
 */
#include "lists/ui/TFAlegeROL.h"

#include "app/ui/Fields.h"
#include "app/ui/RefusalView.h"
#include "lists/domain/ListChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::lists {

// This placeholder always sits at index 0. `choice()` tests the index, not this text.
const QString TFAlegeROL::AnyLocality = QStringLiteral(" * toate *");

namespace {

QDoubleSpinBox *roleNumberField(QWidget *parent, const char *name)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimals(0);
    // Role numbers are whole numbers from 0 to 999999999.
    e->setRange(0, 999999999);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TFAlegeROL::TFAlegeROL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFAlegeROL"));
    setWindowTitle(QStringLiteral("Listare"));
    auto *outer = new QVBoxLayout(this);
    Titlu = ui::headingLabel(QStringLiteral("Alegeti ROL-urile"), this);
    Titlu->setObjectName(QStringLiteral("Titlu"));
    outer->addWidget(Titlu);

    auto *form = new QFormLayout;
    SatulX = new QComboBox(this);
    SatulX->setObjectName(QStringLiteral("SatulX"));
    SatulX->setMinimumWidth(220);
    form->addRow(QStringLiteral("Localitatea"), SatulX);
    TipPersL = new QLabel(QStringLiteral("Tip persoana"), this);
    TipPers = new QComboBox(this);
    TipPers->setObjectName(QStringLiteral("TipPers"));
    TipPers->addItems({QStringLiteral("* indiferent *"), QStringLiteral("FIZICA"), QStringLiteral("JURIDICA")});
    form->addRow(TipPersL, TipPers);
    ROL0 = roleNumberField(this, "ROL0");
    ROL1 = roleNumberField(this, "ROL1");
    form->addRow(QStringLiteral("incepand cu numarul de ROL"), ROL0);
    form->addRow(QStringLiteral("pana la numarul de ROL"), ROL1);
    DataCL = new QLabel(QStringLiteral("Data calcularii"), this);
    DataC = new QDateEdit(this);
    DataC->setObjectName(QStringLiteral("DataC"));
    DataC->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DataC->setCalendarPopup(true);
    form->addRow(DataCL, DataC);
    outer->addLayout(form);
    SiZero = new QCheckBox(this);
    SiZero->setObjectName(QStringLiteral("SiZero"));
    outer->addWidget(SiZero);
    AdresaSort = new QCheckBox(QStringLiteral("Ordonare dupa adresa"), this);
    AdresaSort->setObjectName(QStringLiteral("AdresaSort"));
    outer->addWidget(AdresaSort);

    const auto buttons = ui::addConfirmButtons(this, outer, QStringLiteral("Listeaza"), QStringLiteral("Listeaza"));
    Listeaza = buttons.save;
    Renunt = buttons.cancel;
    connect(Listeaza, &QPushButton::clicked, this, &TFAlegeROL::ListeazaClick);
    ui::enterMovesToNext({SatulX, TipPers, ROL0, ROL1, SiZero, AdresaSort, DataC}, Listeaza);
}

bool TFAlegeROL::choose(const Shape &shape, const QStringList &localities, int workingYear)
{
    Titlu->setText(shape.title);
    SiZero->setText(shape.checkCaption);
    // All Shape flags are applied on every opening, because the shared dialog would otherwise keep
    // the visibility set by the previous caller.
    SiZero->setVisible(shape.checkBox);
    AdresaSort->setVisible(shape.sortBox);
    TipPersL->setVisible(shape.personKind);
    TipPers->setVisible(shape.personKind);
    DataCL->setVisible(shape.calculationDate);
    DataC->setVisible(shape.calculationDate);
    // The date is reset to the last day of the working year on every opening, even while hidden.
    DataC->setDate(QDate(workingYear, 12, 31));
    SatulX->clear();
    SatulX->addItem(AnyLocality);
    SatulX->addItems(localities);
    SatulX->setCurrentIndex(0);
    adjustSize();
    SatulX->setFocus();
    return exec() == QDialog::Accepted;
}

RoleChoice TFAlegeROL::choice() const
{
    RoleChoice c;
    // Index 0 is " * toate *", so no locality is set.
    if (SatulX->currentIndex() > 0)
        c.locality = SatulX->currentText();
    // The text is passed as listed, "FIZICA" or "JURIDICA". A hidden combo gives no person kind
    // even if it kept an earlier choice.
    if (!TipPers->isHidden() && TipPers->currentIndex() > 0)
        c.personKind = TipPers->currentText();
    c.ROL0 = qint64(ROL0->value());
    c.ROL1 = qint64(ROL1->value());
    return c;
}

bool TFAlegeROL::checked() const { return !SiZero->isHidden() && SiZero->isChecked(); }
bool TFAlegeROL::sortByAddress() const { return !AdresaSort->isHidden() && AdresaSort->isChecked(); }
QDate TFAlegeROL::calculationDate() const { return DataC->date(); }

void TFAlegeROL::ListeazaClick()
{
    // Both values are checked before accepting. On a refusal the dialog stays open with the
    // entered values.
    if (auto refused = roleRangeRefusal(ROL0->value(), ROL1->value())) {
        ui::showRefusal(*refused, this);
        return;
    }
    accept();
}

} // namespace valdora::lists
