/*
 * Builds a role's ledger page for a year. Ledger collects entries from opening balances, debts,
 * bordereaux and receipts. Each entry is tagged with its group's order number and a line kind: 1
 * opening, 2 debit of the year, 3 corrections, and 4 and up for receipts in date order.
 * buildRolePage sorts the entries by group and kind, then walks each group. It keeps a running
 * balance, adds any missing opening and year-debit lines, and puts blank separator lines between
 * groups.
 */
#include "lists/domain/RolePage.h"

#include "app/core/Dates.h"
#include "lists/domain/ArrearsList.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace valdora::lists {
namespace {


const QString Opening = QStringLiteral("L.R. / L.P.");
const QString Fines = QStringLiteral("AMENZI");

// The main groups by order number, as the ledger names them.
const std::array<QString, 4> MainGroups{QStringLiteral("IMPOZIT PE CLADIRI"), QStringLiteral("IMPOZIT PE TEREN INTRAVILAN"),
                                        QStringLiteral("IMPOZIT PE TEREN EXTRAVILAN"),
                                        QStringLiteral("IMPOZIT PE MIJLOACE DE TRANSPORT")};

// NRCRT holds the group's order number and LINIA the line kind; they are the first and third keys
// of the page's sort.
struct Entry {
    QDate DINDATA;
    int NRCRT = 0;
    int LINIA = 0;
    QString GRUPA;
    QString DOCJUS;
    Currency DEBIT, CREDIT, SOLD, MAJOR;
};

QString upper(const QString &g) { return g.trimmed().toUpper(); }
QString numbered(const QString &kind, qint64 NR, QDate date) { return kind + QString::number(NR) + u'/' + formatDate(date); }
// Every amount on the page is printed as whole lei after rounding.
QString lei(Currency c) { return QString::number(c.roundLei().wholeLei()); }

// Only rows with a positive quantity and no justifying document are listed, each written as "name
// = quantity unit; ".
QString patrimonyText(const std::vector<DatoriiRow> &rows)
{
    QString out;
    for (const DatoriiRow &d : rows)
        if (d.CANT > Currency() && d.DOCJUS.trimmed().isEmpty())
            out += d.DENUM.trimmed() + QStringLiteral(" = ") + d.CANT.toShortString() + u' ' + d.UM.trimmed() +
                   QStringLiteral("; ");
    return out;
}

// The ledger before its running balances, kind by kind.
class Ledger {
public:
    explicit Ledger(const RolePageInput &in)
        : in_(in), noPenalty_(in.role.NOTAX.trimmed() == u"DA"), january_(in.year, 1, 1),
          yearDebit_(QStringLiteral("Debit %1").arg(in.year))
    {
        // Each SoldCalc row opens its group on 1 January; with NOTAX set to "DA" its penalty is
        // dropped.
        for (const auto &s : in.soldCalc)
            add(january_, s.GRUPA, 1, Opening, s.DATORI - s.DEPOZI, {}, s.DATORI - s.DEPOZI, noPenalty_ ? Currency() : s.MAJORI);
        debts();
        bordereaux();
        receipts();
    }
    std::vector<Entry> take() { return std::move(out_); }

private:
    void add(QDate d, const QString &g, int linia, const QString &doc, Currency debit, Currency credit, Currency sold,
             Currency major)
    {
        out_.push_back({d, groupOrder(g), linia, upper(g), doc, debit, credit, sold, major});
    }

    // Datorii rows summed by (GRUPA, DINDATA, DOCJUS, NR), ordered by GRUPA, DINDATA;
    // the fines' block and the exemptions no debt row showed.
    void debts()
    {
        std::array<Currency, 4> exemption = in_.exemptions;
        using Key = std::tuple<QString, QDate, QString, qint64>;
        // A std::map, so the groups come out ordered by trimmed group name, then by date, document
        // and number.
        std::map<Key, std::array<Currency, 3>> groups; // SUMA2, REDUC, RESTINI
        for (const DatoriiRow &d : in_.datorii) {
            auto &sums = groups[{d.GRUPA.trimmed(), d.DINDATA, d.DOCJUS.trimmed(), d.NR}];
            sums[0] += d.SUMA2;
            sums[1] += d.REDUC;
            sums[2] += d.RESTINI;
        }
        bool finesSeen = false;
        for (const auto &[key, sums] : groups) {
            const auto &[GRUPA, DINDATA, DOCJUS, NR] = key;
            const auto [TS2, TREDUC, TRES] = sums;
            finesSeen = finesSeen || upper(GRUPA) == Fines;
            const int order = groupOrder(GRUPA);
            if (order <= 4) {
                Currency &ex = exemption[size_t(order - 1)];
                // A main group's debit includes its exemption, and the next "B.S. vet." line takes
                // it back, so the net is unchanged. For example, 300 with 100 exempt shows 400,
                // then -100. Only the group's first debt key in map order shows it.
                add(DINDATA, GRUPA, 2, DOCJUS.isEmpty() ? yearDebit_ : DOCJUS, TS2 + ex, {}, TS2 + ex, {});
                if (ex > Currency()) {
                    add(DINDATA, GRUPA, 3, QStringLiteral("B.S. vet."), Currency() - ex, {}, {}, {});
                    ex = Currency(); // shown once
                }
                continue;
            }
            // A positive sum is a BD in the debit column; a negative one is a BS shown as a
            // positive credit.
            if (!TS2.isZero())
                add(DINDATA, GRUPA, 2, numbered(TS2 < Currency() ? QStringLiteral("BS ") : QStringLiteral("BD "), NR, DINDATA),
                    TS2 > Currency() ? TS2 : Currency(), TS2 > Currency() ? Currency() : Currency() - TS2, TS2, {});
            if (TREDUC > Currency())
                add(DINDATA, GRUPA, 2, numbered(QStringLiteral("BS "), NR, DINDATA), Currency() - TREDUC, {}, Currency() - TREDUC, {});
            if (!TRES.isZero())
                add(DINDATA, GRUPA, 1, QStringLiteral("L.R./L.P."), TRES, {}, TRES, {});
        }
        // The empty AMENZI entry is dated today, with order 5 and line kind 1.
        if (!finesSeen) // fines always have a block
            out_.push_back({in_.today, 5, 1, Fines, Opening, {}, {}, {}, {}});
        // Exemptions of main groups with no debt row still appear, as a 1 January debit followed
        // by its reversal. MainGroups names the group so that groupOrder maps it back to the same
        // slot.
        for (size_t i = 0; i < exemption.size(); ++i)
            if (exemption[i] > Currency()) {
                add(january_, MainGroups[i], 2, yearDebit_, exemption[i], {}, exemption[i], {});
                add(january_, MainGroups[i], 3, QStringLiteral("B.S. vet."), Currency() - exemption[i], {}, {}, {});
            }
    }

    void bordereaux()
    {
        std::vector<DebitRow> debit = in_.debit;
        // The pre-sort fixes the order of same-group, same-date entries, which the page's stable
        // sort then keeps.
        std::stable_sort(debit.begin(), debit.end(), [](const auto &a, const auto &b) {
            return std::tie(a.GRUPA, a.DINDATA) < std::tie(b.GRUPA, b.DINDATA);
        });
        for (const auto &b : debit)
            add(b.DINDATA, b.GRUPA, 3,
                numbered(b.SUMAINI < Currency() ? QStringLiteral("BS ") : QStringLiteral("BD "), b.NR, b.DINDATA), b.SUMAINI, {}, {},
                {});
    }

    void receipts()
    {
        std::vector<RolePageReceipt> receipts = in_.receipts;
        std::stable_sort(receipts.begin(), receipts.end(),
                         [](const auto &a, const auto &b) { return std::tie(a.DATAI, a.IDCHIT) < std::tie(b.DATAI, b.IDCHIT); });
        int linia = 4; // one counter for all the role's documents
        for (const RolePageReceipt &c : receipts) {
            // Zero-total receipts are skipped without using a line number. Because the number only
            // grows, each group's receipts stay in date order after the page's sort.
            if (c.TOTAL.isZero())
                continue;
            const QString tip = c.TIP.trimmed();
            const QString kind = tip == u"N"   ? QStringLiteral("N.C.")
                                 : tip == u"O" ? QStringLiteral("O.P.")
                                 : tip == u"V" ? QStringLiteral("Viram.")
                                               : QStringLiteral("Chit.");
            const Currency P = c.MAJOR + c.MAJOREST;
            // With NOTAX, the penalties paid join the credit instead of the penalty column. A
            // reduction on an "Impozit" group shows as a negative debit. For example, CURENT 100
            // with REDUCERE 10 gives credit 90 and debit -10, so the balance falls by the full
            // 100.
            const Currency credit = c.RESTANTA + c.DEPOZIT + c.CURENT - c.REDUCERE + (noPenalty_ ? P : Currency());
            const Currency debitCell = c.REDUCERE > Currency() && c.GRUPA.trimmed().startsWith(QStringLiteral("Impozit"))
                                           ? Currency() - c.REDUCERE
                                           : Currency();
            add(c.DATAI, c.GRUPA, linia++, numbered(kind, c.NR, c.DATAI), debitCell, credit, {}, noPenalty_ ? Currency() : P);
        }
    }

    const RolePageInput &in_;
    const bool noPenalty_;
    const QDate january_;
    const QString yearDebit_;
    std::vector<Entry> out_;
};

} // namespace

RolePage buildRolePage(const RolePageInput &in)
{
    RolePage page;
    page.yearText = QStringLiteral("ANUL : %1").arg(in.year);
    page.roleText = QStringLiteral("ROL: ") + in.role.ROL.trimmed();
    page.localityText = QStringLiteral("Localitatea :  ") + in.role.SATUL.trimmed();
    page.name = in.role.NUMEP.trimmed();
    page.address = addressText(in.role);
    page.cnpText = QStringLiteral("CNP/CUI: ") + in.role.CNP.trimmed();
    page.patrimony = patrimonyText(in.datorii);

    // Sorted by group order, group name, line kind, then date; the sort is stable, so equal keys
    // keep the Ledger's order.
    std::vector<Entry> rol = Ledger(in).take();
    std::stable_sort(rol.begin(), rol.end(), [](const Entry &a, const Entry &b) {
        return std::tie(a.NRCRT, a.GRUPA, a.LINIA, a.DINDATA) < std::tie(b.NRCRT, b.GRUPA, b.LINIA, b.DINDATA);
    });

    auto &lines = page.lines;
    auto write = [&](const QString &g, int p, const QString &doc, Currency d, Currency c, Currency s, Currency m) {
        lines.push_back({g, p, doc, lei(d), lei(c), lei(s), lei(m)});
    };
    QString open;
    bool any = false;
    int p = 1;
    Currency balance;
    for (const Entry &e : rol) {
        if (!any || e.GRUPA != open) {
            if (any) {
                // Separators go only between groups: three blank lines after fines or a main
                // group, and one after any other group.
                const int separators = (open == Fines || groupOrder(open) <= 4) ? 3 : 1;
                for (int i = 0; i < separators; ++i)
                    lines.push_back({open, 0, QStringLiteral(" "), {}, {}, {}, {}});
            }
            open = e.GRUPA;
            any = true;
            p = 1;
            balance = Currency();
        }
        if (open == Fines && p == 2)
            p = 3; // fines have no debit-of-year line
        // p is the next position in the group. An entry of a later kind first gets the missing
        // opening and year-debit lines with the balance so far. For example, a group with only a
        // receipt first shows L.R. / L.P. 0 and Debit <year> 0.
        if (e.LINIA > p && p == 1) {
            write(open, 1, Opening, {}, {}, balance, {});
            p = 2;
        }
        if (e.LINIA > p && p == 2) {
            write(open, 2, QStringLiteral("Debit %1").arg(in.year), {}, {}, balance, {});
            p = 3;
        }
        // The branch follows p, not LINIA. The group's first line sets the balance from SOLD, the
        // second adds only its debit, and each later line adds debit minus credit.
        if (p == 1) {
            balance = e.SOLD;
            write(open, p, e.DOCJUS, e.DEBIT, {}, balance, e.MAJOR);
        } else if (p == 2) {
            balance += e.DEBIT;
            write(open, p, e.DOCJUS, e.DEBIT, {}, balance, {});
        } else {
            balance += e.DEBIT - e.CREDIT;
            write(open, p, e.DOCJUS, e.DEBIT, e.CREDIT, balance, e.MAJOR);
        }
        ++p;
    }
    return page;
}

} // namespace valdora::lists
