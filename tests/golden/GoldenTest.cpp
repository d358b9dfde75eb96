// Runs every case folder under tests/golden through valdora-cli and compares
// what it prints with the files beside it. VALDORA_GOLDEN_UPDATE=1 rewrites the
// expected files from the current program instead (see README.md).

#include "context/UserFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "support/Cli.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;

namespace {

const QString Root = QStringLiteral(VALDORA_GOLDEN_DIR);

bool updating() { return qEnvironmentVariable("VALDORA_GOLDEN_UPDATE") == QLatin1String("1"); }

QString caseFile(const QString &folder, const char *name) { return folder + u'/' + QString::fromLatin1(name); }

bool has(const QString &folder, const char *name) { return QFile::exists(caseFile(folder, name)); }

// A fixture file of the case, or else of the nearest folder above it: cases of
// one area share their data. Empty when there is none.
QString fixtureFile(QString folder, const char *name)
{
    for (;;) {
        if (has(folder, name))
            return caseFile(folder, name);
        if (QDir(folder) == QDir(Root))
            return {};
        folder = QFileInfo(folder).absolutePath();
    }
}

QString readText(const QString &path) { return QString::fromUtf8(readFile(path)); }

// Non-empty lines of a file, trailing blanks dropped.
QStringList lines(const QString &path)
{
    QStringList out;
    for (QString l : readText(path).split(u'\n')) {
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
        if (!l.isEmpty())
            out << l;
    }
    return out;
}

// Every folder that holds an `args` file, as its path under the golden root.
std::vector<std::string> discoverCases()
{
    std::vector<std::string> cases;
    QDirIterator it(Root, {QStringLiteral("args")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        cases.push_back(QDir(Root).relativeFilePath(it.fileInfo().absolutePath()).toStdString());
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

std::string testName(const testing::TestParamInfo<std::string> &info)
{
    QString n = QString::fromStdString(info.param);
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return n.toStdString();
}

// Statements separated by ";" at the end of a line; "--" lines are comments.
void applySql(const QString &dataFolder, const QString &path)
{
    Database db(dataFolder);
    QString statement;
    for (const QString &line : readText(path).split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("--")) || t.isEmpty())
            continue;
        statement += line + u'\n';
        if (t.endsWith(u';')) {
            db.exec(statement);
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty())
        db.exec(statement);
}

// INI lines merged into Valdora.set: [SECTION] then KEY=VALUE.
void mergeSettings(const QString &dataFolder, const QString &path)
{
    SettingsFile settings(dataFolder + QStringLiteral("/Valdora.set"));
    QString section;
    for (const QString &l : lines(path)) {
        if (l.startsWith(u'[') && l.endsWith(u']')) {
            section = l.mid(1, l.size() - 2);
            continue;
        }
        const qsizetype eq = l.indexOf(u'=');
        ASSERT_TRUE(!section.isEmpty() && eq > 0) << "settings.ini: " << l.toStdString();
        settings.write(section, l.left(eq).trimmed(), l.mid(eq + 1).trimmed());
    }
}

// One account a line: NAME GRADE CARD (GRADE as the user file writes it, "CASIER";
// the card is the rest of the line).
void addUsers(const QString &dataFolder, const QString &path)
{
    UserFile users(dataFolder + QStringLiteral("/s.mpg"));
    if (!users.exists())
        users.createWithAdmin();
    for (const QString &l : lines(path)) {
        const QStringList parts = l.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(parts.size(), 2) << "users: " << l.toStdString();
        const Grade grade = gradeFromText(parts[1]);
        ASSERT_NE(grade, Grade::Unknown) << "users: " << l.toStdString();
        ASSERT_TRUE(users.add(parts[0], grade, parts.mid(2).join(u' '))) << "users: " << l.toStdString();
    }
}

void writeText(const QString &path, const QString &text)
{
    writeFile(path, text.toUtf8());
}

// JSON text of any value, a bare number or string included.
QJsonValue parseJson(const QByteArray &text, QString *error)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson("[" + text + "]", &e);
    if (e.error != QJsonParseError::NoError || d.array().size() != 1) {
        *error = e.errorString();
        return QJsonValue(QJsonValue::Undefined);
    }
    return d.array().at(0);
}

QByteArray jsonText(const QJsonValue &v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson();
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson();
    QByteArray t = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return t.mid(1, t.size() - 2) + '\n';
}

// {DATA} in arguments: the database (folder or server schema) where it stands alone; a
// file under it ("{DATA}/chitanta.pdf") goes to the local folder, which a server has not.
QStringList substituted(QStringList args, const QString &data, const QString &local)
{
    for (QString &a : args)
        a = a == QLatin1String("{DATA}") ? data : a.replace(QStringLiteral("{DATA}"), local);
    return args;
}

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, Case)
{
    const QString folder = Root + u'/' + QString::fromStdString(GetParam());
    // A case that cannot run on a server says why in a file "not-on-server".
    if (onTestServer() && has(folder, "not-on-server"))
        GTEST_SKIP() << readText(caseFile(folder, "not-on-server")).trimmed().toStdString();
    TempDir dir;
    // The database folder; on the server suite the fixture is made in a folder and
    // moved with `migrate` to a fresh schema of the test server, where the case runs.
    const QString local = dir.path() + QStringLiteral("/data");
    const QString data = onTestServer() ? newServerLocation() : local;
    // Only a case that names the database folder gets one.
    if (readText(caseFile(folder, "args")).contains(QLatin1String("{DATA}"))) {
        const CliResult init = runCli({QStringLiteral("--data"), local, QStringLiteral("init")});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        if (const QString f = fixtureFile(folder, "fixture.sql"); !f.isEmpty())
            applySql(local, f);
        if (const QString f = fixtureFile(folder, "settings.ini"); !f.isEmpty())
            mergeSettings(local, f);
        if (const QString f = fixtureFile(folder, "users"); !f.isEmpty())
            addUsers(local, f);
        if (data != local) {
            const CliResult moved = runCli({QStringLiteral("migrate"), QStringLiteral("--from"), local, QStringLiteral("--to"), data});
            ASSERT_EQ(moved.exitCode, 0) << moved.err.toStdString();
        }
        // Further commands, one a line, arguments separated by " | " ({DATA} as in args).
        if (const QString f = fixtureFile(folder, "setup"); !f.isEmpty())
            for (const QString &l : lines(f)) {
                const QStringList args = substituted(l.split(QStringLiteral(" | ")), data, local);
                const CliResult r = runCli(args);
                ASSERT_EQ(r.exitCode, 0) << "setup " << l.toStdString() << ": " << r.err.toStdString();
            }
    }

    const QStringList args = substituted(lines(caseFile(folder, "args")), data, local);
    const CliResult r = runCli(args);
    // A message may name the temporary folder; the expected files say {DATA}.
    const QString err = QString(r.err).replace(data, QStringLiteral("{DATA}")).replace(local, QStringLiteral("{DATA}")).trimmed();

    if (updating()) {
        if (r.exitCode == 0)
            QFile::remove(caseFile(folder, "exit"));
        else
            writeText(caseFile(folder, "exit"), QString::number(r.exitCode) + u'\n');
        if (r.out.trimmed().isEmpty()) {
            QFile::remove(caseFile(folder, "expected.json"));
        } else {
            ASSERT_FALSE(r.json.isUndefined()) << "standard output is not JSON: " << r.out.toStdString();
            writeFile(caseFile(folder, "expected.json"), jsonText(r.json));
        }
        if (r.exitCode == 0)
            QFile::remove(caseFile(folder, "expected.err"));
        else
            writeText(caseFile(folder, "expected.err"), err + u'\n');
        return;
    }

    const int expectedExit = has(folder, "exit") ? readText(caseFile(folder, "exit")).trimmed().toInt() : 0;
    EXPECT_EQ(r.exitCode, expectedExit) << r.err.toStdString();
    if (has(folder, "expected.json")) {
        QString error;
        const QJsonValue expected = parseJson(readFile(caseFile(folder, "expected.json")), &error);
        ASSERT_FALSE(expected.isUndefined()) << "expected.json: " << error.toStdString();
        ASSERT_FALSE(r.json.isUndefined()) << "standard output is not JSON: " << r.out.toStdString();
        EXPECT_EQ(r.json, expected) << "expected:\n"
                                    << jsonText(expected).toStdString() << "actual:\n"
                                    << jsonText(r.json).toStdString();
    } else {
        EXPECT_EQ(r.out.trimmed(), QString()) << "nothing expected on standard output";
    }
    if (has(folder, "expected.err")) {
        EXPECT_EQ(err, readText(caseFile(folder, "expected.err")).trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, Golden, testing::ValuesIn(discoverCases()), testName);

} // namespace
