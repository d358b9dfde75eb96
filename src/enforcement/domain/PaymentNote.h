#pragma once
// A payment note of one role: its total, whether the role gets one, the lines it
// prints (debt, budget account, arrears, current, penalties) and the texts of its
// header. The same lines make the notice of payment, with the working year's
// other taxes shown as current.

#include "app/core/Currency.h"
#include "collections/domain/ReceiptDocument.h"
#include "collections/domain/RoleSituation.h"
#include "ledger/domain/RoleHeader.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace valdora::enforcement {

using collections::ClassificationCode;
using collections::RoleSituation;

// A line of the note (the notice-row table: DENUM, CONT, REST, CURENT, PENAL).
struct NoteLine {
    QString DENUM;
    QString CONT;
    Currency REST;   // "Ramasita"
    Currency CURENT; // "Curent"
    Currency PENAL;  // "Accesorii"

    Currency total() const { return REST + CURENT + PENAL; }
    bool operator==(const NoteLine &) const = default;
};

enum class NoteKind {
    PaymentNote,     // "Nota de plata": an other tax of the working year split into REST1 and CUR1
    NoticeOfPayment, // "Instiintare de plata": an other tax of the working year wholly current
};

// "Doar cu datorii de la" SumMin "pana la" SumMax, whole lei.
struct SumRange {
    Currency min;
    Currency max;
};

// The role's total T on the calculation date: every row's amount to pay, credits
// taking off, in whole lei.
Currency noteTotal(const RoleSituation &situation);

// A role gets a note only for a total above 0, and within the range when one is given
// (both ends included, truncated to whole lei).
bool qualifiesForNote(Currency total, const std::optional<SumRange> &range);

// The budget account of a group: CODCLF for a natural person, CODCLJ otherwise,
// found by the group's name ignoring case; empty for a group without a code.
QString accountOf(const std::vector<ClassificationCode> &codes, const QString &group, bool naturalPerson);

// The printed lines, in the order of the note: every main tax, then the other taxes
// and the debts of the year with something on them. Credits stay negative and a
// row's penalties are the ones its total counts, so the lines add up to the total.
std::vector<NoteLine> noteLines(const RoleSituation &situation, const std::vector<ClassificationCode> &codes,
                                NoteKind kind = NoteKind::PaymentNote);

// "POP ION - C.N.P.1800101123456", or " - C.F." for a legal person.
QString nameLine(const RoleHeader &role);
// The locality chosen + ", " + the role's street address.
QString addressLine(const QString &locality, const RoleHeader &role);
// "Nr.12 / 02.03.2026".
QString numberAndDate(qint64 number, QDate date);

} // namespace valdora::enforcement
