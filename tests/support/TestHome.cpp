/*
 * Creates a temporary home folder and points HOME, the XDG folders and the registry folder at
 * subfolders of it, so this process and its children write only there.
 */
#include "support/TestHome.h"

#include "app/core/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace valdora::test {

TestHome::TestHome() : dir_(QDir::tempPath() + QStringLiteral("/valdora-test-home-XXXXXX")), path_(dir_.path())
{
    // Exits the whole process rather than running tests against the user's real folders.
    if (!dir_.isValid()) {
        std::fprintf(stderr, "cannot make a temporary home folder: %s\n", qPrintable(dir_.errorString()));
        std::exit(1);
    }
    auto set = [this](const char *name, const QString &sub) {
        const QString p = sub.isEmpty() ? path_ : path_ + u'/' + sub;
        // Each folder exists before its variable names it; an empty sub maps to the home folder
        // itself.
        QDir().mkpath(p);
        qputenv(name, QFile::encodeName(p));
        return p;
    };
    set("HOME", {});
    set("XDG_CONFIG_HOME", QStringLiteral(".config"));
    set("XDG_CACHE_HOME", QStringLiteral(".cache"));
    set("XDG_DATA_HOME", QStringLiteral(".local/share"));
    // Qt wants the runtime folder private to the user.
    const QString runtime = set("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    // Sets owner-only read, write and search, mode 0700.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Child processes read the registry folder from the environment.
    const QString registry = set("VALDORA_REGISTRY_DIR", QStringLiteral("registry"));
    // Besides the environment, the registry store in this process is pointed at the same folder.
    RegistryStore::setBaseFolder(registry);
}

} // namespace valdora::test
