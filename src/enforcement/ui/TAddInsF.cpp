/*
 * A number-and-date dialog reused for notes, notices and somations. A choose... call fills it
 * through prepare with a title, button text, proposed number and today's date, then runs it
 * modally. The caller then reads number() and date(). today and the working year are kept from
 * prepare for the check made when the button is clicked.
 */
#include "enforcement/ui/TAddInsF.h"

#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "enforcement/domain/NoteSelection.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::enforcement {

TAddInsF::TAddInsF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAddInsF"));
    auto *outer = new QVBoxLayout(this);
    TitluL = new QLabel(this);
    TitluL->setObjectName(QStringLiteral("TitluL"));
    QFont f = TitluL->font();
    f.setBold(true);
    TitluL->setFont(f);
    outer->addWidget(TitluL);
    auto *form = new QFormLayout;
    NR = new QLineEdit(this);
    // Object names matter: AdaugaClick finds the refused field by the name the check returns.
    NR->setObjectName(QStringLiteral("NR"));
    NR->setMaximumWidth(120);
    DinData = new QDateEdit(this);
    DinData->setObjectName(QStringLiteral("DinData"));
    DinData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DinData->setCalendarPopup(true);
    form->addRow(QStringLiteral("Numarul"), NR);
    form->addRow(QStringLiteral("din data"), DinData);
    outer->addLayout(form);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    Adauga = new QPushButton(this);
    Adauga->setObjectName(QStringLiteral("Adauga"));
    Adauga->setAutoDefault(false);
    foot->addWidget(Adauga);
    outer->addLayout(foot);
    connect(Adauga, &QPushButton::clicked, this, &TAddInsF::AdaugaClick);
    ui::enterMovesToNext({NR, DinData}, Adauga);
}

void TAddInsF::prepare(const QString &title, const QString &button, qint64 proposed, QDate today, int workingYear)
{
    setWindowTitle(title);
    TitluL->setText(QStringLiteral("Date despre ") + title);
    Adauga->setText(button);
    NR->setText(QString::number(proposed));
    DinData->setDate(today);
    today_ = today;
    workingYear_ = workingYear;
    NR->setFocus();
    // Selecting the proposed number lets the operator type over it directly.
    NR->selectAll();
    adjustSize();
}

void TAddInsF::prepareNote(qint64 proposed, QDate today, int workingYear)
{
    prepare(QStringLiteral("Nota de plata"), QStringLiteral("Adauga Nota de plata"), proposed, today, workingYear);
}

void TAddInsF::prepareDocument(const QString &title, qint64 proposed, QDate today, int workingYear)
{
    prepare(title, QStringLiteral("Listeaza"), proposed, today, workingYear);
}

bool TAddInsF::chooseNote(qint64 proposed, QDate today, int workingYear)
{
    prepareNote(proposed, today, workingYear);
    return exec() == QDialog::Accepted;
}

bool TAddInsF::chooseDocument(const QString &title, qint64 proposed, QDate today, int workingYear)
{
    prepareDocument(title, proposed, today, workingYear);
    return exec() == QDialog::Accepted;
}

void TAddInsF::prepareSomation(qint64 proposed, QDate today, int workingYear)
{
    prepare(QStringLiteral("Somatie/Titlu executoriu"), QStringLiteral("Adauga Somatie"), proposed, today, workingYear);
    // Set after prepare, which would otherwise make the heading "Date despre Somatie/Titlu
    // executoriu".
    TitluL->setText(QStringLiteral("Date despre Somatie"));
}

bool TAddInsF::chooseSomation(qint64 proposed, QDate today, int workingYear)
{
    prepareSomation(proposed, today, workingYear);
    return exec() == QDialog::Accepted;
}

qint64 TAddInsF::number() const
{
    bool ok = false;
    // " 15 " gives 15; "15a" or an empty field gives 0, and that 0 is what the check in
    // AdaugaClick receives.
    const qint64 n = NR->text().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QDate TAddInsF::date() const { return DinData->date(); }

void TAddInsF::AdaugaClick()
{
    // A refusal keeps the dialog open with focus on the named field. Only a number and date that
    // pass against today and the working year close it as accepted.
    if (const auto r = numberRefusal(number(), date(), today_, workingYear_)) {
        ui::problem(r->text, findChild<QWidget *>(r->field));
        return;
    }
    accept();
}

} // namespace valdora::enforcement
