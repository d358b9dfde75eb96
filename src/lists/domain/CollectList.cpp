/*
 * Builds the detailed list to collect and its arrears sheet. collectListRow folds one role's
 * calculation into four fixed main blocks and a map of other blocks keyed by upper-case group
 * name. CollectListBuilder gathers the rows in list order, records each other group's column and
 * title the first time it appears, and finish filters, numbers and totals the rows. arrearsSheet
 * derives the second sheet from the finished first one, using the same total and filter helpers
 * but without the sum range.
 */
#include "lists/domain/CollectList.h"

#include "lists/domain/ArrearsList.h"

namespace valdora::lists {
namespace {

// Groups are matched on trimmed upper-case text, so names that differ only in case or surrounding
// spaces share one block.
QString key(const QString &GRUPA) { return GRUPA.trimmed().toUpper(); }

// The main block of a group, or -1 for an other group.
int mainIndex(const QString &GRUPA)
{
    const int order = groupOrder(GRUPA);
    // Orders 1..4 map to array slots 0..3; order 5 gives -1.
    return order <= 4 ? order - 1 : -1;
}

OtherBlock &otherBlock(CollectListRow &row, const QString &GRUPA)
{
    // The block's display name is the first spelling met; later spellings leave it unchanged.
    OtherBlock &b = row.others[key(GRUPA)];
    if (b.GRUPA.isEmpty())
        b.GRUPA = GRUPA.trimmed();
    return b;
}

Currency rowTotal(const CollectListRow &r)
{
    Currency t;
    for (const MainBlock &b : r.main)
        t += b.total();
    for (const auto &[k, b] : r.others)
        t += b.total();
    return t;
}

bool kept(Currency total, const CollectFilter &filter, bool withRange)
{
    // Amounts are whole lei; the range is compared on whole lei as typed.
    const qint64 lei = total.wholeLei();
    // A row must pass all three tests: the range (both ends kept, and only when asked for and
    // set), then negative totals need includePlus and zero totals need includeZero. For example, a
    // range of 10..100 keeps 100 and drops 101.
    if (withRange && filter.sumRange && (lei < filter.sumRange->first || lei > filter.sumRange->second))
        return false;
    if (!filter.includePlus && total < Currency())
        return false;
    if (!filter.includeZero && total.isZero())
        return false;
    return true;
}

void addTotals(CollectList &list)
{
    // Totals are reset first, so a second call does not count the rows twice.
    list.mainTotals = {};
    list.otherTotals.clear();
    list.total = {};
    for (const CollectListRow &r : list.rows) {
        for (size_t k = 0; k < 4; ++k) {
            MainBlock &t = list.mainTotals[k];
            t.lr += r.main[k].lr;
            t.lrPenalty += r.main[k].lrPenalty;
            t.current += r.main[k].current;
            t.currentPenalty += r.main[k].currentPenalty;
        }
        for (const auto &[g, b] : r.others) {
            // Only groups that some kept row has get a totals entry, named as in the first such
            // row.
            OtherBlock &t = list.otherTotals[g];
            if (t.GRUPA.isEmpty())
                t.GRUPA = b.GRUPA;
            t.lr += b.lr;
            t.current += b.current;
            t.penalty += b.penalty;
        }
        list.total += r.total;
    }
}

} // namespace

const QStringList &collectMainGroups()
{
    static const QStringList groups = {QStringLiteral("Impozit pe cladiri"), QStringLiteral("Impozit pe teren intravilan"),
                                       QStringLiteral("Impozit pe teren extravilan"),
                                       QStringLiteral("Impozit pe mijloace de transport")};
    return groups;
}

OtherBlock CollectList::other(const CollectListRow &row, const QString &group)
{
    const auto it = row.others.find(key(group));
    return it == row.others.end() ? OtherBlock{} : it->second;
}

QString CollectList::title(const QString &group) const
{
    const auto it = titles.find(key(group));
    return it == titles.end() ? group : it->second;
}

CollectListRow collectListRow(const RoleHeader &role, const collections::RoleSituation &s, int workingYear)
{
    CollectListRow row;
    row.role = role;
    for (const auto &t : s.Ti) {
        const int k = mainIndex(t.GRUPA);
        if (k < 0)
            continue; // the calculation keeps only the four main taxes here
        MainBlock &b = row.main[size_t(k)];
        // MAJOR1 is the whole penalty: the carried part goes to the L.R. penalty and the rest to
        // the current penalty, and nothing is carried when MAJOR1 is zero. For example, MAJOR1 50
        // with carried 20 gives 20 and 30.
        const Currency carried = t.MAJOR1.isZero() ? Currency() : t.carriedPenalty;
        b.lr += t.RAM1;
        b.lrPenalty += carried;
        // The year's tax still unpaid, before discount and due dates; an exempt row owes
        // none of it, as the collection window shows it.
        if (t.SCUT1.isZero())
            b.current += t.REST;
        b.currentPenalty += t.MAJOR1 - carried;
    }
    const QDate firstOfYear(workingYear, 1, 1);
    for (const auto &d : s.Td) {
        if (d.DEPLATA.isZero())
            continue;
        // A debt with no valid date counts as current; only a debt dated strictly before 1 January
        // is arrears.
        const bool arrears = d.DINDATA.isValid() && d.DINDATA < firstOfYear;
        // A debt of an other group with a blank name gets no block.
        if (const int k = mainIndex(d.GRUPA); k >= 0) {
            MainBlock &b = row.main[size_t(k)];
            (arrears ? b.lr : b.current) += d.SUMAC;
            b.currentPenalty += d.MAJOR;
        } else if (!d.GRUPA.trimmed().isEmpty()) {
            OtherBlock &b = otherBlock(row, d.GRUPA);
            (arrears ? b.lr : b.current) += d.SUMAC;
            b.penalty += d.MAJOR;
        }
    }
    for (const auto &t : s.Tt) {
        // Skips rows whose current amount cancels the arrears (for example REST1 40 and CUR1 -40),
        // and rows without a group.
        if (t.CUR1 == -t.REST1 || t.GRUPA.trimmed().isEmpty())
            continue;
        if (const int k = mainIndex(t.GRUPA); k >= 0) {
            row.main[size_t(k)].lr += t.REST1;
            row.main[size_t(k)].current += t.CUR1;
        } else {
            OtherBlock &b = otherBlock(row, t.GRUPA);
            b.lr += t.REST1;
            b.current += t.CUR1;
        }
    }
    row.total = rowTotal(row);
    return row;
}

void CollectListBuilder::add(CollectListRow row)
{
    // emplace fails for a group already seen, which keeps the first-appearance column order and
    // the first spelling.
    for (const auto &[k, b] : row.others)
        if (titles_.emplace(k, b.GRUPA).second)
            otherGroups_.push_back(k);
    rows_.push_back(std::move(row));
}

// Rvalue-qualified because it moves the builder's rows and columns out. NRCRT counts only kept
// rows, so the numbers have no gaps.
CollectList CollectListBuilder::finish(const CollectFilter &filter) &&
{
    CollectList list;
    list.otherGroups = std::move(otherGroups_);
    list.titles = std::move(titles_);
    list.rows.reserve(rows_.size());
    for (CollectListRow &r : rows_)
        if (kept(r.total, filter, true)) {
            r.NRCRT = int(list.rows.size()) + 1;
            list.rows.push_back(std::move(r));
        }
    addTotals(list);
    return list;
}

CollectList arrearsSheet(const CollectList &detailed, const CollectFilter &filter)
{
    CollectList sheet;
    sheet.titles = detailed.titles;
    for (const CollectListRow &from : detailed.rows) {
        CollectListRow r;
        r.role = from.role;
        for (size_t k = 0; k < 4; ++k) {
            r.main[k].lr = from.main[k].lr;
            r.main[k].lrPenalty = from.main[k].lrPenalty;
        }
        for (const auto &[g, b] : from.others) {
            OtherBlock a;
            a.GRUPA = b.GRUPA;
            // A credit of the year lowers the arrears, and a positive current amount is dropped.
            // For example, L.R. 100 with current -30 gives 70, and with current 20 gives 100.
            a.lr = b.lr + (b.current < Currency() ? b.current : Currency());
            r.others[g] = a;
        }
        r.total = rowTotal(r);
        // No sum range here; rows are renumbered among those kept.
        if (kept(r.total, filter, false)) {
            r.NRCRT = int(sheet.rows.size()) + 1;
            sheet.rows.push_back(std::move(r));
        }
    }
    addTotals(sheet);
    // Keeps the first sheet's column order and drops groups whose arrears total zero over the kept
    // rows.
    for (const QString &g : detailed.otherGroups) {
        const auto it = sheet.otherTotals.find(g);
        if (it != sheet.otherTotals.end() && !it->second.lr.isZero())
            sheet.otherGroups.push_back(g);
    }
    return sheet;
}

} // namespace valdora::lists
