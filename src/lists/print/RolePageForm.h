#pragma once
// "Pagina de ROL" on A4 sheets: the role's header, the patrimony text, the column
// header and the ledger by group; a long ledger continues on the next sheet under
// the column header again. Drawing needs a QGuiApplication (offscreen is enough).

#include "lists/domain/RolePage.h"

#include <QString>
#include <memory>
#include <vector>

namespace valdora::lists {

// A PDF written one role page at a time ("Registrul de ROL"): each role starts on a
// new sheet.
class RolePagePdf {
public:
    RolePagePdf();
    ~RolePagePdf();
    RolePagePdf(const RolePagePdf &) = delete;
    RolePagePdf &operator=(const RolePagePdf &) = delete;

    // False when the file cannot be written.
    bool open(const QString &path, const QString &title);
    void add(const RolePage &page);
    // False when the file could not be completed.
    bool finish();

private:
    struct Writer;
    std::unique_ptr<Writer> w_;
};

// Writes the pages as one A4 PDF, each role starting on a new sheet ("Registrul de
// ROL" when there are several). False when the file cannot be written.
bool writeRolePagesPdf(const std::vector<RolePage> &pages, const QString &path);

} // namespace valdora::lists
