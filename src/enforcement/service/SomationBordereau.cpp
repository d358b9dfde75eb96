/*
 * Produces two somation exports. somationsBordereau checks grade and period, lists the logged-in
 * operator's somations between two dates and hands them to writeBordereau with the BORDSOM
 * template. exportSomationRegister writes the given register rows into a new single-sheet workbook
 * in the temporary folder: a header row of column titles, then one row per somation.
 */
#include "enforcement/service/SomationBordereau.h"

#include "app/core/TempNames.h"
#include "app/core/Text.h"
#include "enforcement/service/NoteSheets.h"
#include "enforcement/store/SomationStore.h"
#include "app/workbook/TExportXLSModel.h"
#include "app/workbook/Workbook.h"
#include "app/workbook/RowSource.h"
#include "app/workbook/XlsxTemplates.h"

namespace valdora::enforcement {
namespace {

// One row per somation; ADRESA is built from the street and the address with streetAddress.
xlsx::RowTable bordereauRows(const std::vector<SomatiiRow> &rows)
{
    using xlsx::FieldType;
    xlsx::RowTable t({{QStringLiteral("NUMEP"), FieldType::String},
                      {QStringLiteral("ROL"), FieldType::String},
                      {QStringLiteral("ADRESA"), FieldType::String},
                      {QStringLiteral("NR"), FieldType::Number},
                      {QStringLiteral("DINDATA"), FieldType::Date}});
    for (const SomatiiRow &s : rows)
        t.addRow({s.NUMEP, s.ROL, streetAddress(s.STRADA, s.ADRESA), s.NR, s.DINDATA});
    return t;
}

} // namespace

Outcome<SomationsBordereau> somationsBordereau(ServiceContext &ctx, QDate from, QDate to, const QString &outputFolder,
                                               const QString &tempFolder)
{
    const QString title = QStringLiteral("Borderou somatii");
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title))
        return *r;
    // Invalid dates or a start after the end are refused; a single-day period is allowed.
    if (!from.isValid() || !to.isValid() || to < from)
        return Refusal{title, QStringLiteral("Perioada aleasa nu este corecta!"), {}};
    try {
        SomationsBordereau out;
        // Only the logged-in operator's somations are listed.
        out.somations = somationsBetween(ctx.db, from, to, ctx.user.name);
        const auto written = writeBordereau(ctx.admin, ctx.db.folder(), title, QStringLiteral("BORDSOM"),
                                            QStringLiteral("BordSomatii"), bordereauRows(out.somations), outputFolder, tempFolder);
        if (!written)
            return written.refusal();
        out.sheet = written->sheet;
        out.message = written->message;
        return out;
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }
}

Outcome<QString> exportSomationRegister(const std::vector<SomatiiRow> &rows, const QString &tempFolder)
{
    const QString title = QStringLiteral("Somatii si Titluri");
    try {
        xlsx::Workbook wb(QStringLiteral("Somatii"));
        xlsx::Worksheet &sheet = wb.sheet(0);
        const QStringList titles = registerColumns();
        // Titles go in row 1; cell columns are 1-based, so title c goes to column c + 1.
        for (int c = 0; c < titles.size(); ++c)
            sheet.setText(1, c + 1, titles[c]);
        // Data starts under the header row.
        int r = 2;
        for (const SomatiiRow &s : rows) {
            const QStringList cells = registerCells(s);
            for (int c = 0; c < cells.size(); ++c) {
                // "Nr." and "Suma" as numbers, the rest as shown.
                if (c == 4 || c == 8)
                    sheet.setNumberText(r, c + 1, cells[c]);
                else
                    sheet.setText(r, c + 1, cells[c]);
            }
            ++r;
        }
        const QString path = TempNames(tempFolder).temporaryFile(QStringLiteral("Somatii"), QStringLiteral(".xlsx"));
        // An empty name means no free temporary name could be made.
        if (path.isEmpty())
            return Refusal{title, QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"), {}};
        wb.save(path);
        return path;
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }
}

} // namespace valdora::enforcement
