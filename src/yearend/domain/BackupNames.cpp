/*
 * Builds the texts used around backup archives from the edition constants, chooses the first free
 * automatic backup name for a day and compares folders in a normalised form so that forbidden
 * backup folders can be refused.
 */
#include "yearend/domain/BackupNames.h"

#include "app/core/Edition.h"

#include <QDir>

namespace valdora::yearend {

QString archiveDescription() { return QStringLiteral("Arhiva Valdora ") + QString::fromLatin1(edition::FiscalYearText); }

QString archiveFilter()
{
    return archiveDescription() + QStringLiteral(" (*") + QString::fromLatin1(edition::BackupExtension) + u')';
}

QString automaticBackupName(QDate day, const std::function<bool(const QString &name)> &taken)
{
    const QString stem = day.toString(QStringLiteral("ddMMyyyy")) + u'_';
    // Counting starts at 0, so if names 0 and 1 are taken, the result ends in "_2" and the
    // extension; the loop ends only when taken returns false.
    for (int n = 0;; ++n) {
        const QString name = stem + QString::number(n) + QString::fromLatin1(edition::BackupExtension);
        if (!taken(name))
            return name;
    }
}

QString comparableFolder(const QString &folder)
{
    QString f = folder.trimmed();
    f.replace(u'\\', u'/');
    f = QDir::cleanPath(f);
    // A lone "/" is kept, because at least one character must remain.
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    return f.toUpper();
}

bool isForbiddenBackupFolder(const QString &folder, const QStringList &forbidden)
{
    const QString f = comparableFolder(folder);
    for (const QString &x : forbidden)
        if (!x.trimmed().isEmpty() && comparableFolder(x) == f)
            return true;
    return false;
}

} // namespace valdora::yearend
