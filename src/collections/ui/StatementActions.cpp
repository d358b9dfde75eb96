/*
 * Runs the collection statements, both from the cash register window's buttons and from the main
 * menu. Both entry points end in run: a cashier check when no operator list is given, the period
 * dialog, a temporary workbook path, then produceStatement under a progress window. A note from
 * the result is shown before the workbook is opened. The menu path first loads the operator list
 * when the statement's cashier rule asks for one, and the dialog then supplies the cashier. Every
 * path returns the workbook's path, or "" when it stops.
 */
#include "collections/ui/StatementActions.h"

#include "context/AppContext.h"
#include "app/core/TempNames.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/service/StatementService.h"
#include "collections/ui/TFAlegePerioada.h"
#include "collections/ui/TFRegCasa.h"

#include <QCoreApplication>
#include <QPointer>

namespace valdora::collections {
namespace {

QString progressText(StatementKind kind)
{
    // Incasator and ListaPlati share one text; any kind not listed gets the text after the switch.
    switch (kind) {
    case StatementKind::Incasator:
    case StatementKind::ListaPlati: return QStringLiteral("Generez lista...");
    case StatementKind::NumarCont: return QStringLiteral("Pregatesc centralizatorul ...");
    case StatementKind::Ramasite: return QStringLiteral("Caut chitantele...");
    default: break;
    }
    return QStringLiteral("Creez Centralizatorul...");
}

// The period dialog with `operators` when given; then the statement.
QString run(AppContext &ctx, StatementKind kind, QWidget *parent, QDate proposed, const QString &cashier,
            const QStringList &operators)
{
    const StatementInfo &info = statementInfo(kind);
    ServiceContext service = ctx.service();
    // Nobody chosen in the window: asked for before the period.
    if (operators.isEmpty()) {
        const auto who = statementCashier(info, ctx.user.isCashier(), ctx.user.name, cashier);
        if (!who) {
            ui::showRefusal(who.refusal(), parent, ui::Warning);
            return {};
        }
    }
    TFAlegePerioada dialog(parent);
    if (!dialog.choose(proposed, info.transfersOption, operators))
        return {};
    // Without a list the window's cashier is used as given, "" included.
    const QString chosen = operators.isEmpty() ? cashier : dialog.chosenOperator();
    // An empty path means no temporary file name could be made, and nothing is produced.
    const QString path = TempNames(ctx.folders().temp).temporaryFile(QStringLiteral("XLSTmp"), QStringLiteral(".xlsx"));
    if (path.isEmpty()) {
        ui::message(info.caption, QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"), ui::Ok, ui::Error);
        return {};
    }
    // The lambda is called at once so the progress scope ends as soon as produceStatement returns,
    // before any refusal or note is shown. The callback passed in lets Qt process pending events
    // while the statement is worked out.
    Outcome<StatementResult> done = [&] {
        ui::ProgressScope progress(progressText(kind), 0);
        return produceStatement(service, {kind, dialog.from(), dialog.to(), chosen, dialog.withTransfers()},
                                {path, ctx.folders().temp, [] { QCoreApplication::processEvents(); }});
    }();
    if (!done) {
        ui::showRefusal(done.refusal(), parent, ui::Warning);
        return {};
    }
    if (!done->note.isEmpty())
        ui::message(info.caption, done->note, ui::Ok, ui::Information);
    ui::interaction().openDocument(done->file);
    return done->file;
}

} // namespace

QString runStatement(AppContext &ctx, StatementKind kind, QWidget *parent, QDate windowDay, const QString &windowCashier)
{
    // The window's day is proposed only for statements whose info asks for it and only when that
    // day is valid; otherwise today is proposed.
    const QDate proposed = statementInfo(kind).windowDay && windowDay.isValid() ? windowDay : ctx.clock->today();
    return run(ctx, kind, parent, proposed, windowCashier, {});
}

void installStatements(AppContext &ctx, TFRegCasa &window)
{
    for (const StatementInfo &s : statements()) {
        const StatementKind kind = s.kind;
        // The button's closure holds a QPointer, so a click after the window is gone does nothing
        // instead of reading its day and cashier. ctx is captured by reference and must outlive
        // the buttons.
        QPointer<TFRegCasa> w(&window);
        window.addStatement(s.caption, [&ctx, w, kind] {
            if (w)
                runStatement(ctx, kind, w, w->chosenDay(), w->chosenCashier());
        });
    }
}

QString runStatementFromMenu(AppContext &ctx, StatementKind kind, QWidget *parent)
{
    QStringList operators;
    const CashierRule rule = statementInfo(kind).cashier;
    // A cashier's own statements need no choice; "Everybody" statements none either.
    const bool asks = rule == CashierRule::Chosen || rule == CashierRule::Required
                      || (rule == CashierRule::OwnForCashier && !ctx.user.isCashier());
    if (asks) {
        ServiceContext service = ctx.service();
        const auto list = statementOperators(service);
        if (!list) {
            ui::showRefusal(list.refusal(), parent);
            return {};
        }
        operators = *list;
    }
    // The menu has no window, so today is proposed and the window's cashier is "".
    return run(ctx, kind, parent, ctx.clock->today(), {}, operators);
}

} // namespace valdora::collections
