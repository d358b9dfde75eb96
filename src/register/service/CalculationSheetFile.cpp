/*
 * Writes a calculation sheet's lines to a new text file in the temporary folder and returns its
 * path.
 */
#include "register/service/CalculationSheetFile.h"

#include "app/core/Error.h"
#include "app/core/TempNames.h"

#include <QFile>

namespace valdora::roles {

QString writeCalculationSheet(const QString &tempFolder, const QString &prefix, const QStringList &lines)
{
    const QString path = TempNames(tempFolder).temporaryFile(prefix, QStringLiteral(".txt"));
    QFile f(path);
    // An empty path and a file that will not open both throw, and the message names the folder.
    if (path.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Nu pot scrie fisa de calcul in ") + tempFolder);
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    // A short write or a failed flush throws, and this message names the file, not the folder.
    if (f.write(text) != text.size() || !f.flush())
        throw Error(QStringLiteral("Nu pot scrie fisa de calcul in ") + path);
    return path;
}

} // namespace valdora::roles
