/*
 * Converts a database between its tables and a folder of legacy dBase files. writeLegacyTables
 * reads every schema table under one read transaction and writes one .dbf per table, each value
 * passed through exportValue; exportLegacyFolder builds that beside the destination, adds the
 * settings files and renames it into place. buildDatabaseFromLegacy matches .dbf files to schema
 * tables, imports them into a new database file inside one transaction and deletes that file on
 * any failure, then lists the other files worth carrying. importLegacyFolder runs it in a staging
 * subfolder of the target and swaps the result in.
 */
#include "yearend/store/LegacyFolder.h"

#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/SharedFiles.h"
#include "app/core/TempNames.h"
#include "app/db/Database.h"
#include "app/db/DbfReader.h"
#include "app/db/DbfWriter.h"
#include "app/db/Rows.h"
#include "app/db/SchemaSetup.h"
#include "app/db/Transaction.h"
#include "ledger/domain/PersonKind.h"
#include "yearend/store/FileMoves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <sqlite3.h>

namespace valdora::yearend {
namespace {

QString native(const QString &p) { return QDir::toNativeSeparators(p); }

// Holds one read transaction for the whole export, so every table is read
// from the same state of the database.
class ReadTransaction {
public:
    // Begins a transaction only when none is open, and records that in own_, so an outer
    // transaction is left for its owner to end.
    explicit ReadTransaction(Database &db) : db_(db)
    {
        if (db.onServer()) {
            // One snapshot of every table, however long the export takes.
            if (!db.inTransaction()) {
                db.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
                own_ = true;
            }
        } else if (sqlite3_get_autocommit(db.handle()) != 0) {
            db.exec(QStringLiteral("BEGIN"));
            own_ = true;
        }
    }
    ~ReadTransaction()
    {
        // Only a transaction begun here is committed; a failing COMMIT is swallowed because a
        // destructor must not throw.
        if (own_) {
            try {
                db_.exec(QStringLiteral("COMMIT"));
            } catch (const Error &) {
            }
        }
    }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Database &db_;
    bool own_ = false;
};

[[noreturn]] void refuseStored(const TableDef &t, qint64 row, const Column &c, const QVariant &v, const char *what)
{
    // row counts the selected rows from 1 in rowid order, so it names the position in the written
    // file, not the rowid.
    throw Error(QStringLiteral("Tabela %1, randul %2, campul %3: valoarea \"%4\" %5.")
                    .arg(t.name)
                    .arg(row)
                    .arg(c.name, v.toString(), QString::fromLatin1(what)));
}

// A stored value as the dBase writer takes it.
QVariant exportValue(const TableDef &t, qint64 row, const Column &c, const QVariant &v)
{
    switch (c.type) {
    case ColumnType::Char:
        // A null text becomes an empty string, so every Char field gets a value.
        return v.isNull() ? QString(QLatin1String("")) : v.toString();
    case ColumnType::Decimal: {
        // A null amount is written as a default Currency rather than left empty.
        if (v.isNull())
            return money(Currency());
        switch (v.metaType().id()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            // Integer storage is taken as whole lei.
            return money(Currency::fromLei(v.toLongLong()));
        case QMetaType::Double: {
            // A double is first printed with the column's decimals, capped at 4, then parsed, e.g.
            // 3.5 in a column with 2 decimals becomes the text 3.50.
            const auto p = Currency::parse(QString::number(v.toDouble(), 'f', std::min(c.decimals, 4)));
            if (!p)
                refuseStored(t, row, c, v, "nu este un numar");
            return money(*p);
        }
        default: {
            // Other types are read as trimmed text; blank text counts as no amount and anything
            // Currency::parse rejects stops the export.
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return money(Currency());
            const auto p = Currency::parse(s);
            if (!p)
                refuseStored(t, row, c, v, "nu este un numar");
            return money(*p);
        }
        }
    }
    case ColumnType::Date: {
        // Dates are read as ISO text; blank gives a null value, and text that is not a valid ISO
        // date stops the export.
        const QString s = v.isNull() ? QString() : v.toString().trimmed();
        if (s.isEmpty())
            return QVariant();
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid())
            refuseStored(t, row, c, v, "nu este o data");
        return d;
    }
    }
    // Reached only for a column type the switch does not list; the value is written as null.
    return {};
}

// A value read from a file as storedValue() takes it for the column.
QVariant importValue(const QVariant &v, const Column &c)
{
    // Only Char columns are converted: a logical, currency or date value from the file is turned
    // into text (T or F for logicals); any other value passes unchanged to storedValue.
    if (c.type == ColumnType::Char) {
        if (v.metaType().id() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toShortString();
        if (v.metaType().id() == QMetaType::QDate)
            return formatDate(v.toDate());
    }
    return v;
}

QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool hasSuffix(const QString &name, const char *suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The roles whose TIP is neither of the register's two words: taken as natural persons.
QStringList unusualPersonKinds(Database &db)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT IDGOS, SATUL, ROL, TIP FROM Gospodar ORDER BY IDGOS"));
    while (q.next()) {
        // Each row whose TIP is not a person-kind word gives one warning, in IDGOS order; the
        // table itself is not changed.
        const QString tip = readText(q.value(3));
        if (!isPersonKindWord(tip))
            out << QStringLiteral("Gospodar.dbf: ROL-ul %1 din %2 (IDGOS %3) are TIP \"%4\", nici FIZICA, nici JURIDICA: "
                                  "este luat ca persoana fizica.")
                       .arg(readText(q.value(2)).trimmed(), readText(q.value(1)).trimmed())
                       .arg(readWhole(q.value(0)))
                       .arg(tip.trimmed());
    }
    return out;
}

void importTable(Database &db, const TableDef &def, const QString &path, LegacyImport &r)
{
    dbf::DbfReader rd(path);
    const QString fileName = QFileInfo(path).fileName();
    // Reader warnings are kept, each prefixed by the file name.
    for (const QString &w : rd.warnings())
        r.warnings << fileName + QStringLiteral(": ") + w;

    std::vector<int> index;
    index.reserve(def.columns.size());
    for (const Column &c : def.columns) {
        // index maps each schema column, in schema order, to its field in the file, or -1 when the
        // file lacks it; such columns are reported in addedColumns and filled from added below.
        const int i = rd.fieldIndex(c.name);
        // A field the reader cannot decode stops the import instead of losing its values.
        if (i >= 0 && !rd.fields()[size_t(i)].supported())
            throw Error(QStringLiteral("Fisierul %1: campul %2 are tipul %3, care nu poate fi citit.")
                            .arg(native(path), c.name, QChar::fromLatin1(rd.fields()[size_t(i)].type)));
        if (i < 0)
            r.addedColumns << def.name + u'.' + c.name;
        index.push_back(i);
    }
    // Fields the schema does not know are only reported; their values are not imported.
    for (const dbf::Field &f : rd.fields())
        if (!def.column(f.name))
            r.unknownColumns << def.name + u'.' + f.name;

    // Defaults of the columns a file lacks: the values the upgrades give them.
    // The step that added Euro and the columns after it set Inmatric to 1.
    const bool beforeEuro = def.name == QLatin1String("AutoDet") && rd.fieldIndex(QStringLiteral("EURO")) < 0;
    // Every other missing column starts from a null QVariant.
    std::vector<QVariant> added(def.columns.size());
    for (size_t i = 0; i < def.columns.size(); ++i)
        if (beforeEuro && def.columns[i].name == QLatin1String("Inmatric"))
            added[i] = 1;

    // The table is created from the schema, so the new database has every schema column whatever
    // the file held.
    db.exec(schema::createStatement(def));
    QStringList names, marks;
    for (const Column &c : def.columns) {
        names << u'"' + c.name + u'"';
        marks << QStringLiteral("?");
    }
    QSqlQuery ins(db.connection());
    // One statement prepared for the table and rebound for each record, its columns in schema
    // order to match index.
    if (!ins.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(def.name, names.join(u','), marks.join(u','))))
        throw DbError(describeSqlError(ins.lastError().text()));

    dbf::Record rec;
    qint64 rows = 0;
    while (rd.next(rec)) {
        // Records marked deleted are counted, not imported.
        if (rec.deleted) {
            ++r.deletedRecords;
            continue;
        }
        for (size_t i = 0; i < def.columns.size(); ++i) {
            const Column &c = def.columns[i];
            const QVariant v = index[i] >= 0 ? rec.values[index[i]] : added[i];
            QVariant stored;
            try {
                // Each value is first turned into what the column takes, then into its stored
                // form; a refusal is reported again with the file path and record number.
                stored = storedValue(def.name, c, importValue(v, c));
            } catch (const Error &e) {
                throw Error(QStringLiteral("Fisierul %1, inregistrarea %2: %3")
                                .arg(native(path))
                                .arg(rd.recordNumber())
                                .arg(e.message()));
            }
            ins.bindValue(int(i), stored);
        }
        if (!ins.exec())
            throw DbError(QStringLiteral("Fisierul %1, inregistrarea %2: %3")
                              .arg(native(path))
                              .arg(rd.recordNumber())
                              .arg(describeSqlError(ins.lastError().text())));
        ++rows;
    }
    // rows counts only the inserted records, deleted ones excluded.
    r.tables.push_back({def.name, rows});
}

void removeDatabaseFile(const QString &dbPath)
{
    // The database file and each side file the engine may leave are removed; the result of each
    // removal is not checked, so missing ones do not matter.
    for (const char *s : {"", "-journal", "-wal", "-shm"})
        QFile::remove(dbPath + QLatin1String(s));
}

} // namespace

QString tableFileName(const TableDef &t) { return t.name + QStringLiteral(".dbf"); }

// One field per column, in column order, so a row of values built in that order lines up with the
// fields.
std::vector<dbf::Field> dbfFields(const TableDef &t)
{
    std::vector<dbf::Field> f;
    f.reserve(t.columns.size());
    for (const Column &c : t.columns) {
        switch (c.type) {
        case ColumnType::Char: f.push_back(dbf::Field::character(c.name, c.width)); break;
        case ColumnType::Decimal: f.push_back(dbf::Field::forDecimal(c.name, c.width, c.decimals)); break;
        case ColumnType::Date: f.push_back(dbf::Field::date(c.name)); break;
        }
    }
    return f;
}

bool isDatabaseEngineFile(const QString &name)
{
    // Compared without case, so the database file name in another case still counts; any .lck file
    // counts too.
    const QString db = QString::fromLatin1(Database::FileName);
    for (const char *s : {"", "-journal", "-wal", "-shm"})
        if (name.compare(db + QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return hasSuffix(name, ".lck");
}

LegacyExport writeLegacyTables(Database &db, const QString &folder, QDate lastUpdate)
{
    LegacyExport r;
    ReadTransaction read(db);
    // Tables of the database unknown to the schema are reported and not written.
    for (const QString &t : db.tables())
        if (!schema::table(t))
            r.skippedTables << t;
    for (const TableDef &def : schema::tables()) {
        // A schema table the database lacks gets no .dbf at all.
        if (!db.hasTable(def.name))
            continue;
        const QStringList have = db.columns(def.name);
        for (const QString &h : have)
            if (!def.column(h))
                r.skippedColumns << def.name + u'.' + h;
        // Schema columns missing from the database are selected as NULL, e.g. schema A,B with only
        // A present gives SELECT "A",NULL; exportValue then writes an empty text, a zero amount or
        // an empty date.
        QStringList select;
        for (const Column &c : def.columns)
            select << (have.contains(c.name, Qt::CaseInsensitive) ? u'"' + c.name + u'"' : QStringLiteral("NULL"));

        dbf::DbfWriter w(folder + u'/' + tableFileName(def), dbfFields(def), lastUpdate);
        // Rows in rowid order, so the file keeps the table's row order.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(select.join(u','), def.name));
        QVariantList values;
        qint64 row = 0;
        while (q.next()) {
            ++row;
            values.clear();
            for (size_t i = 0; i < def.columns.size(); ++i)
                values << exportValue(def, row, def.columns[i], q.value(int(i)));
            w.append(values);
        }
        // finish() completes the file; the count it reports is what the export records for the
        // table.
        w.finish();
        r.tables.push_back({def.name, w.count()});
    }
    return r;
}

LegacyExport exportLegacyFolder(Database &db, const QString &databaseFolder, const QString &dest, QDate lastUpdate)
{
    const QDir d(dest);
    // A destination that exists must be empty, hidden entries included.
    if (d.exists() && !d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        throw Error(QStringLiteral("Folderul %1 nu este gol.").arg(native(dest)));
    // The parent of the cleaned absolute path, e.g. C:/A/Export gives C:/A; staging there keeps
    // the final rename inside one folder.
    const QString parent = QFileInfo(QDir::cleanPath(QDir(dest).absolutePath())).absolutePath();
    if (!QDir().mkpath(parent))
        throw Error(QStringLiteral("Folderul %1 nu poate fi creat.").arg(native(parent)));
    const QString staging = freshSubfolder(parent, QFileInfo(dest).fileName() + QStringLiteral(".tmp"));
    if (staging.isEmpty())
        throw Error(QStringLiteral("Nu se poate scrie in %1.").arg(native(parent)));
    try {
        LegacyExport r = writeLegacyTables(db, staging, lastUpdate);
        // Only the settings file and s.mpg are carried; each is skipped when absent and listed in
        // files once copied.
        for (const QString &name : {QString::fromLatin1(edition::SettingsFileName), QStringLiteral("s.mpg")}) {
            const QString from = databaseFolder + u'/' + name;
            if (sharedfiles::isServerPath(from)) {
                // A server's settings and users are rows of its file table.
                const auto bytes = sharedfiles::readAll(from);
                if (!bytes)
                    continue;
                sharedfiles::writeAll(staging + u'/' + name, *bytes);
            } else {
                if (!QFileInfo(from).isFile())
                    continue;
                if (!copyFileReplacing(from, staging + u'/' + name))
                    throw Error(QStringLiteral("Fisierul %1 nu poate fi copiat.").arg(native(from)));
            }
            r.files << name;
        }
        // The empty destination is removed so the staging folder can be renamed to its name.
        if (d.exists() && !QDir().rmdir(dest))
            throw Error(QStringLiteral("Folderul %1 nu poate fi inlocuit.").arg(native(dest)));
        if (!QDir().rename(staging, dest))
            throw Error(QStringLiteral("Folderul %1 nu poate fi creat.").arg(native(dest)));
        return r;
    } catch (...) {
        // On any failure only the staging folder is removed.
        removeFolder(staging);
        throw;
    }
}

LegacyImport buildDatabaseFromLegacy(const QString &folder, const QString &dbPath,
                                     const std::function<void(const QString &)> &progress)
{
    // Refused when the target file exists, so an existing database is never imported into.
    if (QFileInfo::exists(dbPath))
        throw Error(QStringLiteral("Fisierul %1 exista deja.").arg(native(dbPath)));
    LegacyImport r;
    std::map<const TableDef *, QString> found;
    QStringList tableFiles;
    for (const QString &name : filesOf(folder)) {
        if (!hasSuffix(name, ".dbf"))
            continue;
        // A table is found by the file's base name, e.g. Gospodar.dbf gives Gospodar; .dbf files
        // naming no schema table go to unknownTables and, not being in tableFiles, are later
        // listed as carried files.
        const TableDef *t = schema::table(QFileInfo(name).completeBaseName());
        if (!t) {
            r.unknownTables << name;
            continue;
        }
        // Two files resolving to the same table stop the import before any database is created.
        if (found.count(t))
            throw Error(QStringLiteral("Tabela %1 apare in doua fisiere: %2 si %3.").arg(t->name, found[t], name));
        found[t] = name;
        tableFiles << name;
    }
    try {
        Database db(Database::AtFile{}, dbPath);
        Transaction t(db);
        // Tables are imported in schema order, not file order; progress gets each table's name
        // before its import starts.
        for (const TableDef &def : schema::tables()) {
            const auto it = found.find(&def);
            if (it == found.end()) {
                r.missingTables << def.name;
                continue;
            }
            if (progress)
                progress(def.name);
            importTable(db, def, folder + u'/' + it->second, r);
        }
        // The TIP check runs only when Gospodar was imported.
        if (!r.missingTables.contains(QStringLiteral("Gospodar")))
            r.warnings << unusualPersonKinds(db);
        ensureIndexes(db);
        // Indexes are made inside the same transaction, so the commit makes the whole import
        // visible at once.
        t.commit();
    } catch (...) {
        // The Database and transaction of the try block are destroyed during unwinding before this
        // handler runs, so the file is closed when it and its side files are removed.
        removeDatabaseFile(dbPath);
        throw;
    }
    // Carried files: every other non-empty file, skipping .mdx indexes and engine files; listed
    // only after the import succeeded.
    for (const QString &name : filesOf(folder)) {
        if (tableFiles.contains(name) || hasSuffix(name, ".mdx") || isDatabaseEngineFile(name))
            continue;
        if (QFileInfo(folder + u'/' + name).size() == 0)
            continue;
        r.files << name;
    }
    return r;
}

LegacyImport importLegacyFolder(const QString &source, const QString &targetFolder,
                                const std::function<void(const QString &)> &progress)
{
    if (!QFileInfo(source).isDir())
        throw Error(QStringLiteral("Folderul %1 nu exista.").arg(native(source)));
    // Comparing the two as QDir refuses importing a folder into itself.
    if (QDir(source) == QDir(targetFolder))
        throw Error(QStringLiteral("Folderul %1 nu poate fi importat in el insusi.").arg(native(source)));
    if (!QDir().mkpath(targetFolder))
        throw Error(QStringLiteral("Folderul %1 nu poate fi creat.").arg(native(targetFolder)));
    // Staged inside the target, so the new files sit in the same folder tree as their destination.
    const QString staging = freshSubfolder(targetFolder, QStringLiteral(".import"));
    if (staging.isEmpty())
        throw Error(QStringLiteral("Nu se poate scrie in %1.").arg(native(targetFolder)));
    try {
        const QString dbName = QString::fromLatin1(Database::FileName);
        LegacyImport r = buildDatabaseFromLegacy(source, staging + u'/' + dbName, progress);
        // Carried files are copied into the staging folder, next to the new database.
        for (const QString &name : r.files)
            if (!copyFileReplacing(source + u'/' + name, staging + u'/' + name))
                throw Error(QStringLiteral("Fisierul %1 nu poate fi copiat.").arg(native(source + u'/' + name)));
        QStringList placed{dbName};
        placed << r.files;
        // A journal left beside the old database must not be applied to the new one.
        QStringList retired;
        // Only side files that actually exist beside the target's current database are listed.
        for (const char *s : {"-journal", "-wal", "-shm"})
            if (QFileInfo::exists(targetFolder + u'/' + dbName + QLatin1String(s)))
                retired << dbName + QLatin1String(s);
        // swapInFiles gets both lists; the staging folder is removed afterwards, on success as on
        // failure.
        swapInFiles(staging, targetFolder, placed, retired);
        removeFolder(staging);
        return r;
    } catch (...) {
        removeFolder(staging);
        throw;
    }
}

} // namespace valdora::yearend
