/*
 * Runs the list entries of "Liste si Formulare". Each run fills a choice dialog, gets a temporary
 * file name, calls the list service with a progress window, then opens the workbook or prints the
 * PDF it produced. `dialog()` keeps one instance per dialog type. So TFAlegeROL serves both the
 * role register and the balance lists, and TAddListDeInc serves both the detailed collect list and
 * its summary, each keeping its last choices. ListProgress gives the service a ListRun whose
 * callbacks create, step and poll the progress window. `produced()` decides whether a result is
 * used, and `listMenuActions` maps caption paths to these runs.
 */
#include "lists/ui/ListActions.h"

#include "context/AppContext.h"
#include "app/core/TempNames.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "lists/print/RolePageForm.h"
#include "lists/service/ListService.h"
#include "lists/service/RolePageService.h"
#include "lists/service/RolePageWorkbook.h"
#include "lists/ui/TAddListDeInc.h"
#include "lists/ui/TFAlegeROL.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <optional>

namespace valdora::lists {
namespace {

// The dialogs keep their last choices between uses, as long as their window lives.
template <class Dialog>
Dialog &dialog(QWidget *parent)
{
    // One pointer per dialog type. QPointer turns null once the dialog is destroyed, for example
    // together with its parent, and a new one is then built under the parent passed at that call.
    // While the dialog lives, later `parent` arguments are ignored.
    static QPointer<Dialog> d;
    if (!d)
        d = new Dialog(parent);
    return *d;
}

// Progress with "Opreste" for a list, shown once the roles are known and finished
// when it goes out of scope.
struct ListProgress {
    ListProgress(const QString &description, int every)
    {
        run.every = every;
        // The window is created only when the service reports the role count. Its step count is
        // roles / every, at least 1. For example, 250 roles with every 100 give 2 steps, and 50
        // roles give 0, raised to 1. The lambdas capture `this`, so a copy of this object would
        // still drive the original's window.
        run.started = [this, description, every](int roles) { window.emplace(description, std::max(1, roles / every), true); };
        run.step = [this] {
            window->step();
            // Processing events between roles lets the window repaint and lets a click on
            // "Opreste" be seen.
            QApplication::processEvents();
        };
        // Before `started` has run there is no window, so the list counts as not stopped.
        run.stopped = [this] { return window && window->stopped(); };
    }
    ListRun run;
    std::optional<ui::ProgressScope> window;
};

// A refusal is shown; a stopped list says nothing more.
template <class T>
bool produced(const Outcome<T> &out, QWidget *parent)
{
    if (out)
        return true;
    // A stop is told apart from a refusal only by its text matching ListStoppedText.
    if (out.refusal().text != ListStoppedText)
        ui::showRefusal(out.refusal(), parent);
    return false;
}

QString workbookPath(AppContext &ctx, const QString &prefix, const QString &title)
{
    // An empty path means no temporary file could be made. The message is shown here, so callers
    // only return.
    const QString path = TempNames(ctx.folders().temp).temporaryFile(prefix, QStringLiteral(".xlsx"));
    if (path.isEmpty())
        ui::message(title, QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"), ui::Ok, ui::Error);
    return path;
}

} // namespace

void runRoleRegister(AppContext &ctx, bool toWorkbook, QWidget *parent)
{
    ServiceContext service = ctx.service();
    auto &d = dialog<TFAlegeROL>(parent);
    TFAlegeROL::Shape shape;
    shape.title = RoleRegisterTitle;
    shape.checkCaption = QStringLiteral("Inclusiv gospodariile fara patrimoniu");
    if (!d.choose(shape, listChoiceData(service).localities, service.year))
        return;
    const RoleChoice choice = d.choice();
    if (toWorkbook) {
        const QString path = TempNames(ctx.folders().temp).temporaryFile(QStringLiteral("ROL"), QStringLiteral(".xlsx"));
        if (path.isEmpty())
            return;
        ListProgress progress(QStringLiteral("Listare ROL-uri..."), 100);
        const auto pages = roleRegisterWorkbook(service, choice, path, progress.run);
        // The workbook is opened only when at least one page was written.
        if (produced(pages, parent) && *pages > 0)
            ui::interaction().openDocument(path);
        return;
    }
    const QString pdfPath = TempNames(ctx.folders().temp).temporaryFile(QStringLiteral("ROL"), QStringLiteral(".pdf"));
    RolePagePdf pdf;
    // Either an empty name or a PDF that fails to open gives the same temporary-folder message.
    if (pdfPath.isEmpty() || !pdf.open(pdfPath, RoleRegisterTitle)) {
        ui::message(RoleRegisterTitle, QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"), ui::Ok, ui::Error);
        return;
    }
    ListProgress progress(QStringLiteral("Listare ROL-uri..."), 100);
    // Each page is appended to the PDF as it is built. The last callback gets the number of
    // prepared roles, asks whether to send them to the printer, and returns true only for "Da".
    const auto pages = roleRegister(
        service, choice, [&](const RolePage &p) { pdf.add(p); }, progress.run,
        [](int roles) {
            return ui::message(QStringLiteral("Listare ROL-uri"),
                               QStringLiteral("Am pregatit pentru listare %1 ROL-uri.\nDoriti sa le trimit la imprimanta ?").arg(roles),
                               ui::DaNu, ui::Confirmation)
                   == ui::ResultDa;
        });
    // `finish()` runs before the outcome is looked at, so the writer is done with the file whether
    // it is then removed or printed.
    const bool written = pdf.finish();
    // A refused or stopped list, or one with zero pages, deletes the temporary PDF and prints
    // nothing.
    if (!produced(pages, parent) || *pages == 0) {
        QFile::remove(pdfPath);
        return;
    }
    // A failed write and a failed print both give the printer message.
    if (!written || !ui::interaction().print(pdfPath))
        ui::message(RoleRegisterTitle, QStringLiteral("Imprimanta nu este pregatita sau nu este instalata!"), ui::Ok, ui::Error);
}

void runArrearsList(AppContext &ctx, BalanceKind kind, bool byAddress, QWidget *parent)
{
    ServiceContext service = ctx.service();
    auto &d = dialog<TFAlegeROL>(parent);
    const bool arrears = kind == BalanceKind::Arrears;
    TFAlegeROL::Shape shape;
    shape.title = arrearsListTitle(kind, byAddress);
    shape.checkCaption = QStringLiteral("Excludem ROL-urile fara ") + (arrears ? QStringLiteral("Ramasite") : QStringLiteral("Plusuri"));
    shape.sortBox = !byAddress;
    // The check box always shows here. The sort box shows only for the plain lists, because the
    // address list always sorts.
    shape.checkBox = true;
    if (!d.choose(shape, listChoiceData(service).localities, service.year))
        return;
    ArrearsSelection s;
    s.kind = kind;
    s.roles = d.choice();
    // The address list always leaves out the roles without arrears, and always sorts.
    s.excludeEmpty = byAddress || d.checked();
    s.byAddress = byAddress;
    // Sorting by locality is forced for the address list, otherwise it follows "Ordonare dupa
    // adresa".
    s.byLocality = byAddress || d.sortByAddress();
    const QString path = workbookPath(ctx, QStringLiteral("XLSTmp"), shape.title);
    if (path.isEmpty())
        return;
    ListProgress progress(QStringLiteral("Calculez Lista cu ") + (arrears ? QStringLiteral("ramasite") : QStringLiteral("plusuri"))
                              + QStringLiteral("..."),
                          20);
    const auto list = arrearsListWorkbook(service, s, path, ctx.folders().temp, progress.run);
    if (produced(list, parent))
        ui::interaction().openDocument(path);
}

void runCollectList(AppContext &ctx, QWidget *parent)
{
    ServiceContext service = ctx.service();
    auto &d = dialog<TAddListDeInc>(parent);
    // The detailed list shows both the person kind and the sum range. The summary at the next run
    // passes false for the range, so no range is set there.
    if (!d.choose(true, true, listChoiceData(service), ctx.clock->today()))
        return;
    const QString path = workbookPath(ctx, QStringLiteral("XLSTmp"), CollectListTitle);
    if (path.isEmpty())
        return;
    // With every 50 the window steps once per 50 roles, finer than the 100 of the other lists.
    ListProgress progress(QStringLiteral("Calculez Lista de incasat..."), 50);
    const auto sheets = collectListWorkbook(service, d.selection(), path, ctx.folders().temp, progress.run);
    if (produced(sheets, parent))
        ui::interaction().openDocument(path);
}

void runCollectSummary(AppContext &ctx, QWidget *parent)
{
    ServiceContext service = ctx.service();
    auto &d = dialog<TAddListDeInc>(parent);
    if (!d.choose(true, false, listChoiceData(service), ctx.clock->today()))
        return;
    const QString path = workbookPath(ctx, QStringLiteral("XLSTmp"), CollectListTitle);
    if (path.isEmpty())
        return;
    ListProgress progress(QStringLiteral("Calculez Lista de incasat..."), 100);
    // Only the role part of the selection reaches the summary, so the plus and zero filters are
    // not passed.
    const auto summary = collectSummaryWorkbook(service, d.selection().roles, path, ctx.folders().temp, progress.run);
    if (produced(summary, parent))
        ui::interaction().openDocument(path);
}

void runAccountsList(AppContext &ctx, QWidget *parent)
{
    ServiceContext service = ctx.service();
    const QString title = QStringLiteral("Pe conturi la 01.01.%1").arg(service.year);
    const QString path = workbookPath(ctx, QStringLiteral("XLSTmp"), title);
    if (path.isEmpty())
        return;
    // There is no ListRun here. The progress window lives inside the lambda with 0 steps, so it
    // closes before any refusal is shown or the workbook is opened.
    Outcome<std::vector<AccountLine>> lines = [&] {
        ui::ProgressScope progress(QStringLiteral("Calculez Lista de incasat..."), 0);
        return accountsListWorkbook(service, path, ctx.folders().temp);
    }();
    if (produced(lines, parent))
        ui::interaction().openDocument(path);
}

// The lambdas keep `ctx` by reference, so it must outlive the returned actions. `parent` is called
// at each run, so the widget current at that moment is used. The entries "ListaRamasiteAdresa1",
// "rezumat1" and "ListaInc2" are keys without the root path.
std::vector<std::pair<QString, std::function<void()>>> listMenuActions(AppContext &ctx, std::function<QWidget *()> parent)
{
    const QString root = QStringLiteral("Liste si Formulare > ");
    return {
        {root + QStringLiteral("Registrul de ROL > Listare directa"), [&ctx, parent] { runRoleRegister(ctx, false, parent()); }},
        {root + QStringLiteral("Registrul de ROL > Export in Excel"), [&ctx, parent] { runRoleRegister(ctx, true, parent()); }},
        {root + QStringLiteral("Lista cu Ramasite / Plusuri > Lista cu Ramasite"),
         [&ctx, parent] { runArrearsList(ctx, BalanceKind::Arrears, false, parent()); }},
        {root + QStringLiteral("Lista cu Ramasite / Plusuri > Lista cu Plusuri"),
         [&ctx, parent] { runArrearsList(ctx, BalanceKind::Surplus, false, parent()); }},
        {QStringLiteral("ListaRamasiteAdresa1"), [&ctx, parent] { runArrearsList(ctx, BalanceKind::Arrears, true, parent()); }},
        {root + QStringLiteral("Lista de incasat > Detaliata"), [&ctx, parent] { runCollectList(ctx, parent()); }},
        {QStringLiteral("rezumat1"), [&ctx, parent] { runCollectSummary(ctx, parent()); }},
        {QStringLiteral("ListaInc2"), [&ctx, parent] { runAccountsList(ctx, parent()); }},
    };
}

} // namespace valdora::lists
