/*
 * Builds a role's notice of payment and the bordereau of an operator's notes. noticeOfPayment
 * checks grade and number, calculates the role on the given date, refuses when nothing is owed,
 * then fills the FORMULAR1 template through TExpXLSOLE with the note's placeholders and the rows
 * of lines with something owed. Only after the file exists does a change log the notice and move
 * the operator's counter, keyed by the notice title, to NR + 1; a failed change restores the
 * counter and removes the file. notesBordereau lists the logged-in operator's notes between two
 * dates and writes them through writeBordereau.
 */
#include "enforcement/service/NoticeService.h"

#include "app/core/Dates.h"
#include "app/core/IniFile.h"
#include "collections/store/CollectionStore.h"
#include "enforcement/domain/NoteSelection.h"
#include "enforcement/service/NoteSheets.h"
#include "app/workbook/TExpXLSOLE.h"
#include "app/workbook/TExportXLSModel.h"
#include "app/workbook/XlsxTemplates.h"

#include <QFile>

namespace valdora::enforcement {
namespace {

using collections::SituationPolicy;

// Only the grade is checked here; neither function here checks the year lock.
std::optional<Refusal> userRefusal(ServiceContext &ctx, const QString &title)
{
    return ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title);
}

} // namespace

Outcome<NoticeOfPayment> noticeOfPayment(ServiceContext &ctx, qint64 IDGOS, qint64 NR, QDate date, const QString &tempFolder,
                                         const QString &sheetPath)
{
    const QString title = NoticeTitle;
    if (auto r = userRefusal(ctx, title))
        return *r;
    if (auto r = numberRefusal(NR, date, ctx.clock.today(), ctx.year))
        return *r;
    NoticeOfPayment notice;
    try {
        const auto role = noteRole(ctx.db, IDGOS);
        if (!role)
            return Refusal{title, QStringLiteral("\rROL-ul nu mai exista!"), {}};
        // Inputs of this single role, calculated on the notice date.
        auto inputs = situationInputs(ctx.db, {*role}, date);
        const auto situation = collections::RoleSituation::calculate(
            inputs.at(IDGOS), collections::collectionSettings(ctx.admin, ctx.year), SituationPolicy::notes());
        notice.role = *role;
        notice.NR = NR;
        notice.date = date;
        notice.total = noteTotal(situation);
        notice.lines = noteLines(situation, collections::loadClassificationCodes(ctx.db), NoteKind::NoticeOfPayment);
        // Rather than a notice with its placeholders left in it.
        if (!qualifiesForNote(notice.total, std::nullopt))
            return Refusal{title, QStringLiteral("\rROL-ul nu are nimic de plata la data de %1!").arg(formatDate(date)), {}};

        const xlsx::TemplateFile templ = xlsx::editableTemplate(QStringLiteral("FORMULAR1"), ctx.db.folder(), tempFolder);
        xlsx::TExpXLSOLE engine(tempFolder);
        // A template that cannot be opened is refused, with the template's message when there is
        // one.
        if (!engine.OpenTemplate(templ.path))
            return Refusal{title, templ.message.isEmpty() ? QStringLiteral("Lipseste modelul Formular1!") : templ.message, {}};
        // Zero amounts print as "-".
        engine.setZeroText(QStringLiteral("-"));
        // Each placeholder is replaced wherever it occurs; the locality printed is the role's own
        // SATUL.
        for (const auto &[placeholder, value] :
             notePlaceholders(noteHeader(ctx.admin, ctx.user.name), role->SATUL, *role, NR, date))
            engine.ReplaceAll(placeholder, value);
        engine.FillRows(noticeRows(notice.lines));
        notice.sheet = engine.Finish(false);
        notice.message = templ.message;
        // The finished file is moved to the caller's path; any file already there is removed
        // first, since a rename does not overwrite.
        if (!sheetPath.isEmpty() && notice.sheet != sheetPath) {
            QFile::remove(sheetPath);
            if (!QFile::rename(notice.sheet, sheetPath))
                return Refusal{title, QStringLiteral("Nu pot scrie fisierul %1!").arg(sheetPath), {}};
            notice.sheet = sheetPath;
        }
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }

    // Old counter value, restored when the change fails after the write.
    const QString old = ctx.settings.read(ctx.user.name, title);
    bool written = false;
    auto out = ctx.change<NoticeOfPayment>(title, [&](LogLine &log) -> Outcome<NoticeOfPayment> {
        log = {notice.role.ROL.trimmed(), QStringLiteral("Adaugare Formular 1 nr.%1/%2").arg(NR).arg(formatDate(date))};
        written = true;
        // The next proposed number: notice 17 leaves "18" under the key.
        ctx.settings.write(ctx.user.name, title, QString::number(NR + 1));
        return notice;
    });
    if (!out) {
        if (written)
            ctx.settings.write(ctx.user.name, title, old);
        QFile::remove(notice.sheet);
    }
    return out;
}

Outcome<NotesBordereau> notesBordereau(ServiceContext &ctx, QDate from, QDate to, const QString &outputFolder,
                                       const QString &tempFolder)
{
    const QString title = QStringLiteral("Borderou note de plata");
    if (auto r = userRefusal(ctx, title))
        return *r;
    // Invalid dates or a start after the end are refused; a single-day period is allowed.
    if (!from.isValid() || !to.isValid() || to < from)
        return Refusal{title, QStringLiteral("Perioada aleasa nu este corecta!"), {}};
    try {
        NotesBordereau out;
        // Only notes issued by the logged-in operator are listed.
        out.notes = notesBetween(ctx.db, from, to, ctx.user.name);
        const auto written = writeBordereau(ctx.admin, ctx.db.folder(), title, QStringLiteral("BORDINS"),
                                            QStringLiteral("BordInstiintari"), bordereauRows(out.notes), outputFolder, tempFolder);
        if (!written)
            return written.refusal();
        out.sheet = written->sheet;
        out.message = written->message;
        return out;
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }
}

} // namespace valdora::enforcement
