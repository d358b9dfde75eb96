/*
 * Builds the paths of a run's folders from one program folder, chooses that folder for the running
 * executable, and creates the subfolders. runFolders() is one process-wide instance, and
 * isPlainFileName screens a bare name before it is used in a folder.
 */
#include "app/core/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace valdora {
namespace {
QString stripSeparator(QString p)
{
    // cleanPath normalizes separators and removes doubled ones; the loop keeps at least one
    // character, so a root "/" survives while "C:/Prog/" becomes "C:/Prog".
    p = QDir::cleanPath(p);
    while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    return p;
}

bool writable(const QString &dir)
{
    // Creating a real file is the test of writability; the probe is removed when the
    // QTemporaryFile is destroyed.
    QTemporaryFile probe(dir + QStringLiteral("/.valdora-probe-XXXXXX"));
    return probe.open();
}
} // namespace

Folders Folders::under(const QString &programFolder)
{
    Folders f;
    f.program = stripSeparator(programFolder);
    f.localData = f.program + QStringLiteral("/Data");
    // The database folder starts as the local data folder.
    f.database = f.localData;
    f.temp = f.program + QStringLiteral("/Temp");
    f.tmpSql = f.program + QStringLiteral("/TmpSQL");
    return f;
}

QString Folders::programFolderOf(const QString &executableDir)
{
    if (writable(executableDir))
        return stripSeparator(executableDir);
    // When the executable's folder refuses a file, the user's application data folder is used; the
    // result of mkpath is not checked here.
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(appData);
    return stripSeparator(appData);
}

bool Folders::create() const
{
    QDir d;
    // The && chain stops at the first folder that cannot be made, so later ones are not attempted.
    return d.mkpath(localData) && d.mkpath(temp) && d.mkpath(tmpSql);
}

Folders &runFolders()
{
    static Folders f;
    return f;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
            c == u'<' || c == u'>' || c == u'|')
            return false;
    }
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return false;
    // Device names are matched case-insensitively with or without an extension, so "nul.txt" and
    // "Com1" are refused while "COM10" passes, because only one digit follows COM.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !device.match(name).hasMatch();
}

} // namespace valdora
