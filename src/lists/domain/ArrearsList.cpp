/*
 * Builds the list of what roles owed, or held in credit, at the start of a year, per tax group.
 * startOfYearAmounts collects a role's amounts from its SoldCalc balances and its older Datorii
 * items. arrearsList sums the rows into per-group totals, the four main groups first and the
 * others after. groupByAddress reorders rows by address and gives each run of rows at one address
 * a subtotal on its last row.
 */
#include "lists/domain/ArrearsList.h"

#include <algorithm>
#include <map>

namespace valdora::lists {
namespace {

// The shown part of a signed balance: arrears keep a debt, the surplus turns a credit positive.
Currency shownPart(BalanceKind kind, Currency c)
{
    // Example: a balance of 120 shows 120 as arrears and 0 as surplus; -30 shows 0 as arrears and
    // 30 as surplus; zero shows zero either way.
    if (kind == BalanceKind::Arrears)
        return c < Currency() ? Currency() : c;
    return c <= Currency() ? -c : Currency();
}

QString key(const QString &GRUPA) { return GRUPA.trimmed().toUpper(); }

// The place of a group in the list's columns: the four main groups, then the others.
int columnIndex(const QString &GRUPA)
{
    static const QStringList columns = {QStringLiteral("IMPOZIT PE TEREN EXTRAVILAN"), QStringLiteral("IMPOZIT PE TEREN INTRAVILAN"),
                                        QStringLiteral("IMPOZIT PE CLADIRI"), QStringLiteral("IMPOZIT PE MIJLOACE DE TRANSPORT")};
    const qsizetype i = columns.indexOf(key(GRUPA));
    // Every group outside the four main ones shares index 4, after them.
    return i < 0 ? 4 : int(i);
}

} // namespace

int groupOrder(const QString &GRUPA)
{
    static const QStringList byOrder = {QStringLiteral("IMPOZIT PE CLADIRI"), QStringLiteral("IMPOZIT PE TEREN INTRAVILAN"),
                                        QStringLiteral("IMPOZIT PE TEREN EXTRAVILAN"),
                                        QStringLiteral("IMPOZIT PE MIJLOACE DE TRANSPORT")};
    const qsizetype i = byOrder.indexOf(key(GRUPA));
    // The main groups rank 1 to 4; 5 marks any other group, which is how startOfYearAmounts picks
    // the groups it takes from Datorii.
    return i < 0 ? 5 : int(i) + 1;
}

const QStringList &mainGroupColumns()
{
    static const QStringList columns = {QStringLiteral("Impozit pe teren extravilan"), QStringLiteral("Impozit pe teren intravilan"),
                                        QStringLiteral("Impozit pe cladiri"), QStringLiteral("Impozit pe mijloace de transport")};
    return columns;
}

std::vector<GroupAmount> startOfYearAmounts(BalanceKind kind, const std::vector<SoldCalcRow> &soldCalc,
                                            const std::vector<DatoriiRow> &datorii, int workingYear)
{
    std::map<QString, GroupAmount> byGroup; // keyed upper case; the first spelling is kept
    auto add = [&](const QString &GRUPA, Currency sold, Currency major) {
        // A zero sold with a zero major adds nothing, so a group reached only by zeros never
        // enters the map.
        if (sold.isZero() && major.isZero())
            return;
        GroupAmount &g = byGroup[key(GRUPA)];
        if (g.GRUPA.isEmpty())
            g.GRUPA = GRUPA.trimmed();
        g.sold += sold;
        g.major += major;
    };
    for (const auto &r : soldCalc)
        add(r.GRUPA, shownPart(kind, r.DATORI - r.DEPOZI), kind == BalanceKind::Arrears ? r.MAJORI : Currency());
    const QDate firstOfYear(workingYear, 1, 1);
    for (const auto &r : datorii) {
        // Datorii adds only groups outside the main four, and only items dated on or before 1
        // January of the working year; undated items are skipped.
        if (groupOrder(r.GRUPA) != 5 || !r.DINDATA.isValid() || r.DINDATA > firstOfYear)
            continue;
        add(r.GRUPA, shownPart(kind, r.RESTINI), Currency());
    }
    std::vector<GroupAmount> out;
    for (auto &[k, g] : byGroup)
        if (!g.sold.isZero() || !g.major.isZero())
            out.push_back(g);
    // stable_sort keeps the map's upper-case order inside each index, so the main groups follow
    // column order and the others follow their names.
    std::stable_sort(out.begin(), out.end(), [](const GroupAmount &a, const GroupAmount &b) {
        const int ia = columnIndex(a.GRUPA), ib = columnIndex(b.GRUPA);
        return ia != ib ? ia < ib : key(a.GRUPA) < key(b.GRUPA);
    });
    return out;
}

bool listedRole(const std::vector<GroupAmount> &shown, bool excludeEmpty)
{
    if (!excludeEmpty)
        return true;
    return std::any_of(shown.begin(), shown.end(),
                       [](const GroupAmount &g) { return !g.sold.isZero() || !g.major.isZero(); });
}

ArrearsList arrearsList(BalanceKind kind, std::vector<ArrearsListRow> rows)
{
    ArrearsList list;
    list.kind = kind;
    std::map<QString, GroupAmount> totals;
    // The main groups are seeded so their totals exist, in column order, even when no row holds
    // them.
    for (const QString &g : mainGroupColumns())
        totals[key(g)].GRUPA = g;
    for (ArrearsListRow &row : rows) {
        row.total = Currency();
        for (const GroupAmount &g : row.groups) {
            GroupAmount &t = totals[key(g.GRUPA)];
            // An unseeded total means a group outside the four; it is recorded once, under the
            // first spelling met.
            if (t.GRUPA.isEmpty()) {
                t.GRUPA = g.GRUPA;
                list.otherGroups.push_back(g.GRUPA);
            }
            t.sold += g.sold;
            t.major += g.major;
            // Each row's total is computed again here from its groups, replacing whatever the
            // caller had set.
            row.total += g.sold + g.major;
        }
        list.total += row.total;
    }
    std::sort(list.otherGroups.begin(), list.otherGroups.end(),
              [](const QString &a, const QString &b) { return key(a) < key(b); });
    for (const QString &g : mainGroupColumns())
        list.totals.push_back(totals[key(g)]);
    for (const QString &g : list.otherGroups)
        list.totals.push_back(totals[key(g)]);
    list.rows = std::move(rows);
    return list;
}

void groupByAddress(ArrearsList &list)
{
    auto &rows = list.rows;
    // stable_sort keeps the incoming order among the rows at one address.
    std::stable_sort(rows.begin(), rows.end(), [](const ArrearsListRow &a, const ArrearsListRow &b) {
        return addressText(a.role) < addressText(b.role);
    });
    for (size_t first = 0; first < rows.size();) {
        size_t last = first;
        Currency run = rows[first].total;
        while (last + 1 < rows.size() && addressText(rows[last + 1].role) == addressText(rows[first].role))
            run += rows[++last].total;
        for (size_t i = first; i <= last; ++i) {
            rows[i].showsAddress = i == first;
            rows[i].addressTotal = Currency();
        }
        // A run that sums to zero or less gets no subtotal. Example: totals 10 and -4 at one
        // address put 6 on the second row, and only the first row shows the address.
        if (run > Currency())
            rows[last].addressTotal = run;
        first = last + 1;
    }
}

} // namespace valdora::lists
