#pragma once
// What every command of valdora-cli shares: the parsed arguments, JSON output
// and the exit codes (0 done, 1 refused or invalid, 2 usage error).

#include "app/core/Currency.h"
#include "app/db/ColumnMap.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace valdora::cli {

enum Exit { Ok = 0, Refused = 1, Usage = 2 };

struct Args {
    QString dataFolder;      // --data DIR, or the program's Data folder
    QStringList positional;  // after the command name
    std::map<QString, QString> options; // --name value

    QString option(const QString &name, const QString &fallback = {}) const;
    bool has(const QString &name) const { return options.count(name) > 0; }
    QString settingsPath() const;
};

using Handler = std::function<int(const Args &)>;

struct Command {
    QString name;
    QString usage;
    Handler run;
    // The option with which the command draws text (a printed form, "pdf"): it then
    // runs under a QGuiApplication, offscreen. Empty for a command that never draws.
    QString drawingOption = {};
};

// Each commands file registers its commands from a static initialiser.
void registerCommand(Command c);
const std::map<QString, Command> &commands();

// Empty when --data holds a database with all of the given tables; otherwise
// the message to refuse the command with (no database, or one that cannot be opened).
QString databaseProblem(const Args &a, const QStringList &tables = {});

// An amount as JSON: a whole number of lei, or its shortest decimal form.
QJsonValue jsonMoney(Currency c);
// A column's value as JSON: texts trimmed, dates "dd.MM.yyyy" ("" when empty), amounts by jsonMoney.
QJsonValue jsonValue(const QVariant &v);

// A table's row as JSON, keyed by the table's column names through its column map.
template <class Row>
QJsonObject jsonOf(const ColumnMap<Row> &map, const Row &row)
{
    QJsonObject o;
    for (const auto &[column, value] : map.values(row))
        o.insert(column, jsonValue(value));
    return o;
}

void printJson(const QJsonObject &o);
void printJson(const QJsonValue &v);
int refuse(const QString &message); // message on stderr, returns Refused
int usage(const QString &message);  // message on stderr, returns Usage


} // namespace valdora::cli
