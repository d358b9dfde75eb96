/*
 * Runs one collection statement from start to finish. It checks the grade and the period, lets the
 * statement's cashier rule choose whose documents count, reads the matching lines and turns them
 * into the kind's table and extras. It then sums the totals and writes the workbook. Any Error
 * from the stores or the writer becomes a refusal under the statement's caption.
 */
#include "collections/service/StatementService.h"

#include "collections/store/CollectionStore.h"
#include "collections/store/StatementStore.h"

namespace valdora::collections {
namespace {

StatementContent contentOf(Database &db, const StatementRequest &r, const QString &cashier)
{
    StatementContent c;
    // ListaPlati reads cash operations instead of the Chitante lines, so it returns before the
    // line query.
    if (r.kind == StatementKind::ListaPlati) {
        c.table = listaPlati(loadCashOperations(db, r.from, r.to, cashier));
        return c;
    }
    const std::vector<ChitanteRow> lines = loadStatementLines(db, r.from, r.to, statementKinds(r.kind, r.transfers), cashier);
    switch (r.kind) {
    case StatementKind::DenumireCont: {
        DenumireContStatement d = denumireCont(lines, loadClassificationCodes(db));
        c.table = std::move(d.table);
        c.mainCodes = d.mainCodes;
        c.groups = d.otherGroups;
        break;
    }
    case StatementKind::NumarCont: {
        NumarContStatement n = numarCont(lines);
        c.table = std::move(n.table);
        c.accounts = n.accounts;
        break;
    }
    case StatementKind::Compensari: {
        CompensariStatement n = compensari(lines);
        c.table = std::move(n.table);
        c.groups = n.combinations;
        break;
    }
    case StatementKind::Incasator: c.table = incasator(lines); break;
    case StatementKind::IncasatoriTotal: c.table = incasatoriTotal(lines); break;
    case StatementKind::ConturiTotaluri: c.table = conturiTotaluri(lines); break;
    case StatementKind::Ramasite: c.table = ramasite(lines); break;
    case StatementKind::NotaServiciu: c.table = notaServiciu(lines); break;
    // ListaPlati has already returned above; the case is listed so the switch names every kind.
    case StatementKind::ListaPlati: break;
    }
    return c;
}

std::vector<std::pair<QString, Currency>> totalsOf(StatementKind kind, const StatementTable &t)
{
    std::vector<std::pair<QString, Currency>> out;
    // Amount columns and the NRCHIT count are summed in column order, wherever they stand in the
    // table.
    for (const StatementColumn &c : t.columns)
        if (c.type == StatementColumn::Type::Amount || c.name == u"NRCHIT")
            out.emplace_back(c.name, t.total(c.name));
    // Only IncasatoriTotal gets the extra TOTG entry, the total of its TOTAL column, placed after
    // the column sums.
    if (kind == StatementKind::IncasatoriTotal)
        out.emplace_back(QStringLiteral("TOTG"), t.total(u"TOTAL"));
    return out;
}

} // namespace

Outcome<StatementResult> produceStatement(ServiceContext &ctx, const StatementRequest &r, const StatementOutput &out)
{
    const StatementInfo &info = statementInfo(r.kind);
    if (auto refused = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, info.caption))
        return *refused;
    // A one-day period (from equal to to) passes; only invalid dates or an end before the start
    // are refused.
    if (!r.from.isValid() || !r.to.isValid() || r.to < r.from)
        return Refusal{QStringLiteral("Alegeti perioada"), QStringLiteral("Perioada incorecta!"), {}};
    // The refusal from the statement's cashier rule is passed on unchanged, with its own title.
    const Outcome<QString> cashier = statementCashier(info, ctx.user.grade == Grade::Cashier, ctx.user.name, r.cashier);
    if (!cashier)
        return cashier.refusal();
    try {
        StatementResult result;
        result.kind = r.kind;
        result.cashier = *cashier;
        result.content = contentOf(ctx.db, r, *cashier);
        // An empty Compensari table is refused before any workbook is written; every other kind
        // writes its workbook even with no rows.
        if (r.kind == StatementKind::Compensari && result.content.table.rows.isEmpty())
            return Refusal{QStringLiteral("Centralizator N.C."), QStringLiteral("Nu aveti nicio Nota Contabila!"), {}};
        result.totals = totalsOf(r.kind, result.content.table);
        // The town hall and accountant names come trimmed from the admin settings, and the cashier
        // chosen by the rule is the heading's cashier too.
        const StatementHeading heading{ctx.admin.text(QStringLiteral("PrimariaLab")).trimmed(),
                                       ctx.admin.text(QStringLiteral("ContabilLab")).trimmed(), *cashier, r.from, r.to};
        result.note = writeStatementWorkbook(r.kind, result.content, heading,
                                             {ctx.db.folder(), out.tempFolder, out.idle}, out.path);
        result.file = out.path;
        return result;
    } catch (const Error &e) {
        return Refusal{info.caption, e.message(), {}};
    }
}

Outcome<QStringList> statementOperators(ServiceContext &ctx)
{
    try {
        // The no-cashier entry always comes first, ahead of the cashiers read from the database.
        return QStringList{noCashierChosen()} + loadStatementCashiers(ctx.db);
    } catch (const Error &e) {
        return Refusal{QStringLiteral("Alegeti perioada"), e.message(), {}};
    }
}

} // namespace valdora::collections
