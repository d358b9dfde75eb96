/*
 * Keeps the role-search rows in memory, with folded copies of the texts the filter compares, a
 * display order and the visible subset. setRows folds each row once and indexes it by IDGOS.
 * reorder builds order_ from collation keys and numbers, then calls refilter, which walks order_
 * and keeps the entries that pass the folded filter in visible_. setFilter only refilters, and
 * setArrears reorders only when TDATOR is the sort column. Collation keys are built per column on
 * first use and discarded by setRows.
 */
#include "collections/domain/RoleSearch.h"

#include "app/core/Cp1250.h"
#include "collections/domain/RoleSituation.h"

#include <QCollator>
#include <algorithm>

namespace valdora::collections {
namespace {

// Upper case, comma-below letters as cedilla, so "ș" typed finds "ş" stored.
QString fold(QStringView text) { return toCedillaForm(text).toUpper(); }
// Trimmed before folding: used by the fields compared as a whole or as a prefix.
QString foldTrimmed(QStringView text) { return fold(text.trimmed()); }

// A part-of-text filter keeps its blanks ("POP " is not "POPESCU"), unless it is nothing but blanks.
QString foldPart(QStringView text) { return text.trimmed().isEmpty() ? QString() : fold(text); }

// TDATOR is not text and gets a static empty string; reorder never sorts TDATOR through collation
// keys.
const QString &textOf(const RoleSearchRow &r, RoleSearchColumn c)
{
    switch (c) {
    case RoleSearchColumn::SATUL: return r.SATUL;
    case RoleSearchColumn::ROL: return r.ROL;
    case RoleSearchColumn::NUMEP: return r.NUMEP;
    case RoleSearchColumn::CNP: return r.CNP;
    case RoleSearchColumn::STRADA: return r.STRADA;
    case RoleSearchColumn::ADRESA: return r.ADRESA;
    case RoleSearchColumn::TIP: return r.TIP;
    case RoleSearchColumn::TDATOR: break;
    }
    static const QString none;
    return none;
}

} // namespace

Currency searchArrears(Currency positiveDator, Currency itemArrears)
{
    // Negative item arrears add nothing: 50 and -20 give 50, while 50 and 30 give 80.
    return positiveDator + std::max(Currency(), itemArrears);
}

Currency arrearsAfterWindow(const RoleSituation &situation) { return situation.arrears(); }

qint64 leadingNumber(QStringView text)
{
    text = text.trimmed();
    // Example: "  12 bis" gives 12, "bis 12" gives 0, and only the first 18 digits of a longer run
    // are read.
    qint64 n = 0;
    // 18 digits fit in qint64; a longer run is not a house or role number anyway.
    for (qsizetype i = 0; i < text.size() && i < 18 && text[i].isDigit(); ++i)
        n = n * 10 + text[i].digitValue();
    return n;
}

QString RoleSearchFilter::anyLocality() { return QStringLiteral(" * indiferent *"); }
QString RoleSearchFilter::anyLegalForm() { return QStringLiteral("* indiferent *"); }

QString RoleSearchTable::columnName(RoleSearchColumn c)
{
    // Indexed by the enum value, so this list must stay in RoleSearchColumn order.
    static const char *const names[] = {"SATUL", "ROL", "NUMEP", "CNP", "STRADA", "ADRESA", "TIP", "TDATOR"};
    return QString::fromLatin1(names[int(c)]);
}

std::optional<RoleSearchColumn> RoleSearchTable::columnNamed(QStringView name)
{
    // Trims and ignores case, so "rol " finds ROL; a name that matches no column gives nullopt.
    for (int i = 0; i < RoleSearchColumnCount; ++i)
        if (name.trimmed().compare(columnName(RoleSearchColumn(i)), Qt::CaseInsensitive) == 0)
            return RoleSearchColumn(i);
    return std::nullopt;
}

void RoleSearchTable::setRows(std::vector<RoleSearchRow> rows)
{
    entries_.clear();
    entries_.reserve(rows.size());
    byId_.clear();
    byId_.reserve(qsizetype(rows.size()));
    // Keys are cleared because they are indexed by entry position, which the new rows change.
    keysBuilt_.fill(false);
    for (auto &k : keys_)
        k.clear();
    for (auto &r : rows) {
        Entry e;
        e.row = std::move(r);
        const RoleSearchRow &x = e.row;
        e.locality = foldTrimmed(x.SATUL);
        e.street = foldTrimmed(x.STRADA);
        e.name = foldTrimmed(x.NUMEP);
        e.cnp = foldTrimmed(x.CNP);
        e.rol = foldTrimmed(x.ROL);
        e.address = foldTrimmed(x.ADRESA);
        e.tip = personKindWord(x.TIP);
        e.rolNumber = leadingNumber(x.ROL);
        e.addressNumber = leadingNumber(x.ADRESA);
        // byId_ maps IDGOS to the entry index; QHash::insert replaces, so with a repeated IDGOS
        // the later row wins.
        byId_.insert(x.IDGOS, int(entries_.size()));
        entries_.push_back(std::move(e));
    }
    // Keeps the current sort column and folded filter, and rebuilds both order_ and visible_.
    reorder();
}

RoleSearchFilter RoleSearchTable::folded(const RoleSearchFilter &filter)
{
    RoleSearchFilter f;
    f.locality = foldTrimmed(filter.locality);
    // The "any" choice is compared after folding, so its blanks and case do not matter; it then
    // narrows nothing.
    if (f.locality == foldTrimmed(RoleSearchFilter::anyLocality()))
        f.locality.clear();
    f.street = foldTrimmed(filter.street);
    f.name = foldPart(filter.name);
    f.cnp = foldTrimmed(filter.cnp);
    f.rol = foldTrimmed(filter.rol);
    // An exact address is trimmed, while a partial one keeps its inner blanks.
    f.address = filter.exactAddress ? foldTrimmed(filter.address) : foldPart(filter.address);
    f.exactAddress = filter.exactAddress && !f.address.isEmpty(); // the box alone narrows nothing
    f.legalForm = foldTrimmed(filter.legalForm);
    if (f.legalForm == foldTrimmed(RoleSearchFilter::anyLegalForm()))
        f.legalForm.clear();
    else if (!f.legalForm.isEmpty())
        f.legalForm = personKindWord(f.legalForm);
    return f;
}

bool RoleSearchTable::setFilter(const RoleSearchFilter &filter)
{
    // The raw filter is stored even when nothing changes, so filter() returns what was typed.
    filter_ = filter;
    RoleSearchFilter f = folded(filter);
    // Comparing the folded forms means typing "pop" after "POP" returns false and skips the
    // refilter.
    if (f == folded_)
        return false;
    folded_ = std::move(f);
    refilter();
    return true;
}

void RoleSearchTable::sortBy(RoleSearchColumn column)
{
    sortColumn_ = column;
    reorder();
}

int RoleSearchTable::rowOf(qint64 IDGOS) const
{
    const auto it = byId_.constFind(IDGOS);
    if (it == byId_.constEnd())
        return -1;
    // A linear search of visible_: the position is the row as currently shown.
    const auto pos = std::find(visible_.begin(), visible_.end(), *it);
    return pos == visible_.end() ? -1 : int(pos - visible_.begin());
}

bool RoleSearchTable::setArrears(qint64 IDGOS, Currency TDATOR)
{
    const auto it = byId_.constFind(IDGOS);
    if (it == byId_.constEnd())
        return false;
    // The filter never looks at TDATOR, so only the order may have to be redone.
    entries_[size_t(*it)].row.TDATOR = TDATOR;
    if (sortColumn_ == RoleSearchColumn::TDATOR)
        reorder();
    return true;
}

QStringList RoleSearchTable::streets() const
{
    // For each folded street, the first spelling met is the one listed.
    QHash<QString, QString> byFolded; // one spelling of each street
    for (const auto &e : entries_)
        if (!e.street.isEmpty() && !byFolded.contains(e.street))
            byFolded.insert(e.street, e.row.STRADA.trimmed());
    QStringList out = byFolded.values();
    QCollator collator{QLocale(QLocale::Romanian, QLocale::Romania)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(out.begin(), out.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return out;
}

const std::vector<QCollatorSortKey> &RoleSearchTable::keys(RoleSearchColumn c)
{
    auto &k = keys_[size_t(c)];
    // Built on the first request for a column and reused until setRows clears it.
    if (!keysBuilt_[size_t(c)]) {
        QCollator collator{QLocale(QLocale::Romanian, QLocale::Romania)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        k.reserve(entries_.size());
        for (const auto &e : entries_)
            k.push_back(collator.sortKey(textOf(e.row, c)));
        keysBuilt_[size_t(c)] = true;
    }
    return k;
}

void RoleSearchTable::reorder()
{
    order_.resize(entries_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = int(i);
    const auto &name = keys(RoleSearchColumn::NUMEP);
    // Base order: name key, then the role's leading number, then its folded text, then IDGOS. This
    // gives every entry a fixed place, which the stable sorts below keep among their ties.
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        if (int r = name[size_t(a)].compare(name[size_t(b)]); r != 0)
            return r < 0;
        const Entry &x = entries_[size_t(a)], &y = entries_[size_t(b)];
        if (x.rolNumber != y.rolNumber)
            return x.rolNumber < y.rolNumber;
        if (int r = x.rol.compare(y.rol); r != 0)
            return r < 0;
        return x.row.IDGOS < y.row.IDGOS;
    });
    const RoleSearchColumn c = sortColumn_;
    if (c == RoleSearchColumn::TDATOR) {
        // Equal TDATOR keeps the base name order.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](int a, int b) { return entries_[size_t(a)].row.TDATOR < entries_[size_t(b)].row.TDATOR; });
    } else if (c != RoleSearchColumn::NUMEP) {
        const auto &k = keys(c);
        // ROL and ADRESA compare by leading number first, so "9" comes before "10"; "12" and "12A"
        // then fall to collation.
        const bool numeric = c == RoleSearchColumn::ROL || c == RoleSearchColumn::ADRESA;
        auto number = [&](int i) {
            const Entry &e = entries_[size_t(i)];
            return c == RoleSearchColumn::ROL ? e.rolNumber : e.addressNumber;
        };
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            if (numeric && number(a) != number(b))
                return number(a) < number(b);
            return k[size_t(a)].compare(k[size_t(b)]) < 0;
        });
    }
    // visible_ is the filtered subset of order_ in the same order, so it has to be rebuilt after
    // every reorder.
    refilter();
}

void RoleSearchTable::refilter()
{
    visible_.clear();
    visible_.reserve(order_.size());
    const RoleSearchFilter &f = folded_;
    for (int i : order_) {
        const Entry &e = entries_[size_t(i)];
        // Locality, street and role must match whole, name and a partial address must be
        // contained, and CNP must be a prefix.
        if (!f.locality.isEmpty() && e.locality != f.locality)
            continue;
        if (!f.street.isEmpty() && e.street != f.street)
            continue;
        if (!f.name.isEmpty() && !e.name.contains(f.name))
            continue;
        if (!f.cnp.isEmpty() && !e.cnp.startsWith(f.cnp))
            continue;
        if (!f.rol.isEmpty() && e.rol != f.rol)
            continue;
        if (!f.address.isEmpty() && (f.exactAddress ? e.address != f.address : !e.address.contains(f.address)))
            continue;
        if (!f.legalForm.isEmpty() && e.tip != f.legalForm)
            continue;
        visible_.push_back(i);
    }
}

} // namespace valdora::collections
