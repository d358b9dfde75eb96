#pragma once
// What every operation of the program runs with, whether a window or the command
// line asked for it: the database, the settings file, the clock, the user and the
// grade, the administration values and the action log. A service checks rights and
// the year lock here, runs its work in one transaction with its log entry, and
// answers with an Outcome.

#include "context/AdminValues.h"
#include "context/UserFile.h"
#include "app/core/Clock.h"
#include "app/core/Error.h"
#include "app/core/Refusal.h"
#include "app/core/SettingsFile.h"
#include "app/db/ActionLog.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"

#include <exception>
#include <initializer_list>
#include <optional>

namespace valdora {

struct ServiceUser {
    QString name;
    Grade grade = Grade::Unknown;
    QString identityCard;
};

// "Nu puteti modifica !..." under `title`: what a locked year answers every change.
Refusal yearLockedRefusal(const QString &title);
// The title under which the register refuses every change of a locked year.
inline const QString RegisterLockTitle = QStringLiteral("Modificare matricola");

// Thrown once the write lock is held and the year turns out to be locked: the
// operation is refused with the locked-year message under its title.
class YearLockedError : public Error {
public:
    explicit YearLockedError(Refusal refusal) : Error(refusal.text), refusal_(std::move(refusal)) {}
    const Refusal &refusal() const { return refusal_; }

private:
    Refusal refusal_;
};

// The entry an operation leaves in the action log; an empty text writes none.
struct LogLine {
    QString rol;
    QString text;
};

class ServiceContext {
public:
    ServiceContext(Database &db, SettingsFile settings, const Clock &clock, ServiceUser user, AdminValues &admin,
                   ActionLog log, int year);

    Database &db;
    SettingsFile settings;
    const Clock &clock;
    ServiceUser user;
    AdminValues &admin;
    ActionLog log;
    int year;

    // "Nu puteti modifica !..." under `title` when the working year is locked (read now).
    std::optional<Refusal> yearLockRefusal(const QString &title) const;
    // The lock as the settings file holds it now, not as it was when the program
    // started (the new-year run locks the old year under its users' feet).
    bool yearLockedNow() const;
    // For a writer that holds the write lock: throws YearLockedError when the year is
    // locked now. A writer that waited on the database through the new-year run is
    // refused here instead of writing into a year the new one has already read.
    void requireOpenYear(const QString &title) const;
    // A refusal unless the user's grade is one of `allowed`.
    std::optional<Refusal> gradeRefusal(std::initializer_list<Grade> allowed, const QString &title) const;
    // Changes of the register: ADMIN and OPERATOR DE ROL, in an unlocked year
    // (refused under "Modificare matricola", as every register window says it).
    std::optional<Refusal> registerChangeRefusal(const QString &title) const;

    // Runs `work(LogLine &)` in one transaction; `work` returns Outcome<T>. A refusal or
    // an Error rolls everything back and answers with a refusal under `title`. On success
    // the log entry is written inside the same transaction, and to the workstation's own
    // log once committed.
    template <class T, class F>
    Outcome<T> change(const QString &title, F &&work);
    // The same for what a locked year refuses: the lock is read again inside the
    // transaction, once the write lock is held.
    template <class T, class F>
    Outcome<T> changeInOpenYear(const QString &title, F &&work);
    // changeInOpenYear for the register, whose locked year answers under RegisterLockTitle.
    template <class T, class F>
    Outcome<T> registerChange(const QString &title, F &&work);

    LogEntry entry(const LogLine &line) const;

private:
    void writeLocal(const LogEntry &e) const;
    template <class T, class F>
    Outcome<T> changeGuarded(const QString &title, const QString &lockTitle, F &&work);
};

template <class T, class F>
Outcome<T> ServiceContext::change(const QString &title, F &&work)
{
    LogLine line;
    std::optional<LogEntry> written;
    try {
        Transaction t(db);
        Outcome<T> out = work(line);
        if (!out.ok())
            return out;
        if (!line.text.isEmpty()) {
            written = entry(line);
            ActionLog::writeTo(db, *written);
        }
        t.commit();
        if (written)
            writeLocal(*written);
        return out;
    } catch (const YearLockedError &e) {
        return e.refusal();
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    } catch (const std::exception &e) {
        // A rule that meets data it cannot compute (an unknown zone, an overflow) refuses too.
        return Refusal{title, QString::fromLocal8Bit(e.what()), {}};
    }
}

template <class T, class F>
Outcome<T> ServiceContext::changeGuarded(const QString &title, const QString &lockTitle, F &&work)
{
    return change<T>(title, [&](LogLine &line) -> Outcome<T> {
        requireOpenYear(lockTitle);
        return work(line);
    });
}

template <class T, class F>
Outcome<T> ServiceContext::changeInOpenYear(const QString &title, F &&work)
{
    return changeGuarded<T>(title, title, std::forward<F>(work));
}

template <class T, class F>
Outcome<T> ServiceContext::registerChange(const QString &title, F &&work)
{
    return changeGuarded<T>(title, RegisterLockTitle, std::forward<F>(work));
}

} // namespace valdora
