// valdora-cli [--data DIR] [--today dd.MM.yyyy] COMMAND [ARGS]: the program's
// services without windows.

#include "app/core/Clock.h"
#include "app/core/Dates.h"
#include "app/core/Error.h"
#include "app/core/Folders.h"
#include "app/db/Database.h"
#include "app/db/ServerFiles.h"
#include "cli/CliSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <memory>
#include <optional>

using namespace valdora;
using namespace valdora::cli;

namespace {
int printUsage()
{
    QString text = QStringLiteral("usage: valdora-cli [--data DIR] [--today dd.MM.yyyy] COMMAND [ARGS]\n"
                                 "  --today sets the day the program takes for today\ncommands:\n");
    for (const auto &[name, c] : commands())
        text += QStringLiteral("  ") + c.usage + u'\n';
    text.chop(1);
    return usage(text);
}

// Whether the command line names a command that draws text together with the
// option that makes it draw. A value that happens to read so only costs an
// unneeded QGuiApplication.
bool drawsText(int argc, char **argv)
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    for (const QString &w : words)
        if (const auto it = commands().find(w); it != commands().end() && !it->second.drawingOption.isEmpty() &&
                                                 words.contains(QStringLiteral("--") + it->second.drawingOption))
            return true;
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    // Text is drawn with the fonts of a QGuiApplication; the command line has no
    // display, so it draws offscreen unless told otherwise.
    std::unique_ptr<QCoreApplication> app;
    if (drawsText(argc, argv)) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    runFolders() = Folders::under(Folders::programFolderOf(QCoreApplication::applicationDirPath()));

    QStringList raw = app->arguments().mid(1);
    Args args;
    QString command;
    std::optional<QString> today;
    for (int i = 0; i < raw.size(); ++i) {
        const QString &t = raw[i];
        if (t.startsWith(QLatin1String("--")) && t.size() > 2) {
            const QString name = t.mid(2);
            // A switch ("--all") stands alone: followed by nothing or by another option, it means "DA".
            const bool alone = i + 1 >= raw.size() || raw[i + 1].startsWith(QLatin1String("--"));
            if (alone && (name == QLatin1String("data") || name == QLatin1String("today")))
                return usage(QStringLiteral("Optiunea --%1 cere o valoare.").arg(name));
            if (alone)
                args.options[name] = QStringLiteral("DA");
            else if (name == QLatin1String("data"))
                args.dataFolder = raw[++i];
            else if (name == QLatin1String("today"))
                today = raw[++i];
            else
                args.options[name] = raw[++i];
        } else if (command.isEmpty()) {
            command = t;
        } else {
            args.positional << t;
        }
    }
    // A fixed "today" makes batch runs that depend on the date repeatable.
    static std::optional<FixedClock> fixedClock;
    if (today) {
        const auto day = parseDate(*today);
        if (!day)
            return usage(QStringLiteral("Data --today \"%1\" nu este corecta (zz.ll.aaaa).").arg(*today));
        fixedClock.emplace(*day);
        setAppClock(&*fixedClock);
    }
    if (command.isEmpty())
        return printUsage();
    const auto it = commands().find(command);
    if (it == commands().end())
        return printUsage();
    if (args.dataFolder.isEmpty())
        args.dataFolder = runFolders().localData;
    // --data names a folder, or a PostgreSQL server ("postgresql://user@host:port/database").
    args.dataFolder = Database::isServerLocation(args.dataFolder) ? Database::cleanLocation(args.dataFolder)
                                                                  : QDir::cleanPath(QDir(args.dataFolder).absolutePath());
    runFolders().database = args.dataFolder;
    // Files under a connection (settings, users, templates) may be read before any table.
    installServerFiles();
    try {
        return it->second.run(args);
    } catch (const Error &e) {
        return refuse(e.message());
    } catch (const std::exception &e) {
        return refuse(QString::fromUtf8(e.what()));
    }
}
