/*
 * The selection dialog of a notes batch. choose fills the fields from SelectionChoices and today
 * and runs the dialog modally; selection() then turns the fields into a NoteSelection. ArataClick
 * checks that selection and may ask whether a long run should go on. Only on acceptance does it
 * store the sum range box in a process-wide Remembered, which later prepare calls and lastSums
 * read back. A refusal's field name is looked up among the object names given to the fields.
 */
#include "enforcement/ui/TSelectPer.h"

#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::enforcement {
namespace {

// Always the first operator item, so index 0 means no operator filter.
const QString AnyOperator = QStringLiteral(" * indiferent *");

// The sum range box and its amounts outlive the dialog, as the office's one
// selection window kept them.
struct Remembered {
    bool ticked = false;
    QString min, max;
};
Remembered &remembered()
{
    // A function-local static lives for the rest of the process and starts unticked, with empty
    // amounts.
    static Remembered r;
    return r;
}

QDateEdit *dateField(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QLineEdit *textField(QWidget *parent, const char *name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(width);
    return e;
}

// Text that Currency::parse rejects gives a default Currency instead of failing the selection.
Currency amount(const QLineEdit *e) { return Currency::parse(e->text().trimmed()).value_or(Currency()); }

qint64 whole(const QLineEdit *e)
{
    bool ok = false;
    const qint64 v = e->text().trimmed().toLongLong(&ok);
    // " 40 " gives 40; empty or non-numeric text gives 0.
    return ok ? v : 0;
}

} // namespace

TSelectPer::TSelectPer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelectPer"));
    setWindowTitle(QStringLiteral("Rapoarte"));
    auto *outer = new QVBoxLayout(this);
    TitluL = new QLabel(this);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    QFont tf = TitluL->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    TitluL->setFont(tf);
    TitluL->setAlignment(Qt::AlignCenter);
    outer->addWidget(TitluL);

    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Localitatea"), this), row, 0);
    SATUL = new QComboBox(this);
    SATUL->setObjectName(QStringLiteral("SATUL"));
    SATUL->setMinimumWidth(220);
    grid->addWidget(SATUL, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Numerele de ROL de la"), this), row, 0);
    ROL0 = textField(this, "ROL0", 90);
    ROL1 = textField(this, "ROL1", 90);
    grid->addWidget(ROL0, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("pana la"), this), row, 2);
    grid->addWidget(ROL1, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Situatia se va calcula la data de"), this), row, 0);
    DataAzi = dateField(this, "DataAzi");
    grid->addWidget(DataAzi, row++, 1);
    outer->addLayout(grid);

    auto *numbers = new QGroupBox(QStringLiteral("Numere de inregistrare"), this);
    auto *ng = new QHBoxLayout(numbers);
    ng->addWidget(new QLabel(QStringLiteral("incepand cu nr."), numbers));
    NrInreg = textField(numbers, "NrInreg", 90);
    ng->addWidget(NrInreg);
    ng->addWidget(new QLabel(QStringLiteral("din data"), numbers));
    DataInreg = dateField(numbers, "DataInreg");
    ng->addWidget(DataInreg);
    ng->addStretch(1);
    outer->addWidget(numbers);

    auto *sums = new QHBoxLayout;
    SumLim = new QCheckBox(QStringLiteral("Doar cu datorii de la"), this);
    SumLim->setObjectName(QStringLiteral("SumLim"));
    SumMin = textField(this, "SumMin", 90);
    SumMax = textField(this, "SumMax", 90);
    sums->addWidget(SumLim);
    sums->addWidget(SumMin);
    sums->addWidget(new QLabel(QStringLiteral("pana la"), this));
    sums->addWidget(SumMax);
    sums->addWidget(new QLabel(QStringLiteral("lei."), this));
    sums->addStretch(1);
    outer->addLayout(sums);

    auto *ind = new QHBoxLayout;
    ind->addWidget(new QLabel(QStringLiteral("Indicativ operator"), this));
    IndOp = new QComboBox(this);
    IndOp->setObjectName(QStringLiteral("IndOp"));
    ind->addWidget(IndOp);
    ind->addStretch(1);
    outer->addLayout(ind);

    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    Arata = new QPushButton(QStringLiteral("&Arata"), this);
    Arata->setObjectName(QStringLiteral("Arata"));
    Renunt = new QPushButton(QStringLiteral("&Renunt"), this);
    Renunt->setObjectName(QStringLiteral("Renunt"));
    Arata->setAutoDefault(false);
    Renunt->setAutoDefault(false);
    foot->addWidget(Arata);
    foot->addWidget(Renunt);
    outer->addLayout(foot);

    connect(Arata, &QPushButton::clicked, this, &TSelectPer::ArataClick);
    connect(Renunt, &QPushButton::clicked, this, &QDialog::reject);
    connect(SumLim, &QCheckBox::toggled, this, [this](bool on) {
        SumMin->setEnabled(on);
        SumMax->setEnabled(on);
    });
    // Enter moves on; Enter in the registration date confirms.
    ui::enterMovesToNext({SATUL, ROL0, ROL1, DataAzi, NrInreg, DataInreg}, Arata);
}

void TSelectPer::prepare(const QString &title, const SelectionChoices &choices, QDate today)
{
    TitluL->setText(title);
    const QString locality = SATUL->currentText();
    SATUL->clear();
    SATUL->addItems(choices.localities);
    // The previous locality stays selected when the new list contains it. Otherwise indexOf gives
    // -1 and no locality is selected.
    SATUL->setCurrentIndex(choices.localities.indexOf(locality));
    IndOp->clear();
    IndOp->addItem(AnyOperator);
    IndOp->addItems(choices.indicators);
    // Role bounds already in the fields are kept; empty ones start at 0.
    if (ROL0->text().isEmpty())
        ROL0->setText(QStringLiteral("0"));
    if (ROL1->text().isEmpty())
        ROL1->setText(QStringLiteral("0"));
    DataAzi->setDate(today);
    DataInreg->setDate(today);
    NrInreg->setText(QString::number(choices.nextNumber));
    const Remembered &r = remembered();
    SumLim->setChecked(r.ticked);
    SumMin->setText(r.min.isEmpty() ? QStringLiteral("0") : r.min);
    SumMax->setText(r.max.isEmpty() ? QStringLiteral("0") : r.max);
    // Set explicitly because setChecked with an unchanged value emits no toggled signal, so the
    // lambda above would not run.
    SumMin->setEnabled(r.ticked);
    SumMax->setEnabled(r.ticked);
    // Kept for the duration question asked in ArataClick.
    usesSpreadsheetProgram_ = choices.usesSpreadsheetProgram;
}

bool TSelectPer::choose(const QString &title, const SelectionChoices &choices, QDate today)
{
    prepare(title, choices, today);
    SATUL->setFocus();
    return exec() == QDialog::Accepted;
}

NoteSelection TSelectPer::selection() const
{
    NoteSelection s;
    s.locality = SATUL->currentText();
    s.rol0 = typedRoleNumber(ROL0->text());
    s.rol1 = typedRoleNumber(ROL1->text());
    s.calculationDate = DataAzi->date();
    s.firstNumber = whole(NrInreg);
    s.registrationDate = DataInreg->date();
    if (SumLim->isChecked())
        s.sums = SumRange{amount(SumMin), amount(SumMax)};
    if (IndOp->currentIndex() > 0)
        s.indOp = IndOp->currentText();
    return s;
}

std::optional<SumRange> TSelectPer::lastSums()
{
    const Remembered &r = remembered();
    if (!r.ticked)
        return std::nullopt;
    // Reads the range without the dialog, parsing the remembered texts as selection() does, so
    // text that does not parse gives a default Currency.
    return SumRange{Currency::parse(r.min).value_or(Currency()), Currency::parse(r.max).value_or(Currency())};
}

void TSelectPer::ArataClick()
{
    const NoteSelection s = selection();
    // The fields are rewritten with the role numbers as parsed, so the operator sees the values
    // the check and the batch will use.
    ROL0->setText(QString::number(s.rol0));
    ROL1->setText(QString::number(s.rol1));
    if (const auto r = selectionRefusal(s)) {
        ui::problem(r->text, findChild<QWidget *>(r->field));
        return;
    }
    // Answering No returns to the dialog with the fields as they are.
    if (const auto question = durationQuestion(s.rol0, s.rol1, usesSpreadsheetProgram_)) {
        if (ui::message(QStringLiteral("Generare formulare"), *question, ui::DaNu, ui::Warning) != ui::ResultDa)
            return;
    }
    // Saved only after the check and the question pass, so a refused or cancelled selection leaves
    // the range of the previous batch.
    remembered() = {SumLim->isChecked(), SumMin->text().trimmed(), SumMax->text().trimmed()};
    accept();
}

} // namespace valdora::enforcement
