#pragma once
// "Lista de incasat" > "Detaliata": what every role owes at a date, per group, split
// into arrears and the current year with their penalties; and its second sheet,
// "Lista de incasat - Ramasite", the arrears alone.

#include "collections/domain/RoleSituation.h"
#include "lists/domain/ListRoles.h"

#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace valdora::lists {

// A main tax's five columns: L.R. debit and penalty, current debit and penalty, total.
struct MainBlock {
    Currency lr, lrPenalty, current, currentPenalty;
    Currency total() const { return lr + lrPenalty + current + currentPenalty; }
    bool operator==(const MainBlock &) const = default;
};

// An other tax's four columns: L.R., current, penalty, total.
struct OtherBlock {
    QString GRUPA; // as the first row of the group names it
    Currency lr, current, penalty;
    Currency total() const { return lr + current + penalty; }
    bool operator==(const OtherBlock &) const = default;
};

// The main taxes in the order of the list's blocks.
const QStringList &collectMainGroups();

struct CollectListRow {
    RoleHeader role;
    int NRCRT = 0;
    std::array<MainBlock, 4> main; // in the order of collectMainGroups()
    std::map<QString, OtherBlock> others; // by group name, upper case
    Currency total;                       // "TOTAL"
};

struct CollectList {
    std::vector<QString> otherGroups; // the other groups' blocks (upper case), in the order they first appeared
    std::vector<CollectListRow> rows;
    std::array<MainBlock, 4> mainTotals;
    std::map<QString, OtherBlock> otherTotals;
    Currency total;
    std::map<QString, QString> titles; // an other group's name as first met, by upper case

    // The block of an other group in `row`, empty when it has none.
    static OtherBlock other(const CollectListRow &row, const QString &group);
    // An other group's title: its name as first met.
    QString title(const QString &group) const;
};

// Which rows stay: "Doar datoriile de la ... pana la" (whole lei, both ends kept),
// "Include si plusurile", "Include si gospodariile fara debite".
struct CollectFilter {
    std::optional<std::pair<qint64, qint64>> sumRange;
    bool includePlus = false;
    bool includeZero = false;
};

// One role's row from its calculation for the lists. Debts of the year dated before
// 1 January of `workingYear` count as arrears; an other tax shows what it still owes.
CollectListRow collectListRow(const RoleHeader &role, const collections::RoleSituation &situation, int workingYear);

// Rows taken in the list's order (by locality, then number); the other groups'
// blocks are laid out as they first appear.
class CollectListBuilder {
public:
    void add(CollectListRow row);
    // The rows the filter keeps, numbered 1, 2, 3 ... with the column totals.
    CollectList finish(const CollectFilter &filter) &&;

private:
    std::vector<QString> otherGroups_;
    std::map<QString, QString> titles_;
    std::vector<CollectListRow> rows_;
};

// "Lista de incasat - Ramasite" from the finished first sheet: an other tax's credit
// of the year reduces its arrears, the current columns go, the rows are totalled again
// and filtered by the plus and zero choices (not the sum range), and other groups
// whose arrears add up to nothing lose their column.
CollectList arrearsSheet(const CollectList &detailed, const CollectFilter &filter);

} // namespace valdora::lists
