/*
 * Runs the period dialog for statements: a start and an end date, an optional transfers box and an
 * optional operator list. The box and the list start hidden, and prepare decides which of them
 * appear. choose runs prepare and then the modal dialog. After it, from, to, withTransfers and
 * chosenOperator read the answer, and ListeazaClick accepts only a period whose end is not before
 * its start.
 */
#include "collections/ui/TFAlegePerioada.h"

#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

// Both date fields share this setup: day.month.year display and a calendar popup.
QDateEdit *dateField(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

TFAlegePerioada::TFAlegePerioada(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFAlegePerioada"));
    setWindowTitle(QStringLiteral("Alegeti perioada"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Data0 = dateField(this, "Data0");
    Data1 = dateField(this, "Data1");
    form->addRow(QStringLiteral("Incepand cu data"), Data0);
    form->addRow(QStringLiteral("terminand cu data"), Data1);
    OperatorL = new QLabel(QStringLiteral("Operator"), this);
    Operator = new QComboBox(this);
    Operator->setObjectName(QStringLiteral("Operator"));
    form->addRow(OperatorL, Operator);
    outer->addLayout(form);
    Virament = new QCheckBox(QStringLiteral("Inclusiv platile prin virament"), this);
    Virament->setObjectName(QStringLiteral("Virament"));
    outer->addWidget(Virament);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    Listeaza = new QPushButton(QStringLiteral("Listeaza"), this);
    Listeaza->setObjectName(QStringLiteral("Listeaza"));
    Listeaza->setDefault(true);
    foot->addWidget(Listeaza);
    outer->addLayout(foot);
    connect(Listeaza, &QPushButton::clicked, this, &TFAlegePerioada::ListeazaClick);
    ui::enterMovesToNext({Data0, Data1}, Listeaza);
    // Hidden from the start, so without prepare only the two dates show.
    Virament->hide();
    OperatorL->hide();
    Operator->hide();
}

void TFAlegePerioada::prepare(QDate proposed, bool transfers, const QStringList &operators)
{
    Data0->setDate(proposed);
    Data1->setDate(proposed);
    Virament->setChecked(false);
    Virament->setVisible(transfers);
    Operator->clear();
    Operator->addItems(operators);
    // An empty list hides both the caption and the combo, and chosenOperator then answers an empty
    // string.
    OperatorL->setVisible(!operators.isEmpty());
    Operator->setVisible(!operators.isEmpty());
    // Resizes the dialog to the rows that prepare has just shown or hidden.
    adjustSize();
}

bool TFAlegePerioada::choose(QDate proposed, bool transfers, const QStringList &operators)
{
    prepare(proposed, transfers, operators);
    return exec() == QDialog::Accepted;
}

QDate TFAlegePerioada::from() const { return Data0->date(); }
QDate TFAlegePerioada::to() const { return Data1->date(); }
// isHidden, not isVisible: isVisible is false for every child while the dialog itself is closed,
// so reading the answer after exec would always give false; isHidden reflects only what prepare
// set.
bool TFAlegePerioada::withTransfers() const { return !Virament->isHidden() && Virament->isChecked(); }
QString TFAlegePerioada::chosenOperator() const { return Operator->isHidden() ? QString() : Operator->currentText(); }

void TFAlegePerioada::ListeazaClick()
{
    // Equal dates pass, so a single day is a valid period, as with both dates at the proposed day
    // after prepare.
    if (Data1->date() < Data0->date()) {
        ui::problem(QStringLiteral("Perioada incorecta!"), Data1);
        Data1->setFocus();
        return;
    }
    accept();
}

} // namespace valdora::collections
