#pragma once
// The register of issued payment notes (Instiintari) and what a batch of notes
// reads: the localities and operator indicators of the selection dialog, the
// roles of a locality, and the rows of many roles' situations at once.

#include "app/db/ColumnMap.h"
#include "collections/domain/RoleSituation.h"
#include "enforcement/domain/PaymentNote.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace valdora {
class Database;
class SettingsFile;
}

namespace valdora::enforcement {

using collections::RoleSituationInput;

// A row of Instiintari.
struct InstiintariRow {
    qint64 IDINS = 0;
    qint64 IDGOS = 0;
    qint64 NR = 0;
    QDate DINDATA;
    Currency SUMA;
    QString ROL, NUMEP, CNP, STRADA, ADRESA, OPERAT;

    bool operator==(const InstiintariRow &) const = default;
};

const ColumnMap<InstiintariRow> &instiintariColumns();

// "Localitatea": the distinct localities of SoldCalc, in order.
QStringList noteLocalities(Database &db);
// "Indicativ operator": the distinct, non-empty INDOP of Gospodar, in order.
QStringList operatorIndicators(Database &db);
// The roles of a locality, with that operator indicator when one is given, by IDGOS.
std::vector<RoleHeader> rolesOfLocality(Database &db, const QString &locality, const QString &indOp);
std::optional<RoleHeader> noteRole(Database &db, qint64 IDGOS);

// The situation rows of every role given, by IDGOS, in the order a role's own reads
// give them: one statement a table for a block of roles.
std::map<qint64, RoleSituationInput> situationInputs(Database &db, const std::vector<RoleHeader> &roles, QDate date);

// A role's notes by date (then number); the notes of an operator issued in a period,
// by date and number.
std::vector<InstiintariRow> notesOfRole(Database &db, qint64 IDGOS);
std::vector<InstiintariRow> notesBetween(Database &db, QDate from, QDate to, const QString &operat);
std::optional<InstiintariRow> loadNote(Database &db, qint64 IDINS);
// Deletes the note with this identifier when it belongs to this role; false when none did.
bool deleteNote(Database &db, qint64 IDINS, qint64 IDGOS);

// The identifier of the next note: the SERVER counter IDINS, past what the table holds.
qint64 nextNoteId(Database &db, const QString &counterValue);
// Inserts the rows as they are; `inserted` (a test seam) is told after each row.
void insertNotes(Database &db, const std::vector<InstiintariRow> &rows, const std::function<void(int)> &inserted = {});

} // namespace valdora::enforcement
