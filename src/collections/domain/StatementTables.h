#pragma once
// The content of each collection statement, worked out from the Chitante lines
// the statement reads (its period, document kinds and cashier already chosen) or,
// for "Lista plati", from the manual cash operations. Cancelled documents are
// left out here. Amounts are whole lei; orders ("O") come in negative.

#include "collections/domain/CashRegister.h"
#include "collections/domain/ReceiptDocument.h"
#include "collections/domain/Statements.h"

#include <vector>

namespace valdora::collections {

// "Incasari - Denumire Cont": one row per document (kept apart by IDCHIT) with
// ROL, NUMEP, TIP, SERIA, NR, DATAI, TOTAL and the account columns: for main group
// i (0..3) C(10i+1)..C(10i+5) for natural and C(10i+6)..C(10i+10) for legal persons
// (arrears, penalties on arrears, current + credit, -discount, penalties now); for
// the k-th other group (k from 4) C(3k+29)..C(3k+31) (arrears, current + credit, total).
struct DenumireContStatement {
    StatementTable table;
    QStringList mainCodes;               // "[C1]".."[C8]": CODCLF, CODCLJ of each main group
    QList<StatementGroup> otherGroups;   // in column order; CODCLAS the natural-person code or "-"
};
DenumireContStatement denumireCont(const std::vector<ChitanteRow> &lines, const std::vector<ClassificationCode> &codes);
// The first account column of the k-th group (k from 4).
int otherGroupColumn(int k);

// "Chitante - Numar Cont": one row per document ordered by series and number;
// ROL, NUMEP, NRCHIT (the "Nr.chit." text), then per classification code (ordered)
// six columns "<code>:CURENT" (current + credit), ":REDUCERE" (-discount), ":MAJOR",
// ":RESTANTA", ":MAJOREST", ":TOTAL" for a main-tax code, one "<code>:TOTAL"
// ("F.Debit") for any other; TOTAL last.
struct StatementAccount {
    QString code;          // CODCLAS, "-" when the lines have none
    bool mainTax = false;  // six columns, else one
};
struct NumarContStatement {
    StatementTable table;
    QList<StatementAccount> accounts;
};
NumarContStatement numarCont(const std::vector<ChitanteRow> &lines);
// "VLD 12 /05.03.2026"; "O.P. 7 /05.03.2026" for a payment order.
QString receiptNumberText(const ChitanteRow &line);

// "Chitante - Incasator": SERIA, NR, DATAI, INCANUME, TOTAL per receipt, by series and number.
StatementTable incasator(const std::vector<ChitanteRow> &lines);

// "Conturi - Incasatori total": GRUPA, CODCLAS, TIPF, INCANUME, TOTAL, in blocks of
// one group, code and person kind (main groups first), each listing its cashiers.
StatementTable incasatoriTotal(const std::vector<ChitanteRow> &lines);

// "Conturi - Totaluri": per CODCLAS (ordered) CURENT (current + credit), BONIF,
// RESTANT, MAJORR (penalties on arrears), MAJORC (penalties now), TOTAL.
StatementTable conturiTotaluri(const std::vector<ChitanteRow> &lines);

// "Lista plati": DATAI, NR, DOCJUS, PLATIT of the operations that paid out, by date.
StatementTable listaPlati(const std::vector<RegCasaRow> &operations);

// "Incasari Ramasite": the lines with arrears or penalties on arrears (notes left
// out) summed per kind, series, number, date, locality, role, group and person kind:
// DOCJUS, SERIA, NR, DATAI, SATUL, ROL, NUMEP, GRUPA, TIPF, RESTANTA, MAJOREST, TOTAL;
// ordered by group, person kind, locality, role.
StatementTable ramasite(const std::vector<ChitanteRow> &lines);
// "Chitanta", "Nota contab.", "O.P.", "Virament" by document kind.
QString documentKindText(const QString &TIP);

// "Nota de serviciu": one row CURENT (credit + current - discount), RESTANTA,
// PENAL (both penalties), NRCHIT (the receipts, each counted once).
StatementTable notaServiciu(const std::vector<ChitanteRow> &lines);

// "Centralizator compensari": one row per note (ROL, NUMEP, NR, DATAI) with six
// columns per group, code and person kind n: REST<n>, MAJR<n>, DEP<n> (-credit),
// CURENT<n>, MAJOR<n>, RED<n> (-discount).
struct CompensariStatement {
    StatementTable table;
    QList<StatementGroup> combinations; // n = 1, 2, ...
};
CompensariStatement compensari(const std::vector<ChitanteRow> &lines);

} // namespace valdora::collections
