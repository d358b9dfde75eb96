/*
 * Derives the settings file and user file paths from the database folder, binds a ServiceContext
 * to this run's database, clock, admin values and user, and stamps log entries with the clock and
 * user name.
 */
#include "context/AppContext.h"

#include "app/core/Edition.h"

namespace valdora {

SettingsFile AppContext::settings() const
{
    return SettingsFile(folders().database + u'/' + QString::fromLatin1(edition::SettingsFileName));
}

QString AppContext::userFilePath() const { return folders().database + QStringLiteral("/s.mpg"); }

ServiceContext AppContext::service()
{
    // ServiceUser takes only the name, grade and identity card, so the password typed at login
    // stays in CurrentUser.
    return ServiceContext(*db, settings(), *clock, ServiceUser{user.name, user.grade, user.identityCard}, adminValues(),
                          actionLog(), edition::FiscalYear);
}

void AppContext::logAction(const QString &rol, const QString &text) { actionLog().write(*db, actionEntry(rol, text)); }

LogEntry AppContext::actionEntry(const QString &rol, const QString &text) const
{
    return {clock->now(), user.name, rol, text};
}

AppContext &appContext()
{
    // A function-local static, created on first call and shared for the rest of the run.
    static AppContext c;
    return c;
}

} // namespace valdora
