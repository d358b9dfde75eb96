/*
 * Copies an office's database between a folder and a PostgreSQL server, in either direction.
 * copyTables walks the source's tables and matches each one to the catalogue. It hands each match
 * to copyTable, which recreates the table in the target and streams the rows in multi-row INSERT
 * batches; the indexes are built once every table is filled. migrateToServer checks what the
 * target holds against the chosen ServerTarget, then clears it and copies the tables and the
 * folder's files inside one target transaction. copyServerToFolder reads one repeatable-read
 * snapshot of the server, writes the database file and the stored files, and removes what it wrote
 * if anything throws.
 */
#include "app/db/Migration.h"

#include "app/core/Folders.h"
#include "app/db/Database.h"
#include "app/db/SchemaSetup.h"
#include "app/db/ServerFiles.h"
#include "app/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace valdora {
namespace {

// Rows bound per INSERT statement. For a table of 20 columns, one full batch binds 2000 values.
constexpr int RowsPerInsert = 100;

// Each name is put in double quotes and the results are joined by commas, so ROL and TIP give
// "ROL","TIP".
QString quotedList(const QStringList &names)
{
    QStringList q;
    for (const QString &n : names)
        q << u'"' + n + u'"';
    return q.join(u',');
}

// Copies only the catalogue columns the source table also has, matched case-insensitively, so an
// older file that lacks some columns still copies and the target fills the missing ones with their
// defaults. The target table is created even when no column matches; it then stays empty and 0 is
// returned. Otherwise the result is the number of rows inserted.
qint64 copyTable(Database &source, Database &target, const TableDef &def, const QString &sourceName)
{
    QStringList columns;
    const QStringList present = source.columns(sourceName);
    for (const auto &c : def.columns)
        if (present.contains(c.name, Qt::CaseInsensitive))
            columns << c.name;
    // An empty table name makes createStatement use def.name, so the target gets the catalogue's
    // spelling even when sourceName differs in case.
    target.exec(schema::createStatement(def, {}, target.dialect()));
    if (columns.isEmpty())
        return 0;
    // One placeholder group per row; three columns give (?,?,?), and flush repeats the group once
    // per buffered row.
    const QString row = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
    const QString insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES ").arg(def.name, quotedList(columns));
    // Rows in the order the file holds them, so the server's rowid keeps that order.
    QSqlQuery q = source.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(quotedList(columns), sourceName));
    QVariantList batch;
    int inBatch = 0;
    qint64 copied = 0;
    // Sends the buffered rows as one INSERT with inBatch value groups and one flat list of inBatch
    // × columns bound values. For 250 rows it runs at rows 100 and 200, and once more after the
    // loop for the last 50.
    const auto flush = [&] {
        if (inBatch == 0)
            return;
        target.runPrepared(insert + QStringList(inBatch, row).join(u','), batch);
        copied += inBatch;
        batch.clear();
        inBatch = 0;
    };
    while (q.next()) {
        for (int i = 0; i < columns.size(); ++i)
            batch << q.value(i);
        if (++inBatch == RowsPerInsert)
            flush();
    }
    // Sends the last partial batch; when the row count is an exact multiple of RowsPerInsert, the
    // inBatch check makes this a no-op.
    flush();
    return copied;
}

// Every table of the catalogue the source holds, created and filled in the target; the
// tables the catalogue does not know are left behind. Then the indexes.
void copyTables(Database &source, Database &target, MigrationReport &report,
                const std::function<void(const QString &)> &progress = {})
{
    // schema::table tries the exact name first, then ignores case. Unknown tables go to
    // report.skipped and are not created in the target.
    for (const QString &name : source.tables()) {
        const TableDef *def = schema::table(name);
        if (!def) {
            report.skipped << name;
            continue;
        }
        if (progress)
            progress(def->name);
        // Keyed by the catalogue's spelling, which is also what the ANALYZE loop in
        // migrateToServer quotes.
        report.rows[def->name] = copyTable(source, target, *def, name);
    }
    ensureIndexes(target);
}

} // namespace

// Leaves out names that start with valdora.db or end in .lck or .tmp. The test runs on the
// lowercased name, so VALDORA.DB-journal and X.TMP return false while settings.ini returns true.
bool isMigratedFile(const QString &fileName)
{
    const QString n = fileName.toLower();
    if (n.startsWith(QLatin1String("valdora.db")) || n.endsWith(QLatin1String(".lck")) || n.endsWith(QLatin1String(".tmp")))
        return false;
    return true;
}

MigrationReport migrateToServer(const QString &fromFolder, const QString &toConnection, const MigrationOptions &options)
{
    const ServerTarget targetKind = options.target;
    // The connection is checked before any folder or server is opened.
    if (!Database::isServerLocation(toConnection))
        throw DbError(QStringLiteral("Tinta \"%1\" nu este o conexiune postgresql://.").arg(toConnection));
    const QString folder = QDir::cleanPath(fromFolder);
    // Only the Missing and Unreadable states stop the move, and the inspection's error text, when
    // there is one, goes on a second line of the message. Every other state goes on to the copy.
    const auto check = Database::inspectFile(folder + u'/' + QString::fromLatin1(Database::FileName), {});
    if (check.state == Database::FileState::Missing || check.state == Database::FileState::Unreadable)
        throw DbError(QStringLiteral("In %1 nu exista o baza de date care sa poata fi citita.%2")
                          .arg(folder, check.error.isEmpty() ? QString() : u'\n' + check.error));
    Database source(folder, true);
    Database target(toConnection);
    // The target counts as empty only when tables() lists nothing and valdora_files has no row.
    // Empty refuses anything else. WithoutRoles refuses only a Gospodar table holding rows.
    // Replaced never throws. The returned list is what the caller drops.
    const auto refuseNotEmpty = [&] {
        const QStringList existing = target.tables();
        const bool empty = existing.isEmpty() && target.scalar(QStringLiteral("SELECT COUNT(*) FROM valdora_files")).toLongLong() == 0;
        if (targetKind == ServerTarget::Empty && !empty)
            throw DbError(QStringLiteral("Baza de date %1 nu este goala (%2): se muta numai intr-o baza goala.")
                              .arg(toConnection, existing.isEmpty() ? QStringLiteral("fisiere") : existing.join(u", ")));
        if (targetKind == ServerTarget::WithoutRoles && target.hasTable(QStringLiteral("Gospodar")) &&
            target.count(QStringLiteral("Gospodar")) > 0)
            throw DbError(QStringLiteral("Baza de date %1 are deja roluri: nu se inlocuieste.").arg(toConnection));
        return existing;
    };
    // This first check refuses an unsuitable target before the transaction is opened.
    refuseNotEmpty();

    MigrationReport report;
    const QDir dir(folder);
    {
        Transaction t(target);
        // Asked again under the write lock: another workstation may have written meanwhile.
        for (const QString &table : refuseNotEmpty())
            target.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        target.exec(QStringLiteral("DELETE FROM valdora_files"));
        copyTables(source, target, report, options.progress);
        // The files travel in the same transaction: a half-moved office is never left.
        for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
            if (!isMigratedFile(file) || (options.files && !options.files->contains(file)))
                continue;
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                throw DbError(QStringLiteral("Nu se poate citi fisierul %1").arg(f.fileName()));
            // The whole file is read into memory and bound as bytes. A read failure above throws
            // before commit, so nothing of this run is committed.
            target.exec(QStringLiteral("INSERT INTO valdora_files (name, data) VALUES (?, ?)"), {file, f.readAll()});
            report.files << file;
        }
        // Commit is reached only after every table and every file is written; any exception before
        // it leaves the transaction uncommitted.
        t.commit();
    }
    // The planner's figures for the tables just filled, so the first reads use their indexes.
    for (const auto &[table, rows] : report.rows)
        target.exec(QStringLiteral("ANALYZE \"%1\"").arg(table));
    return report;
}

MigrationReport copyServerToFolder(const QString &fromConnection, const QString &toFolder)
{
    if (!Database::isServerLocation(fromConnection))
        throw DbError(QStringLiteral("Sursa \"%1\" nu este o conexiune postgresql://.").arg(fromConnection));
    const QDir dir(toFolder);
    // mkpath(".") creates the folder and any missing parents; a folder that already exists passes.
    if (!dir.mkpath(QStringLiteral(".")))
        throw DbError(QStringLiteral("Folderul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(toFolder)));
    const QString dbPath = dir.filePath(QString::fromLatin1(Database::FileName));
    // Refusing an existing database file means the cleanup below can never delete a database the
    // folder already held.
    if (QFileInfo::exists(dbPath))
        throw DbError(QStringLiteral("In %1 exista deja o baza de date.").arg(QDir::toNativeSeparators(toFolder)));
    MigrationReport report;
    // Names are recorded before each write, so a file that fails halfway is removed as well.
    QStringList written;
    try {
        Database source(fromConnection, true);
        // One snapshot of every table and file, however long the copy takes.
        source.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
        {
            // The target is closed at the end of this block, after its commit and before the
            // stored files are written.
            Database target(Database::cleanLocation(toFolder));
            // Recorded before any table is copied, so a failure inside copyTables still removes
            // the new database file.
            written << QString::fromLatin1(Database::FileName);
            Transaction t(target);
            copyTables(source, target, report);
            t.commit();
        }
        QSqlQuery files = source.exec(QStringLiteral("SELECT name, data FROM valdora_files ORDER BY name"));
        while (files.next()) {
            const QString name = files.value(0).toString();
            // Stored names that are not plain file names, or that isMigratedFile rejects, are
            // skipped and never reach dir.filePath.
            if (!isPlainFileName(name) || !isMigratedFile(name))
                continue;
            QFile f(dir.filePath(name));
            written << name;
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(files.value(1).toByteArray()) < 0 || !f.flush())
                throw DbError(QStringLiteral("Nu se poate scrie fisierul %1").arg(QDir::toNativeSeparators(f.fileName())));
            report.files << name;
        }
        // Ends the read-only snapshot opened above.
        source.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // Removes every recorded name and the database's journal, then rethrows the original
        // exception.
        for (const QString &name : written)
            QFile::remove(dir.filePath(name));
        QFile::remove(dbPath + QStringLiteral("-journal"));
        throw;
    }
    return report;
}

} // namespace valdora
