/*
 * Fills spreadsheet templates for payment notes, notices and their bordereau. noteHeader reads the
 * administration's values, and notePlaceholders pairs them with a role's texts. fillNoteBlock
 * replaces those placeholders in a worksheet block and fills its data row from noteRows.
 * noticeRows and bordereauRows shape the other tables, and writeBordereau opens a template, fills
 * it and returns the finished sheet.
 */
#include "enforcement/service/NoteSheets.h"

#include "app/core/Text.h"
#include "app/workbook/TExportXLSModel.h"
#include "app/workbook/TemplateCells.h"
#include "app/workbook/XlsxTemplates.h"

namespace valdora::enforcement {

using xlsx::Field;
using xlsx::FieldType;
using xlsx::RowTable;

NoteHeader noteHeader(const AdminValues &admin, const QString &user)
{
    // The five values fill the header in member order, with the user name last.
    return {admin.text(QStringLiteral("PrimariaLab")), admin.text(QStringLiteral("CUILab")),
            admin.text(QStringLiteral("LocalitateaLab")), admin.text(QStringLiteral("JudetulLab")), user};
}

std::vector<std::pair<QString, QString>> notePlaceholders(const NoteHeader &h, const QString &locality, const RoleHeader &role,
                                                          qint64 number, QDate date)
{
    // [ADRESAPRIM] takes the administration's locality, while [ADRESA] is the role's address
    // prefixed with the chosen locality.
    return {{QStringLiteral("[PRIMARIA]"), h.uat},
            {QStringLiteral("[NRDATA]"), numberAndDate(number, date)},
            {QStringLiteral("[CUI]"), h.cui},
            {QStringLiteral("[ADRESAPRIM]"), h.locality},
            {QStringLiteral("[JUD]"), h.county},
            {QStringLiteral("[USER]"), h.user},
            {QStringLiteral("[ROL]"), role.ROL.trimmed()},
            {QStringLiteral("[ADRESA]"), addressLine(locality, role)},
            {QStringLiteral("[NUMEP]"), nameLine(role)}};
}

RowTable noteRows(const std::vector<NoteLine> &lines)
{
    RowTable t({{QStringLiteral("DENUM"), FieldType::String},
                {QStringLiteral("CONT"), FieldType::String},
                {QStringLiteral("REST"), FieldType::Number},
                {QStringLiteral("CURENT"), FieldType::Number},
                {QStringLiteral("PENAL"), FieldType::Number}});
    for (const NoteLine &l : lines)
        t.addRow({l.DENUM, l.CONT, QVariant::fromValue(l.REST), QVariant::fromValue(l.CURENT), QVariant::fromValue(l.PENAL)});
    return t;
}

RowTable noticeRows(const std::vector<NoteLine> &lines)
{
    const Currency zero;
    RowTable t({{QStringLiteral("DENUM"), FieldType::String},
                {QStringLiteral("CONT"), FieldType::String},
                {QStringLiteral("DEBIT"), FieldType::Number},
                {QStringLiteral("PENAL"), FieldType::Number}});
    for (const NoteLine &l : lines) {
        // A line shows only when some amount is positive, so all-zero or credit-only lines are
        // dropped. REST and CURENT merge into DEBIT, so REST 100 with CURENT -30 shows 70.
        if (l.REST > zero || l.CURENT > zero || l.PENAL > zero)
            t.addRow({l.DENUM, l.CONT, QVariant::fromValue(l.REST + l.CURENT), QVariant::fromValue(l.PENAL)});
    }
    return t;
}

RowTable bordereauRows(const std::vector<InstiintariRow> &notes)
{
    RowTable t({{QStringLiteral("NUMEP"), FieldType::String},
                {QStringLiteral("ROL"), FieldType::String},
                {QStringLiteral("ADRESA"), FieldType::String},
                {QStringLiteral("NR"), FieldType::Number},
                {QStringLiteral("DINDATA"), FieldType::Date}});
    for (const InstiintariRow &n : notes)
        t.addRow({n.NUMEP, n.ROL, streetAddress(n.STRADA, n.ADRESA), n.NR, n.DINDATA});
    return t;
}

void fillNoteBlock(xlsx::Worksheet &block, const NoteHeader &h, const QString &locality, const RoleHeader &role, qint64 number,
                   QDate date, const std::vector<NoteLine> &lines)
{
    for (const auto &[placeholder, value] : notePlaceholders(h, locality, role, number, date))
        xlsx::replaceAll(block, placeholder, value);
    xlsx::fillDataRow(block, noteRows(lines), QStringLiteral("-"));
}

Outcome<BordereauSheet> writeBordereau(const AdminValues &admin, const QString &databaseFolder,
                                       const QString &title, const QString &resource, const QString &templateName,
                                       const xlsx::RowTable &rows, const QString &outputFolder, const QString &tempFolder)
{
    const xlsx::TemplateFile templ = xlsx::editableTemplate(resource, databaseFolder, tempFolder);
    xlsx::TExportXLSModel model(outputFolder);
    // When the template cannot be opened, the refusal uses the loader's message, or names
    // templateName when the loader gave none.
    if (!model.OpenTemplate(templ.path))
        return Refusal{title, templ.message.isEmpty() ? QStringLiteral("Lipseste modelul %1!").arg(templateName) : templ.message, {}};
    model.SetText(QStringLiteral("[UAT]"), admin.text(QStringLiteral("PrimariaLab")));
    model.FillRows(rows);
    // The loader's message travels with the finished sheet even when opening succeeded.
    BordereauSheet out{model.Finish(), templ.message};
    // An empty path from Finish is taken as every output file being open.
    if (out.sheet.isEmpty())
        return Refusal{title, QStringLiteral("Nu pot scrie borderoul: toate fisierele Rap sunt deschise!"), {}};
    return out;
}

} // namespace valdora::enforcement
