/*
 * Carries out the administration's changes to its values, user accounts, localities and
 * classification codes. Every function first refuses any user whose grade is not Admin. It then
 * runs its work through `ctx.change` with a title and an action-log line. Checks that read the
 * data (duplicate names, locality and code rules) run inside that change, and they return a
 * refusal on the control concerned. Checks that need only the arguments (the ADMIN account,
 * protected groups, texts too long) refuse before any change starts.
 */
#include "admin/service/AdminService.h"

#include "admin/store/AdminSettingsStore.h"

namespace valdora::admin {
namespace {

// Each window's title is the title of the refusals it shows.
const QString ConstantsTitle = QStringLiteral("Salvare Constante");
const QString UsersTitle = QStringLiteral("Utilizatori");
const QString LocalitiesTitle = QStringLiteral("Localitati");
const QString CodesTitle = QStringLiteral("Coduri clasificare");

// Returns a refusal with `title` unless the context's user has the Admin grade.
std::optional<Refusal> adminOnly(const ServiceContext &ctx, const QString &title)
{
    return ctx.gradeRefusal({Grade::Admin}, title);
}

} // namespace

// `values` is taken by value so that the EvalPJAni rounding below does not alter the caller's
// copy.
Outcome<Done> saveAdministration(ServiceContext &ctx, AdminValues values, RegistryStore &registry)
{
    if (auto r = adminOnly(ctx, ConstantsTitle))
        return *r;
    // A text an Ini value cannot hold is refused, never cut.
    if (const QString tooLong = firstTooLongControl(values); !tooLong.isEmpty())
        return Refusal{ConstantsTitle, QStringLiteral("Textul are mai mult de 40 de caractere!"), tooLong};
    // EvalPJAni is kept as a whole number.
    values.setText(QStringLiteral("EvalPJAni"), QString::number(values.number(QStringLiteral("EvalPJAni")).truncLei().wholeLei()));
    auto out = ctx.change<Done>(ConstantsTitle, [&](LogLine &log) {
        // The values go to the database, the settings file and the registry within the same change
        // as the log line.
        saveAdminValues(values, {ctx.db, ctx.settings, registry, ctx.user.name});
        log = {{}, QStringLiteral("Salvare constante administrare")};
        return Outcome<Done>(Done{});
    });
    // `ctx.admin` takes the new values only when the change succeeded, so a refused or failed save
    // leaves the session's values as they were.
    if (out)
        ctx.admin = values;
    return out;
}

Outcome<Done> addAccount(ServiceContext &ctx, UserFile &users, const UserRow &row)
{
    if (auto r = adminOnly(ctx, UsersTitle))
        return *r;
    return ctx.change<Done>(UsersTitle, [&](LogLine &log) {
        // The name is checked against the user file inside the change, and a refusal points at the
        // "Nume" control.
        if (const QString refusal = userRefusal(users, row.name, true); !refusal.isEmpty())
            return Outcome<Done>(Refusal{UsersTitle, refusal, QStringLiteral("Nume")});
        addUser(users, ctx.settings, row);
        log = {{}, QStringLiteral("Adaugat utilizator ") + row.name};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> modifyAccount(ServiceContext &ctx, UserFile &users, const UserRow &row, bool clearPassword)
{
    if (auto r = adminOnly(ctx, UsersTitle))
        return *r;
    // The ADMIN account is refused by name before any change starts.
    if (row.name == QLatin1String("ADMIN"))
        return Refusal{UsersTitle, QStringLiteral("Acest utilizator nu poate fi modificat!"), {}};
    return ctx.change<Done>(UsersTitle, [&](LogLine &log) {
        modifyUser(users, ctx.settings, row, clearPassword);
        log = {{}, QStringLiteral("Modificat utilizator ") + row.name};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> removeAccount(ServiceContext &ctx, UserFile &users, const QString &name)
{
    if (auto r = adminOnly(ctx, UsersTitle))
        return *r;
    return ctx.change<Done>(UsersTitle, [&](LogLine &log) {
        // A log line is set only when `removeUser` reports a removal; otherwise the call still
        // returns Done.
        if (removeUser(users, name))
            log = {{}, QStringLiteral("Sters utilizator ") + name};
        return Outcome<Done>(Done{});
    });
}

Outcome<qint64> addLocality(ServiceContext &ctx, const Zone &zone)
{
    if (auto r = adminOnly(ctx, LocalitiesTitle))
        return *r;
    return ctx.change<qint64>(LocalitiesTitle, [&](LogLine &log) {
        // A new locality is checked with id 0, while `modifyLocality` passes the zone's own id.
        if (const QString refusal = zoneRefusal(ctx.db, zone.locality, 0); !refusal.isEmpty())
            return Outcome<qint64>(Refusal{LocalitiesTitle, refusal, QStringLiteral("Localitatea")});
        // The new zone's id is the result returned to the caller.
        const qint64 id = addZone(ctx.db, ctx.settings, zone);
        log = {{}, QStringLiteral("Adaugat localitate ") + zone.locality};
        return Outcome<qint64>(id);
    });
}

Outcome<Done> modifyLocality(ServiceContext &ctx, const Zone &zone)
{
    if (auto r = adminOnly(ctx, LocalitiesTitle))
        return *r;
    return ctx.change<Done>(LocalitiesTitle, [&](LogLine &log) {
        if (const QString refusal = zoneRefusal(ctx.db, zone.locality, zone.id); !refusal.isEmpty())
            return Outcome<Done>(Refusal{LocalitiesTitle, refusal, QStringLiteral("Localitatea")});
        updateZone(ctx.db, zone);
        log = {{}, QStringLiteral("Modificat localitate ") + zone.locality};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> removeLocality(ServiceContext &ctx, const Zone &zone)
{
    if (auto r = adminOnly(ctx, LocalitiesTitle))
        return *r;
    return ctx.change<Done>(LocalitiesTitle, [&](LogLine &log) {
        // Removal runs no rule check of its own; only the grade is checked.
        deleteZone(ctx.db, zone.id);
        log = {{}, QStringLiteral("Sters localitate ") + zone.locality};
        return Outcome<Done>(Done{});
    });
}

Outcome<qint64> addClassificationCode(ServiceContext &ctx, const ClassificationCode &code)
{
    if (auto r = adminOnly(ctx, CodesTitle))
        return *r;
    return ctx.change<qint64>(CodesTitle, [&](LogLine &log) {
        // As with localities, a new code is checked with id 0 before `addCode` assigns its id.
        if (const QString refusal = codeRefusal(ctx.db, code, 0); !refusal.isEmpty())
            return Outcome<qint64>(Refusal{CodesTitle, refusal, {}});
        const qint64 id = addCode(ctx.db, ctx.settings, code);
        log = {{}, QStringLiteral("Adaugat cod clasificare ") + code.group};
        return Outcome<qint64>(id);
    });
}

Outcome<Done> modifyClassificationCodes(ServiceContext &ctx, const ClassificationCode &code)
{
    if (auto r = adminOnly(ctx, CodesTitle))
        return *r;
    return ctx.change<Done>(CodesTitle, [&](LogLine &log) {
        updateCodes(ctx.db, code);
        log = {{}, QStringLiteral("Modificat cod clasificare ") + code.group};
        return Outcome<Done>(Done{});
    });
}

Outcome<Done> removeClassificationCode(ServiceContext &ctx, const ClassificationCode &code)
{
    if (auto r = adminOnly(ctx, CodesTitle))
        return *r;
    // Protected groups are refused under their own title, before the change starts.
    if (isProtectedGroup(code.id))
        return Refusal{QStringLiteral("Stergere creanta"), QStringLiteral("Nu aveti voie sa stergeti aceasta creanta!"), {}};
    return ctx.change<Done>(CodesTitle, [&](LogLine &log) {
        deleteCode(ctx.db, code.id);
        log = {{}, QStringLiteral("Sters cod clasificare ") + code.group};
        return Outcome<Done>(Done{});
    });
}

} // namespace valdora::admin
