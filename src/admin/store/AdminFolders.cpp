/*
 * Checks a location chosen on the general page: a server database when Database::inspectLocation
 * reports it ready for the listed tables, a writable folder, or an agricultural register folder.
 */
#include "admin/store/AdminFolders.h"

#include "app/db/Database.h"

#include <QDir>
#include <QFile>

namespace valdora::admin {

bool isServerDatabase(const QString &folder)
{
    static const QStringList tables{"Gospodar", "Pag1", "Pag2", "Pag8", "Pag4", "Pag7", "Datorii"};
    return Database::inspectLocation(folder, tables).ready();
}

bool isServerConnection(const QString &location) { return Database::isServerLocation(location.trimmed()); }

bool isWritableFolder(const QString &folder)
{
    const QString probe = QDir::cleanPath(folder) + QStringLiteral("/test.txt");
    QFile f(probe);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.close();
    // The probe file is removed again, and the folder passes only if that removal succeeds too.
    return QFile::remove(probe);
}

bool isAgriculturalRegister(const QString &folder)
{
    const QDir d(folder);
    // Any letter case matches, so "RA2025.SET" counts as well.
    for (const QString &name : d.entryList(QDir::Files))
        if (name.compare(QLatin1String("Ra2025.set"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace valdora::admin
