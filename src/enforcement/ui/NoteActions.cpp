/*
 * Wires the note and notice entries of the windows to the enforcement services. Each action asks
 * for its choices in a dialog, then calls one service function through a ServiceContext taken from
 * the AppContext. It then shows either the refusal or the produced workbook. BatchProgress wraps a
 * BatchRun whose callbacks drive the shared progress window, so a batch reports each step and can
 * be stopped. installNoteEntries and somationMenuActions only register closures, so their dialogs
 * run when an entry is picked.
 */
#include "enforcement/ui/NoteActions.h"

#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/ui/TFAlegePerioada.h"
#include "collections/ui/TGospodarieF.h"
#include "enforcement/service/NoticeService.h"
#include "enforcement/ui/SomationActions.h"
#include "enforcement/ui/TAddInsF.h"
#include "enforcement/ui/TAddInstiintari.h"
#include "enforcement/ui/TSelectPer.h"

#include <QApplication>
#include <QDateEdit>
#include <algorithm>

namespace valdora::enforcement {

// The callbacks capture this, so the object cannot be copied. The progress window opens when the
// run reports its roles, not here.
BatchProgress::BatchProgress(AppContext &ctx, const QString &description) : run(ctx.folders().temp)
{
    run.keepLines = false;
    run.started = [this, description](int roles) {
        // The count passed is a tenth of the roles, at least 1: 250 roles give 25, 5 roles give 1.
        ui::interaction().progressStart(description, std::max(1, roles / 10), true);
        shown_ = true;
    };
    run.step = [] {
        ui::interaction().progressStep();
        // Processing events after each step keeps the window repainting and lets a click on
        // "Opreste" reach stopRequested during the run.
        QApplication::processEvents();
    };
    run.stopped = [] { return ui::interaction().stopRequested(); };
}

BatchProgress::~BatchProgress()
{
    // Finishing only after started ran avoids closing a progress window that was never opened.
    if (shown_)
        ui::interaction().progressFinish();
}

void showWorkbook(const QString &path, const QString &message)
{
    if (!message.isEmpty())
        ui::message(NotesTitle, message, ui::Ok, ui::Information);
    if (!path.isEmpty())
        ui::interaction().openDocument(path);
}

void runNotesBatch(AppContext &ctx, QWidget *parent)
{
    ServiceContext service = ctx.service();
    TSelectPer dialog(parent);
    if (!dialog.choose(NotesTitle, selectionChoices(service), ctx.clock->today()))
        return;
    // Declared outside the block so the result outlives the BatchProgress, whose destructor closes
    // the progress window before a refusal or the workbook is shown.
    std::optional<Outcome<NotesBatch>> out;
    {
        BatchProgress progress(ctx, QStringLiteral("Generare Note de plata..."));
        out = issueNotes(service, dialog.selection(), progress.run);
    }
    if (!*out) {
        ui::showRefusal(out->refusal(), parent);
        return;
    }
    showWorkbook((*out)->sheet, (*out)->message);
}

void printNotesBordereau(AppContext &ctx, QWidget *parent)
{
    collections::TFAlegePerioada period(parent);
    if (!period.choose(ctx.clock->today(), false))
        return;
    ServiceContext service = ctx.service();
    const auto out = notesBordereau(service, period.from(), period.to(), ctx.folders().program, ctx.folders().temp);
    if (!out) {
        ui::showRefusal(out.refusal(), parent);
        return;
    }
    showWorkbook(out->sheet, out->message);
}

void openNoticeOfPayment(AppContext &ctx, qint64 IDGOS, QWidget *parent)
{
    ServiceContext service = ctx.service();
    TAddInsF dialog(parent);
    if (!dialog.chooseDocument(NoticeTitle, proposedNumber(service, NoticeTitle), ctx.clock->today(), service.year))
        return;
    const auto out = noticeOfPayment(service, IDGOS, dialog.number(), dialog.date(), ctx.folders().temp);
    if (!out) {
        ui::showRefusal(out.refusal(), parent);
        return;
    }
    showWorkbook(out->sheet, out->message);
}

void installNoteEntries(AppContext &ctx, collections::TGospodarieF &w)
{
    // The closures hold references to ctx and the window, so both must outlive the entries; each
    // click reads w.role() at that moment.
    w.setMenuEntry(w.ExecutareSilita, QStringLiteral("Note de plata"), [&ctx, &w] {
        TAddInstiintari list(ctx, w.role(), &w);
        list.exec();
    });
    w.setMenuEntry(w.AlteFormulare, QStringLiteral("Instiintare de plata"), [&ctx, &w] { openNoticeOfPayment(ctx, w.role(), &w); });
    // With working year 2023 and today 10.03.2024, the date becomes 31.12.2023.
    w.setMenuEntry(w.ExecutareSilita, QStringLiteral("Somatii / Titlu executorii"), [&ctx, &w] {
        // The window shows the role as of today (within the working year), as the somation counts it.
        w.LaData->setDate(std::min(ctx.clock->today(), QDate(ctx.service().year, 12, 31)));
        TAddInstiintari list(ctx, w.role(), TAddInstiintari::Mode::Somations, &w);
        list.exec();
    });
}

std::vector<std::pair<QString, std::function<void()>>> somationMenuActions(AppContext &ctx, std::function<QWidget *()> parent)
{
    const QString root = QStringLiteral("Liste si Formulare > Somatii - Titluri executorii > ");
    // parent is called when an entry is picked, not when the list is built, so each action gets
    // the widget current at that time.
    return {{root + QStringLiteral("Evidenta centralizata"), [&ctx, parent] { openSomationRegister(ctx, parent()); }},
            {root + QStringLiteral("Listare Borderou somatii"), [&ctx, parent] { printSomationsBordereau(ctx, parent()); }},
            {root + QStringLiteral("F.2201 - ANAF"), [&ctx, parent] { writeF2201File(ctx, parent()); }}};
}

} // namespace valdora::enforcement
