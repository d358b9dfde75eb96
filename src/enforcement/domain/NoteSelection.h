#pragma once
// What the selection dialog "Rapoarte" asks before a batch of payment notes (and
// the other documents of a locality): the locality, the range of role numbers,
// the calculation and registration dates, the first number, the sum range and the
// operator indicator; its checks; and which roles of the locality it takes.

#include "app/core/Refusal.h"
#include "enforcement/domain/PaymentNote.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace valdora::enforcement {

struct NoteSelection {
    QString locality;               // "Localitatea" (SATUL)
    qint64 rol0 = 0;                // "Numerele de ROL de la", a whole number
    qint64 rol1 = 0;                // "pana la"
    std::optional<qint64> IDGOS;    // the single note: exactly this role, whatever its number
    QDate calculationDate;          // "Situatia se va calcula la data de" (DataAzi)
    qint64 firstNumber = 1;         // "incepand cu nr." (NrInreg)
    QDate registrationDate;         // "din data" (DataInreg)
    std::optional<SumRange> sums;   // "Doar cu datorii de la" ... "pana la" ... "lei.", when ticked
    QString indOp;                  // "Indicativ operator"; empty for " * indiferent *"
};

// A role number as typed, truncated to a whole number (0 for a text that is not one).
qint64 typedRoleNumber(const QString &typed);

// The dialog's checks in their order, each at its field: the locality, the range of
// roles, the sums, the first number.
std::optional<Refusal> selectionRefusal(const NoteSelection &s);

// The question before a long run in the spreadsheet program: "Aceasta operatie poate
// dura cam N minute.\rContinuati ?" when more than 25 role numbers are asked for.
std::optional<QString> durationQuestion(qint64 rol0, qint64 rol1, bool usesSpreadsheetProgram);

// The number of a role's ROL, when the whole text is one.
std::optional<double> roleNumber(const QString &ROL);

// The roles of the locality the selection takes, in the order of their numbers:
// the single note's role alone; every role when both ends add up to 1 or less;
// the role with that number when both ends are equal; otherwise the roles whose
// numbers lie within the range (compared as numbers), with those whose number is
// not a number at all, first.
std::vector<RoleHeader> selectedRoles(std::vector<RoleHeader> locality, const NoteSelection &s);

// The number dialog's checks (TAddInsF): the number, then the date against today
// and the working year.
std::optional<Refusal> numberRefusal(qint64 NR, QDate date, QDate today, int workingYear);

} // namespace valdora::enforcement
