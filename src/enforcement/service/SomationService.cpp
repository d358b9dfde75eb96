/*
 * Handles the life of a somation. draftSomation works out a role's arrears at today, capped to the
 * working year's last day, refusing when a blocking somation exists or nothing is owed.
 * issueSomation checks the draft again, and under the database write lock and the counters' file
 * lock checks for a blocking somation again, inserts the somation with its detail rows, commits,
 * and only then moves the IDSOM and number counters; printing to RTF through the Titlu template
 * follows and does not undo the registration. The other functions list, delete, confirm, cancel
 * and print somations, reading through `reading`, which turns an Error into a refusal.
 */
#include "enforcement/service/SomationService.h"

#include "app/core/Dates.h"
#include "app/core/FileLock.h"
#include "app/core/IniFile.h"
#include "app/db/Transaction.h"
#include "app/docs/TRTFReplace.h"
#include "app/docs/TemplateCatalogue.h"
#include "collections/domain/DueDateBreakdown.h"
#include "enforcement/domain/NoteSelection.h"
#include "enforcement/domain/SomationPrint.h"

#include <QDir>
#include <QFileInfo>

namespace valdora::enforcement {
namespace {

const QString Server = QStringLiteral("SERVER");
// Key of the somation identifier counter shared by all operators, read under the counters' file
// lock.
const QString IdCounter = QStringLiteral("IDSOM");
const QString DeleteTitle = QStringLiteral("Stergere ") + SomationName;
const QString ConfirmTitle = QStringLiteral("Confirmare Somatie");
const QString CancelTitle = QStringLiteral("Anulare Somatie");
const QString RegisterTitle = QStringLiteral("Somatii si Titluri");

// The grade is checked before the year lock, so an operator without an allowed grade gets the
// grade refusal even in a locked year.
std::optional<Refusal> accessRefusal(ServiceContext &ctx, const QString &title)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title))
        return r;
    return ctx.yearLockRefusal(title);
}

QString logText(const QString &what, const SomatiiRow &s)
{
    return QStringLiteral("%1 nr.%2/%3").arg(what).arg(s.NR).arg(formatDate(s.DINDATA));
}

// The office's labelled values, in the order SomationOffice takes them: county, locality, CUI,
// mayor, accountant.
SomationOffice office(const AdminValues &a)
{
    return {a.text(QStringLiteral("JudetulLab")), a.text(QStringLiteral("LocalitateaLab")), a.text(QStringLiteral("CUILab")),
            a.text(QStringLiteral("PrimarLab")), a.text(QStringLiteral("ContabilLab"))};
}

// The office's own Titlu.rtf, or the one the program carries when the folder lacks it.
QString titleTemplate(ServiceContext &ctx, const QString &tempFolder)
{
    const QString own = docs::officeTemplate(ctx.db.folder(), QStringLiteral("Titlu.rtf"), tempFolder);
    if (QFileInfo(own).isFile())
        return own;
    return docs::writeBuiltInTemplate(QStringLiteral("TITLU"), tempFolder);
}

// Only the application's Error becomes a refusal under the title; other exceptions leave the
// function.
template <class T, class F>
Outcome<T> reading(const QString &title, F &&read)
{
    try {
        return read();
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }
}

} // namespace

Outcome<SomationDraft> draftSomation(ServiceContext &ctx, qint64 IDGOS, QDate today)
{
    const QString title = SomationIssueTitle;
    if (auto r = accessRefusal(ctx, title))
        return *r;
    return reading<SomationDraft>(title, [&]() -> Outcome<SomationDraft> {
        const auto role = collections::loadRole(ctx.db, IDGOS);
        if (!role)
            return Refusal{title, QStringLiteral("\rROL-ul nu mai exista!"), {}};
        if (const auto blocking = blockingSomation(somationsOfRole(ctx.db, IDGOS)))
            return blockingRefusal(*blocking);
        SomationDraft d;
        d.role = *role;
        // The work tables describe today, within the working year.
        d.calculationDate = std::min(today, QDate(ctx.year, 12, 31));
        const auto input = collections::loadSituationInput(ctx.db, *role, d.calculationDate, ctx.year);
        const auto situation = collections::RoleSituation::calculate(input, collections::collectionSettings(ctx.admin, ctx.year),
                                                                     collections::SituationPolicy::collectionWindow());
        d.rows = somationDetails(collections::DueDateBreakdown::of(situation));
        d.total = detailsTotal(d.rows);
        // A zero or negative total means no arrears and no draft.
        if (d.total <= Currency())
            return Refusal{title, QStringLiteral("Nu exista restante la acest ROL!"), {}};
        d.question = longFormQuestion(d.rows);
        return d;
    });
}

Outcome<IssuedSomation> issueSomation(ServiceContext &ctx, const SomationDraft &draft, qint64 NR, QDate date,
                                      const SomationPrintTarget &print, const SomationHooks &hooks)
{
    const QString title = SomationIssueTitle;
    if (auto r = accessRefusal(ctx, title))
        return *r;
    if (auto r = numberRefusal(NR, date, ctx.clock.today(), ctx.year))
        return *r;
    // The draft comes from the caller, so an empty or non-positive one is refused again here.
    if (draft.rows.empty() || draft.total <= Currency())
        return Refusal{title, QStringLiteral("Nu exista restante la acest ROL!"), {}};

    Outcome<IssuedSomation> out = Refusal{};
    bool committed = false;
    try {
        // The write lock first, then the counters' lock, held from the identifier to the
        // counters: every writer takes them in this order, so none waits on the database
        // while holding the counters.
        Transaction writeLock(ctx.db);
        FileLock counters(ctx.settings.lockPath());
        // The identifier counter is read while the counters' lock is held, so no other writer
        // takes the same identifier before this one commits.
        const QString counter = ctx.settings.read(Server, IdCounter);
        out = ctx.changeInOpenYear<IssuedSomation>(title, [&](LogLine &log) -> Outcome<IssuedSomation> {
            // Checked again inside the change because another somation of the role may have been
            // registered since the draft.
            if (const auto blocking = blockingSomation(somationsOfRole(ctx.db, draft.role.IDGOS)))
                return blockingRefusal(*blocking);
            IssuedSomation s;
            const RoleHeader &r = draft.role;
            s.row = {nextSomationId(ctx.db, counter),
                     r.IDGOS,
                     NR,
                     date,
                     draft.total,
                     0,
                     QString(),
                     QStringLiteral("NU"),
                     QString(),
                     r.ROL.trimmed(),
                     r.NUMEP.trimmed(),
                     r.CNP.trimmed(),
                     r.STRADA.trimmed(),
                     r.ADRESA.trimmed(),
                     r.TIP.trimmed(),
                     ctx.user.name,
                     r.SATUL.trimmed()};
            insertSomation(ctx.db, s.row, draft.rows, hooks.betweenInserts);
            s.details = draft.rows;
            // The stored copies of the detail rows receive the new somation's identifier and the
            // role's.
            for (SomDetRow &d : s.details) {
                d.IDSOM = s.row.IDSOM;
                d.IDGOS = s.row.IDGOS;
            }
            log = {s.row.ROL, logText(QStringLiteral("Adaugare ") + SomationName, s.row)};
            return s;
        });
        // A refused change returns before the commit, so nothing is registered and the counters
        // are left as they were.
        if (!out)
            return out;
        writeLock.commit();
        committed = true;
        // The numbers move on once the somation is committed.
        out->nextNumber = NR + 1;
        ctx.settings.update([&](IniFile &ini) {
            ini.setValue(Server, IdCounter, QString::number(out->row.IDSOM + 1));
            ini.setValue(ctx.user.name, SomationNumberKey, QString::number(out->nextNumber));
        });
    } catch (const Error &e) {
        // After the commit only the counter update can throw; the somation stays registered and
        // the error is reported beside it.
        if (committed)
            out->printMessage = e.message(); // registered; only the counters could not be written
        else
            return Refusal{title, e.message(), {}};
    }

    // Printing runs only when a file prefix is given; a print failure keeps the registered
    // somation and reports why.
    if (!print.prefix.isEmpty()) {
        const auto doc = printSomation(ctx, out->row.IDSOM, print);
        if (doc)
            out->document = *doc;
        else
            out->printMessage = QStringLiteral("Somatia nr.%1 a fost inregistrata, dar nu a putut fi listata:\r%2")
                                    .arg(out->row.NR)
                                    .arg(doc.refusal().text);
    }
    return out;
}

Outcome<std::vector<SomatiiRow>> roleSomations(ServiceContext &ctx, qint64 IDGOS)
{
    return reading<std::vector<SomatiiRow>>(QStringLiteral("Somatii/Titluri"), [&] { return somationsOfRole(ctx.db, IDGOS); });
}

Outcome<SomatiiRow> removeSomation(ServiceContext &ctx, qint64 IDSOM, qint64 IDGOS)
{
    if (auto r = accessRefusal(ctx, DeleteTitle))
        return *r;
    return ctx.changeInOpenYear<SomatiiRow>(DeleteTitle, [&](LogLine &log) -> Outcome<SomatiiRow> {
        const auto s = loadSomation(ctx.db, IDSOM);
        if (!s || s->IDGOS != IDGOS || !deleteSomation(ctx.db, IDSOM, IDGOS))
            return Refusal{DeleteTitle, QStringLiteral("\rSomatia nu mai exista!"), {}};
        log = {s->ROL, logText(DeleteTitle, *s)};
        return *s;
    });
}

Outcome<std::vector<SomDetRow>> storedSomationDetails(ServiceContext &ctx, qint64 IDSOM)
{
    return reading<std::vector<SomDetRow>>(SomationIssueTitle, [&] { return somationDetailRows(ctx.db, IDSOM); });
}

Outcome<QString> printSomation(ServiceContext &ctx, qint64 IDSOM, const SomationPrintTarget &target)
{
    const QString title = SomationIssueTitle;
    return reading<QString>(title, [&]() -> Outcome<QString> {
        const auto s = loadSomation(ctx.db, IDSOM);
        if (!s)
            return Refusal{title, QStringLiteral("\rSomatia nu mai exista!"), {}};
        const auto details = somationDetailRows(ctx.db, IDSOM);
        const auto role = collections::loadRole(ctx.db, s->IDGOS);
        // The role's current locality and type; its copy on the somation when it is gone.
        const QString locality = role ? role->SATUL : QString();
        const bool natural = role ? role->naturalPerson() : !s->legalPerson();
        docs::TRTFReplace rtf;
        rtf.RTFSursa = titleTemplate(ctx, target.tempFolder);
        // PickDest fails only when every file under the prefix is held open.
        if (!rtf.PickDest(target.prefix))
            return Refusal{title, QStringLiteral("Nu pot scrie documentul: toate fisierele %1 sunt deschise!")
                                      .arg(QDir::toNativeSeparators(target.prefix)),
                           {}};
        if (!rtf.Prepare())
            return Refusal{title, QStringLiteral("Nu pot scrie documentul ") + QDir::toNativeSeparators(rtf.RTFDest) + u'!', {}};
        for (const auto &[placeholder, value] :
             somationValues(office(ctx.admin), *s, details, collections::loadClassificationCodes(ctx.db), locality, natural))
            rtf.AddValue(placeholder, value);
        rtf.FillFrom(QStringLiteral("JUDE"));
        if (target.pdf)
            rtf.SaveAsPdf(); // without LibreOffice the RTF stays
        return rtf.RTFDest;
    });
}

Outcome<std::vector<SomatiiRow>> somationRegisterRows(ServiceContext &ctx)
{
    return reading<std::vector<SomatiiRow>>(RegisterTitle, [&] { return somationRegister(ctx.db); });
}

Outcome<SomatiiRow> confirmSomationReceipt(ServiceContext &ctx, qint64 IDSOM, QDate date, const QString &mode)
{
    if (auto r = accessRefusal(ctx, ConfirmTitle))
        return *r;
    return ctx.changeInOpenYear<SomatiiRow>(ConfirmTitle, [&](LogLine &log) -> Outcome<SomatiiRow> {
        auto s = loadSomation(ctx.db, IDSOM);
        // A missing somation is refused before the confirmation rules are applied.
        if (!s)
            return Refusal{ConfirmTitle, QStringLiteral("Alegeti mai intai o somatie!"), {}};
        if (auto r = confirmationRefusal(*s, date, mode))
            return *r;
        // The confirmation date is stored as a day number.
        s->DATACONF = dayNumber(date);
        s->TIPCONF = mode;
        confirmSomation(ctx.db, IDSOM, s->DATACONF, mode);
        log = {s->ROL, logText(QStringLiteral("Confirmare ") + SomationName, *s) + QStringLiteral(" la ") + formatDate(date)};
        return *s;
    });
}

Outcome<SomatiiRow> cancelSomationWithReason(ServiceContext &ctx, qint64 IDSOM, const QString &typed)
{
    if (auto r = accessRefusal(ctx, CancelTitle))
        return *r;
    // The typed reason is checked before any change starts, so an invalid reason touches nothing.
    const auto reason = cancellationReason(typed);
    if (!reason)
        return reason.refusal();
    return ctx.changeInOpenYear<SomatiiRow>(CancelTitle, [&](LogLine &log) -> Outcome<SomatiiRow> {
        auto s = loadSomation(ctx.db, IDSOM);
        if (!s)
            return Refusal{CancelTitle, QStringLiteral("Nu aveti ce anula!"), {}};
        s->ANULAT = QStringLiteral("DA");
        s->OBS = *reason;
        cancelSomation(ctx.db, IDSOM, *reason);
        log = {s->ROL, logText(QStringLiteral("Anulare ") + SomationName, *s)};
        return *s;
    });
}

QStringList usedCancellationReasons(ServiceContext &ctx)
{
    // A failed read leaves the list of reasons empty rather than refusing.
    try {
        return cancellationReasons(ctx.db);
    } catch (const Error &) {
        return {};
    }
}

} // namespace valdora::enforcement
