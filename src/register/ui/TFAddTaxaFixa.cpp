/*
 * Builds and runs the modal dialog for the two commands that act on a whole locality: a tax chosen
 * from a combo, an amount, a date and, in tax mode only, a group of filters. showFor fills the
 * combo and the captions for the chosen mode, then runs the dialog. When it returns true, the
 * caller reads tax, valueTyped, value, date and options. Adauga checks the filters against today's
 * date before accepting, and Renunt rejects. Nothing clears the amount, the date or the filters,
 * so they keep their values from one call to the next.
 */
#include "register/ui/TFAddTaxaFixa.h"

#include "context/AppContext.h"
#include "app/core/Error.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "register/service/YearDebtService.h"
#include "app/ui/Fields.h"
#include "app/ui/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace valdora::roles {

TFAddTaxaFixa::TFAddTaxaFixa(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFAddTaxaFixa"));
    // A single reading of the clock seeds the start date and both birth-period bounds, so all
    // three agree.
    const QDate today = ctx.clock->today();
    auto *outer = new QVBoxLayout(this);
    auto *band = new QHBoxLayout;
    Heading = ui::headingLabel(QStringLiteral("Definire taxa"), this);
    Heading->setObjectName(QStringLiteral("Heading"));
    Localit = ui::headingLabel(QString(), this);
    Localit->setObjectName(QStringLiteral("Localit"));
    band->addWidget(Heading);
    band->addStretch(1);
    band->addWidget(Localit);
    outer->addLayout(band);

    auto *grid = new QGridLayout;
    Taxa = ui::fixedCombo(this, "Taxa", {});
    Taxa->setMinimumWidth(320);
    CantLabel = new QLabel(QStringLiteral("Valoare"), this);
    Cant = ui::lineEdit(this, "Cant", 9);
    // The whole text must match: up to six digits, then optionally a dot or comma and up to two
    // decimals. So "123456,78" and "12." pass, "1234567" is refused, and an empty field passes
    // too.
    Cant->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}([.,][0-9]{0,2})?")), Cant));
    Cant->setMaximumWidth(120);
    Cant->setAlignment(Qt::AlignRight);
    DinData = ui::dateEdit(this, "DinData");
    DinData->setDate(today);
    grid->addWidget(new QLabel(QStringLiteral("Taxa"), this), 0, 0);
    grid->addWidget(Taxa, 0, 1);
    grid->addWidget(CantLabel, 1, 0);
    grid->addWidget(Cant, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("data adaugarii"), this), 2, 0);
    grid->addWidget(DinData, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);

    Optiuni = new QGroupBox(this);
    auto *ol = new QGridLayout(Optiuni);
    CuCase = ui::checkBox(Optiuni, "CuCase", QStringLiteral("Adauga numai gospodariilor cu case"));
    PeMp = ui::checkBox(Optiuni, "PeMp", QStringLiteral("Valoarea este per mp constructie"));
    CuMembri = ui::checkBox(Optiuni, "CuMembri", QStringLiteral("Pretul este per membru de gospodarie (numai pers.fizice)"));
    FaraMembri = ui::checkBox(Optiuni, "FaraMembri", QStringLiteral("Adauga numai gospodariilor fara niciun membru"));
    CuVarsta = ui::checkBox(Optiuni, "CuVarsta", QStringLiteral("Adauga numai persoanelor nascute in perioada"));
    Varsta0 = ui::dateEdit(Optiuni, "Varsta0");
    // QDate::addMonths keeps the day of the month when the target month has it; otherwise it
    // clamps to that month's last day.
    Varsta0->setDate(today.addMonths(-1320));
    Varsta1 = ui::dateEdit(Optiuni, "Varsta1");
    Varsta1->setDate(today.addMonths(-216));
    CuSex = ui::checkBox(Optiuni, "CuSex", QStringLiteral("Adauga doar persoanelor de sex"));
    Sex = ui::fixedCombo(Optiuni, "Sex", {QStringLiteral("Masculin"), QStringLiteral("Feminin")});
    ol->addWidget(CuCase, 0, 0, 1, 3);
    ol->addWidget(PeMp, 1, 0, 1, 3);
    ol->setColumnMinimumWidth(0, 0);
    ol->addWidget(CuMembri, 2, 0, 1, 3);
    ol->addWidget(FaraMembri, 3, 0, 1, 3);
    ol->addWidget(CuVarsta, 4, 0);
    ol->addWidget(Varsta0, 4, 1);
    ol->addWidget(Varsta1, 4, 2);
    ol->addWidget(CuSex, 5, 0);
    ol->addWidget(Sex, 5, 1);
    ol->setColumnStretch(3, 1);
    outer->addWidget(Optiuni);
    // PeMp starts disabled and then follows CuCase, so pricing per mp is only offered together
    // with the houses-only filter.
    PeMp->setEnabled(false);
    connect(CuCase, &QCheckBox::toggled, PeMp, &QWidget::setEnabled);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Renunt = new QPushButton(QStringLiteral("&Renunt"), this);
    Renunt->setObjectName(QStringLiteral("Renunt"));
    Adauga = new QPushButton(QStringLiteral("Adauga"), this);
    Adauga->setObjectName(QStringLiteral("Adauga"));
    // Auto-default is off on both buttons, so Enter in a field does not press one of them by
    // itself.
    for (QPushButton *b : {Renunt, Adauga}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(Renunt, &QPushButton::clicked, this, &QDialog::reject);
    connect(Adauga, &QPushButton::clicked, this, &TFAddTaxaFixa::AdaugaClick);
    ui::enterMovesToNext({Taxa, Cant}, Adauga);
}

bool TFAddTaxaFixa::showFor(Mode mode, const QString &locality)
{
    // The mode is kept for AdaugaClick, which checks the options only in tax mode. The combo is
    // cleared on every call, so items from the other mode never linger.
    mode_ = mode;
    Localit->setText(locality);
    Taxa->clear();
    if (mode == Mode::Quantity) {
        setWindowTitle(QStringLiteral("Alte taxe"));
        CantLabel->setText(QStringLiteral("cantitatea"));
        Heading->setText(QStringLiteral("Stabilire cantitate"));
        Taxa->addItems(fixedQuantityTaxes());
    } else {
        setWindowTitle(QStringLiteral("Adauga taxa la toti"));
        CantLabel->setText(QStringLiteral("Valoare"));
        Heading->setText(QStringLiteral("Definire taxa"));
        // If the groups cannot be read, the error is shown and the dialog still opens, with an
        // empty combo.
        try {
            ServiceContext service = ctx_.service();
            Taxa->addItems(localityTaxGroups(service));
        } catch (const Error &e) {
            ui::message(windowTitle(), e.message(), ui::Ok, ui::Error);
        }
    }
    // This is guarded because the list can be empty after a failed read.
    if (Taxa->count() > 0)
        Taxa->setCurrentIndex(0);
    // The filters exist only in tax mode. adjustSize then fits the window to whichever parts are
    // visible.
    Optiuni->setVisible(mode == Mode::Tax);
    adjustSize();
    Taxa->setFocus();
    return exec() == QDialog::Accepted;
}

QString TFAddTaxaFixa::tax() const { return Taxa->currentText(); }
// Returns the raw text, trimmed, which callers put into their questions and messages; value gives
// the parsed amount.
QString TFAddTaxaFixa::valueTyped() const { return Cant->text().trimmed(); }
Currency TFAddTaxaFixa::value() const { return ui::amountOf(Cant); }
QDate TFAddTaxaFixa::date() const { return DinData->date(); }

LocalityTaxOptions TFAddTaxaFixa::options() const
{
    LocalityTaxOptions o;
    o.withHouses = CuCase->isChecked();
    // A PeMp box left checked after CuCase was cleared is disabled, so it reports false here. For
    // example: check CuCase, check PeMp, then uncheck CuCase, and perMp comes out false.
    o.perMp = PeMp->isEnabled() && PeMp->isChecked();
    o.perMember = CuMembri->isChecked();
    o.noMembers = FaraMembri->isChecked();
    o.bornBetween = CuVarsta->isChecked();
    // Both dates and the sex are copied whatever the state of their boxes; bornBetween and bySex
    // carry those states alongside them.
    o.bornFrom = Varsta0->date();
    o.bornTo = Varsta1->date();
    o.bySex = CuSex->isChecked();
    o.sex = Sex->currentText();
    return o;
}

void TFAddTaxaFixa::AdaugaClick()
{
    // Only tax mode has filters to check, and they are judged with today's date. A problem found
    // is shown and the dialog stays open; otherwise it accepts.
    if (mode_ == Mode::Tax)
        if (auto r = localityDialogProblem(options(), ctx_.clock->today())) {
            ui::showRefusal(*r, this);
            return;
        }
    accept();
}

} // namespace valdora::roles
