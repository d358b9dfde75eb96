/*
 * Gathers what a fiscal certificate needs: the role's land areas from Pag4 and Pag1, the
 * agricultural register read from its dBase files, a list of purposes kept in a shared text file,
 * and certificate numbers from the SERVER/CFNR counter of the settings. Register columns are found
 * by name, and their values are read as text or number whatever type they are stored as. A purpose
 * is appended under a file lock after a fresh read, so two workstations adding the same purpose
 * leave one line. A number from takeCertificateNumber can be handed back with
 * returnCertificateNumber only while no other number has been taken since.
 */
#include "collections/store/FiscalCertificateStore.h"

#include "app/core/Cp1250.h"
#include "app/core/Error.h"
#include "app/core/FileLock.h"
#include "app/core/SharedFiles.h"
#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/core/Text.h"
#include "app/db/Database.h"
#include "app/db/DbfReader.h"
#include "app/db/Rows.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>

namespace valdora::collections {
namespace {

const QString Server = QStringLiteral("SERVER");
const QString Counter = QStringLiteral("CFNR");

// Zone 0 gives "A" and zone 5 gives "F", which builds column names such as CCA or AL3B.
QString zoneLetter(int z) { return QString(QChar(u'A' + z)); }

// The file of a register table whatever the case of its name ("CAP2B.DBF", "Cap2b.dbf").
QString registerTable(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw Error(QStringLiteral("Folderul Registrului Agricol %1 nu exista!").arg(QDir::toNativeSeparators(folder)));
    // File names are matched to name + ".dbf" ignoring case. A missing folder or a missing file
    // throws with a message naming it.
    for (const QString &f : dir.entryList(QDir::Files))
        if (f.compare(name + QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    throw Error(QStringLiteral("Lipseste tabela %1 din Registrul Agricol %2!").arg(name, QDir::toNativeSeparators(folder)));
}

// A register column that may be kept as text or as a number.
QString textOf(const QVariant &v)
{
    // A value read as Currency is shown through toShortString; anything else is taken as trimmed
    // text.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toShortString();
    return v.toString().trimmed();
}

Currency numberOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    // A decimal comma is accepted, so "12,5" is read as 12.5. Text that cannot be parsed gives
    // Currency() instead of an error.
    return Currency::parse(v.toString().trimmed().replace(u',', u'.')).value_or(Currency());
}

// The raw count of the truncated value divided by Currency::Scale gives the whole part in lei.
qint64 wholeOf(const QVariant &v) { return numberOf(v).truncLei().raw() / Currency::Scale; }

struct Columns {
    const dbf::DbfReader &r;
    int operator()(const char *name) const
    {
        const int i = r.fieldIndex(QString::fromLatin1(name));
        // A missing required column throws with the table's path and the column's name, instead of
        // reading the wrong field.
        if (i < 0)
            throw Error(QStringLiteral("Tabela %1 nu are coloana %2!").arg(QDir::toNativeSeparators(r.path()), QLatin1String(name)));
        return i;
    }
};

} // namespace

CertificateLand loadCertificateLand(Database &db, qint64 IDGOS)
{
    CertificateLand land;
    QStringList inside;
    for (int z = 0; z < 6; ++z)
        inside << QStringLiteral("CC") + zoneLetter(z);
    for (int n = 1; n <= 8; ++n)
        for (int z = 0; z < 6; ++z)
            inside << QStringLiteral("AL%1").arg(n) + zoneLetter(z);
    // The columns are ordered CCA..CCF, then AL1A..AL1F up to AL8A..AL8F, 54 in all. The loop
    // below walks them with the running index c in the same order.
    QSqlQuery q4 = db.exec(QStringLiteral("SELECT %1 FROM Pag4 WHERE IDGOS=? LIMIT 1").arg(inside.join(u',')), {IDGOS});
    // With no Pag4 row, CC and AL keep the values CertificateLand starts with; Pag1 is handled the
    // same way.
    if (q4.next()) {
        int c = 0;
        for (int z = 0; z < 6; ++z)
            land.CC[size_t(z)] = readDecimal(q4.value(c++));
        for (int n = 0; n < 8; ++n)
            for (int z = 0; z < 6; ++z)
                land.AL[size_t(n)][size_t(z)] = readDecimal(q4.value(c++));
    }
    QStringList outside;
    for (int n = 1; n <= 11; ++n)
        for (int z = 0; z < 5; ++z)
            outside << QStringLiteral("L%1").arg(n) + zoneLetter(z);
    // Pag1 has eleven lines of five zones, L1A..L11E, 55 columns, read back below in the same
    // order.
    QSqlQuery q1 = db.exec(QStringLiteral("SELECT %1 FROM Pag1 WHERE IDGOS=? LIMIT 1").arg(outside.join(u',')), {IDGOS});
    if (q1.next()) {
        int c = 0;
        for (int n = 0; n < 11; ++n)
            for (int z = 0; z < 5; ++z)
                land.L[size_t(n)][size_t(z)] = readDecimal(q1.value(c++));
    }
    return land;
}

RegisterTables readRegisterEntries(const QString &folder)
{
    RegisterTables t;
    {
        dbf::DbfReader r(registerTable(folder, QStringLiteral("Identificare")));
        const Columns col{r};
        const int idid = col("IDID"), idvol = col("IDVOL"), rol = col("ROL");
        // ANULAT is optional: fieldIndex returns a negative index when it is absent, and the entry
        // then gets an empty text. The other columns are required through col.
        const int anulat = r.fieldIndex(QStringLiteral("ANULAT"));
        dbf::Record rec;
        while (r.next(rec)) {
            // Records marked as deleted in the dBase file are skipped.
            if (rec.deleted)
                continue;
            t.identifications.push_back({wholeOf(rec.values[idid]), wholeOf(rec.values[idvol]), textOf(rec.values[rol]),
                                         anulat < 0 ? QString() : textOf(rec.values[anulat])});
        }
    }
    {
        dbf::DbfReader r(registerTable(folder, QStringLiteral("Volume")));
        const Columns col{r};
        const int idvol = col("IDVOL"), localit = col("LOCALIT");
        dbf::Record rec;
        while (r.next(rec))
            if (!rec.deleted)
                t.volumes.push_back({wholeOf(rec.values[idvol]), textOf(rec.values[localit])});
    }
    return t;
}

std::vector<RegisterParcel> readRegisterParcels(const QString &folder, qint64 IDID, int year)
{
    dbf::DbfReader r(registerTable(folder, QStringLiteral("Cap2B")));
    const Columns col{r};
    const int idid = col("IDID"), anul = col("ANUL"), rand = col("RAND"), tarla = col("TARLA"), nrtarla = col("NRTARLA"),
              nrparc = col("NRPARC"), nrcad = col("NRCAD"), blocf = col("BLOCF"), categ = col("CATEG"), supin = col("SUPIN"),
              supex = col("SUPEX");
    std::vector<RegisterParcel> out;
    dbf::Record rec;
    while (r.next(rec)) {
        // The whole Cap2B file is scanned. Only records that are not deleted and match both IDID
        // and ANUL are kept, in file order.
        if (rec.deleted || wholeOf(rec.values[idid]) != IDID || wholeOf(rec.values[anul]) != year)
            continue;
        const auto &v = rec.values;
        out.push_back({IDID, year, int(wholeOf(v[rand])), textOf(v[tarla]), textOf(v[nrtarla]), textOf(v[nrparc]), textOf(v[nrcad]),
                       textOf(v[blocf]), textOf(v[categ]), numberOf(v[supin]), numberOf(v[supex])});
    }
    return out;
}

QString purposesFile(const QString &databaseFolder) { return QDir(databaseFolder).filePath(QStringLiteral("CFServeste.txt")); }

QStringList readPurposes(const QString &databaseFolder)
{
    std::optional<QByteArray> bytes;
    // A missing or unreadable file gives an empty list: an Error thrown by readAll is swallowed,
    // and an empty result is handled below.
    try {
        bytes = sharedfiles::readAll(purposesFile(databaseFolder));
    } catch (const Error &) {
    }
    if (!bytes)
        return {};
    QStringList out;
    // The bytes are decoded as CP1250 and split on \n. Trimming removes \r and drops blank lines.
    for (const QString &line : decodeCp1250(*bytes).split(u'\n')) {
        const QString p = line.trimmed();
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

bool addPurpose(const QString &databaseFolder, const QString &purpose)
{
    const QString p = cleanSpaces(purpose);
    // A purpose that is empty after cleanSpaces is not added, and false is returned.
    if (p.isEmpty())
        return false;
    const QString path = purposesFile(databaseFolder);
    FileLock lock(path + QStringLiteral(".lck"));
    // Read again under the lock: another workstation may have added one meanwhile.
    for (const QString &known : readPurposes(databaseFolder))
        if (sameRomanianText(known, p, Qt::CaseInsensitive))
            return false;
    // Existing content is kept. If the last line has no line end, \r\n is added before the new
    // purpose.
    QByteArray bytes = sharedfiles::readAll(path).value_or(QByteArray());
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += encodeCp1250(p) + "\r\n";
    sharedfiles::writeAll(path, bytes);
    // False also means the purpose was already listed, compared case-insensitively through
    // sameRomanianText.
    return true;
}

qint64 takeCertificateNumber(SettingsFile &settings, std::optional<qint64> typed)
{
    qint64 taken = 0;
    settings.update([&](IniFile &ini) {
        const qint64 next = parseCounter(Server, Counter, ini.value(Server, Counter));
        // With the counter at 15, a typed 12 takes 15 and a typed 20 takes 20. The counter then
        // moves to the taken number plus one.
        taken = typed && *typed > next ? *typed : next;
        ini.setValue(Server, Counter, QString::number(taken + 1));
    });
    return taken;
}

void returnCertificateNumber(SettingsFile &settings, qint64 number)
{
    settings.update([&](IniFile &ini) {
        // The counter is rolled back only while it still equals number+1. For example, taking 15
        // leaves 16 and returning 15 sets it back to 15; if 16 was taken meanwhile, the counter
        // stays at 17.
        if (ini.value(Server, Counter).trimmed() == QString::number(number + 1))
            ini.setValue(Server, Counter, QString::number(number));
    });
}

// Reads the counter without moving it, so the number shown can be taken by another workstation
// before takeCertificateNumber runs.
qint64 peekCertificateNumber(const SettingsFile &settings) { return settings.peekNumber(Server, Counter); }

} // namespace valdora::collections
