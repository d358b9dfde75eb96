#pragma once
// Pictures a test leaves for a person to look at, only when VALDORA_SCREENSHOT names
// a path prefix ("/tmp/shots/"); otherwise nothing is written.

#include <QProcess>
#include <QString>
#include <QWidget>

namespace valdora::test {

inline const char *const ScreenshotSkip = "set VALDORA_SCREENSHOT to a path prefix (\"/tmp/shots/\") to take pictures";

inline bool screenshotsWanted() { return !qEnvironmentVariable("VALDORA_SCREENSHOT").isEmpty(); }

// The prefix + name + extension, or "" when no pictures are asked for.
inline QString screenshotPath(const QString &name, const QString &extension = QStringLiteral(".png"))
{
    const QString prefix = qEnvironmentVariable("VALDORA_SCREENSHOT");
    return prefix.isEmpty() ? QString() : prefix + name + extension;
}

inline void saveScreenshot(QWidget *w, const QString &name)
{
    if (const QString path = screenshotPath(name); !path.isEmpty())
        w->grab().save(path);
}

// The pages of a PDF as PNG files (pdftoppm), prefix + name + "-N.png".
inline void savePdfPages(const QString &pdf, const QString &name)
{
    if (const QString path = screenshotPath(name, {}); !path.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, path});
}

} // namespace valdora::test
