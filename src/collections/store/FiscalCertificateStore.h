#pragma once
// What a fiscal certificate reads and keeps outside its document: the role's
// land pages, the agricultural register's tables (dBase files in the register's
// folder), the list of purposes (CFServeste.txt) and the certificate counter.

#include "collections/domain/FiscalCertificateRegister.h"
#include "collections/domain/FiscalCertificateTexts.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace valdora {
class Database;
class SettingsFile;
}

namespace valdora::collections {

// PAG4 and PAG1 of the role (zeros where it has no row).
CertificateLand loadCertificateLand(Database &db, qint64 IDGOS);

// Identificare and Volume of the register in `folder`. Throws valdora::Error
// (a dBase error included) when a table is missing or cannot be read.
RegisterTables readRegisterEntries(const QString &folder);
// The Cap2B rows of one entry in one year. Throws like readRegisterEntries.
std::vector<RegisterParcel> readRegisterParcels(const QString &folder, qint64 IDID, int year);

// The purposes offered, one a line of CFServeste.txt in the database folder
// (code page 1250); empty when the file does not exist.
QStringList readPurposes(const QString &databaseFolder);
// Appends the purpose unless it is empty or already listed (without regard to
// case or to the form of s/t). Read and written under a lock beside the file,
// so two workstations adding at once keep both. True when it was added.
bool addPurpose(const QString &databaseFolder, const QString &purpose);
QString purposesFile(const QString &databaseFolder);

// Takes the certificate number under the counters' lock: the counter (SERVER/CFNR),
// or the typed number when it is above it; the counter then moves past the number taken.
qint64 takeCertificateNumber(SettingsFile &settings, std::optional<qint64> typed);
// Gives the number back when no one took another after it (a document that could not be made).
void returnCertificateNumber(SettingsFile &settings, qint64 number);
qint64 peekCertificateNumber(const SettingsFile &settings);

} // namespace valdora::collections
