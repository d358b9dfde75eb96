/*
 * Holds references to the run's database, admin values and clock, and answers the checks a service
 * makes before and inside a change: the user's grade and the year lock read fresh from the
 * settings file, each turned into a refusal under a title.
 */
#include "context/ServiceContext.h"

#include <algorithm>

namespace valdora {

ServiceContext::ServiceContext(Database &db_, SettingsFile settings_, const Clock &clock_, ServiceUser user_,
                               AdminValues &admin_, ActionLog log_, int year_)
    : db(db_), settings(std::move(settings_)), clock(clock_), user(std::move(user_)), admin(admin_), log(std::move(log_)),
      year(year_)
{
}

Refusal yearLockedRefusal(const QString &title)
{
    return Refusal{title, QStringLiteral("Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!"), {}};
}

std::optional<Refusal> ServiceContext::yearLockRefusal(const QString &title) const
{
    // Starts from the flag known so far, so a settings file that cannot be read falls back to it.
    bool locked = admin.yearLocked;
    try {
        locked = yearLockedNow();
    } catch (const Error &) {
        // The check inside the transaction reads the file again and refuses then.
    }
    if (!locked)
        return std::nullopt;
    return yearLockedRefusal(title);
}

bool ServiceContext::yearLockedNow() const
{
    // The file is read only while the flag is clear; once set, the lock holds for the rest of the
    // run and nothing here clears it.
    if (!admin.yearLocked && isYearLockValue(settings.read(QStringLiteral("SERVER"), yearLockKey(year))))
        admin.yearLocked = true; // what the windows show from now on
    return admin.yearLocked;
}

void ServiceContext::requireOpenYear(const QString &title) const
{
    if (yearLockedNow())
        throw YearLockedError(yearLockedRefusal(title));
}

std::optional<Refusal> ServiceContext::gradeRefusal(std::initializer_list<Grade> allowed, const QString &title) const
{
    // Any grade in the list passes; an Unknown grade is answered as not logged in rather than as
    // lacking rights.
    if (std::find(allowed.begin(), allowed.end(), user.grade) != allowed.end())
        return std::nullopt;
    if (user.grade == Grade::Unknown)
        return Refusal{title, QStringLiteral("Nu sunteti autentificat!"), {}};
    return Refusal{title, QStringLiteral("Nu aveti ce cauta aici!"), {}};
}

std::optional<Refusal> ServiceContext::registerChangeRefusal(const QString &title) const
{
    // The grade is checked first, so a user without rights gets the grade message even in a locked
    // year; the lock refusal uses RegisterLockTitle, not title.
    if (auto r = gradeRefusal({Grade::Admin, Grade::RoleOperator}, title))
        return r;
    return yearLockRefusal(RegisterLockTitle);
}

LogEntry ServiceContext::entry(const LogLine &line) const { return {clock.now(), user.name, line.rol, line.text}; }

void ServiceContext::writeLocal(const LogEntry &e) const
{
    try {
        log.writeLocal(e);
    } catch (...) {
        // The shared log holds the entry; a workstation log that cannot be written does not undo the change.
    }
}

} // namespace valdora
