/*
 * A settings file of INI text, stored through decodeCp1250 and encodeCp1250 either as a local file
 * or as a row of the server's file table. load and save handle the whole file; lockedUpdate reads,
 * changes and writes it under a lock. Every read or hasKey call loads and parses the whole file
 * again, so it sees other workstations' changes. nextNumber hands out counter values.
 */
#include "app/core/SettingsFile.h"

#include "app/core/Cp1250.h"
#include "app/core/Error.h"
#include "app/core/FileLock.h"
#include "app/core/IniFile.h"
#include "app/core/SharedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace valdora {

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

IniFile SettingsFile::load() const
{
    if (sharedfiles::isServerPath(path_)) {
        const auto bytes = sharedfiles::store().read(path_);
        // A missing server row reads as an empty IniFile.
        return bytes ? IniFile::parse(decodeCp1250(*bytes)) : IniFile();
    }
    QFile f(path_);
    // A missing local file also reads as empty, but one that exists and cannot be opened throws.
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nu se poate citi fisierul %1").arg(path_));
    return IniFile::parse(decodeCp1250(f.readAll()));
}

void SettingsFile::save(const IniFile &ini)
{
    if (sharedfiles::isServerPath(path_)) {
        sharedfiles::store().write(path_, encodeCp1250(ini.serialize()));
        return;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // QSaveFile writes beside the target and swaps it in only on commit, so a failed save leaves
    // the old file whole; the folder is made first because it may not exist yet.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly) || f.write(encodeCp1250(ini.serialize())) < 0 || !f.commit())
        throw Error(QStringLiteral("Nu se poate scrie fisierul %1").arg(path_));
}

void SettingsFile::lockedUpdate(void (*fn)(IniFile &, void *), void *ctx)
{
    if (sharedfiles::isServerPath(path_)) {
        // On a server the file's row is locked while it changes.
        sharedfiles::store().update(path_, [&](QByteArray &bytes) {
            IniFile ini = IniFile::parse(decodeCp1250(bytes));
            fn(ini, ctx);
            bytes = encodeCp1250(ini.serialize());
        });
        return;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    FileLock lock(lockPath());
    // The file is loaded only after the lock is held, so the change applies to the latest
    // contents; save runs before the lock is released at the end of the scope.
    IniFile ini = load();
    fn(ini, ctx);
    save(ini);
}

IniFile SettingsFile::snapshot() const { return load(); }

QString SettingsFile::read(const QString &section, const QString &key) const { return load().value(section, key); }

bool SettingsFile::hasKey(const QString &section, const QString &key) const { return load().hasKey(section, key); }

void SettingsFile::write(const QString &section, const QString &key, const QString &value)
{
    update([&](IniFile &ini) { ini.setValue(section, key, value); });
}

qint64 parseCounter(const QString &section, const QString &key, const QString &value)
{
    // A blank value starts the counter at 1; surrounding blanks are ignored, so " 7 " gives 7,
    // while any other text throws with the key and section named.
    const QString t = value.trimmed();
    if (t.isEmpty())
        return 1;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("Contorul %1 din sectiunea %2 a fisierului de setari nu este un numar: \"%3\"")
                        .arg(key, section, value));
    return n;
}

qint64 SettingsFile::nextNumber(const QString &section, const QString &key)
{
    qint64 taken = 0;
    // The value is taken and stored incremented in one locked update, so two workstations never
    // receive the same number; a blank counter returns 1 and leaves 2.
    update([&](IniFile &ini) {
        taken = parseCounter(section, key, ini.value(section, key));
        ini.setValue(section, key, QString::number(taken + 1));
    });
    return taken;
}

qint64 SettingsFile::peekNumber(const QString &section, const QString &key) const
{
    // This reads without a lock, so a concurrent nextNumber may take the shown number first.
    return parseCounter(section, key, read(section, key));
}

} // namespace valdora
