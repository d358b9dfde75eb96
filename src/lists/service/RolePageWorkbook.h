#pragma once
// "Registrul de ROL" > "Export in Excel": the role pages one below the other on one
// sheet, each followed by two empty rows.

#include "context/ServiceContext.h"
#include "lists/domain/ListRoles.h"
#include "lists/domain/RolePage.h"
#include "lists/service/ListService.h"

namespace valdora::xlsx {
class Worksheet;
}

namespace valdora::lists {

// Writes the page from `row` on and returns the row after its two empty rows.
int writeRolePageRows(xlsx::Worksheet &sheet, const RolePage &page, int row);

// The register of the chosen roles saved as a workbook at `path`; the number of pages,
// refused when no role matches.
Outcome<int> roleRegisterWorkbook(ServiceContext &ctx, const RoleChoice &choice, const QString &path, const ListRun &run = {});

} // namespace valdora::lists
