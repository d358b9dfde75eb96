#pragma once
// What the notes' workbooks are filled with: the town hall's values, a note's
// placeholders and lines, the rows of the notice of payment and of the bordereau.

#include "context/AdminValues.h"
#include "app/core/Refusal.h"
#include "enforcement/domain/PaymentNote.h"
#include "enforcement/store/NotesStore.h"
#include "app/workbook/RowSource.h"
#include "app/workbook/Workbook.h"

namespace valdora::enforcement {

// The administration values a note prints, and the operator.
struct NoteHeader {
    QString uat;      // "U.A.T."
    QString cui;      // "C.U.I."
    QString locality; // "Localitatea": the office's address line
    QString county;   // "Judetul"
    QString user;
};
NoteHeader noteHeader(const AdminValues &admin, const QString &user);

// The placeholders of a note, each by its text: "[PRIMARIA]", "[NRDATA]", "[CUI]",
// "[ADRESAPRIM]", "[JUD]", "[USER]", "[ROL]", "[ADRESA]", "[NUMEP]".
std::vector<std::pair<QString, QString>> notePlaceholders(const NoteHeader &h, const QString &locality, const RoleHeader &role,
                                                          qint64 number, QDate date);

// DENUM, CONT, REST, CURENT, PENAL: the notice-row table of a note.
xlsx::RowTable noteRows(const std::vector<NoteLine> &lines);
// DENUM, CONT, DEBIT (= REST + CURENT), PENAL of the lines with something owed,
// penalties alone included.
xlsx::RowTable noticeRows(const std::vector<NoteLine> &lines);
// NUMEP, ROL, ADRESA (the street address), NR, DINDATA of the notes of a bordereau.
xlsx::RowTable bordereauRows(const std::vector<InstiintariRow> &notes);

// A bordereau on the office's editable template `resource` ("BORDINS", "BORDSOM"):
// "[UAT]" and the rows, saved in the output folder. The sheet, and in `message` why
// the office's own template could not be used; a refusal under `title` otherwise.
struct BordereauSheet {
    QString sheet;
    QString message;
};
Outcome<BordereauSheet> writeBordereau(const AdminValues &admin, const QString &databaseFolder,
                                       const QString &title, const QString &resource, const QString &templateName,
                                       const xlsx::RowTable &rows, const QString &outputFolder, const QString &tempFolder);

// A note's block: every placeholder it holds, however many times, then its lines
// with "-" for zero amounts.
void fillNoteBlock(xlsx::Worksheet &block, const NoteHeader &h, const QString &locality, const RoleHeader &role, qint64 number,
                   QDate date, const std::vector<NoteLine> &lines);

} // namespace valdora::enforcement
