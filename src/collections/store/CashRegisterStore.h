#pragma once
// The database side of the cash register: the day sums of the cash documents, the
// manual operations of RegCasa and the lists the window offers.

#include "collections/domain/CashRegister.h"

#include <optional>
#include <vector>

namespace valdora {
class Database;
class SettingsFile;
}

namespace valdora::collections {

// SUM(TOTAL) of Chitante per DATAI, INCANUME and TIP for the kinds "C" and "O",
// cancelled documents left out.
std::vector<CashDocumentSum> loadCashDocumentSums(Database &db);

// Every RegCasa row, by date and IDRC.
std::vector<RegCasaRow> loadRegCasa(Database &db);
std::optional<RegCasaRow> loadRegCasaRow(Database &db, qint64 IDRC);
// The next IDRC of the SERVER counters, past the largest stored one, moved on under
// the counters' lock.
qint64 takeRegCasaId(Database &db, SettingsFile &settings);
// Throw valdora::Error when a value does not fit its column.
void insertRegCasa(Database &db, const RegCasaRow &row);
// DATAI, NR, DOCJUS, PLATIT and INCASAT by IDRC; false when the row is gone.
bool updateRegCasa(Database &db, const RegCasaRow &row);
bool deleteRegCasa(Database &db, qint64 IDRC);

// INCANUME of every document and every manual operation, as stored.
QStringList cashRegisterUsers(Database &db);
// The descriptions already used in RegCasa, for "Explicatii".
QStringList regCasaDescriptions(Database &db);

} // namespace valdora::collections
