/*
 * Service calls behind the arrears, collect, summary and accounts lists. Each call checks the
 * user's grade and picks the roles. It then streams each role's inputs through a RunCounter, which
 * reports progress and can stop the run, and puts the rows into list order at the end. A refusal
 * comes back in the Outcome instead of being thrown. Each Workbook variant runs the plain call
 * first, writes a built-in template into the temp folder, fills it into `path` and removes the
 * template copy.
 */
#include "lists/service/ListService.h"

#include "collections/store/CollectionStore.h"
#include "lists/service/ArrearsWorkbook.h"
#include "lists/service/CollectWorkbook.h"
#include "lists/store/ListStore.h"
#include "app/core/Dates.h"
#include "app/workbook/TExportXLSModel.h"
#include "app/workbook/XlsxTemplates.h"

#include <QFile>

#include <unordered_map>

namespace valdora::lists {
namespace {

std::optional<Refusal> accessRefusal(ServiceContext &ctx, const QString &title)
{
    // Only the Admin, RoleOperator and Cashier grades may run these lists.
    return ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title);
}

// Returned when the run's stop callback ends the streaming early.
Refusal stoppedRefusal(const QString &title) { return Refusal{title, ListStoppedText, {}}; }

// The chosen roles of the list-to-collect dialog; the tag is applied here.
std::vector<RoleHeader> collectRoles(ServiceContext &ctx, const SummarySelection &selection)
{
    // Only locality and person kind go into the choice; the operator tag filters the result
    // afterwards.
    RoleChoice choice;
    choice.locality = selection.locality;
    choice.personKind = selection.personKind;
    std::vector<RoleHeader> roles = chosenRoles(ctx.db, choice);
    std::erase_if(roles, [&](const RoleHeader &r) { return !matchesOperatorTag(r.INDOP, selection.operatorTag); });
    return roles;
}

Refusal noCollectRole(const SummarySelection &selection)
{
    // A blank locality is named " * indiferent *" in the message.
    const QString where = selection.locality.trimmed().isEmpty() ? QStringLiteral(" * indiferent *") : selection.locality.trimmed();
    return Refusal{CollectListTitle, QStringLiteral("Nu exista nici un ROL in %1!").arg(where), {}};
}

Refusal unwritable(const QString &title, const QString &path)
{
    return Refusal{title, QStringLiteral("Nu pot scrie fisierul %1!").arg(path), {}};
}

struct ModelTemplate {
    QStringView resource;
    QString name; // as the user knows it
    QString title;
};

// A list on one of the plain templates: the header texts set, the rows filled, the
// workbook saved at `path`.
std::optional<Refusal> modelWorkbook(const ModelTemplate &t, const std::vector<std::pair<QString, QString>> &texts,
                                     const xlsx::RowTable &rows, const QString &path, const QString &tempFolder)
{
    const QString templ = xlsx::writeBuiltInTemplate(t.resource, tempFolder);
    xlsx::TExportXLSModel model(tempFolder);
    model.setDocumentOpener([](const QString &) {});
    // When the template cannot be opened, the message names the template as the user knows it.
    if (!model.OpenTemplate(templ))
        return Refusal{t.title, QStringLiteral("Lipseste modelul %1!").arg(t.name), {}};
    for (const auto &[placeholder, text] : texts)
        model.SetText(placeholder, text);
    model.FillRows(rows);
    const QString written = model.Finish();
    // The temp template is removed in every case after Finish. The old target is removed first
    // because QFile::rename does not overwrite an existing file. An empty Finish result or a
    // failed rename becomes an unwritable-file refusal.
    QFile::remove(templ);
    QFile::remove(path);
    if (written.isEmpty() || !QFile::rename(written, path))
        return unwritable(t.title, path);
    return std::nullopt;
}

} // namespace

// The started callback receives the number of roles up front.
RunCounter::RunCounter(const ListRun &run, int roles) : run_(run)
{
    if (run_.started)
        run_.started(roles);
}

// Steps once every `every` roles; a value of 0 or less is treated as 1, so the modulo never
// divides by zero. With every = 10, step fires after roles 10, 20 and so on. False tells the
// stream to stop.
bool RunCounter::next()
{
    if (++done_ % std::max(1, run_.every) == 0 && run_.step)
        run_.step();
    return !(run_.stopped && run_.stopped());
}

// Settings and policy are built once for the whole run. Each role's situation is calculated and
// passed to `each`. Returns false when the run was stopped.
bool forEachListSituation(ServiceContext &ctx, const std::vector<RoleHeader> &roles, QDate date,
                          const std::function<void(const RoleHeader &, const collections::RoleSituation &)> &each,
                          const ListRun &run)
{
    const auto settings = collections::collectionSettings(ctx.admin, ctx.year);
    const auto policy = collections::SituationPolicy::lists();
    RunCounter counter(run, int(roles.size()));
    return streamSituationInputs(ctx.db, roles, date, [&](const RoleHeader &role, collections::RoleSituationInput &&in) {
        each(role, collections::RoleSituation::calculate(in, settings, policy));
        return counter.next();
    });
}

// Amounts are read as at 1 January of the working year. A role is kept only when listedRole
// accepts its amounts under excludeEmpty.
Outcome<ArrearsList> arrearsList(ServiceContext &ctx, const ArrearsSelection &selection, const ListRun &run)
{
    const QString title = arrearsListTitle(selection.kind, selection.byAddress);
    if (auto refused = accessRefusal(ctx, title))
        return *refused;
    std::vector<RoleHeader> roles = chosenRoles(ctx.db, selection.roles);
    if (roles.empty())
        return Refusal{title, QStringLiteral("Nu exista nici un ROL in intervalul specificat!"), {}};
    // Rows are worked out in the reading order and put in the list's order once.
    std::vector<ArrearsListRow> rows;
    RunCounter counter(run, int(roles.size()));
    const bool whole = streamSituationInputs(ctx.db, roles, QDate(ctx.year, 1, 1),
                                             [&](const RoleHeader &role, collections::RoleSituationInput &&in) {
                                                 auto shown = startOfYearAmounts(selection.kind, in.soldCalc, in.datorii, ctx.year);
                                                 if (listedRole(shown, selection.excludeEmpty))
                                                     rows.push_back({role, std::move(shown), {}, true, {}});
                                                 return counter.next();
                                             });
    if (!whole)
        return stoppedRefusal(title);
    // Only the headers of kept rows are sorted. The IDGOS-to-index map then moves each row into
    // the sorted order.
    std::vector<RoleHeader> order;
    order.reserve(rows.size());
    for (const auto &r : rows)
        order.push_back(r.role);
    sortForList(order, selection.byLocality);
    std::unordered_map<qint64, size_t> at;
    for (size_t i = 0; i < rows.size(); ++i)
        at[rows[i].role.IDGOS] = i;
    std::vector<ArrearsListRow> sorted;
    sorted.reserve(rows.size());
    for (const auto &role : order)
        sorted.push_back(std::move(rows[at.at(role.IDGOS)]));
    ArrearsList list = arrearsList(selection.kind, std::move(sorted));
    // Address grouping runs on the finished, ordered list.
    if (selection.byAddress)
        groupByAddress(list);
    return list;
}

Outcome<CollectSummary> collectSummary(ServiceContext &ctx, const SummarySelection &selection, const ListRun &run)
{
    if (auto refused = accessRefusal(ctx, CollectListTitle))
        return *refused;
    const std::vector<RoleHeader> roles = collectRoles(ctx, selection);
    if (roles.empty())
        return noCollectRole(selection);
    CollectSummary summary;
    // No valid date in the selection means today.
    const QDate date = selection.date.isValid() ? selection.date : ctx.clock.today();
    if (!forEachListSituation(
            ctx, roles, date,
            [&](const RoleHeader &role, const collections::RoleSituation &s) { summary.add(summaryLines(s, role.TIP)); }, run))
        return stoppedRefusal(CollectListTitle);
    return summary;
}

Outcome<CollectSheets> collectList(ServiceContext &ctx, const CollectSelection &selection, const ListRun &run)
{
    if (auto refused = accessRefusal(ctx, CollectListTitle))
        return *refused;
    std::vector<RoleHeader> roles = collectRoles(ctx, selection.roles);
    if (roles.empty())
        return noCollectRole(selection.roles);
    // Worked out in the reading order (by IDGOS), put in the list's order once.
    std::unordered_map<qint64, CollectListRow> rows;
    rows.reserve(roles.size());
    const QDate date = selection.roles.date.isValid() ? selection.roles.date : ctx.clock.today();
    if (!forEachListSituation(
            ctx, roles, date,
            [&](const RoleHeader &role, const collections::RoleSituation &s) {
                // Rows are keyed by IDGOS so they can be picked out in the sorted order below.
                rows.emplace(role.IDGOS, collectListRow(role, s, ctx.year));
            },
            run))
        return stoppedRefusal(CollectListTitle);
    // Sorted with locality ordering always on. The builder then receives the rows in that order.
    sortForList(roles, true);
    CollectListBuilder builder;
    for (const RoleHeader &role : roles)
        builder.add(std::move(rows.at(role.IDGOS)));
    CollectSheets sheets;
    sheets.detailed = std::move(builder).finish(selection.filter);
    // The arrears sheet is derived from the finished detailed sheet with the same filter.
    sheets.arrears = arrearsSheet(sheets.detailed, selection.filter);
    return sheets;
}

Outcome<CollectSheets> collectListWorkbook(ServiceContext &ctx, const CollectSelection &selection, const QString &path,
                                           const QString &tempFolder, const ListRun &run)
{
    auto sheets = collectList(ctx, selection, run);
    if (!sheets)
        return sheets;
    const QString templ = xlsx::writeBuiltInTemplate(u"DEINCASAT", tempFolder);
    const QDate date = selection.roles.date.isValid() ? selection.roles.date : ctx.clock.today();
    // The temp template is removed on both paths. A valdora::Error from the writer becomes an
    // unwritable-file refusal.
    try {
        writeCollectWorkbook(sheets->detailed, sheets->arrears, {ctx.admin.text(QStringLiteral("PrimariaLab")).trimmed(),
                                       ctx.admin.text(QStringLiteral("LocalitateaLab")).trimmed(),
                                       selection.roles.operatorTag.trimmed(), date, ctx.user.name},
                             templ, path);
    } catch (const Error &) {
        QFile::remove(templ);
        return unwritable(CollectListTitle, path);
    }
    QFile::remove(templ);
    return sheets;
}

Outcome<CollectSummary> collectSummaryWorkbook(ServiceContext &ctx, const SummarySelection &selection, const QString &path,
                                               const QString &tempFolder, const ListRun &run)
{
    auto summary = collectSummary(ctx, selection, run);
    if (!summary)
        return summary;
    using xlsx::FieldType;
    xlsx::RowTable rows({{QStringLiteral("GRUPA"), FieldType::String}, {QStringLiteral("TIP"), FieldType::String},
                         {QStringLiteral("RAM"), FieldType::Number},   {QStringLiteral("CUR"), FieldType::Number},
                         {QStringLiteral("AVANS"), FieldType::Number}, {QStringLiteral("MAJ"), FieldType::Number}});
    // One table row per summary line, in the summary's order.
    for (const SummaryLine &l : summary->lines())
        rows.addRow({l.GRUPA, l.TIP, QVariant::fromValue(l.RAM), QVariant::fromValue(l.CUR), QVariant::fromValue(l.AVANS),
                     QVariant::fromValue(l.MAJ)});
    const QDate date = selection.date.isValid() ? selection.date : ctx.clock.today();
    // The CENRES template gets only the date line.
    if (auto refused = modelWorkbook({u"CENRES", QStringLiteral("CenRes"), CollectListTitle},
                                     {{QStringLiteral("#LADATA"), QStringLiteral("la data de ") + formatDate(date)}}, rows, path,
                                     tempFolder))
        return *refused;
    return summary;
}

ListChoiceData listChoiceData(ServiceContext &ctx)
{
    return {distinctLocalities(ctx.db), distinctOperatorTags(ctx.db), taxAndFineGroups(ctx.db)};
}

Outcome<std::vector<AccountLine>> accountsList(ServiceContext &ctx)
{
    if (auto refused = accessRefusal(ctx, CollectListTitle))
        return *refused;
    // Accounts are summed for the working year and matched to the account codes.
    return accountLines(accountSums(ctx.db, ctx.year), accountCodes(ctx.db));
}

Outcome<std::vector<AccountLine>> accountsListWorkbook(ServiceContext &ctx, const QString &path, const QString &tempFolder)
{
    auto lines = accountsList(ctx);
    if (!lines)
        return lines;
    using xlsx::FieldType;
    xlsx::RowTable rows({{QStringLiteral("GRUPA"), FieldType::String}, {QStringLiteral("CODCL"), FieldType::String},
                         {QStringLiteral("LR"), FieldType::Number},    {QStringLiteral("LRMAJ"), FieldType::Number},
                         {QStringLiteral("LRMAJC"), FieldType::Number}, {QStringLiteral("CUR"), FieldType::Number}});
    for (const AccountLine &l : *lines)
        rows.addRow({l.GRUPA, l.CODCL, QVariant::fromValue(l.LR), QVariant::fromValue(l.LRMAJ), QVariant::fromValue(l.LRMAJC),
                     QVariant::fromValue(l.CUR)});
    // The title also names the template failure and write refusals.
    const QString title = QStringLiteral("Pe conturi la 01.01.%1").arg(ctx.year);
    if (auto refused = modelWorkbook({u"LISTADEINC", QStringLiteral("ListaDeInc"), title},
                                     {{QStringLiteral("[LADATA]"), QStringLiteral("la data de 01.01.%1").arg(ctx.year)},
                                      {QStringLiteral("[UAT]"), ctx.admin.text(QStringLiteral("PrimariaLab")).trimmed()},
                                      {QStringLiteral("[PRIMAR]"), ctx.admin.text(QStringLiteral("PrimarLab")).trimmed()},
                                      {QStringLiteral("[OPERAT]"), ctx.user.name}},
                                     rows, path, tempFolder))
        return *refused;
    return lines;
}

Outcome<ArrearsList> arrearsListWorkbook(ServiceContext &ctx, const ArrearsSelection &selection, const QString &path,
                                         const QString &tempFolder, const ListRun &run)
{
    auto list = arrearsList(ctx, selection, run);
    if (!list)
        return list;
    const QString templ = xlsx::writeBuiltInTemplate(u"MODELRAM", tempFolder);
    const QString locality = selection.roles.locality.trimmed();
    // A blank locality is shown as " * toate *". The heading year is the working year, so the date
    // line reads 31 December of the year before.
    writeArrearsWorkbook(*list, {ctx.admin.text(QStringLiteral("PrimariaLab")).trimmed(),
                                 locality.isEmpty() ? QStringLiteral(" * toate *") : locality, ctx.year},
                         templ, path, selection.byAddress);
    QFile::remove(templ);
    return list;
}

} // namespace valdora::lists
