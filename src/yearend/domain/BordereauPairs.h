#pragma once
// Last year's purchases and sales applied to the land pages of the new year: the
// pairs CAMPn/VALn of a "Cumparare" or "Vanzare" bordereau, checked before use.
// Only the area columns of Pag1 (extravilan) and Pag4 (intravilan) are changed, by
// a plain number; a bad pair is skipped and reported, the good ones still applied.

#include "app/core/Currency.h"
#include "ledger/domain/BalanceRows.h"

#include <QString>
#include <optional>
#include <vector>

namespace valdora::yearend {

struct AreaChange {
    QString column;
    Currency delta; // signed: added to the column
};

struct SkippedPair {
    qint64 IDDEB = 0;
    qint64 IDGOS = 0;
    int pair = 0; // 1..8
    QString why;
};

struct PairsOfBordereau {
    QString table; // "Pag1" or "Pag4"; empty when nothing is to be applied
    qint64 IDGOS = 0;
    std::vector<AreaChange> changes;
    std::vector<SkippedPair> skipped;
};

// The area columns a pair may name: Pag1 L1A..L11E, Pag4 CCA..CCF and AL1A..AL8F.
bool isAreaColumn(const QString &table, const QString &column);

// A bordereau of another category gives nothing. Pairs 7 and 8 are never applied,
// nor "INV1"; an empty value or "0" is no change.
PairsOfBordereau pairsOf(const DebitRow &row);

} // namespace valdora::yearend
