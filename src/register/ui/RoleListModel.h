#pragma once
// The register grid's model: the roles of a RoleListing, one row each, in the
// grid's thirteen columns. The rows point into the listing, so narrowing and
// ordering copy no role.

#include "app/ui/GridModel.h"
#include "register/domain/RoleListing.h"

namespace valdora::roles {

class RoleListModel : public ui::GridModel<const RoleRecord *> {
public:
    explicit RoleListModel(QObject *parent = nullptr);

    void setRoles(std::vector<RoleRecord> roles);
    void setSearch(const RoleSearch &search);
    void sortBy(std::optional<RoleColumn> column);
    const RoleListing &listing() const { return listing_; }

private:
    std::vector<const RoleRecord *> shown() const; // the listing's rows, in its order

    RoleListing listing_;
};

} // namespace valdora::roles
