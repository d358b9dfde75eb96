// valdora-cli arrears-list ("Lista cu Ramasite" / "Lista cu Plusuri"),
// collect-summary ("Rezumat") and accounts-list ("Pe conturi la 01.01."): rows and totals as JSON keyed by the lists' columns.
// Nothing is stored.

#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "lists/domain/ListChoices.h"
#include "lists/service/ListService.h"
#include "ledger/domain/PersonKind.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

using namespace valdora::lists;

// The usage text printed for any invalid kind, person kind or address switch.
const QString ArrearsUsage = QStringLiteral(
    "arrears-list --kind ramasite|plusuri [--locality S] [--person FIZICA|JURIDICA] [--from R0 --to R1] "
    "[--exclude] [--sort-address] [--address] [--out FILE.xlsx] [--user U]");

// --out as an absolute path, empty when not given.
QString outPath(const Args &a)
{
    // Relative paths resolve against the working directory. Without --out the lists are returned
    // as JSON only.
    return a.has(QStringLiteral("out")) ? QFileInfo(a.option(QStringLiteral("out"))).absoluteFilePath() : QString();
}

// Unlike the whole-number parsers in the other command files, a missing option gives 0 here. The
// value is read as a decimal and truncated toward zero, so "12.9" gives 12 and "-3.7" gives -3.
std::optional<qint64> wholeOption(const Args &a, const QString &name, QString *error)
{
    if (!a.has(name))
        return 0;
    bool ok = false;
    const double v = a.option(name).trimmed().toDouble(&ok);
    if (!ok) {
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar.").arg(name, a.option(name));
        return std::nullopt;
    }
    return qint64(v); // the dialog truncates its bounds to whole numbers
}

// Each group's name is the key for its cell. A cell holds Sold, plus Major. when withPenalty is
// set, except for the group whose groupOrder is 5, which never gets Major.
QJsonObject groupsJson(const std::vector<GroupAmount> &groups, bool withPenalty)
{
    QJsonObject o;
    for (const GroupAmount &g : groups) {
        QJsonObject cell{{"Sold", jsonMoney(g.sold)}};
        if (withPenalty && groupOrder(g.GRUPA) != 5)
            cell[QStringLiteral("Major.")] = jsonMoney(g.major);
        o[g.GRUPA] = cell;
    }
    return o;
}

int arrearsListCommand(const Args &a)
{
    // Case-insensitive after trimming; any other kind, including a missing one, prints the usage
    // line.
    const QString kindText = a.option(QStringLiteral("kind")).trimmed().toLower();
    if (kindText != u"ramasite" && kindText != u"plusuri")
        return usage(QStringLiteral("valdora-cli ") + ArrearsUsage);
    QString error;
    ArrearsSelection s;
    s.kind = kindText == u"ramasite" ? BalanceKind::Arrears : BalanceKind::Surplus;
    s.roles.locality = a.option(QStringLiteral("locality"));
    // The person kind is upper-cased; empty means any kind, and only FIZICA or JURIDICA are
    // otherwise accepted.
    s.roles.personKind = a.option(QStringLiteral("person")).trimmed().toUpper();
    if (!s.roles.personKind.isEmpty() && s.roles.personKind != u"FIZICA" && s.roles.personKind != u"JURIDICA")
        return usage(QStringLiteral("valdora-cli ") + ArrearsUsage);
    const auto from = wholeOption(a, QStringLiteral("from"), &error);
    // --to is parsed only when --from succeeded. A missing bound counts as 0, so with neither
    // option given the range checked is 0..0.
    const auto to = from ? wholeOption(a, QStringLiteral("to"), &error) : std::nullopt;
    if (!from || !to)
        return refuse(error);
    // roleRangeRefusal alone decides which ranges are accepted, including the 0..0 default.
    if (auto refused = roleRangeRefusal(double(*from), double(*to)))
        return refuse(refused->text);
    s.roles.ROL0 = *from;
    s.roles.ROL1 = *to;
    // A switch is on when it is present with any value other than NU, so "--exclude" and
    // "--exclude DA" are on and "--exclude nu" is off.
    s.excludeEmpty = a.has(QStringLiteral("exclude")) && a.option(QStringLiteral("exclude")).trimmed().toUpper() != u"NU";
    s.byAddress = a.has(QStringLiteral("address")) && a.option(QStringLiteral("address")).trimmed().toUpper() != u"NU";
    // Grouping by address is accepted only for the arrears kind.
    if (s.byAddress && s.kind != BalanceKind::Arrears)
        return usage(QStringLiteral("valdora-cli ") + ArrearsUsage);
    // Grouping by address implies grouping by locality; otherwise --sort-address alone sets it.
    s.byLocality = s.byAddress
                   || (a.has(QStringLiteral("sort-address")) && a.option(QStringLiteral("sort-address")).trimmed().toUpper() != u"NU");

    auto opened = openContext(a, &error);
    if (!opened)
        return refuse(error);
    ServiceContext &ctx = opened->ctx;
    QTemporaryDir temp;
    // The temporary folder is created and checked even when no workbook is written.
    if (!temp.isValid())
        return refuse(QStringLiteral("Nu pot crea un folder temporar!"));
    const QString out = outPath(a);
    // Without --out the rows are only computed. With --out the workbook is also written to that
    // path, and the same rows come back for the JSON.
    const auto list = out.isEmpty() ? arrearsList(ctx, s) : arrearsListWorkbook(ctx, s, out, temp.path());
    if (!list)
        return refuse(list.refusal());

    const bool arrears = s.kind == BalanceKind::Arrears;
    QJsonArray rows;
    for (const ArrearsListRow &r : list->rows) {
        QJsonObject o{{"ROL", r.role.ROL},
                      {"TITULAR", r.role.NUMEP},
                      {"TIP Pers", personLetter(r.role.TIP)},
                      {"SATUL", r.role.SATUL},
                      {"ADRESA", r.showsAddress ? addressText(r.role) : QString()},
                      {"CNP", r.role.CNP},
                      {"grupe", groupsJson(r.groups, arrears)},
                      {"TOTAL", jsonMoney(r.total)}};
        // The per-address total appears only in the grouped-by-address list.
        if (s.byAddress)
            o[QStringLiteral("Total pe adresa")] = jsonMoney(r.addressTotal);
        rows.append(o);
    }
    // The title depends on both the kind and the address grouping.
    QJsonObject result{{"lista", arrearsListTitle(s.kind, s.byAddress)},
                       {"rows", rows},
                       {"totals", groupsJson(list->totals, arrears)},
                       {"TOTAL", jsonMoney(list->total)}};
    if (!out.isEmpty())
        result[QStringLiteral("file")] = QFileInfo(out).fileName();
    printJson(result);
    return Ok;
}

const QString SummaryUsage = QStringLiteral(
    "collect-summary [--locality S] [--person FIZICA|JURIDICA] [--indop \"* TOATE *\"|\"* LIPSA *\"|TAG] [--date dd.MM.yyyy] [--out FILE.xlsx] [--user U]");

// Money columns go through jsonMoney; GRUPA and TIP are copied as they are.
QJsonObject summaryJson(const SummaryLine &l)
{
    return {{"GRUPA", l.GRUPA},           {"TIP", l.TIP},           {"RAM", jsonMoney(l.RAM)},
            {"CUR", jsonMoney(l.CUR)},    {"MAJ", jsonMoney(l.MAJ)}, {"AVANS", jsonMoney(l.AVANS)}};
}

// The list-to-collect dialog's fields from the options, checked as the dialog checks
// them; `sumShown` for the detailed list, which has the sum range.
std::optional<SummarySelection> summarySelection(const Args &a, const ServiceContext &ctx, bool sumShown,
                                                 std::optional<std::pair<qint64, qint64>> *sums, QString *error)
{
    SummarySelection s;
    s.locality = a.option(QStringLiteral("locality"));
    s.personKind = a.option(QStringLiteral("person")).trimmed().toUpper();
    // The operator tag defaults to "* TOATE *"; it is not checked here.
    s.operatorTag = a.option(QStringLiteral("indop"), QStringLiteral("* TOATE *"));
    // Without --date, the selection date is the context clock's today.
    s.date = ctx.clock.today();
    if (a.has(QStringLiteral("date"))) {
        const auto d = dateOption(a, QStringLiteral("date"), error);
        if (!d)
            return std::nullopt;
        s.date = *d;
    }
    // A blank locality is checked as " * indiferent *", and the chosen date is compared against
    // the clock's today.
    CollectChoiceCheck check{s.locality.trimmed().isEmpty() ? QStringLiteral(" * indiferent *") : s.locality, s.date,
                             ctx.clock.today()};
    // The sum range is read only for the detailed list and only when --min or --max is given. A
    // missing bound counts as 0, so "--min 100" alone checks the range 100..0.
    if (sumShown && (a.has(QStringLiteral("min")) || a.has(QStringLiteral("max")))) {
        const auto min = wholeOption(a, QStringLiteral("min"), error);
        const auto max = min ? wholeOption(a, QStringLiteral("max"), error) : std::nullopt;
        if (!min || !max)
            return std::nullopt;
        check.sumRangeShown = check.sumRangeTicked = true;
        check.sumMin = double(*min);
        check.sumMax = double(*max);
        *sums = std::pair<qint64, qint64>{*min, *max};
    }
    // The refusal text from the check becomes the command's error, and no selection is returned.
    if (auto refused = collectChoiceRefusal(check)) {
        *error = refused->text;
        return std::nullopt;
    }
    return s;
}

bool personKindValid(const Args &a)
{
    const QString p = a.option(QStringLiteral("person")).trimmed().toUpper();
    // Trimmed and upper-cased; absent or empty is allowed.
    return p.isEmpty() || p == u"FIZICA" || p == u"JURIDICA";
}

int collectSummaryCommand(const Args &a)
{
    if (!personKindValid(a))
        return usage(QStringLiteral("valdora-cli ") + SummaryUsage);
    QString error;
    auto opened = openContext(a, &error);
    if (!opened)
        return refuse(error);
    ServiceContext &ctx = opened->ctx;
    // The summary has no sum range, so this value is never read.
    std::optional<std::pair<qint64, qint64>> noSums;
    const auto selection = summarySelection(a, ctx, false, &noSums, &error);
    if (!selection)
        return refuse(error);
    const SummarySelection &s = *selection;
    QTemporaryDir temp;
    if (!temp.isValid())
        return refuse(QStringLiteral("Nu pot crea un folder temporar!"));
    const QString out = outPath(a);
    const auto summary = out.isEmpty() ? collectSummary(ctx, s) : collectSummaryWorkbook(ctx, s, out, temp.path());
    if (!summary)
        return refuse(summary.refusal());
    QJsonArray rows;
    for (const SummaryLine &l : summary->lines())
        rows.append(summaryJson(l));
    QJsonObject total = summaryJson(summary->total());
    // The totals row keeps only the money columns.
    total.remove(QStringLiteral("GRUPA"));
    total.remove(QStringLiteral("TIP"));
    QJsonObject result{{"lista", QStringLiteral("Rezumat")}, {"rows", rows}, {"totals", total}};
    if (!out.isEmpty())
        result[QStringLiteral("file")] = QFileInfo(out).fileName();
    printJson(result);
    return Ok;
}

const QString AccountsUsage = QStringLiteral("accounts-list [--out FILE.xlsx] [--user U]");

int accountsListCommand(const Args &a)
{
    QString error;
    auto opened = openContext(a, &error);
    if (!opened)
        return refuse(error);
    ServiceContext &ctx = opened->ctx;
    QTemporaryDir temp;
    if (!temp.isValid())
        return refuse(QStringLiteral("Nu pot crea un folder temporar!"));
    const QString out = outPath(a);
    const auto lines = out.isEmpty() ? accountsList(ctx) : accountsListWorkbook(ctx, out, temp.path());
    if (!lines)
        return refuse(lines.refusal());
    QJsonArray rows;
    AccountLine total;
    for (const AccountLine &l : *lines) {
        rows.append(QJsonObject{{"GRUPA", l.GRUPA},          {"CODCL", l.CODCL},
                                {"ORDINE", l.ORDINE},        {"LR", jsonMoney(l.LR)},
                                {"LRMAJ", jsonMoney(l.LRMAJ)}, {"LRMAJC", jsonMoney(l.LRMAJC)},
                                {"CUR", jsonMoney(l.CUR)},   {"de plata", jsonMoney(l.LR + l.LRMAJ + l.LRMAJC + l.CUR)}});
        // Totals are summed per column in this loop. The totals object reports those four columns
        // but no amount due.
        total.LR += l.LR;
        total.LRMAJ += l.LRMAJ;
        total.LRMAJC += l.LRMAJC;
        total.CUR += l.CUR;
    }
    // The title's year comes from the context's year.
    QJsonObject result{{"lista", QStringLiteral("Pe conturi la 01.01.%1").arg(ctx.year)},
                       {"rows", rows},
                       {"totals", QJsonObject{{"LR", jsonMoney(total.LR)},
                                              {"LRMAJ", jsonMoney(total.LRMAJ)},
                                              {"LRMAJC", jsonMoney(total.LRMAJC)},
                                              {"CUR", jsonMoney(total.CUR)}}}};
    if (!out.isEmpty())
        result[QStringLiteral("file")] = QFileInfo(out).fileName();
    printJson(result);
    return Ok;
}

const QString CollectUsage = QStringLiteral(
    "collect-list [--locality S] [--person FIZICA|JURIDICA] [--indop \"* TOATE *\"|\"* LIPSA *\"|TAG] [--date dd.MM.yyyy] "
    "[--min LEI --max LEI] [--plus] [--zero] [--out FILE.xlsx] [--user U]");

// Same rule as the inline switches of arrears-list: present and not NU means on.
bool switchOn(const Args &a, const QString &name)
{
    return a.has(name) && a.option(name).trimmed().toUpper() != u"NU";
}

// A row of either sheet keyed by its columns; the blocks by group name.
QJsonObject collectRowJson(const CollectList &l, const CollectListRow &r, bool detailed)
{
    QJsonObject groups;
    // The four main blocks have fixed positions. Their names come from collectMainGroups at the
    // same index.
    for (size_t k = 0; k < 4; ++k) {
        const MainBlock &b = r.main[k];
        QJsonObject o{{"L.R. debit", jsonMoney(b.lr)}, {"L.R. major.", jsonMoney(b.lrPenalty)}};
        // The detailed sheet shows current debit, current penalties and the block total. The
        // arrears sheet's total is L.R. debit plus L.R. penalties only.
        if (detailed) {
            o[QStringLiteral("Curent debit")] = jsonMoney(b.current);
            o[QStringLiteral("Curent major.")] = jsonMoney(b.currentPenalty);
            o[QStringLiteral("Total")] = jsonMoney(b.total());
        } else {
            o[QStringLiteral("Total")] = jsonMoney(b.lr + b.lrPenalty);
        }
        groups[collectMainGroups()[qsizetype(k)]] = o;
    }
    // Every other group present in the list is keyed by its title. On the arrears sheet it shows
    // only its L.R. amount.
    for (const QString &g : l.otherGroups) {
        const OtherBlock b = CollectList::other(r, g);
        groups[l.title(g)] = detailed ? QJsonObject{{"L.R.", jsonMoney(b.lr)},
                                                    {"Curent", jsonMoney(b.current)},
                                                    {"Major.", jsonMoney(b.penalty)},
                                                    {"Total", jsonMoney(b.total())}}
                                      : QJsonObject{{"L.R.", jsonMoney(b.lr)}};
    }
    return {{"Nr. crt.", r.NRCRT},      {"ROL", r.role.ROL},       {"Nume", r.role.NUMEP}, {"CNP/CUI", r.role.CNP},
            {"Adresa", addressText(r.role)}, {"grupe", groups}, {"TOTAL", jsonMoney(r.total)}};
}

QJsonObject collectSheetJson(const CollectList &l, bool detailed)
{
    QJsonArray rows;
    for (const CollectListRow &r : l.rows)
        rows.append(collectRowJson(l, r, detailed));
    // The totals row is built as a fake row so it gets exactly the same group layout as the rows
    // above it.
    CollectListRow totals;
    totals.main = l.mainTotals;
    totals.others = l.otherTotals;
    totals.total = l.total;
    QJsonObject t = collectRowJson(l, totals, detailed);
    // The identifying columns make no sense for a total and are removed.
    for (const char *k : {"Nr. crt.", "ROL", "Nume", "CNP/CUI", "Adresa"})
        t.remove(QLatin1String(k));
    return {{"rows", rows}, {"totals", t}};
}

int collectListCommand(const Args &a)
{
    if (!personKindValid(a))
        return usage(QStringLiteral("valdora-cli ") + CollectUsage);
    QString error;
    auto opened = openContext(a, &error);
    if (!opened)
        return refuse(error);
    ServiceContext &ctx = opened->ctx;
    CollectSelection s;
    // The sum range, when given, is written straight into the filter.
    const auto roles = summarySelection(a, ctx, true, &s.filter.sumRange, &error);
    if (!roles)
        return refuse(error);
    s.roles = *roles;
    // --plus and --zero widen which roles the list includes; both are off unless given with a
    // value other than NU.
    s.filter.includePlus = switchOn(a, QStringLiteral("plus"));
    s.filter.includeZero = switchOn(a, QStringLiteral("zero"));
    QTemporaryDir temp;
    if (!temp.isValid())
        return refuse(QStringLiteral("Nu pot crea un folder temporar!"));
    const QString out = outPath(a);
    const auto sheets = out.isEmpty() ? collectList(ctx, s) : collectListWorkbook(ctx, s, out, temp.path());
    if (!sheets)
        return refuse(sheets.refusal());
    // Both sheets are always printed, the detailed one and the arrears-only one, each with its
    // rows and totals.
    QJsonObject result{{"lista", CollectListTitle},
                       {"Lista de incasat", collectSheetJson(sheets->detailed, true)},
                       {"Lista de incasat - Ramasite", collectSheetJson(sheets->arrears, false)}};
    if (!out.isEmpty())
        result[QStringLiteral("file")] = QFileInfo(out).fileName();
    printJson(result);
    return Ok;
}

// Runs once during static initialisation and registers the four list commands with their usage
// lines.
const bool registered = [] {
    registerCommand({QStringLiteral("accounts-list"), AccountsUsage, accountsListCommand});
    registerCommand({QStringLiteral("arrears-list"), ArrearsUsage, arrearsListCommand});
    registerCommand({QStringLiteral("collect-summary"), SummaryUsage, collectSummaryCommand});
    registerCommand({QStringLiteral("collect-list"), CollectUsage, collectListCommand});
    return true;
}();

} // namespace
} // namespace valdora::cli
