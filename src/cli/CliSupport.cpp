/*
 * Shared plumbing of the command line: a registry of commands filled by the other files' static
 * initialisers, option lookup, the database check behind every command, conversion of amounts,
 * dates and texts to JSON, and writing to stdout or stderr with the exit code each outcome
 * returns.
 */
#include "cli/CliSupport.h"

#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/db/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

namespace valdora::cli {
namespace {
std::map<QString, Command> &table()
{
    // The map is a function-local static, so it is built on first use. This matters because
    // registerCommand runs from other files' static initialisers, possibly before this file's own
    // globals exist.
    static std::map<QString, Command> t;
    return t;
}
void writeOut(FILE *f, const QByteArray &b)
{
    // Output is flushed after every write, so text on stdout and stderr appears in the order it
    // was written.
    std::fwrite(b.constData(), 1, size_t(b.size()), f);
    std::fflush(f);
}
} // namespace

QString Args::option(const QString &name, const QString &fallback) const
{
    const auto it = options.find(name);
    // An absent option gives the fallback; an option given with an empty value stays empty.
    return it == options.end() ? fallback : it->second;
}

QString Args::settingsPath() const { return dataFolder + u'/' + QString::fromLatin1(edition::SettingsFileName); }

QString databaseProblem(const Args &a, const QStringList &tables)
{
    const Database::FileCheck c = Database::inspectLocation(a.dataFolder, tables);
    // Ready gives an empty problem. Unreadable reports the open error. Missing and Incomplete both
    // fall through to the advice to run init first.
    switch (c.state) {
    case Database::FileState::Ready:
        return {};
    case Database::FileState::Unreadable:
        return QStringLiteral("Baza de date din %1 nu poate fi deschisa.\n%2").arg(a.dataFolder, c.error);
    case Database::FileState::Missing:
    case Database::FileState::Incomplete:
        break;
    }
    return QStringLiteral("In %1 nu exista o baza de date. Rulati intai: valdora-cli --data %1 init").arg(a.dataFolder);
}

void registerCommand(Command c)
{
    const QString name = c.name;
    // The name is copied out before c is moved into the table. Registering the same name again
    // replaces the earlier command.
    table()[name] = std::move(c);
}

const std::map<QString, Command> &commands() { return table(); }

QJsonValue jsonMoney(Currency c)
{
    // 150 lei prints as the integer 150; 150.50 prints through its short text "150.5" as the
    // double 150.5.
    if (c.isWholeLei())
        return QJsonValue(qint64(c.wholeLei()));
    return QJsonValue(c.toShortString().toDouble());
}

QJsonValue jsonValue(const QVariant &v)
{
    // Currency is a registered custom type with no case in the switch, so it is tested first.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return jsonMoney(v.value<Currency>());
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate().isValid() ? QJsonValue(formatDate(v.toDate())) : QJsonValue(QString());
    case QMetaType::QString: return v.toString().trimmed();
    case QMetaType::LongLong:
    case QMetaType::Int: return v.toLongLong();
    default: return QJsonValue::fromVariant(v);
    }
}

void printJson(const QJsonObject &o) { writeOut(stdout, QJsonDocument(o).toJson(QJsonDocument::Indented)); }

void printJson(const QJsonValue &v)
{
    if (v.isObject())
        return printJson(v.toObject());
    if (v.isArray())
        return writeOut(stdout, QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented));
    // QJsonDocument holds only an object or an array, so a scalar is wrapped in a one-element
    // array, written compactly and stripped of the brackets: "abc" becomes ["abc"] and prints as
    // "abc".
    QJsonArray wrap{v};
    QByteArray b = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    writeOut(stdout, b.mid(1, b.size() - 2) + '\n');
}

int refuse(const QString &message)
{
    writeOut(stderr, message.toUtf8() + '\n');
    return Refused;
}

int usage(const QString &message)
{
    writeOut(stderr, message.toUtf8() + '\n');
    return Usage;
}

} // namespace valdora::cli
