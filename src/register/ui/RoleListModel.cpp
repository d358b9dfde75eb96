/*
 * Adapts a RoleListing to the generic grid model, with each row being a pointer to a role held by
 * the listing. Every change to the listing (new roles, a search filter, a sort column) runs inside
 * resetRows. The row pointers are rebuilt there from the listing's current order, so the model
 * never keeps pointers from before the change. Columns read fields through pointers to members,
 * which keeps each column definition to one line.
 */
#include "register/ui/RoleListModel.h"

namespace valdora::roles {
namespace {

using Role = const RoleRecord *;
using Column = ui::GridColumn<Role>;

// The pointer-to-member lets one helper serve every QString field of RoleRecord.
Column text(const char *title, int width, QString RoleRecord::*field)
{
    return {QString::fromLatin1(title), width, [field](const Role &r) { return r->*field; }};
}

Column number(const char *title, int width, int RoleRecord::*field)
{
    // Integer fields are printed in decimal and right-aligned.
    return {QString::fromLatin1(title), width, [field](const Role &r) { return QString::number(r->*field); }, Qt::AlignRight};
}

// In the order of RoleColumn.
std::vector<Column> columns()
{
    // Thirteen columns, in RoleColumn order.
    return {text("Localitatea", 130, &RoleRecord::SATUL),   text("ROL", 70, &RoleRecord::ROL),
            text("Nume/Denumire", 220, &RoleRecord::NUMEP), text("TIP", 70, &RoleRecord::TIP),
            number("Nr. pers.", 60, &RoleRecord::NRPERS),   text("C.N.P. /C.U.I.", 110, &RoleRecord::CNP),
            text("Strada", 150, &RoleRecord::STRADA),       text("Adresa", 200, &RoleRecord::ADRESA),
            number("Clad.", 45, &RoleRecord::SCCLAD),       number("C. con", 45, &RoleRecord::SCCC),
            number("T. extr.", 55, &RoleRecord::SCTE),      number("T. intrv", 55, &RoleRecord::SCTI),
            number("Auto", 45, &RoleRecord::SCAUTO)};
}

} // namespace

RoleListModel::RoleListModel(QObject *parent) : GridModel(columns(), parent) {}

void RoleListModel::setRoles(std::vector<RoleRecord> roles)
{
    // The listing is changed and the pointers rebuilt within the same reset, so views never see
    // old pointers.
    resetRows([&] {
        listing_.setRoles(std::move(roles));
        return shown();
    });
}

void RoleListModel::setSearch(const RoleSearch &search)
{
    resetRows([&] {
        listing_.setSearch(search);
        return shown();
    });
}

void RoleListModel::sortBy(std::optional<RoleColumn> column)
{
    resetRows([&] {
        listing_.sortBy(column);
        return shown();
    });
}

// Pointers into listing_ stay valid only until its next change, which is why each change goes
// through resetRows.
std::vector<const RoleRecord *> RoleListModel::shown() const
{
    std::vector<Role> rows;
    rows.reserve(size_t(listing_.size()));
    for (int i = 0; i < listing_.size(); ++i)
        rows.push_back(&listing_.at(i));
    return rows;
}

} // namespace valdora::roles
