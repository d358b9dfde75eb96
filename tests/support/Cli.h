#pragma once
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

class QProcess;

namespace valdora::test {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
    QJsonValue json; // the parsed standard output, when it is JSON
};

// Runs valdora-cli (built beside the tests) with the arguments.
CliResult runCli(const QStringList &args, int timeoutMs = 120000);

// Starts valdora-cli in `p` as runCli would, for a command that runs alongside the test.
void startCli(QProcess &p, const QStringList &args);

// Waits until the process sleeps in a short timed wait, as a busy database and a lock
// file held by another make it do: it is then waiting on a lock. False when it ended
// first, or where the system does not show what a process waits on (/proc/PID/wchan).
bool waitUntilWaitingOnALock(QProcess &p);

} // namespace valdora::test
