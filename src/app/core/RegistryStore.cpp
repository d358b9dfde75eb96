/*
 * Keeps named string values for one product number through QSettings, either natively or in an INI
 * file under a base folder. The base folder comes from VALDORA_REGISTRY_DIR on first use, and
 * setBaseFolder can replace it later.
 */
#include "app/core/RegistryStore.h"

#include "app/core/Edition.h"

#include <QDir>
#include <QSettings>

namespace valdora {
namespace {
QString &baseFolderRef()
{
    // The environment is read only once, at the first call; later changes reach the store only
    // through setBaseFolder.
    static QString f = qEnvironmentVariable("VALDORA_REGISTRY_DIR");
    return f;
}
} // namespace

void RegistryStore::setBaseFolder(const QString &folder) { baseFolderRef() = folder; }

QString RegistryStore::baseFolder() { return baseFolderRef(); }

RegistryStore::RegistryStore(int productNumber)
{
    const QString product = QString::number(productNumber);
    const QString base = baseFolderRef();
    // With a base folder, each product's values go to "<product>.ini" in a fixed subfolder, and
    // that subfolder is created first.
    if (!base.isEmpty()) {
        QDir().mkpath(base + QStringLiteral("/Orlenix"));
        settings_ = std::make_unique<QSettings>(base + QStringLiteral("/Orlenix/") + product + QStringLiteral(".ini"),
                                                QSettings::IniFormat);
    } else {
        settings_ = std::make_unique<QSettings>(QStringLiteral("Orlenix"), product);
    }
}

// The product number is not used; the given INI file alone decides where values live.
RegistryStore RegistryStore::atFile(const QString &iniPath, int)
{
    RegistryStore r;
    r.settings_ = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    return r;
}

RegistryStore::~RegistryStore() = default;
RegistryStore::RegistryStore(RegistryStore &&) noexcept = default;

QString RegistryStore::read(const QString &name) const
{
    // sync before reading picks up values written meanwhile by other processes or objects, and
    // write syncs after setting so the value reaches storage at once.
    settings_->sync();
    return settings_->value(name).toString();
}

void RegistryStore::write(const QString &name, const QString &value)
{
    settings_->setValue(name, value);
    settings_->sync();
}

// A missing CALE value reads as an empty string.
QString previousEditionFolder() { return RegistryStore(edition::PreviousProductNumber).read(QStringLiteral("CALE")); }

} // namespace valdora
