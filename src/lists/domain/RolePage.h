#pragma once
// "Pagina de ROL": the ledger of one role for the working year, from its opening
// balances, the debts of the year, the bordereaux and the receipts.

#include "app/core/Currency.h"
#include "ledger/domain/BalanceRows.h"
#include "lists/domain/ListRoles.h"

#include <QDate>
#include <array>
#include <vector>

namespace valdora::lists {

// A Chitante row of the role, as the page reads it.
struct RolePageReceipt {
    qint64 IDCHIT = 0;
    QString GRUPA;
    QString TIP; // "C" or empty, "N", "O", "V"
    qint64 NR = 0;
    QDate DATAI;
    Currency RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL;
};

struct RolePageInput {
    int year = 0;
    QDate today; // the date of the empty fines block
    RoleHeader role;
    std::vector<SoldCalcRow> soldCalc;
    std::vector<DatoriiRow> datorii;
    std::vector<DebitRow> debit;
    std::vector<RolePageReceipt> receipts;
    // ScVeterani per main group in order: SCCLAD, SCCC + SCTI, SCTE, SCAUTO.
    std::array<Currency, 4> exemptions{};
};

// One printed line; a separator has a blank document and no amounts.
struct RolePageLine {
    QString GRUPA;
    int LINIA = 0;
    QString DOCJUS;
    QString DEBIT, CREDIT, SOLD, MAJOR;

    bool isSeparator() const { return DOCJUS.trimmed().isEmpty(); }
};

struct RolePage {
    QString yearText;     // "ANUL : 2026"
    QString roleText;     // "ROL: 12"
    QString localityText; // "Localitatea :  Valea"
    QString name;
    QString address;
    QString cnpText;      // "CNP/CUI: ..."
    QString patrimony;    // "DENUM = CANT UM; ..."
    std::vector<RolePageLine> lines;
};

RolePage buildRolePage(const RolePageInput &in);

} // namespace valdora::lists
