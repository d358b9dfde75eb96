/*
 * Fills the extravilan and intravilan calculation workbooks. openAndFill writes the built-in
 * template to the temporary folder, opens it in the engine, runs the fill step, and returns what
 * Finish gives for the show flag. The fill steps replace the header placeholders and the column
 * captions, put each area and its rate in a pair of neighbouring cells, and replace the exemption
 * placeholders with their amounts. The fill functions are also public, for use on an engine the
 * caller has already opened.
 */
#include "register/service/LandSheets.h"

#include "app/core/Error.h"
#include "app/workbook/XlsxTemplates.h"

#include <QVariant>

namespace valdora::roles {

namespace {

QVariant amount(Currency c) { return QVariant::fromValue(c); }

// The column's caption, "A I" (zone and rank, as the page shows them).
QString caption(const LandClassification &c) { return (c.zone + u' ' + c.rank).trimmed(); }

void header(xlsx::TExpXLSOLE &engine, const LandSheetHeader &h)
{
    // The header placeholders take the role, the locality and the name.
    engine.ReplaceAll(QStringLiteral("[ROL]"), h.role);
    engine.ReplaceAll(QStringLiteral("[LOC]"), h.locality);
    engine.ReplaceAll(QStringLiteral("[NUME]"), h.name);
}

QString openAndFill(xlsx::TExpXLSOLE &engine, const QString &tempFolder, const char *resource, const char *prefix,
                    const std::function<void()> &fill, bool show)
{
    const QString templ =
        xlsx::writeBuiltInTemplate(QString::fromLatin1(resource), tempFolder, QString::fromLatin1(prefix));
    if (!engine.OpenTemplate(templ, true))
        throw Error(QStringLiteral("Modelul %1 lipseste!").arg(QString::fromLatin1(prefix)));
    fill();
    return engine.Finish(show);
}

} // namespace

void fillExtravilanSheet(xlsx::TExpXLSOLE &engine, const LandSheetHeader &h, const ExtravilanLandRow &page,
                         const ExtravilanLandConstants &constants, const ExtravilanLandAssessment &assessment)
{
    header(engine, h);
    for (int i = 1; i <= ExtravilanLandRow::Columns; ++i)
        engine.ReplaceAll(QStringLiteral("[E%1]").arg(i), caption(constants.classification.at(i - 1)));
    for (int c = 1; c <= ExtravilanLandRow::Categories; ++c) {
        for (int i = 1; i <= ExtravilanLandRow::Columns; ++i) {
            // Category c goes to row c+8, and column i takes cells 2i (area) and 2i+1 (rate). For
            // example, category 1 of column 3 fills row 9, cells 6 and 7.
            engine.SetCell(c + 8, 2 * i, amount(page.area(c, i)));
            engine.SetCell(c + 8, 2 * i + 1, amount(constants.rate(c, i)));
        }
    }
    engine.ReplaceAll(QStringLiteral("[SCUTIRE]"), amount(assessment.SCTE));
}

void fillIntravilanSheet(xlsx::TExpXLSOLE &engine, const LandSheetHeader &h, const IntravilanLandRow &page,
                         const IntravilanLandConstants &constants, const IntravilanLandAssessment &assessment)
{
    header(engine, h);
    for (int i = 1; i <= IntravilanLandRow::Columns; ++i) {
        engine.ReplaceAll(QStringLiteral("[I%1]").arg(i), caption(constants.classification.at(i - 1)));
        // The courtyard takes row 9 here, so the categories below start one row lower.
        engine.SetCell(9, 2 * i, amount(page.courtyard(i)));
        engine.SetCell(9, 2 * i + 1, amount(constants.courtyardRate(i)));
    }
    for (int c = 1; c <= IntravilanLandRow::Categories; ++c) {
        for (int n = 1; n <= IntravilanLandRow::Columns; ++n) {
            // Category c goes to row c+9. For example, category 1 of column 2 fills row 10, cells
            // 4 and 5.
            engine.SetCell(c + 9, 2 * n, amount(page.area(c, n)));
            engine.SetCell(c + 9, 2 * n + 1, amount(constants.rate(c, n)));
        }
    }
    engine.ReplaceAll(QStringLiteral("[SCUTIRECC]"), amount(assessment.SCCC));
    engine.ReplaceAll(QStringLiteral("[SCUTIRETI]"), amount(assessment.SCTI));
}

QString extravilanSheet(xlsx::TExpXLSOLE &engine, const QString &tempFolder, const LandSheetHeader &h,
                        const ExtravilanLandRow &page, const ExtravilanLandConstants &constants,
                        const ExtravilanLandAssessment &assessment, bool show)
{
    // "CALCULTE" names the built-in template resource. "CalculTE" is the file prefix and the name
    // used in the missing-template message.
    return openAndFill(engine, tempFolder, "CALCULTE", "CalculTE",
                       [&] { fillExtravilanSheet(engine, h, page, constants, assessment); }, show);
}

QString intravilanSheet(xlsx::TExpXLSOLE &engine, const QString &tempFolder, const LandSheetHeader &h,
                        const IntravilanLandRow &page, const IntravilanLandConstants &constants,
                        const IntravilanLandAssessment &assessment, bool show)
{
    // The same as the extravilan sheet, with the intravilan template "CALCULTI" and the prefix
    // "CalculTI".
    return openAndFill(engine, tempFolder, "CALCULTI", "CalculTI",
                       [&] { fillIntravilanSheet(engine, h, page, constants, assessment); }, show);
}

} // namespace valdora::roles
