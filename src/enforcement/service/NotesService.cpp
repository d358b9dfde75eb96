/*
 * Issues payment notes in two phases so that a failure registers nothing and uses no number.
 * runBatch checks the operator's grade, the year lock and the selection, gathers the roles, then
 * prepare calculates each role's situation, keeps those whose total qualifies, fills one block of
 * the NOTAPLATA template per note and saves the sheet. registerBatch then inserts every note under
 * the database write lock and the counters' file lock, and writes the IDINS and NRINS counters
 * inside the same change; a failed change or commit puts the old counter values back and deletes
 * the sheet. issueNotes and addNote differ only in the selection they build and their log line.
 */
#include "enforcement/service/NotesService.h"

#include "app/core/Dates.h"
#include "app/core/FileLock.h"
#include "app/core/IniFile.h"
#include "app/core/TempNames.h"
#include "app/db/Transaction.h"
#include "collections/store/CollectionStore.h"
#include "enforcement/service/NoteSheets.h"
#include "app/workbook/BlockSheet.h"
#include "app/workbook/XlsxTemplates.h"

#include <QFile>

namespace valdora::enforcement {
namespace {

using collections::CollectionSettings;
using collections::SituationPolicy;

// Section and key in the settings file of the note identifier counter shared by all operators,
// read and written only while the counters' file lock is held.
const QString Server = QStringLiteral("SERVER");
const QString IdCounter = QStringLiteral("IDINS");
// Progress is reported and a stop request is checked once every 10 roles, skipped roles included:
// with 25 roles the step runs after the 10th and the 20th, and a stop between those points takes
// effect only at the next multiple of 10.
constexpr int RolesPerStep = 10;
// Roles are read in chunks so that situation inputs for at most 400 roles are loaded at once: 1000
// roles are read as 400, 400 and 200.
constexpr size_t RolesPerRead = 400;

// The grade is checked before the year lock, so an operator without an allowed grade gets the
// grade refusal even in a locked year.
std::optional<Refusal> accessRefusal(ServiceContext &ctx, const QString &title)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title))
        return r;
    return ctx.yearLockRefusal(title);
}

// What the batch works out before anything is registered.
struct PreparedBatch {
    NotesBatch batch;
    qint64 nextNumber = 0;
};

Outcome<PreparedBatch> prepare(ServiceContext &ctx, const NoteSelection &sel, const std::vector<RoleHeader> &roles,
                               const BatchRun &run, const QString &title)
{
    // The office's editable template or its fallback; an empty path means neither exists, and the
    // refusal uses the template's own message when it has one.
    const xlsx::TemplateFile templ = xlsx::editableTemplate(QStringLiteral("NOTAPLATA"), ctx.db.folder(), run.tempFolder);
    if (templ.path.isEmpty())
        return Refusal{title, templ.message.isEmpty() ? QStringLiteral("Lipseste modelul NotaPlata!") : templ.message, {}};
    // An unreadable template stops here, before any note is worked out.
    xlsx::BlockSheet sheet(templ.path, run.tempFolder);

    // Settings, classification codes and the printed header are loaded once and shared by every
    // role of the batch.
    const CollectionSettings settings = collections::collectionSettings(ctx.admin, ctx.year);
    const auto codes = collections::loadClassificationCodes(ctx.db);
    const NoteHeader header = noteHeader(ctx.admin, ctx.user.name);
    PreparedBatch out;
    out.batch.message = templ.message;
    // Numbers advance only for notes actually issued: with firstNumber 50 and roles A (qualifies),
    // B (does not), C (qualifies), A gets 50, C gets 51, B is counted in skipped and nextNumber
    // ends at 52.
    qint64 number = sel.firstNumber;
    int done = 0;
    for (size_t from = 0; from < roles.size(); from += RolesPerRead) {
        // Copies the current chunk; the min bounds the last, shorter chunk.
        const std::vector<RoleHeader> part(roles.begin() + qsizetype(from),
                                         roles.begin() + qsizetype(std::min(roles.size(), from + RolesPerRead)));
        auto inputs = situationInputs(ctx.db, part, sel.calculationDate);
        for (const RoleHeader &role : part) {
            const auto situation =
                collections::RoleSituation::calculate(inputs.at(role.IDGOS), settings, SituationPolicy::notes());
            // Each role's input is dropped once calculated, so the chunk's inputs shrink as it
            // goes.
            inputs.erase(role.IDGOS);
            const Currency total = noteTotal(situation);
            // A role whose total does not meet the selection's sum range gets no note and no
            // number.
            if (qualifiesForNote(total, sel.sums)) {
                IssuedNote note;
                note.lines = noteLines(situation, codes);
                note.row = {0,          role.IDGOS,   number,       sel.registrationDate, total,          role.ROL.trimmed(),
                            role.NUMEP.trimmed(), role.CNP.trimmed(), role.STRADA.trimmed(), role.ADRESA.trimmed(),
                            ctx.user.name};
                // The block is filled and appended at once, so the sheet holds the notes in the
                // order of the batch, one block per note.
                fillNoteBlock(sheet.block(), header, sel.locality, role, number, sel.registrationDate, note.lines);
                sheet.append();
                // Lines are dropped after they are printed into the block when the caller does not
                // need them.
                if (!run.keepLines)
                    note.lines = {};
                out.batch.notes.push_back(std::move(note));
                ++number;
            } else {
                ++out.batch.skipped;
            }
            if (++done % RolesPerStep == 0) {
                if (run.step)
                    run.step();
                // Stopping returns before the sheet is saved and before anything is registered, so
                // no note, number or file is left behind.
                if (run.stopped && run.stopped())
                    return Refusal{title, QStringLiteral("Generarea notelor de plata a fost oprita.\rNu am inregistrat nici o nota de plata."),
                                   {}};
            }
        }
    }
    // Kept twice: the prepared value is what registerBatch writes to NRINS, the batch's copy is
    // what the caller sees.
    out.nextNumber = number;
    out.batch.nextNumber = number;
    // A temporary name is made only when the caller gave no path; an empty name means the
    // temporary folder is full and the thrown Error becomes a refusal in runBatch.
    out.batch.sheet = run.sheetPath.isEmpty() ? TempNames(run.tempFolder).temporaryFile(QStringLiteral("XLSTmp"), QStringLiteral(".xlsx"))
                                              : run.sheetPath;
    if (out.batch.sheet.isEmpty())
        throw Error(QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"));
    // The sheet is saved before registration, so a failure to write it registers no note.
    sheet.save(out.batch.sheet);
    return out;
}

// Every note and the numbers in one transaction; the counters are written last
// inside it and put back when the transaction does not commit.
Outcome<NotesBatch> registerBatch(ServiceContext &ctx, PreparedBatch prepared, const BatchRun &run, const QString &title,
                                  const std::function<LogLine(const NotesBatch &)> &logLine)
{
    // The path is copied because the batch is moved out inside the change, and the file must still
    // be removed on failure.
    const QString sheet = prepared.batch.sheet;
    try {
        // The write lock first, then the counters' lock: every writer takes them in this
        // order, so none waits on the database while holding the counters.
        Transaction writeLock(ctx.db);
        FileLock counters(ctx.settings.lockPath());
        // Old counter values, read under the lock, are what the counters are restored to when the
        // change or commit fails.
        const QString oldId = ctx.settings.read(Server, IdCounter);
        const QString oldNumber = ctx.settings.read(ctx.user.name, NoteNumberKey);
        // Set only once the change reaches the counters, so counters are restored only when they
        // may have been written.
        bool written = false;
        auto out = ctx.changeInOpenYear<NotesBatch>(title, [&](LogLine &log) -> Outcome<NotesBatch> {
            NotesBatch &batch = prepared.batch;
            qint64 id = nextNoteId(ctx.db, oldId);
            std::vector<InstiintariRow> rows;
            rows.reserve(batch.notes.size());
            // Identifiers are consecutive from nextNoteId's result: starting at 300, three notes
            // get 300, 301 and 302 and the counter is written as 303.
            for (IssuedNote &n : batch.notes) {
                n.row.IDINS = id++;
                rows.push_back(n.row);
            }
            insertNotes(ctx.db, rows, run.inserted);
            rows = {};
            // The log line reads the first and last notes, so a batch with no note writes no log
            // line.
            if (!batch.notes.empty())
                log = logLine(batch);
            // Set before the update so that an update failing halfway is also put back.
            written = true;
            ctx.settings.update([&](IniFile &ini) {
                ini.setValue(Server, IdCounter, QString::number(id));
                ini.setValue(ctx.user.name, NoteNumberKey, QString::number(prepared.nextNumber));
            });
            // Nothing is read from the batch once it is handed over.
            return std::move(batch);
        });
        // A commit failure becomes a refusal and falls through to the counter restore and the
        // sheet removal below.
        if (out) {
            try {
                writeLock.commit();
                return out;
            } catch (const Error &e) {
                out = Refusal{title, e.message(), {}};
            }
        }
        if (written) {
            ctx.settings.update([&](IniFile &ini) {
                ini.setValue(Server, IdCounter, oldId);
                ini.setValue(ctx.user.name, NoteNumberKey, oldNumber);
            });
        }
        // Nothing was registered, so the sheet, which shows unregistered numbers, is deleted.
        QFile::remove(sheet);
        return out;
    } catch (const Error &e) {
        // Errors from taking the locks or reading the counters end here, with the transaction not
        // committed and the sheet removed.
        QFile::remove(sheet);
        return Refusal{title, e.message(), {}};
    }
}

Outcome<NotesBatch> runBatch(ServiceContext &ctx, const NoteSelection &sel, const BatchRun &run, const QString &title,
                             const std::function<LogLine(const NotesBatch &)> &logLine)
{
    if (auto r = accessRefusal(ctx, title))
        return *r;
    if (auto r = selectionRefusal(sel))
        return *r;
    // Starts as a refusal so that only a completed prepare yields a batch.
    Outcome<PreparedBatch> prepared = Refusal{};
    try {
        std::vector<RoleHeader> roles;
        // A single role is looked up by its identifier; when it no longer exists the list stays
        // empty and the no-role refusal below applies.
        if (sel.IDGOS) {
            if (auto r = noteRole(ctx.db, *sel.IDGOS))
                roles.push_back(*r);
        } else {
            roles = rolesOfLocality(ctx.db, sel.locality, sel.indOp);
        }
        // The selection's remaining filters are applied to either source of roles.
        roles = selectedRoles(std::move(roles), sel);
        if (roles.empty())
            return Refusal{QStringLiteral("Listare Formular"), QStringLiteral("\rNu exista nici un ROL in conditiile alese!"), {}};
        if (run.started)
            run.started(int(roles.size()));
        prepared = prepare(ctx, sel, roles, run, title);
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    } catch (const std::exception &e) {
        return Refusal{title, QString::fromLocal8Bit(e.what()), {}};
    }
    if (!prepared)
        return prepared.refusal();
    return registerBatch(ctx, std::move(*prepared), run, title, logLine);
}

} // namespace

SelectionChoices selectionChoices(ServiceContext &ctx)
{
    SelectionChoices c;
    c.localities = noteLocalities(ctx.db);
    c.indicators = operatorIndicators(ctx.db);
    // The operator's NRINS, or 1 when it is not a number.
    c.nextNumber = proposedNumber(ctx, NoteNumberKey);
    c.usesSpreadsheetProgram = collections::isDa(ctx.settings.read(ctx.user.name, QStringLiteral("INEXCEL")));
    return c;
}

qint64 proposedNumber(ServiceContext &ctx, const QString &key)
{
    try {
        return ctx.settings.peekNumber(ctx.user.name, key);
    } catch (const Error &) {
        return 1; // a key that is not a number proposes the first
    }
}

Outcome<NotesBatch> issueNotes(ServiceContext &ctx, const NoteSelection &selection, const BatchRun &run)
{
    // The log names the range of numbers and the first note's date: notes 50 to 52 log as
    // "nr.50-52/" followed by that date.
    return runBatch(ctx, selection, run, NotesTitle, [](const NotesBatch &b) {
        const InstiintariRow &first = b.notes.front().row;
        return LogLine{QString(), QStringLiteral("Adaugare Note de plata nr.%1-%2/%3")
                                      .arg(first.NR)
                                      .arg(b.notes.back().row.NR)
                                      .arg(formatDate(first.DINDATA))};
    });
}

Outcome<NotesBatch> addNote(ServiceContext &ctx, qint64 IDGOS, qint64 NR, QDate date, const std::optional<SumRange> &sums,
                            const BatchRun &run)
{
    // The number and date are checked before the database is read.
    if (auto r = numberRefusal(NR, date, ctx.clock.today(), ctx.year))
        return *r;
    std::optional<RoleHeader> role;
    try {
        role = noteRole(ctx.db, IDGOS);
    } catch (const Error &e) {
        return Refusal{NoteTitle, e.message(), {}};
    }
    if (!role)
        return Refusal{NoteTitle, QStringLiteral("\rROL-ul nu mai exista!"), {}};
    NoteSelection sel;
    // A selection of exactly this role: its locality, a role-number range of one, its identifier,
    // and the same day for calculation and registration.
    sel.locality = role->SATUL;
    sel.rol0 = sel.rol1 = typedRoleNumber(role->ROL);
    sel.IDGOS = IDGOS;
    sel.calculationDate = sel.registrationDate = date;
    sel.firstNumber = NR;
    sel.sums = sums;
    // Logged only when the note was issued.
    return runBatch(ctx, sel, run, NoteTitle, [&](const NotesBatch &b) {
        const InstiintariRow &n = b.notes.front().row;
        return LogLine{n.ROL, QStringLiteral("Adaugare Nota de plata nr.%1/%2").arg(n.NR).arg(formatDate(n.DINDATA))};
    });
}

Outcome<std::vector<InstiintariRow>> roleNotes(ServiceContext &ctx, qint64 IDGOS)
{
    try {
        return notesOfRole(ctx.db, IDGOS);
    } catch (const Error &e) {
        return Refusal{NotesTitle, e.message(), {}};
    }
}

Outcome<InstiintariRow> removeNote(ServiceContext &ctx, qint64 IDINS, qint64 IDGOS)
{
    const QString title = QStringLiteral("Stergere ") + NoteTitle;
    if (auto r = accessRefusal(ctx, title))
        return *r;
    return ctx.changeInOpenYear<InstiintariRow>(title, [&](LogLine &log) -> Outcome<InstiintariRow> {
        const auto note = loadNote(ctx.db, IDINS);
        // A note that is missing, belongs to another role or cannot be deleted gets the same
        // refusal, and nothing is logged.
        if (!note || note->IDGOS != IDGOS || !deleteNote(ctx.db, IDINS, IDGOS))
            return Refusal{title, QStringLiteral("\rNota de plata nu mai exista!"), {}};
        log = {note->ROL, QStringLiteral("Stergere %1 nr.%2/%3").arg(NoteTitle).arg(note->NR).arg(formatDate(note->DINDATA))};
        return *note;
    });
}

} // namespace valdora::enforcement
