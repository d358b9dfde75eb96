/*
 * Opens the database of --data for a command and builds the service context it runs with.
 * openDatabase checks the folder, opens the database and loads the administration values. Both are
 * held behind unique_ptr, so the ServiceContext made by context() can refer to them while the
 * OpenedDatabase is moved around. openContext then picks the user (--user, or ADMIN when allowed)
 * and returns database and context together. Every failure reaches the caller as nullopt, with the
 * message left in *error.
 */
#include "cli/CliContext.h"

#include "admin/store/AdminSettingsStore.h"
#include "context/UserFile.h"
#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/Folders.h"
#include "app/core/RegistryStore.h"

namespace valdora::cli {

ServiceContext OpenedDatabase::context(const Args &a, const ServiceUser &user) const
{
    // The context refers to *db and *admin, so the OpenedDatabase must outlive it; OpenedContext
    // keeps the two together for that reason. The action log goes to the program folder, and the
    // fiscal year is the edition's.
    return ServiceContext(*db, SettingsFile(a.settingsPath()), appClock(), user, *admin, ActionLog(runFolders().program),
                          edition::FiscalYear);
}

std::optional<OpenedDatabase> openDatabase(const Args &a, QString *error)
{
    // Beyond the default check, the SoldCalc table is required too. Any problem text is handed
    // back unchanged, as the refusal message.
    if (const QString problem = databaseProblem(a, {QStringLiteral("SoldCalc")}); !problem.isEmpty()) {
        *error = problem;
        return std::nullopt;
    }
    OpenedDatabase o;
    o.db = std::make_unique<Database>(a.dataFolder);
    o.admin = std::make_unique<AdminValues>();
    SettingsFile settings(a.settingsPath());
    RegistryStore registry(edition::ProductNumber);
    // The administration values are loaded for the --user login as given; when --user is absent
    // the login is an empty string.
    admin::loadAdminValues(*o.admin, {*o.db, settings, registry, a.option(QStringLiteral("user"))});
    return o;
}

std::optional<ServiceUser> accountNamed(const Args &a, const QString &name)
{
    // The accounts file s.mpg sits in the data folder. When the file is absent there is no
    // account, and the caller chooses between a refusal and the ADMIN fallback.
    UserFile users(a.dataFolder + QStringLiteral("/s.mpg"));
    if (!users.exists())
        return std::nullopt;
    std::optional<ServiceUser> found;
    // The first record whose name equals the asked name exactly (case-sensitive, record names
    // untrimmed) wins; later duplicates are ignored.
    for (const auto &r : users.readAll())
        if (r.name == name && !found)
            found = ServiceUser{r.name, r.grade, r.identityCard};
    return found;
}

std::optional<ServiceUser> userOption(const Args &a, QString *error)
{
    // The --user value is trimmed before the lookup, so " ION " looks up "ION"; the message names
    // the trimmed value.
    const QString name = a.option(QStringLiteral("user")).trimmed();
    auto u = accountNamed(a, name);
    if (!u)
        *error = QStringLiteral("Utilizatorul %1 nu exista.").arg(name);
    return u;
}

std::optional<ServiceUser> userOrAdmin(const Args &a, QString *error)
{
    if (a.has(QStringLiteral("user")))
        return userOption(a, error);
    // A stored ADMIN account keeps its grade and card. Without one, a made-up Admin-grade user
    // with an empty card is used, so this branch never fails and error stays untouched.
    if (auto admin = accountNamed(a, QStringLiteral("ADMIN")))
        return admin;
    return ServiceUser{QStringLiteral("ADMIN"), Grade::Admin, {}};
}

std::optional<QDate> dateOption(const Args &a, const QString &name, QString *error)
{
    const auto d = parseDate(a.option(name));
    if (!d)
        *error = QStringLiteral("Data --%1 \"%2\" nu este corecta (zz.ll.aaaa).").arg(name, a.option(name));
    return d;
}

int refuse(const Refusal &r)
{
    // The message window breaks lines with "\r"; a break that opens the text only
    // spaces it from the window's title.
    QString text = r.text;
    // Leading "\r" characters are dropped, then the inner ones become "\n": "\rRolul\rnu exista"
    // prints "Rolul\nnu exista".
    while (text.startsWith(u'\r'))
        text.remove(0, 1);
    text.replace(u'\r', u'\n');
    // A non-empty title is prefixed as "Title: text"; the string overload writes it to stderr and
    // returns Refused.
    return refuse(r.title.isEmpty() ? text : r.title + QStringLiteral(": ") + text);
}

std::optional<OpenedContext> openContext(const Args &a, QString *error, bool userRequired)
{
    auto o = openDatabase(a, error);
    if (!o)
        return std::nullopt;
    // userRequired makes --user mandatory; otherwise a missing --user falls back to ADMIN.
    const auto user = userRequired ? userOption(a, error) : userOrAdmin(a, error);
    if (!user)
        return std::nullopt;
    ServiceContext ctx = o->context(a, *user);
    return OpenedContext{std::move(*o), std::move(ctx)};
}

} // namespace valdora::cli
