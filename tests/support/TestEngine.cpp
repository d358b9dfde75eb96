/*
 * Picks the database engine for test runs from the environment and names a fresh PostgreSQL schema
 * on each call.
 */
#include "support/TestEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <atomic>
#include <stdexcept>

namespace valdora::test {

bool onTestServer() { return qEnvironmentVariable("VALDORA_TEST_ENGINE") == QLatin1String("postgresql"); }

QString newServerLocation()
{
    const QString server = qEnvironmentVariable("VALDORA_TEST_POSTGRES");
    // Throws instead of falling back to the embedded engine, so a missing server fails the test.
    if (server.isEmpty())
        throw std::runtime_error("VALDORA_TEST_ENGINE=postgresql needs VALDORA_TEST_POSTGRES (scripts/pg-server start DIR)");
    // Pid 4242 at a clock ending 12345678 gives t4242_12345678_0, then t4242_12345678_1 on the
    // next call.
    static std::atomic<int> counter{0};
    // Unique across the processes ctest runs side by side.
    const QString schema = QStringLiteral("t%1_%2_%3")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                               .arg(counter.fetch_add(1));
    return server + QStringLiteral("?schema=") + schema;
}

} // namespace valdora::test
