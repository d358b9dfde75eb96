/*
 * Runs the new-year initialisation. The user first chooses what to carry in TImportSelect. The
 * database connection is then closed, and TImportExec does the work behind its progress window. On
 * failure the connection is reopened if it was open, and the refusal is shown. On success the
 * connection stays closed, and any notes from newYearNotes are shown as a warning.
 */
#include "yearend/ui/NewYearActions.h"

#include "context/AppContext.h"
#include "app/core/Edition.h"
#include "app/db/Database.h"
#include "app/ui/Interaction.h"
#include "yearend/ui/TImportExec.h"
#include "yearend/ui/TImportSelect.h"

namespace valdora::yearend {

// Optional files left behind are not worth a message: the old year simply had none.
QString newYearNotes(const NewYearResult &r)
{
    // Each skipped pair becomes one line, and the service's warnings follow. Joined with \r, a
    // result with neither gives an empty string, so runNewYear shows no message.
    QStringList lines;
    for (const SkippedPair &p : r.report.skipped)
        lines << QStringLiteral("Borderoul %1 (IDGOS %2), perechea %3 nu a fost aplicata: %4")
                     .arg(p.IDDEB)
                     .arg(p.IDGOS)
                     .arg(p.pair)
                     .arg(p.why);
    lines << r.warnings;
    return lines.join(u'\r');
}

bool runNewYear(AppContext &ctx, const QString &lastYearData, QWidget *parent, const NewYearHooks &hooks)
{
    // The old year is the edition's fiscal year minus one, for example 2025 when FiscalYear is
    // 2026.
    const int oldYear = edition::FiscalYear - 1;
    const auto options = chooseWhatToCarry(oldYear, parent);
    if (!options)
        return false;
    const QString databaseFolder = ctx.folders().database;
    // The new database is swapped in whole: nothing may hold it open meanwhile.
    const bool reopen = ctx.db != nullptr;
    ctx.db.reset();
    TImportExec exec({lastYearData, databaseFolder, oldYear, *options}, hooks, parent);
    exec.exec();
    // A missing outcome (the window closed without running) counts as a failure, like a refused
    // one.
    const bool ok = exec.outcome() && exec.outcome()->ok();
    if (!ok) {
        if (reopen)
            ctx.db = std::make_unique<Database>(databaseFolder);
        // With no outcome there is no refusal to show, so a generic one takes its place.
        const Refusal r = exec.outcome() ? exec.outcome()->refusal() : Refusal{NewYearTitle, QStringLiteral("Initializarea nu s-a facut."), {}};
        ui::message(r.title, QStringLiteral("\r") + r.text, ui::Ok, ui::Error);
        return false;
    }
    if (const QString notes = newYearNotes(exec.outcome()->value()); !notes.isEmpty())
        ui::message(NewYearTitle, QStringLiteral("\r") + notes, ui::Ok, ui::Warning);
    return true;
}

} // namespace valdora::yearend
