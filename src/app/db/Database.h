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
#include <vector>

struct sqlite3;

namespace valdora {

class DbError : public Error {
public:
    using Error::Error;
};

// A read given with its values, and the rows it gave.
struct Read {
    QString sql;
    QVariantList params;
};
struct ReadRows {
    QStringList columns;
    std::vector<QVariantList> rows;
    // The position of a column, found without regard to case; -1 when it is not there.
    int column(const QString &name) const
    {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    // A value of a row by its column's name; throws when the read has no such column.
    const QVariant &value(const QVariantList &row, const QString &name) const;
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
    // Reads sent together: to a server in one trip, in the file one after the other.
    // Each read's rows keep the order its statement gives; kept prepared as execPrepared.
    std::vector<ReadRows> readTogether(const std::vector<Read> &reads);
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
    friend class WriteBatch;
    struct ServerTag {};
    Database(ServerTag, const QString &connection, bool readOnly);
    void open(const QString &path, bool readOnly);
    void openServer(const QString &connection, bool readOnly);
    void registerFunctions();
    void installServerFunctions();
    QString translated(const QString &sql);
    QSqlQuery run(const QString &sql, const QVariantList &params);
    void queue(const QString &sql, const QVariantList &params);
    QString preparedCall(const QString &sql, const QVariantList &params, QString &text);
    void sendBatch();
    void dropBatch();

    QString folder_;
    QString path_;
    QString name_;
    QSqlDatabase db_;
    Dialect dialect_ = Dialect::SQLite;
    bool serverTransaction_ = false;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared_;
    std::map<QString, QString> translations_;
    // The open write batch (server only): its text, and the statements prepared for
    // batches and for reads sent together, by their text.
    bool batching_ = false;
    QString batch_;
    struct BatchStatement {
        QString name;
        qsizetype params = 0;
    };
    std::map<QString, BatchStatement> batchStatements_;
    QStringList unsent_;
    int batchNames_ = 0;
};

// Writes that report only success or failure (runPrepared), gathered on a server
// while the batch is open and sent together, in one trip: at send(), or before any
// other statement runs, so a read always sees them. A failed write fails the send,
// and the transaction has to go back to a savepoint taken before the batch. In the
// file each write runs at once. Writes not sent when the batch ends are dropped: the
// caller is leaving by an error and rolls back.
class WriteBatch {
public:
    explicit WriteBatch(Database &db);
    ~WriteBatch();
    WriteBatch(const WriteBatch &) = delete;
    WriteBatch &operator=(const WriteBatch &) = delete;

    // Sends what is gathered and closes the batch: later writes run at once.
    void send();

private:
    Database &db_;
};

// Translates a failed statement into a message a user can read.
QString describeSqlError(const QString &driverText);

} // namespace valdora
