/*
 * Builds the "Lista de incasat" dialog once, then reuses it. Each `choose()` refills the
 * localities and operator tags, resets the hidden calculation date to today, and shows or hides
 * the person kind and the sum range before running the dialog modally. Person kind, check boxes
 * and sums keep their values across openings. `ArataListaClick` validates the raw fields with
 * `collectChoiceRefusal` before accepting. `selection()` turns the fields into a CollectSelection,
 * leaving out any field that is hidden.
 */
#include "lists/ui/TAddListDeInc.h"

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
namespace {

// This is a placeholder item, not a real locality. `selection()` treats any text whose upper case
// contains "INDIFERENT" as no locality, including typed text.
const QString AnyLocality = QStringLiteral(" * indiferent *");

QDoubleSpinBox *amountField(QWidget *parent, const char *name)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Amounts are whole lei between -999999999 and 999999999, typed without arrow buttons.
    e->setDecimals(0);
    e->setRange(-999999999, 999999999);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(80);
    return e;
}

} // namespace

TAddListDeInc::TAddListDeInc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAddListDeInc"));
    setWindowTitle(QStringLiteral("Lista de incasat"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::headingLabel(QStringLiteral("Alegeti ce includem in lista"), this));

    auto *form = new QFormLayout;
    SatulX = new QComboBox(this);
    SatulX->setObjectName(QStringLiteral("SatulX"));
    SatulX->setEditable(true); // an emptied text is refused with "Nu ati ales satul!"
    SatulX->setMinimumWidth(220);
    form->addRow(QStringLiteral("Localitatea"), SatulX);
    TipPersL = new QLabel(QStringLiteral("Tip persoana"), this);
    TipPers = new QComboBox(this);
    TipPers->setObjectName(QStringLiteral("TipPers"));
    TipPers->addItems({QStringLiteral("* indiferent *"), QStringLiteral("Fizica"), QStringLiteral("Juridica")});
    form->addRow(TipPersL, TipPers);
    IndOp = new QComboBox(this);
    IndOp->setObjectName(QStringLiteral("IndOp"));
    form->addRow(QStringLiteral("Indicativ operator"), IndOp);
    outer->addLayout(form);
    SiPlusuri = new QCheckBox(QStringLiteral("Include si plusurile"), this);
    SiPlusuri->setObjectName(QStringLiteral("SiPlusuri"));
    SiZero = new QCheckBox(QStringLiteral("Include si gospodariile fara debite"), this);
    SiZero->setObjectName(QStringLiteral("SiZero"));
    outer->addWidget(SiPlusuri);
    outer->addWidget(SiZero);

    SumPanel = new QWidget(this);
    auto *sums = new QHBoxLayout(SumPanel);
    sums->setContentsMargins(0, 0, 0, 0);
    SumLim = new QCheckBox(QStringLiteral("Doar datoriile de la"), SumPanel);
    SumLim->setObjectName(QStringLiteral("SumLim"));
    SumMin = amountField(SumPanel, "SumMin");
    SumMax = amountField(SumPanel, "SumMax");
    sums->addWidget(SumLim);
    sums->addWidget(SumMin);
    sums->addWidget(new QLabel(QStringLiteral("pana la"), SumPanel));
    sums->addWidget(SumMax);
    sums->addWidget(new QLabel(QStringLiteral("lei."), SumPanel));
    sums->addStretch(1);
    outer->addWidget(SumPanel);
    auto enableSums = [this] {
        SumMin->setEnabled(SumLim->isChecked());
        SumMax->setEnabled(SumLim->isChecked());
    };
    connect(SumLim, &QCheckBox::toggled, this, enableSums);
    // This call sets the starting state, so both amounts are disabled while "Doar datoriile de la"
    // is unchecked.
    enableSums();

    DataC = new QDateEdit(this);
    DataC->setObjectName(QStringLiteral("DataC"));
    DataC->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The date field never shows. It only carries the `today` set by `choose()` into the check and
    // the selection.
    DataC->hide();

    const auto buttons = ui::addConfirmButtons(this, outer, QStringLiteral("Arata Lista"), QStringLiteral("ArataLista"));
    ArataLista = buttons.save;
    Renunt = buttons.cancel;
    connect(ArataLista, &QPushButton::clicked, this, &TAddListDeInc::ArataListaClick);
    ui::enterMovesToNext({SatulX, TipPers, IndOp, SiPlusuri, SiZero, SumLim, SumMin, SumMax}, ArataLista);
}

bool TAddListDeInc::choose(bool personKind, bool sumRange, const ListChoiceData &data, QDate today)
{
    // `today_` is kept so that `ArataListaClick` can compare the calculation date with it.
    today_ = today;
    DataC->setDate(today);
    SatulX->clear();
    SatulX->addItem(AnyLocality);
    SatulX->addItems(data.localities);
    SatulX->setCurrentIndex(0);
    IndOp->clear();
    // The two fixed entries come before the tags. `selection()` passes the text as shown, so "*
    // TOATE *" and "* LIPSA *" reach the service as they are.
    IndOp->addItems({QStringLiteral("* TOATE *"), QStringLiteral("* LIPSA *")});
    IndOp->addItems(data.operatorTags);
    IndOp->setCurrentIndex(0);
    TipPersL->setVisible(personKind);
    TipPers->setVisible(personKind);
    SumPanel->setVisible(sumRange);
    adjustSize();
    SatulX->setFocus();
    return exec() == QDialog::Accepted;
}

CollectSelection TAddListDeInc::selection() const
{
    CollectSelection s;
    const QString locality = SatulX->currentText().trimmed();
    // For example, " * indiferent *" trims to "* indiferent *", whose upper case contains
    // "INDIFERENT", so the locality stays unset. Any other trimmed text is used as the locality.
    if (!locality.toUpper().contains(QStringLiteral("INDIFERENT")))
        s.roles.locality = locality;
    // Index 0 is "* indiferent *". The other items are upper-cased, so "Fizica" becomes "FIZICA".
    if (!TipPers->isHidden() && TipPers->currentIndex() > 0)
        s.roles.personKind = TipPers->currentText().toUpper();
    s.roles.operatorTag = IndOp->currentText();
    s.roles.date = DataC->date();
    if (!SumPanel->isHidden() && SumLim->isChecked())
        s.filter.sumRange = std::pair<qint64, qint64>{qint64(SumMin->value()), qint64(SumMax->value())};
    s.filter.includePlus = SiPlusuri->isChecked();
    s.filter.includeZero = SiZero->isChecked();
    return s;
}

void TAddListDeInc::ArataListaClick()
{
    // The check gets the untrimmed locality text, the dates, whether the panel shows and is
    // checked, and both amounts.
    const CollectChoiceCheck check{SatulX->currentText(), DataC->date(), today_, !SumPanel->isHidden(), SumLim->isChecked(),
                                   SumMin->value(), SumMax->value()};
    if (auto refused = collectChoiceRefusal(check)) {
        ui::showRefusal(*refused, this);
        return;
    }
    accept();
}

} // namespace valdora::lists
