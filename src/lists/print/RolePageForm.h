#pragma once
// "Pagina de ROL" on A4 sheets: the role's header, the patrimony text, the column
// header and the ledger by group; a long ledger continues on the next sheet under
// the column header again. Drawing needs a QGuiApplication (offscreen is enough).

#include "lists/domain/RolePage.h"

#include <QString>
#include <vector>

namespace valdora::lists {

// Writes the pages as one A4 PDF, each role starting on a new sheet ("Registrul de
// ROL" when there are several). False when the file cannot be written.
bool writeRolePagesPdf(const std::vector<RolePage> &pages, const QString &path);

} // namespace valdora::lists
