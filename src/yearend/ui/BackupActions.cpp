/*
 * Wraps the backup service's archive, automatic backup and restore calls with a progress window
 * and the user's messages. Each action builds a BackupContext from the AppContext and a
 * WindowProgress, whose hooks the service calls to start, advance or refuse. The window is always
 * finished before this code shows a message of its own. runAutomaticBackup and restoreDatabase
 * report refusals themselves, while archiveDatabase hands its outcome back to TForm21.
 * showBackupWindow runs TForm21 modally and returns whether it restored a database.
 */
#include "yearend/ui/BackupActions.h"

#include "app/core/RegistryStore.h"
#include "context/AppContext.h"
#include "app/db/Database.h"
#include "app/ui/Interaction.h"
#include "yearend/ui/TForm21.h"

namespace valdora::yearend {
namespace {

// Every refusal is shown the same way: an error with a single Ok button.
void show(const Refusal &r) { ui::message(r.title, r.text, ui::Ok, ui::Error); }

// The progress window the service's steps move, finished before any message is shown over it.
class WindowProgress {
public:
    WindowProgress() = default;
    // Finishing in the destructor means an early return or an exception never leaves the progress
    // window open.
    ~WindowProgress() { finish(); }
    WindowProgress(const WindowProgress &) = delete;
    WindowProgress &operator=(const WindowProgress &) = delete;

    // The start hook opens the window and records that it is open, the step hook moves the bar,
    // and the refusal hook closes the window before its message. The hooks hold `this`, so they
    // must not be called after this object is gone.
    BackupProgress hooks()
    {
        return {[this](const QString &description, int maximum) {
                    ui::interaction().progressStart(description, maximum, false);
                    open_ = true;
                },
                [](int done) { ui::interaction().progressSet(done); },
                [this](const Refusal &r) {
                    finish();
                    show(r);
                }};
    }
    // Calling this when nothing was started, or a second time (once explicitly, then from the
    // destructor), does nothing, because progressFinish only runs while open_ is set.
    void finish()
    {
        if (open_)
            ui::interaction().progressFinish();
        open_ = false;
    }

private:
    bool open_ = false;
};

} // namespace

// The context points at ctx's folders, clock and database, and it dereferences ctx.clock, so that
// clock must already be set.
BackupContext backupContext(AppContext &ctx) { return {ctx.folders(), *ctx.clock, &ctx.db}; }

Outcome<BackupResult> archiveDatabase(AppContext &ctx, const QString &archivePath)
{
    WindowProgress progress;
    return backupToArchive(backupContext(ctx), {archivePath, true}, progress.hooks());
}

bool runAutomaticBackup(AppContext &ctx, const RemoteCopy &remote)
{
    // Without a registry the folder is empty, and the service is left to decide what that means.
    const QString folder = ctx.registry ? ctx.registry->read(QStringLiteral("CALESALVARI")).trimmed() : QString();
    WindowProgress progress;
    const auto done = automaticBackup(backupContext(ctx), folder, progress.hooks());
    // The window is closed before any message, so no message opens under it.
    progress.finish();
    if (!done) {
        show(done.refusal());
        return false;
    }
    // A successful outcome with no result means no backup was written. That is not an error, so
    // nothing is shown.
    if (!*done)
        return false;
    // The question is asked only when a send hook exists. The file sent is the archive path the
    // service reports.
    if (remote.send &&
        ui::message(QStringLiteral("Copie la Distanta"), QStringLiteral("\rDoriti sa transmiteti salvarea si pe Server?"),
                    ui::DaNu, ui::Confirmation) == ui::ResultDa)
        remote.send((*done)->archive);
    return true;
}

bool restoreDatabase(AppContext &ctx, const QString &archivePath)
{
    WindowProgress progress;
    const auto done = restoreFromArchive(backupContext(ctx), {archivePath, {}}, progress.hooks());
    progress.finish();
    if (!done) {
        show(done.refusal());
        return false;
    }
    ui::message(QStringLiteral("Informatie"),
                QStringLiteral("Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !"), ui::Ok,
                ui::Information);
    return true;
}

bool showBackupWindow(AppContext &ctx, const RemoteCopy &remote)
{
    TForm21 w(ctx, remote);
    w.exec();
    return w.restored();
}

} // namespace valdora::yearend
