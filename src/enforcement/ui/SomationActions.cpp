/*
 * Issues a somation for a role and runs the main window's somation entries. Each is a chain of
 * dialogs followed by a service call, whose refusal is shown in place of a result. addSomation
 * checks a draft, then asks for confirmation, then for the number, and only then registers and
 * prints.
 */
#include "enforcement/ui/SomationActions.h"

#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/ui/TFAlegePerioada.h"
#include "enforcement/service/F2201Service.h"
#include "enforcement/service/SomationBordereau.h"
#include "enforcement/service/SomationService.h"
#include "enforcement/ui/NoteActions.h"
#include "enforcement/ui/TAddInsF.h"
#include "enforcement/ui/TSomConfirm.h"
#include "enforcement/ui/TSomTitList.h"
#include "lists/ui/TSelPerPF.h"

#include <QDir>

namespace valdora::enforcement {

bool addSomation(AppContext &ctx, qint64 IDGOS, QWidget *parent)
{
    ServiceContext service = ctx.service();
    // The draft is built before any dialog, so a refused draft ends the action before anything is
    // asked.
    const auto draft = draftSomation(service, IDGOS, ctx.clock->today());
    if (!draft) {
        ui::showRefusal(draft.refusal(), parent);
        return false;
    }
    // Cancelling the confirmation or the number dialog returns false, so the caller leaves its
    // list unchanged.
    TSomConfirm confirm(draft->rows, draft->total, parent);
    if (confirm.exec() != QDialog::Accepted)
        return false;
    TAddInsF dialog(parent);
    if (!dialog.chooseSomation(proposedNumber(service, SomationNumberKey), ctx.clock->today(), service.year))
        return false;
    const SomationPrintTarget target{QDir(ctx.folders().program).filePath(QStringLiteral("SomTit")), ctx.folders().temp, false};
    const auto out = issueSomation(service, *draft, dialog.number(), dialog.date(), target);
    if (!out) {
        ui::showRefusal(out.refusal(), parent);
        return false;
    }
    // A print message does not undo the registration: it is shown as a warning and the function
    // still returns true.
    if (!out->printMessage.isEmpty())
        ui::message(SomationIssueTitle, out->printMessage, ui::Ok, ui::Warning);
    if (!out->document.isEmpty())
        ui::interaction().openDocument(out->document);
    return true;
}

void printSomationsBordereau(AppContext &ctx, QWidget *parent)
{
    collections::TFAlegePerioada period(parent);
    if (!period.choose(ctx.clock->today(), false))
        return;
    ServiceContext service = ctx.service();
    const auto out = somationsBordereau(service, period.from(), period.to(), ctx.folders().program, ctx.folders().temp);
    if (!out) {
        ui::showRefusal(out.refusal(), parent);
        return;
    }
    showWorkbook(out->sheet, out->message);
}

void writeF2201File(AppContext &ctx, QWidget *parent)
{
    lists::TSelPerPF period(ctx.clock->today(), parent);
    if (!period.choose(false))
        return;
    ServiceContext service = ctx.service();
    // Nothing in the period is told before a folder is asked for.
    const auto persons = f2201Persons(service, period.from(), period.to());
    if (!persons) {
        ui::showRefusal(persons.refusal(), parent);
        return;
    }
    const auto folder = ui::interaction().chooseFolder(QStringLiteral("Alegeti unde punem XML-ul"), ctx.folders().program);
    if (!folder)
        return;
    const auto out = writeF2201(service, period.from(), period.to(), *folder, ctx.clock->now());
    if (!out) {
        ui::showRefusal(out.refusal(), parent);
        return;
    }
    // \r separates the lines of the message.
    QString text = QStringLiteral("\rXML a fost creat!\rIncarcati-l in DuckIntegrator!");
    if (!out->selection.skipped.empty()) {
        text += QStringLiteral("\r\rNu au fost incluse (CNP/CUI lipsa sau invalid):");
        // Each skipped person is listed by name and ROL, followed by the CNP when there is one,
        // otherwise by the reason the service gave.
        for (const F2201Skipped &s : out->selection.skipped)
            text += QStringLiteral("\r%1 - ROL %2 - %3").arg(s.NUMEP, s.ROL, s.CNP.isEmpty() ? s.reason : s.CNP);
    }
    ui::message(QStringLiteral("ANAF F2201"), text, ui::Ok, ui::Information);
}

void openSomationRegister(AppContext &ctx, QWidget *parent)
{
    TSomTitList w(ctx, parent);
    w.exec();
}

} // namespace valdora::enforcement
