#pragma once
#include <QTemporaryDir>

namespace valdora::test {

// Gives the test process a home, configuration, cache and registry of its own,
// removed when the process ends, so that nothing a test does (QSettings, caches,
// valdora-cli and other programs it starts) reaches the user's files. Made at the
// top of main, before the application object: Qt reads these paths once.
class TestHome {
public:
    TestHome();
    const QString &path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace valdora::test
