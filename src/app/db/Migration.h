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

// Throws DbError when the target is not empty or cannot be reached; the target
// is then as it was.
MigrationReport migrateToServer(const QString &fromFolder, const QString &toConnection,
                                const std::function<void(const QString &table)> &progress = {});

// The files of a database folder that go to the server beside the tables.
bool isMigratedFile(const QString &fileName);

} // namespace valdora
