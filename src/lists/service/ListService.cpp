#include "lists/service/ListService.h"

#include "collections/store/CollectionStore.h"
#include "lists/service/ArrearsWorkbook.h"
#include "lists/store/ListStore.h"
#include "app/core/Dates.h"
#include "reports/xlsx/TExportXLSModel.h"
#include "reports/xlsx/XlsxTemplates.h"

#include <QFile>

#include <unordered_map>

namespace valdora::lists {
namespace {

std::optional<Refusal> accessRefusal(ServiceContext &ctx, const QString &title)
{
    return ctx.gradeRefusal({admin::Grade::Admin, admin::Grade::RoleOperator, admin::Grade::Cashier}, title);
}

} // namespace

void forEachListSituation(ServiceContext &ctx, const std::vector<ListRole> &roles, QDate date,
                          const std::function<void(const ListRole &, const collections::RoleSituation &)> &each)
{
    const auto settings = collections::collectionSettings(ctx.admin, ctx.year);
    const auto policy = collections::SituationPolicy::lists();
    streamSituationInputs(ctx.db, roles, date, [&](const ListRole &role, collections::RoleSituationInput &&in) {
        each(role, collections::RoleSituation::calculate(in, settings, policy));
    });
}

Outcome<ArrearsList> arrearsList(ServiceContext &ctx, const ArrearsSelection &selection)
{
    const QString title = arrearsListTitle(selection.kind, selection.byAddress);
    if (auto refused = accessRefusal(ctx, title))
        return *refused;
    std::vector<ListRole> roles = chosenRoles(ctx.db, selection.roles);
    if (roles.empty())
        return Refusal{title, QStringLiteral("Nu exista nici un ROL in intervalul specificat!"), {}};
    // Rows are worked out in the reading order and put in the list's order once.
    std::vector<ArrearsListRow> rows;
    streamSituationInputs(ctx.db, roles, QDate(ctx.year, 1, 1),
                          [&](const ListRole &role, collections::RoleSituationInput &&in) {
                              auto shown = startOfYearAmounts(selection.kind, in.soldCalc, in.datorii, ctx.year);
                              if (listedRole(shown, selection.excludeEmpty))
                                  rows.push_back({role, std::move(shown), {}, true, {}});
                          });
    std::vector<ListRole> order;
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
    if (selection.byAddress)
        groupByAddress(list);
    return list;
}

Outcome<CollectSummary> collectSummary(ServiceContext &ctx, const SummarySelection &selection)
{
    if (auto refused = accessRefusal(ctx, CollectListTitle))
        return *refused;
    RoleChoice choice;
    choice.locality = selection.locality;
    choice.personKind = selection.personKind;
    std::vector<ListRole> roles = chosenRoles(ctx.db, choice);
    std::erase_if(roles, [&](const ListRole &r) { return !matchesOperatorTag(r.INDOP, selection.operatorTag); });
    if (roles.empty()) {
        const QString where = selection.locality.trimmed().isEmpty() ? QStringLiteral(" * indiferent *") : selection.locality.trimmed();
        return Refusal{CollectListTitle, QStringLiteral("Nu exista nici un ROL in %1!").arg(where), {}};
    }
    CollectSummary summary;
    const QDate date = selection.date.isValid() ? selection.date : ctx.clock.today();
    forEachListSituation(ctx, roles, date, [&](const ListRole &role, const collections::RoleSituation &s) {
        summary.add(summaryLines(s, role.TIP));
    });
    return summary;
}

Outcome<CollectSummary> collectSummaryWorkbook(ServiceContext &ctx, const SummarySelection &selection, const QString &path,
                                               const QString &tempFolder)
{
    auto summary = collectSummary(ctx, selection);
    if (!summary)
        return summary;
    using xlsx::FieldType;
    xlsx::RowTable rows({{QStringLiteral("GRUPA"), FieldType::String}, {QStringLiteral("TIP"), FieldType::String},
                         {QStringLiteral("RAM"), FieldType::Number},   {QStringLiteral("CUR"), FieldType::Number},
                         {QStringLiteral("AVANS"), FieldType::Number}, {QStringLiteral("MAJ"), FieldType::Number}});
    for (const SummaryLine &l : summary->lines())
        rows.addRow({l.GRUPA, l.TIP, QVariant::fromValue(l.RAM), QVariant::fromValue(l.CUR), QVariant::fromValue(l.AVANS),
                     QVariant::fromValue(l.MAJ)});
    const QString templ = xlsx::writeBuiltInTemplate(u"CENRES", tempFolder);
    xlsx::TExportXLSModel model(tempFolder);
    model.setDocumentOpener([](const QString &) {});
    if (!model.OpenTemplate(templ))
        return Refusal{CollectListTitle, QStringLiteral("Lipseste modelul CenRes!"), {}};
    const QDate date = selection.date.isValid() ? selection.date : ctx.clock.today();
    model.SetText(QStringLiteral("#LADATA"), QStringLiteral("la data de ") + formatDate(date));
    model.FillRows(rows);
    const QString written = model.Finish();
    QFile::remove(templ);
    QFile::remove(path);
    if (written.isEmpty() || !QFile::rename(written, path))
        return Refusal{CollectListTitle, QStringLiteral("Nu pot scrie fisierul %1!").arg(path), {}};
    return summary;
}

Outcome<std::vector<AccountLine>> accountsList(ServiceContext &ctx)
{
    if (auto refused = accessRefusal(ctx, CollectListTitle))
        return *refused;
    return accountLines(accountSums(ctx.db, ctx.year), accountCodes(ctx.db));
}

Outcome<ArrearsList> arrearsListWorkbook(ServiceContext &ctx, const ArrearsSelection &selection, const QString &path,
                                         const QString &tempFolder)
{
    auto list = arrearsList(ctx, selection);
    if (!list)
        return list;
    const QString templ = xlsx::writeBuiltInTemplate(u"MODELRAM", tempFolder);
    const QString locality = selection.roles.locality.trimmed();
    writeArrearsWorkbook(*list, {ctx.admin.text(QStringLiteral("PrimariaLab")).trimmed(),
                                 locality.isEmpty() ? QStringLiteral(" * toate *") : locality, ctx.year},
                         templ, path, selection.byAddress);
    QFile::remove(templ);
    return list;
}

} // namespace valdora::lists
