#pragma once
// A benchmark works on a copy of the town, so the town stays as it was made.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "app/core/RegistryStore.h"

namespace valdora::town {

// Copies the town's files into `tmp`/town, points the registry into `tmp` too, and
// returns the copy's folder.
inline QString copyTown(const QString &town, const QTemporaryDir &tmp)
{
    const QString folder = tmp.path() + QStringLiteral("/town");
    QDir().mkpath(folder);
    for (const QString &f : QDir(town).entryList(QDir::Files))
        QFile::copy(town + u'/' + f, folder + u'/' + f);
    RegistryStore::setBaseFolder(tmp.path() + QStringLiteral("/registry"));
    return folder;
}

} // namespace valdora::town
