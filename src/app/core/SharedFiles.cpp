/*
 * Routes whole-file reads and writes either to the disk or to the installed Store, chosen by the
 * path's prefix. The store is a process-wide atomic pointer set by install; store() throws while
 * none is set. workingCopy turns server bytes into a temporary file so they can be opened as a
 * file.
 */
#include "app/core/SharedFiles.h"

#include "app/core/Error.h"
#include "app/core/TempNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>

namespace valdora::sharedfiles {
namespace {
std::atomic<Store *> installed{nullptr};
}

bool isServerPath(const QString &path)
{
    return path.startsWith(QLatin1String("postgresql:/"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("postgres:/"), Qt::CaseInsensitive);
}

// No ownership is taken: the caller keeps the store alive, and install(nullptr) makes store()
// throw again.
void install(Store *store) { installed.store(store); }

Store &store()
{
    Store *s = installed.load();
    if (!s)
        throw Error(QStringLiteral("Baza de date de pe server nu este deschisa."));
    return *s;
}

std::optional<QByteArray> readAll(const QString &path)
{
    if (isServerPath(path))
        return store().read(path);
    QFile f(path);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nu se poate citi fisierul %1").arg(path));
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    if (isServerPath(path)) {
        store().write(path, bytes);
        return;
    }
    QSaveFile out(path);
    // A short write counts as a failure, and nothing replaces the old file unless commit succeeds.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw Error(QStringLiteral("Nu se poate scrie fisierul %1").arg(QDir::toNativeSeparators(path)));
}

QString workingCopy(const QString &fileName, const QByteArray &bytes, const QString &tempFolder)
{
    const QFileInfo name(fileName);
    // "Factura.v2.rtf" gives the prefix "ModelFactura.v2" and the suffix ".rtf"; a name without a
    // suffix still gets a lone ".".
    const QString path =
        TempNames(tempFolder).temporaryFile(QStringLiteral("Model") + name.completeBaseName(), u'.' + name.suffix());
    if (path.isEmpty())
        throw Error(QStringLiteral("Nu mai pot crea fisiere in folderul temporar!"));
    writeAll(path, bytes);
    return path;
}

// On a server, existence is tested by reading the whole row.
bool exists(const QString &path) { return isServerPath(path) ? store().read(path).has_value() : QFile::exists(path); }

} // namespace valdora::sharedfiles
