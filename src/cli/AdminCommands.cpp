// valdora-cli settings: the administration values as the administration window
// holds them after loading the database and the settings file.

#include "admin/store/AdminSettingsStore.h"
#include "app/core/Edition.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "cli/CliSupport.h"

#include <QJsonObject>

namespace valdora::cli {
namespace {


// Number controls print as JSON numbers when their text reads as one (a text
// the window would refuse stays a string, so nothing is hidden); check boxes
// as "DA"/"NU"; every other control as its text.
QJsonValue valueJson(const AdminValues &values, const ControlDef &c)
{
    if (c.kind == ControlKind::CheckBox)
        return values.checked(c.name) ? QStringLiteral("DA") : QStringLiteral("NU");
    const QString text = values.text(c.name);
    if (c.kind != ControlKind::Number)
        return text;
    QString t = text.trimmed();
    t.replace(u',', u'.');
    const auto n = Currency::parse(t);
    if (!n)
        return text;
    if (n->isWholeLei())
        return qint64(n->wholeLei());
    return n->toShortString().toDouble();
}

int settings(const Args &a)
{
    std::vector<const ControlDef *> asked;
    QStringList unknown;
    for (const QString &name : a.positional) {
        if (const ControlDef *c = control(name))
            asked.push_back(c);
        else
            unknown << name;
    }
    if (!unknown.isEmpty())
        return refuse(QStringLiteral("Setari necunoscute: %1").arg(unknown.join(QStringLiteral(", "))));
    if (a.positional.isEmpty())
        for (const ControlDef &c : controls())
            asked.push_back(&c);

    if (const QString problem = databaseProblem(a); !problem.isEmpty())
        return refuse(problem);
    Database db(a.dataFolder, true);
    SettingsFile settingsFile(a.settingsPath());
    RegistryStore registry(edition::ProductNumber);
    AdminValues values;
    admin::loadAdminValues(values, {db, settingsFile, registry, a.option(QStringLiteral("user"))});

    QJsonObject out;
    for (const ControlDef *c : asked)
        out[c->name] = valueJson(values, *c);
    printJson(out);
    return Ok;
}

const bool registered = [] {
    registerCommand({QStringLiteral("settings"),
                     QStringLiteral("settings [NAME ...] [--user LOGIN]  (numbers as numbers, check boxes \"DA\"/\"NU\")"),
                     settings});
    return true;
}();

} // namespace
} // namespace valdora::cli
