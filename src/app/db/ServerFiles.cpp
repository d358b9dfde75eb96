/*
 * Backs the sharedfiles store with the server table valdora_files, one row of name and bytes per
 * file. A path is split at its last slash into the connection's location and the file name. Every
 * operation goes through a Database kept per thread and per connection. Locks are PostgreSQL
 * advisory locks keyed by the current schema and the name, polled until a deadline. Updates lock
 * the row with FOR UPDATE inside their own transaction, so read-modify-write steps from several
 * workstations run one after another.
 */
#include "app/db/ServerFiles.h"

#include "app/db/Database.h"

#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QThread>
#include <map>
#include <memory>
#include <mutex>

namespace valdora {
namespace {

// One connection per server and thread, kept for the process: counters are taken often.
Database &connectionFor(const QString &connection)
{
    // thread_local gives each thread its own connections; they live until the thread ends.
    thread_local std::map<QString, std::unique_ptr<Database>> open;
    auto &db = open[connection];
    if (!db)
        db = std::make_unique<Database>(connection);
    return *db;
}

class ServerFileStore : public sharedfiles::Store {
public:
    // Returns nullopt only when there is no row; a row with empty data gives empty bytes, so an
    // empty file stays distinct from a missing one.
    std::optional<QByteArray> read(const QString &path) override
    {
        const ServerFilePath p = splitServerPath(path);
        QSqlQuery q = connectionFor(p.connection).exec(QStringLiteral("SELECT data FROM valdora_files WHERE name=?"), {p.name});
        if (!q.next())
            return std::nullopt;
        return q.value(0).toByteArray();
    }

    void write(const QString &path, const QByteArray &bytes) override
    {
        // Goes through update, so a write creates a missing row and waits behind any update
        // holding the row's lock.
        update(path, [&](QByteArray &data) { data = bytes; });
    }

    void remove(const QString &path) override
    {
        const ServerFilePath p = splitServerPath(path);
        connectionFor(p.connection).exec(QStringLiteral("DELETE FROM valdora_files WHERE name=?"), {p.name});
    }

    // Polls pg_try_advisory_lock every 500 microseconds until it is granted or the deadline
    // passes; at least one attempt is made even with a zero timeout. A negative timeout makes
    // QDeadlineTimer never expire. Advisory locks belong to the session, and connectionFor gives
    // the same thread the same connection for unlock. Including current_schema keeps offices in
    // different schemas from sharing a lock.
    bool lock(const QString &path, int timeoutMs) override
    {
        const ServerFilePath p = splitServerPath(path);
        Database &db = connectionFor(p.connection);
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            if (db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(current_schema() || '/' || ?))"), {p.name}).toBool())
                return true;
            if (deadline.hasExpired())
                return false;
            QThread::usleep(500);
        }
    }

    QStringList list(const QString &location) override
    {
        QStringList names;
        // Takes a location, not a path, so it is only cleaned, not split.
        QSqlQuery q = connectionFor(Database::cleanLocation(location)).exec(QStringLiteral("SELECT name FROM valdora_files ORDER BY name"));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    void unlock(const QString &path) override
    {
        const ServerFilePath p = splitServerPath(path);
        connectionFor(p.connection)
            .scalar(QStringLiteral("SELECT pg_advisory_unlock(hashtext(current_schema() || '/' || ?))"), {p.name});
    }

    // The INSERT ... DO NOTHING ensures there is a row for FOR UPDATE to lock; a new file starts
    // as empty bytes. A second workstation blocks on FOR UPDATE until the first commits, then
    // reads the changed data, so two counter increments give two numbers.
    void update(const QString &path, const std::function<void(QByteArray &)> &change) override
    {
        const ServerFilePath p = splitServerPath(path);
        Database &db = connectionFor(p.connection);
        // Not the tables' write lock: a payment holding it takes its receipt number here.
        db.exec(QStringLiteral("BEGIN"));
        try {
            db.exec(QStringLiteral("INSERT INTO valdora_files (name, data) VALUES (?, ?) ON CONFLICT (name) DO NOTHING"),
                    {p.name, QByteArray("")});
            QSqlQuery q = db.exec(QStringLiteral("SELECT data FROM valdora_files WHERE name=? FOR UPDATE"), {p.name});
            QByteArray data = q.next() ? q.value(0).toByteArray() : QByteArray();
            // Releases the result set before the next statements run on the same connection.
            q.finish();
            change(data);
            db.exec(QStringLiteral("UPDATE valdora_files SET data=? WHERE name=?"), {data, p.name});
            db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            // A failing ROLLBACK is swallowed, so the caller gets the original exception.
            try {
                db.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            throw;
        }
    }
};

} // namespace

ServerFilePath splitServerPath(const QString &path)
{
    // Example: "X/a/b.ini" gives connection cleanLocation("X/a") and name "b.ini". With no slash,
    // lastIndexOf gives -1, so left() returns the whole path and mid(0) does too.
    const qsizetype slash = path.lastIndexOf(u'/');
    return {Database::cleanLocation(path.left(slash)), path.mid(slash + 1)};
}

void installServerFiles()
{
    // A static instance, so the pointer given to install stays valid for the rest of the process.
    static ServerFileStore store;
    sharedfiles::install(&store);
}

} // namespace valdora
