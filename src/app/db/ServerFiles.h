#pragma once
// The server's file table (valdora_files): the settings, users and templates of
// an office whose database lives on a PostgreSQL server. A file is changed under
// its row's lock, so two workstations taking a counter get two numbers.

#include "app/core/SharedFiles.h"

namespace valdora {

// Makes the server's file table the store of paths under a connection.
void installServerFiles();

// The connection and the file name of a path under a connection.
struct ServerFilePath {
    QString connection;
    QString name;
};
ServerFilePath splitServerPath(const QString &path);

} // namespace valdora
