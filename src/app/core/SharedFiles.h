#pragma once
// The files an office keeps beside its tables (settings, users, templates). In
// a folder they are files; on a database server they are rows of its file
// table, so every workstation sees one copy. A path under a server connection
// ("postgresql://user@host/db/Valdora.set") names such a row. The database
// layer supplies the store when it opens a server connection.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace valdora::sharedfiles {

// True for a path under a server connection.
bool isServerPath(const QString &path);

class Store {
public:
    virtual ~Store() = default;
    // The file's bytes, or nothing when it is missing.
    virtual std::optional<QByteArray> read(const QString &path) = 0;
    virtual void write(const QString &path, const QByteArray &bytes) = 0;
    virtual void remove(const QString &path) = 0;
    // Runs `change` on the file's bytes (empty when missing) while no other
    // workstation can change them, and stores the result.
    virtual void update(const QString &path, const std::function<void(QByteArray &)> &change) = 0;
    // An exclusive lock named by a path, between workstations, until unlock (or the
    // process ends); false when it could not be had in time.
    virtual bool lock(const QString &path, int timeoutMs) = 0;
    // The names of the files kept under a server location, in order.
    virtual QStringList list(const QString &location) = 0;
    virtual void unlock(const QString &path) = 0;
};

void install(Store *store);
// The store; throws valdora::Error when no server connection was opened.
Store &store();

// The whole file, in a folder or on a server; nothing when it is missing.
std::optional<QByteArray> readAll(const QString &path);
bool exists(const QString &path);
// A file of a server, written to a fresh file of the temporary folder so it can be read
// as a file ("Model" + its name, apart from the documents made from it, which take the
// name itself); returns its path, throws valdora::Error.
QString workingCopy(const QString &fileName, const QByteArray &bytes, const QString &tempFolder);

// Replaces the whole file (in a folder: written beside and swapped in); throws valdora::Error.
void writeAll(const QString &path, const QByteArray &bytes);

} // namespace valdora::sharedfiles
