#pragma once
// The balances of a role at 31 December of the old year carried into the new year:
// its page-6 row (Pag8: arrears LIN1..LIN11, penalties PEN1..PEN4, credits
// SOLD1..SOLD4) and the other-tax debts that have no page-6 column (new Datorii rows).

#include "app/core/Currency.h"
#include "ledger/domain/BalanceRows.h"
#include "collections/domain/CollectionSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace valdora::yearend {


struct CarryOptions {
    bool arrears = true;    // "Preia lista de ramasite calculata la 1.ian.a.c."
    bool otherTaxes = true; // "Preia taxele restante din anul trecut"
};

// A Pag8 row's carried columns; index 0 is LIN1.
struct Pag8Balances {
    std::array<Currency, 11> LIN{};
    std::array<Currency, 4> PEN{};
    std::array<Currency, 4> SOLD{};
    bool operator==(const Pag8Balances &) const = default;
};

// The Pag8 line (1..4) of a main group: 1 extravilan, 2 buildings, 3 intravilan,
// 4 vehicles; 0 for any other group.
int mainLineOf(const QString &grupa);
// The Pag8 line (5..11) of one of the seven other taxes with a column; 0 otherwise.
int otherLineOf(const QString &grupa);
// "LIN1".."LIN11", "PEN1".."PEN4", "SOLD1".."SOLD4" in that order.
const QStringList &pag8CarriedColumns();

struct RoleToCarry {
    qint64 IDGOS = 0;
    QString SATUL;
    QString ROL;
    QString NOTAX;
    std::vector<SoldCalcRow> soldCalc;
    std::vector<DatoriiRow> datorii;
    std::vector<DebitRow> debit;
    // Its Pag8 row as the old year holds it; a role never assessed (no SoldCalc
    // rows) never turned it into debts, so it stands and is carried as it is.
    std::optional<Pag8Balances> standing;
};

struct RoleCarry {
    Pag8Balances pag8;
    // IDDAT left 0: the caller numbers them from the counter.
    std::vector<DatoriiRow> datorii;
};

// `settings.workingYear` is the old year; penalties run to its 31 December.
RoleCarry carryRole(const RoleToCarry &role, const collections::CollectionSettings &settings,
                    const CarryOptions &options);

} // namespace valdora::yearend
