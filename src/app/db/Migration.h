#pragma once
// Moves an office's database from a folder to a PostgreSQL server: every table
// of the catalogue with every row (in one transaction: the server holds all of
// it or nothing), then the files beside it (settings, users, templates) into the
// server's file table. The server database must be empty.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace valdora {

struct MigrationReport {
    std::map<QString, qint64> rows; // per table copied
    QStringList files;              // files placed on the server
    QStringList skipped;            // tables the catalogue does not know, left behind
};

// What the server database may hold before: nothing (an office moving), tables
// without roles (a new year's database the program has already opened), or
// anything (a restore): what it held is replaced whole.
enum class ServerTarget { Empty, WithoutRoles, Replaced };

struct MigrationOptions {
    ServerTarget target = ServerTarget::Empty;
    std::optional<QStringList> files; // the folder's files to carry; every one when not given
    std::function<void(const QString &table)> progress;
};

// Throws DbError when the target holds more than `target` allows or cannot be
// reached; the target is then as it was.
MigrationReport migrateToServer(const QString &fromFolder, const QString &toConnection, const MigrationOptions &options = {});

// The other way: a server database into a folder without a database, every table
// from one snapshot of the server, then the files of its file table. Throws
// DbError; what was written in the folder is then removed.
MigrationReport copyServerToFolder(const QString &fromConnection, const QString &toFolder);

// The files of a database folder that go to the server beside the tables.
bool isMigratedFile(const QString &fileName);

} // namespace valdora
