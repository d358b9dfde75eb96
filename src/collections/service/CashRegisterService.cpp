/*
 * Service layer of the cash register: each entry point first checks the user's grade, then reads
 * through the store or changes it inside ctx.changeInOpenYear, turning store errors and vanished
 * rows into Refusals titled after the action. openCashRegisterBook builds the register view and
 * the operator list once; cashRegisterDayOf cuts one day out of that book for a cashier, and
 * cashRegisterDay does both in one call. Adding, editing and deleting pass cashOperationRefusal
 * first, typed entries then pass checkedCashOperation, and only inside the open-year change is the
 * stored row reread or written and the log line filled.
 */
#include "collections/service/CashRegisterService.h"

#include "collections/store/CashRegisterStore.h"

namespace valdora::collections {
namespace {

const QString Gone = QStringLiteral("Operatiunea nu mai exista!");

bool isCashier(const ServiceContext &ctx) { return ctx.user.grade == Grade::Cashier; }

std::optional<Refusal> readRefusal(const ServiceContext &ctx)
{
    // Reading admits three grades; changing, in cashOperationRefusal, admits only Admin and
    // RoleOperator.
    return ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, cashRegisterTitle());
}

QString titleOf(CashOperationChange change)
{
    switch (change) {
    case CashOperationChange::Add: return cashOperationAddTitle();
    case CashOperationChange::Edit: return cashOperationEditTitle();
    case CashOperationChange::Delete: return cashOperationDeleteTitle();
    }
    return {};
}

// The log line of an operation; the description stays out, the log's column is short.
QString logText(const char *what, const RegCasaRow &r)
{
    // A row with nothing collected is logged as PLATA with its PLATIT amount, any other as
    // INCASARE with INCASAT; the date is written as dd.MM.yyyy.
    const bool payment = r.INCASAT.isZero();
    return QStringLiteral("%1 operatiune casa nr.%2 %3 %4 lei din %5")
        .arg(QLatin1String(what), QString::number(r.NR), payment ? QStringLiteral("PLATA") : QStringLiteral("INCASARE"),
             (payment ? r.PLATIT : r.INCASAT).toShortString(), r.DATAI.toString(QStringLiteral("dd.MM.yyyy")));
}

// The stored row an edit or a deletion works on, or why there is none to work on.
Outcome<RegCasaRow> storedOperation(ServiceContext &ctx, CashOperationChange change, qint64 IDRC)
{
    // A row that no longer exists becomes the "Gone" refusal under the action's own title.
    const auto stored = loadRegCasaRow(ctx.db, IDRC);
    if (!stored)
        return Refusal{titleOf(change), Gone, {}};
    return *stored;
}

} // namespace

QString cashRegisterTitle() { return QStringLiteral("Registrul de casa"); }
QString cashOperationAddTitle() { return QStringLiteral("Adaugare Operatiune"); }
QString cashOperationEditTitle() { return QStringLiteral("Modificare Operatiune"); }
QString cashOperationDeleteTitle() { return QStringLiteral("Stergere Operatiune"); }

Outcome<CashRegisterBook> openCashRegisterBook(ServiceContext &ctx)
{
    if (auto r = readRefusal(ctx))
        return *r;
    // Store failures thrown as Error end as a refusal carrying their message instead of leaving
    // the function.
    try {
        CashRegisterBook book;
        book.view = registerView(loadCashDocumentSums(ctx.db), loadRegCasa(ctx.db));
        // A cashier is offered only his own name; other users get the "any cashier" entry first,
        // then every register user.
        if (isCashier(ctx)) {
            book.ownName = ctx.user.name.trimmed();
            book.operators = QStringList{book.ownName};
        } else {
            book.operators = QStringList{anyCashier()} + operatorNames(cashRegisterUsers(ctx.db));
        }
        return book;
    } catch (const Error &e) {
        return Refusal{cashRegisterTitle(), e.message(), {}};
    }
}

Outcome<CashRegisterDay> cashRegisterDayOf(const ServiceContext &ctx, const CashRegisterBook &book, QDate day,
                                           const QString &cashier)
{
    if (auto r = readRefusal(ctx))
        return *r;
    // The "any cashier" placeholder, compared trimmed, means no filter.
    QString chosen = cashier.trimmed() == anyCashier().trimmed() ? QString() : cashier.trimmed();
    if (isCashier(ctx)) {
        // A cashier naming someone else is refused; naming nobody or himself narrows the day to
        // his own name.
        if (!chosen.isEmpty() && !sameCashier(chosen, ctx.user.name))
            return Refusal{cashRegisterTitle(), QStringLiteral("Nu aveti ce cauta aici!"), {}};
        chosen = ctx.user.name.trimmed();
    }
    return registerDay(book.view, day, chosen);
}

Outcome<CashRegisterDay> cashRegisterDay(ServiceContext &ctx, QDate day, const QString &cashier)
{
    // Loads the whole book on each call; callers showing several days can keep one book and call
    // cashRegisterDayOf.
    auto book = openCashRegisterBook(ctx);
    if (!book)
        return book.refusal();
    return cashRegisterDayOf(ctx, *book, day, cashier);
}

std::optional<Refusal> cashOperationRefusal(const ServiceContext &ctx, CashOperationChange change, const RegCasaRow *selected)
{
    const QString title = titleOf(change);
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator}, title))
        return r;
    // Editing and deleting need a selected row that is not computed; adding passes no row and
    // skips these checks.
    if (change == CashOperationChange::Edit) {
        if (!selected)
            return Refusal{title, QStringLiteral("Nu aveti ce modifica!"), {}};
        if (selected->computed())
            return Refusal{title, QStringLiteral("Nu puteti modifica decat operatiunile introduse manual!"), {}};
    } else if (change == CashOperationChange::Delete) {
        if (!selected)
            return Refusal{title, QStringLiteral("Nu aveti ce sterge!"), {}};
        if (selected->computed())
            return Refusal{title, QStringLiteral("Nu puteti sterge linia selectata!"), {}};
    }
    // The year lock is checked last, after grade and selection.
    return ctx.yearLockRefusal(title);
}

Outcome<RegCasaRow> addCashOperation(ServiceContext &ctx, const CashOperationEntry &typed)
{
    const QString title = cashOperationAddTitle();
    if (auto r = cashOperationRefusal(ctx, CashOperationChange::Add, nullptr))
        return *r;
    // The typed entry is checked against the working year before any change is opened.
    const auto op = checkedCashOperation(typed, ctx.year);
    if (!op)
        return op.refusal();
    return ctx.changeInOpenYear<RegCasaRow>(title, [&](LogLine &log) -> Outcome<RegCasaRow> {
        // A new id is taken from the store and settings, and the current user is recorded as the
        // operation's cashier.
        const RegCasaRow row = regCasaRowOf(*op, takeRegCasaId(ctx.db, ctx.settings), ctx.user.name);
        insertRegCasa(ctx.db, row);
        log = {{}, logText("Adaugare", row)};
        return row;
    });
}

Outcome<RegCasaRow> editCashOperation(ServiceContext &ctx, qint64 IDRC, const CashOperationEntry &typed)
{
    const QString title = cashOperationEditTitle();
    RegCasaRow shown;
    shown.IDRC = IDRC;
    // The checks run on a row holding only IDRC; the stored row is read later, inside the change.
    if (auto r = cashOperationRefusal(ctx, CashOperationChange::Edit, &shown))
        return *r;
    const auto op = checkedCashOperation(typed, ctx.year);
    if (!op)
        return op.refusal();
    return ctx.changeInOpenYear<RegCasaRow>(title, [&](LogLine &log) -> Outcome<RegCasaRow> {
        auto stored = storedOperation(ctx, CashOperationChange::Edit, IDRC);
        if (!stored)
            return stored;
        // The edit keeps the cashier of the stored row rather than the user making the change.
        const RegCasaRow row = regCasaRowOf(*op, IDRC, stored->INCANUME);
        // An update that touches no row, because the operation vanished after the read, gives the
        // same "Gone" refusal.
        if (!updateRegCasa(ctx.db, row))
            return Refusal{title, Gone, {}};
        log = {{}, logText("Modificare", row)};
        return row;
    });
}

Outcome<RegCasaRow> removeCashOperation(ServiceContext &ctx, qint64 IDRC)
{
    const QString title = cashOperationDeleteTitle();
    RegCasaRow shown;
    shown.IDRC = IDRC;
    if (auto r = cashOperationRefusal(ctx, CashOperationChange::Delete, &shown))
        return *r;
    return ctx.changeInOpenYear<RegCasaRow>(title, [&](LogLine &log) -> Outcome<RegCasaRow> {
        auto stored = storedOperation(ctx, CashOperationChange::Delete, IDRC);
        if (!stored)
            return stored;
        if (!deleteRegCasa(ctx.db, IDRC))
            return Refusal{title, Gone, {}};
        // The log is written from the row read before deletion, which is also what the caller gets
        // back.
        log = {{}, logText("Stergere", *stored)};
        return stored;
    });
}

std::optional<RegCasaRow> cashOperationOf(ServiceContext &ctx, qint64 IDRC) { return loadRegCasaRow(ctx.db, IDRC); }

QStringList cashOperationDescriptions(ServiceContext &ctx) { return regCasaDescriptions(ctx.db); }

QString removeCashOperationQuestion(const RegCasaRow &row)
{
    // The question names the operation by its trimmed DOCJUS.
    return QStringLiteral("Stergem operatiunea ") + row.DOCJUS.trimmed() + QStringLiteral(" ?");
}

} // namespace valdora::collections
