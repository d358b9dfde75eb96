#pragma once
// One connection to a database: a folder's Valdora.db (SQLite through Qt SQL,
// rollback journal and a busy timeout, so a small office can share the file on
// a network folder), or a PostgreSQL server named by a connection
// ("postgresql://user@host:port/database"), for offices with several
// workstations. Statements are written once, in the embedded engine's SQL;
// on a server they are translated. Statements take bound parameters only.

#include "app/core/Error.h"
#include "app/db/Schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <memory>

struct sqlite3;

namespace valdora {

class DbError : public Error {
public:
    using Error::Error;
};

class Database {
public:
    static constexpr const char *FileName = "Valdora.db";
    static constexpr int BusyTimeoutMs = 20000;

    // Opens (creating the file when missing) folder/Valdora.db, or the server a
    // connection names.
    explicit Database(const QString &folder, bool readOnly = false);
    // Opens a database file by its own path (the local log, working copies).
    struct AtFile {};
    Database(AtFile, const QString &filePath, bool readOnly = false);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The folder, or the connection of a server database: the files beside the
    // tables (settings, users, templates) are named under it either way.
    const QString &folder() const { return folder_; }
    Dialect dialect() const { return dialect_; }
    bool onServer() const { return dialect_ == Dialect::PostgreSQL; }

    // True for a connection ("postgresql://..."), false for a folder.
    static bool isServerLocation(const QString &location);
    // A connection as given, or a folder cleaned of separators (QDir::cleanPath
    // would fold the connection's "//").
    static QString cleanLocation(const QString &location);

    const QString &filePath() const { return path_; }
    QSqlDatabase &connection() { return db_; }

    // Runs a statement with positional (?) parameters; throws DbError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {});
    // The same, with the statement prepared once per connection and kept: for statements a
    // long run repeats (reads of one role's rows, inserts, updates, savepoints). The query
    // returned is the kept one: read it to the end (and finish it) before running the same
    // text again.
    QSqlQuery &execPrepared(const QString &sql, const QVariantList &params = {});
    // A kept statement that returns no rows (insert, update, delete, savepoint); the rows it changed.
    int runPrepared(const QString &sql, const QVariantList &params = {});
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    qint64 count(const QString &table);

    // Table and column presence, without regard to case.
    bool hasTable(const QString &table);
    QStringList tables();
    QStringList columns(const QString &table);
    bool hasColumn(const QString &table, const QString &column);
    // Declared type of a column ("DECIMAL(6,0)"), empty when missing.
    QString declaredType(const QString &table, const QString &column);

    sqlite3 *handle(); // the embedded engine's only
    // True while a transaction is open on this connection (false after the engine gave one up).
    bool inTransaction();
    // Opens and ends a transaction. On the server the write lock is taken at once, as
    // the embedded engine's BEGIN IMMEDIATE does: writers run one after the other.
    void begin();
    void commitTransaction();
    void rollbackTransaction();

    // What opening a database file tells about it. A journal left by a process
    // that died while writing is rolled back first (when the file is writable),
    // so an interrupted save never passes for a missing database.
    enum class FileState {
        Missing,    // no file
        Incomplete, // a database without some of the tables asked for
        Ready,      // a database with all of them
        Unreadable, // the file is there but cannot be opened or read
    };
    struct FileCheck {
        FileState state = FileState::Missing;
        QString error; // why it is unreadable
        bool ready() const { return state == FileState::Ready; }
    };
    static FileCheck inspectFile(const QString &filePath, const QStringList &tables);
    // What a folder's database file or a server holds. A server that cannot be
    // reached is Unreadable, one without the tables Incomplete.
    static FileCheck inspectLocation(const QString &location, const QStringList &tables);
    // True when a file holds a database with all of the given tables.
    static bool fileHasTables(const QString &filePath, const QStringList &tables);
    // Rolls back what a writer killed mid-transaction left in the file's journal.
    // Does nothing without a journal or when the file cannot be written.
    static void recoverJournal(const QString &filePath);

private:
    struct ServerTag {};
    Database(ServerTag, const QString &connection, bool readOnly);
    void open(const QString &path, bool readOnly);
    void openServer(const QString &connection, bool readOnly);
    void registerFunctions();
    void installServerFunctions();
    QString translated(const QString &sql);
    QSqlQuery run(const QString &sql, const QVariantList &params);

    QString folder_;
    QString path_;
    QString name_;
    QSqlDatabase db_;
    Dialect dialect_ = Dialect::SQLite;
    bool serverTransaction_ = false;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared_;
    std::map<QString, QString> translations_;
};

// Translates a failed statement into a message a user can read.
QString describeSqlError(const QString &driverText);

} // namespace valdora
