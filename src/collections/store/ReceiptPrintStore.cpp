/*
 * Gathers what printing a receipt needs: a document's rows from the live or the cancelled table,
 * the office's county, town hall and fiscal code from the administration values, and the PDF and
 * preview flags from the settings file.
 */
#include "collections/store/ReceiptPrintStore.h"

#include "collections/store/ChitanteColumns.h"

#include "context/AdminValues.h"
#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "collections/domain/CollectionSettings.h"

namespace valdora::collections {

std::vector<ChitanteRow> loadDocumentRows(Database &db, qint64 IDCHIT, ReceiptTable table)
{
    // ChitAnul's column map is used for both tables, so the query never names IDANUL and the rows
    // read from Chitante carry no IDANUL either.
    const ColumnMap<ChitanteRow> &map = chitAnulColumns(); // the columns both tables have
    const QString from = table == ReceiptTable::Chitante ? QStringLiteral("Chitante") : QStringLiteral("ChitAnul");
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE IDCHIT=? ORDER BY GRUPA, DENUM, TIP").arg(map.selectList(), from),
                          {IDCHIT});
    return map.readAll(q);
}

ReceiptOffice receiptOffice(const AdminValues &values)
{
    return {values.text(QStringLiteral("JudetulLab")), values.text(QStringLiteral("PrimariaLab")),
            values.text(QStringLiteral("CUILab"))};
}

ReceiptOutput receiptOutput(const SettingsFile &settings, const QString &userName)
{
    ReceiptOutput out;
    // A blank user name leaves formatPdf at its default value.
    if (!userName.trimmed().isEmpty())
        out.formatPdf = isDa(settings.read(userName, QStringLiteral("FORMATPDF")));
    out.preview = isDa(settings.read(QStringLiteral("SERVER"), QStringLiteral("PREVIEWL")));
    return out;
}

} // namespace valdora::collections
