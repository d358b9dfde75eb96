#pragma once
// The database of --data opened for a command, and the service context a command
// runs with: the user named by --user (grade and card from s.mpg) or nobody.

#include "context/AdminValues.h"
#include "context/ServiceContext.h"
#include "cli/CliSupport.h"

#include <memory>
#include <optional>

namespace valdora::cli {

struct OpenedDatabase {
    std::unique_ptr<Database> db;
    std::unique_ptr<AdminValues> admin;

    ServiceContext context(const Args &a, const ServiceUser &user) const;
};

// The database of --data with its administration values loaded; nullopt with the
// refusal text when the folder holds no database.
std::optional<OpenedDatabase> openDatabase(const Args &a, QString *error);
// The account of s.mpg with this name; nullopt when there is none.
std::optional<ServiceUser> accountNamed(const Args &a, const QString &name);
// --user as an account, or the refusal text "Utilizatorul X nu exista.".
std::optional<ServiceUser> userOption(const Args &a, QString *error);
// --user, or the ADMIN account when none is named.
std::optional<ServiceUser> userOrAdmin(const Args &a, QString *error);

// The database of --data and a context for its user: --user, or ADMIN when none is
// named and the user is not required; nullopt with the refusal text.
struct OpenedContext {
    OpenedDatabase db;
    ServiceContext ctx;
};
std::optional<OpenedContext> openContext(const Args &a, QString *error, bool userRequired = false);

// "dd.MM.yyyy" of an option, or the refusal text.
std::optional<QDate> dateOption(const Args &a, const QString &name, QString *error);

// A refusal of a service on standard error, its line breaks as "\n"; exit 1.
int refuse(const Refusal &r);

} // namespace valdora::cli
