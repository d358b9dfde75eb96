/*
 * Runs the command-line program next to the tests. startCli gives it an environment whose registry
 * folder defaults to one temporary directory that every call in this process shares. runCli waits
 * for it with a timeout and collects the exit code, the output and any JSON.
 * waitUntilWaitingOnALock polls the Linux wchan entry of a running child until the child sleeps in
 * a timed wait.
 */
#include "support/Cli.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace valdora::test {

void startCli(QProcess &p, const QStringList &args)
{
    // Keep the per-machine values of test runs out of the user's own.
    static QTemporaryDir registry;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited VALDORA_REGISTRY_DIR, such as the one TestHome sets, takes precedence over the
    // temporary folder.
    if (!env.contains(QStringLiteral("VALDORA_REGISTRY_DIR")))
        env.insert(QStringLiteral("VALDORA_REGISTRY_DIR"), registry.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VALDORA_CLI_PATH), args);
}

bool waitUntilWaitingOnALock(QProcess &p)
{
    if (!p.waitForStarted())
        return false;
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(p.processId()));
    // A wchan file that cannot be opened is skipped and tried again after 10 ms, so the loop ends
    // only when the process stops or is seen in nanosleep.
    while (p.state() == QProcess::Running) {
        if (wchan.open(QIODevice::ReadOnly)) {
            const QByteArray where = wchan.readAll();
            wchan.close();
            if (where.contains("nanosleep"))
                return true;
        }
        p.waitForFinished(10);
    }
    return false;
}

CliResult runCli(const QStringList &args, int timeoutMs)
{
    CliResult r;
    QProcess p;
    startCli(p, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timeout");
        return r;
    }
    // A crash gives -1, the same as the default, so a crashed run never reads as exit code 0.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    // Scalars are printed bare; wrap them to parse.
    QJsonParseError e;
    // Output 42 becomes [42], an array of one. Output that is not a single JSON value fails to
    // parse or gives another size, and json stays null.
    const QJsonDocument d = QJsonDocument::fromJson(("[" + r.out + "]").toUtf8(), &e);
    if (e.error == QJsonParseError::NoError && d.array().size() == 1)
        r.json = d.array().at(0);
    return r;
}

} // namespace valdora::test
