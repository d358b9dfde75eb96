#pragma once
// Payment notes: the batch over a locality ("Adaugare Note de plata"), the single
// note of a role ("Adauga Nota de plata"), the role's list and the deletion of a
// note. A batch works out every note and writes its sheet first, then registers
// every note and moves the numbering on in one transaction: a failure registers
// nothing and uses no number.

#include "context/ServiceContext.h"
#include "enforcement/domain/NoteSelection.h"
#include "enforcement/domain/PaymentNote.h"
#include "enforcement/store/NotesStore.h"

#include <functional>

namespace valdora::enforcement {

inline const QString NotesTitle = QStringLiteral("Note de plata");
inline const QString NoteTitle = QStringLiteral("Nota de plata");
// The operator's key of the next payment-note number.
inline const QString NoteNumberKey = QStringLiteral("NRINS");

// What the selection dialog offers.
struct SelectionChoices {
    QStringList localities;              // distinct SATUL of SoldCalc
    QStringList indicators;              // distinct INDOP of Gospodar
    qint64 nextNumber = 1;               // the operator's NRINS
    bool usesSpreadsheetProgram = false; // the operator's INEXCEL is "DA"
};
SelectionChoices selectionChoices(ServiceContext &ctx);

// The operator's next number under `key` (NRINS, or a document's title); 1 when unset.
qint64 proposedNumber(ServiceContext &ctx, const QString &key);

// What a batch is told and tells while it runs.
struct BatchRun {
    BatchRun(QString temp = {}) : tempFolder(std::move(temp)) {}

    QString tempFolder;  // the template written when missing, and the sheet by default
    QString sheetPath;   // where the sheet goes; empty: "XLSTmp" + N in tempFolder
    std::function<void(int roles)> started; // the roles selected, before the first
    std::function<void()> step;             // every 10 roles
    std::function<bool()> stopped;          // "Opreste": ends the batch, nothing registered
    std::function<void(int inserted)> inserted; // test seam: after each note written
    // The printed lines of every note are handed back (the command line prints them);
    // a window, which shows only the sheet, leaves them out.
    bool keepLines = true;
};

struct IssuedNote {
    InstiintariRow row;
    std::vector<NoteLine> lines;
};

struct NotesBatch {
    std::vector<IssuedNote> notes;
    qint64 nextNumber = 0; // NRINS after the batch
    int skipped = 0;       // roles selected whose total gave no note
    QString sheet;         // the notes' workbook, one notice a page
    QString message;       // for the user when the office's own template could not be used
};

// "Adaugare Note de plata" on the selection dialog's fields.
Outcome<NotesBatch> issueNotes(ServiceContext &ctx, const NoteSelection &selection, const BatchRun &run);

// "Adauga Nota de plata" of a role: the number dialog's checks, then a batch of
// exactly this role, calculated and registered on `date`, numbered NR.
Outcome<NotesBatch> addNote(ServiceContext &ctx, qint64 IDGOS, qint64 NR, QDate date, const std::optional<SumRange> &sums,
                            const BatchRun &run);

// The role's notes ("Lista notelor de plata eliberate"), by date.
Outcome<std::vector<InstiintariRow>> roleNotes(ServiceContext &ctx, qint64 IDGOS);

// "Sterge Nota de plata": the note with this identifier, when it is the role's.
// The numbering is not given back.
Outcome<InstiintariRow> removeNote(ServiceContext &ctx, qint64 IDINS, qint64 IDGOS);

} // namespace valdora::enforcement
