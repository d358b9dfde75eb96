#pragma once
#include <QString>

namespace valdora::test {

// The engine a suite runs on. By default the embedded file in the test's folder;
// with VALDORA_TEST_ENGINE=postgresql, a fresh schema of the server that
// VALDORA_TEST_POSTGRES names (scripts/test starts one). Asking for the server
// without naming one fails the test rather than passing it on the embedded engine.
bool onTestServer();
// A new, empty database location on the test server ("postgresql://...?schema=t..").
QString newServerLocation();

} // namespace valdora::test
