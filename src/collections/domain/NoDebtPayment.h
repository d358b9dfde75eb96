#pragma once
// A document not tied to a role's debts ("Operatiuni fara debit"): cash or a bank
// transfer received on an account chosen freely, or a payment out. Its lines, the
// checks of "&Opereaza" and the Chitante rows it becomes.

#include "app/core/Currency.h"
#include "collections/domain/ChitanteLine.h"
#include "collections/domain/ReceiptDocument.h"
#include "collections/domain/Refusal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace valdora::collections {

enum class NoDebtKind {
    Cash,      // "INCASARE NUMERAR", a receipt "C" of the user's series
    Transfer,  // "INCASARE PRIN VIRAMENT", "V" with the order's number as typed
    PaymentOut // "PLATA", a payment order "O" numbered by the office's counter
};

// The entries of "Tipul operatiunii", in the list's order.
const std::vector<NoDebtKind> &noDebtKinds();
QString noDebtKindName(NoDebtKind kind);
QString noDebtKindLetter(NoDebtKind kind); // "C", "V", "O"

// A line of "  Continut chitanta".
struct NoDebtLine {
    QString GRUPA;
    QString DENUM; // "Detalii"
    Currency sum;  // > 0, whole lei, as typed
    bool operator==(const NoDebtLine &) const = default;
};

// Series and number a saved document carries, and who saved it.
struct NoDebtStamp {
    qint64 IDCHIT = 0;
    QString SERIA;
    qint64 NR = 0;
    QString INCANUME;
    QString LEGITIMA;
};

struct NoDebtPayment {
    static constexpr std::size_t MaxLines = 8;
    static QString title() { return QStringLiteral("Operatiuni fara debit"); }

    NoDebtKind kind = NoDebtKind::Cash;
    QDate DATAI;      // "din data"
    qint64 NR = 0;    // as typed for a transfer and a payment out (0: the "OP" counter's); a receipt takes its number when saved
    QString NUMEP;    // "Titular"
    QString CNP;      // "C.N.P. / C.F."
    bool naturalPerson = true; // "Tip persoana"
    QString STRADA;
    QString ADRESA;
    QString PLATNUME; // "Platitor"
    std::vector<NoDebtLine> lines;

    // "&Adauga pe chitanta": a group, a sum above 0 in whole lei, at most 8 lines.
    std::optional<Refusal> addLine(const QString &group, const QString &details, Currency sum);
    bool full() const { return lines.size() >= MaxLines; }
    Currency total() const;

    // The checks of "&Opereaza", in order. `accounts` are the groups offered under
    // "Contul" with their classification codes.
    std::optional<Refusal> check(const std::vector<ClassificationCode> &accounts) const;

    // A receipt, and a payment order without a number typed, are numbered from a counter when saved.
    bool numberedByCounter() const { return kind == NoDebtKind::Cash || (kind == NoDebtKind::PaymentOut && NR == 0); }
    QString TIP() const { return noDebtKindLetter(kind); }
    QString TIPF() const { return naturalPerson ? QStringLiteral("F") : QStringLiteral("J"); }

    // One row a line, without a role and without an undo snapshot (IDGOS and IDANUL
    // -1). A payment out is money leaving the office: its amounts are negative.
    std::vector<ChitanteRow> chitanteRows(const NoDebtStamp &stamp, const std::vector<ClassificationCode> &accounts) const;
    // "Operat INCASARE NUMERAR nr.101"
    QString logText(qint64 NR) const;
};

} // namespace valdora::collections
