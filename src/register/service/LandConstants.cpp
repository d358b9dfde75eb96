/*
 * Builds the extravilan and intravilan land constants from the administration values. Each starts
 * from its type's initial() and then has its classification, rates, reduction and BonifPJ
 * overwritten. A role's land row is built by matching the page definition's columns, in order, to
 * the values read for the role. A role with no page row gets a row with only IDGOS set.
 */
#include "register/service/LandConstants.h"

#include "context/AdminValues.h"
#include "register/store/RolePageStore.h"

namespace valdora::roles {

ExtravilanLandConstants extravilanConstants(const AdminValues &v)
{
    ExtravilanLandConstants c = ExtravilanLandConstants::initial();
    // Zones and ranks are numbered from 1 in the value names but stored from 0 in classification.
    for (int z = 1; z <= ExtravilanLandRow::Columns; ++z)
        c.classification.at(size_t(z - 1)) = {v.text(ExtravilanLandConstants::zoneName(z)), v.text(ExtravilanLandConstants::rankName(z))};
    for (int n = 1; n <= ExtravilanLandRow::Categories; ++n)
        for (int z = 1; z <= ExtravilanLandRow::Columns; ++z)
            c.rate(n, z) = v.number(ExtravilanLandConstants::rateName(n, z));
    c.RedTE = v.number(QStringLiteral("RedTE"));
    c.BonifPJ = v.checked(QStringLiteral("BonifPJ"));
    return c;
}

IntravilanLandConstants intravilanConstants(const AdminValues &v)
{
    IntravilanLandConstants c = IntravilanLandConstants::initial();
    for (int z = 1; z <= IntravilanLandRow::Columns; ++z) {
        c.classification.at(size_t(z - 1)) = {v.text(IntravilanLandConstants::zoneName(z)), v.text(IntravilanLandConstants::rankName(z))};
        c.courtyardRate(z) = v.number(IntravilanLandConstants::courtyardRateName(z));
    }
    for (int n = 1; n <= IntravilanLandRow::Categories; ++n)
        for (int k = 1; k <= IntravilanLandRow::Columns; ++k)
            c.rate(n, k) = v.number(IntravilanLandConstants::rateName(n, k));
    c.RedTI = v.number(QStringLiteral("RedTI"));
    c.BonifPJ = v.checked(QStringLiteral("BonifPJ"));
    return c;
}

namespace {
// Values are matched to the page's column list by position. A column the row type does not know
// (column() returns null) is skipped, and extra values or extra columns are ignored. For example,
// three columns and two values fill only the first two.
template <typename Row> Row rowOf(const RolePageDef &def, qint64 IDGOS, const std::vector<Currency> *values)
{
    Row row;
    row.IDGOS = IDGOS;
    if (!values)
        return row;
    const QStringList cols = def.columns();
    for (int i = 0; i < cols.size() && i < int(values->size()); ++i)
        if (Currency *c = row.column(cols[i]))
            *c = (*values)[size_t(i)];
    return row;
}

template <typename Row> Row rowFrom(Database &db, const RolePageDef &def, qint64 IDGOS)
{
    const auto values = readPageRow(db, def, IDGOS);
    // A missing page row is passed as nullptr, so every area stays as Row{} sets it.
    return rowOf<Row>(def, IDGOS, values ? &*values : nullptr);
}
} // namespace

ExtravilanLandRow extravilanRowOf(qint64 IDGOS, const std::vector<Currency> *values)
{
    return rowOf<ExtravilanLandRow>(RolePageFields::extravilanLand(), IDGOS, values);
}

IntravilanLandRow intravilanRowOf(qint64 IDGOS, const std::vector<Currency> *values)
{
    return rowOf<IntravilanLandRow>(RolePageFields::intravilanLand(), IDGOS, values);
}

ExtravilanLandRow extravilanRow(Database &db, qint64 IDGOS)
{
    return rowFrom<ExtravilanLandRow>(db, RolePageFields::extravilanLand(), IDGOS);
}

IntravilanLandRow intravilanRow(Database &db, qint64 IDGOS)
{
    return rowFrom<IntravilanLandRow>(db, RolePageFields::intravilanLand(), IDGOS);
}

} // namespace valdora::roles
