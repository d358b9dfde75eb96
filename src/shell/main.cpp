// The program's entry: one running copy, the initialisation window, then the
// main window; when that closes the temporary folders go and the program ends.

#include "shell/ui/TForm3.h"
#include "admin/ui/TForm4.h"
#include "admin/ui/TFVerificari.h"
#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/core/Folders.h"
#include "app/core/RegistryStore.h"
#include "app/core/TempNames.h"
#include "app/docs/TemplateCatalogue.h"
#include "app/workbook/XlsxTemplates.h"
#include "app/docs/TemplateHandlers.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "app/ui/SingleInstance.h"
#include "shell/ui/TForm1.h"
#include "collections/ui/CollectionsEntry.h"
#include "collections/ui/TFRegCasa.h"
#include "collections/ui/StatementActions.h"
#include "collections/ui/TFChitAnulate.h"
#include "collections/ui/TGospodarieF.h"
#include "enforcement/ui/NoteActions.h"
#include "lists/ui/ListActions.h"
#include "lists/ui/RolePagePrinter.h"
#include "register/ui/RoleRegister.h"
#include "yearend/ui/BackupActions.h"
#include "yearend/ui/NewYearActions.h"

#include <QApplication>
#include <QPointer>

using namespace valdora;

namespace {
// Windows show what services refuse; an error that still escapes a handler is shown
// here rather than ending the program with the user's work.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    // Wraps every event delivery. An Error or std::exception thrown by a handler is shown in an
    // error window, and the event counts as not handled (false). Exceptions of any other type
    // still propagate.
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const Error &e) {
            ui::message(QStringLiteral("Eroare"), e.message(), ui::Ok, ui::Error);
        } catch (const std::exception &e) {
            ui::message(QStringLiteral("Eroare"), QString::fromLocal8Bit(e.what()), ui::Ok, ui::Error);
        }
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before any widget, message window or the single-instance
    // check.
    Application app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(edition::Title));
    QApplication::setOrganizationName(QStringLiteral("Orlenix"));

    // The instance key is a fixed prefix plus the user name from USER, or from USERNAME when USER
    // is unset, so each user account gets its own running copy. When another copy already holds
    // the key, this one exits with code 0.
    ui::SingleInstance single(QStringLiteral("valdora-2026-") + qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")));
    if (!single.claim())
        return 0;

    // The run's folders are placed under the program folder derived from the executable's
    // directory before startup reads them.
    runFolders() = Folders::under(Folders::programFolderOf(QCoreApplication::applicationDirPath()));
    // registry is a local of main and the context keeps only its address, so it lives for the
    // whole run.
    RegistryStore registry(edition::ProductNumber);
    AppContext &ctx = appContext();
    ctx.registry = &registry;

    // front is the window brought forward when another copy asks for activation. Being a QPointer,
    // it becomes null if that window is destroyed, and the callback then does nothing.
    QPointer<QWidget> front;
    single.onActivate([&front] {
        if (!front)
            return;
        if (front->isMinimized())
            front->showNormal();
        front->raise();
        front->activateWindow();
    });

    // init is assigned only once the form exists; the progress callback reads it each time it is
    // called.
    ui::TForm1 *init = nullptr;
    auto startup = [&]() {
        // The startup consults the SERVER registry value (true), reports errors in a message
        // window, shows progress on the initialisation form, and writes both the document
        // templates and the editable workbook templates into the database folder.
        return runStartup({runFolders(), true, registry, appClock(),
                           [](const QString &title, const QString &text) { ui::message(title, text, ui::Ok, ui::Error); },
                           [&](const QString &status, int pos) { init->setProgress(status, pos); },
                           [](const QString &folder) {
                               docs::WriteTemplates(folder);
                               xlsx::writeEditableTemplates(folder);
                           }});
    };
    // Runs after a successful startup. It stores the state in the context, opens the database,
    // builds the main window's actions and shows the main window until it closes, then tears
    // everything down.
    auto handOver = [&](StartupState &state) {
        ctx.startup = state;
        ctx.db = std::make_unique<Database>(state.folders.database);
        admin::MainActions actions;
        // The actions capture mainWindow by reference. It is null until the main window exists and
        // becomes null again once it is gone, so each action checks it or passes it as the parent.
        QPointer<admin::TForm3> mainWindow;
        actions.administration = [&] {
            admin::TForm4 w(ctx, [&] {
                if (mainWindow)
                    mainWindow->closeWithoutQuestions();
            }, mainWindow);
            w.openAdministration();
        };
        actions.backupRestore = [&] {
            // A restore replaced the database: the program must start again, without the closing questions.
            if (yearend::showBackupWindow(ctx) && mainWindow)
                mainWindow->closeWithoutQuestions();
        };
        actions.automaticBackup = [&] { yearend::runAutomaticBackup(ctx); };
        actions.newYear = [&](const QString &lastYearData) { return yearend::runNewYear(ctx, lastYearData, mainWindow); };
        actions.roles = [&] { roles::openRoleRegister(ctx, mainWindow); };
        actions.collections = [&] {
            collections::openCollections(ctx, mainWindow, [&](collections::TGospodarieF &w) {
                lists::installRolePageEntry(ctx, w);
                enforcement::installNoteEntries(ctx, w);
            });
        };
        actions.entries[QStringLiteral("Liste si Formulare > Note de plata > Adaugare Note de plata")] = [&] {
            enforcement::runNotesBatch(ctx, mainWindow);
        };
        actions.entries[QStringLiteral("Liste si Formulare > Note de plata > Listare Borderou note de plata")] = [&] {
            enforcement::printNotesBordereau(ctx, mainWindow);
        };
        // Module menu actions are merged into entries by menu path; a later action with the same
        // path replaces the earlier one.
        for (auto &[entry, action] : enforcement::somationMenuActions(ctx, [&]() -> QWidget * { return mainWindow; }))
            actions.entries[entry] = std::move(action);
        for (auto &[entry, action] : lists::listMenuActions(ctx, [&]() -> QWidget * { return mainWindow; }))
            actions.entries[entry] = std::move(action);
        actions.cashRegister = [&] {
            collections::openCashRegister(ctx, mainWindow, [&](collections::TFRegCasa &w) { collections::installStatements(ctx, w); });
        };
        actions.entries[QStringLiteral("Liste si Formulare > Centralizator compensari")] = [&] {
            collections::runStatementFromMenu(ctx, collections::StatementKind::Compensari, mainWindow);
        };
        actions.entries[QStringLiteral("Liste si Formulare > Chitante anulate")] = [&] {
            collections::showCancelledDocuments(ctx, mainWindow);
        };
        actions.checks = [&] {
            admin::TFVerificari w(ctx, mainWindow);
            w.exec();
        };
        // Document templates are placed in the database and temp folders, and the seam gives them
        // the message window and a way to open a finished document.
        const docs::DocsPlace place{state.folders.database, state.folders.temp};
        const docs::DocumentSeam seam{ui::message, [](const QString &p) { return ui::interaction().openDocument(p); }};
        // The office's workbook templates, by the file names the menu knows them by.
        const docs::WorkbookTemplates workbooks{
            [](const QString &file) { return xlsx::carriedEditableTemplate(file) != nullptr; },
            [db = state.folders.database, temp = state.folders.temp](const QString &file) {
                // Gives the path of the editable copy made from the carried template's resource,
                // using the database and temp folders.
                return xlsx::editableTemplate(xlsx::carriedEditableTemplate(file)->resource, db, temp).path;
            },
            [](const QString &folder) { xlsx::writeEditableTemplates(folder); },
            [](const QString &file) { return xlsx::carriedEditableTemplate(file)->fileName; }};
        for (auto &e : docs::templateMenuEntries(place, seam, workbooks))
            actions.templates.push_back({e.path, e.name, e.caption, e.action});
        for (auto &e : docs::lawMenuEntries(place, seam))
            actions.lists.emplace_back(e.caption, e.action);
        admin::TForm3 main(ctx, actions);
        mainWindow = &main;
        front = &main;
        // showMain blocks until the main window closes. front is then cleared, so an activation
        // during teardown does nothing.
        main.showMain();
        front = nullptr;
        // The database is closed before the temporary folders are removed.
        ctx.db.reset();
        removeFolder(state.folders.temp);
        removeFolder(state.folders.tmpSql);
        // The context's startup state, possibly changed during the session, is handed back to the
        // caller through state.
        state = ctx.startup;
    };
    ui::TForm1 form(startup, handOver);
    init = &form;
    front = &form;
    // The code the initialisation form finishes with becomes the program's exit code.
    QObject::connect(&form, &ui::TForm1::finished, &app, [&](int code) { QCoreApplication::exit(code); });
    form.show();
    return app.exec();
}
