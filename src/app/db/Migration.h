#pragma once
// Moves an office's database from a folder to a PostgreSQL server: every table
// of the catalogue with every row (in one transaction: the server holds all of
// it or nothing), then the files beside it (settings, users, templates) into the
// server's file table. The server database must be empty.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace valdora {

struct MigrationReport {
    std::map<QString, qint64> rows; // per table copied
    QStringList files;              // files placed on the server
    QStringList skipped;            // tables the catalogue does not know, left behind
};

// What the server database may hold before: nothing (an office moving), or tables
// without roles, replaced (a new year's database the program has already opened).
enum class ServerTarget { Empty, WithoutRoles };

// Throws DbError when the target holds more than `target` allows or cannot be
// reached; the target is then as it was.
MigrationReport migrateToServer(const QString &fromFolder, const QString &toConnection,
                                const std::function<void(const QString &table)> &progress = {},
                                ServerTarget target = ServerTarget::Empty);

// The other way: a server database into a folder without a database, every table
// from one snapshot of the server, then the files of its file table. Throws
// DbError; what was written in the folder is then removed.
MigrationReport copyServerToFolder(const QString &fromConnection, const QString &toFolder);

// The files of a database folder that go to the server beside the tables.
bool isMigratedFile(const QString &fileName);

} // namespace valdora
