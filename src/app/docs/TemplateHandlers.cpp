/*
 * Provides the menu actions that edit, restore and show templates. On a folder, editing opens the
 * file through the DocumentSeam. On a server, editOnServer hands the office program a working
 * copy, and ServerEdits watches that copy so each save is written back to the server's row.
 * Restoring asks first, removes the office's template (a file or a row) unless it is open, then
 * puts the program's own back. templateMenuEntries and lawMenuEntries build menu rows whose
 * handlers are lambdas capturing what they need by value.
 */
#include "app/docs/TemplateHandlers.h"

#include "app/core/Error.h"
#include "app/core/SharedFiles.h"
#include "app/core/TempNames.h"
#include "app/docs/DocumentFiles.h"
#include "app/docs/Resources.h"
#include "app/docs/TemplateCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <map>

namespace valdora::docs {
namespace {

const QString RestoreTitle = QStringLiteral("Refacere model initial");

// False when the path is not a regular file or the seam has no open function; otherwise the seam's
// own result.
bool open(const DocumentSeam &seam, const QString &path)
{
    return QFileInfo(path).isFile() && seam.open && seam.open(path);
}

// The office's own copy of a law text: <resource>.pdf in the database folder, any case.
QString officeCopy(const QString &folder, const QString &resource)
{
    // Lists every file and compares names ignoring case, so "cod2016.PDF" matches on a
    // case-sensitive file system too. An empty result tells LegeShow to use the program's own
    // copy.
    const QString wanted = resource + QStringLiteral(".pdf");
    const QStringList names = QDir(folder).entryList({QStringLiteral("*")}, QDir::Files);
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder + u'/' + n;
    return {};
}

// Templates of a server edited in the office's own program: it opens a working copy,
// and every save of the copy goes back to the server's row, so every workstation prints
// with the edited template. Office programs often save by replacing the file, so its
// folder is watched too.
class ServerEdits {
public:
    // The watcher is parented to the application and held in a QPointer, so it is destroyed with
    // the application and the pointer becomes null. The next call then makes a new watcher and
    // clears edits_, whose paths were watched by the old one. The handlers are connected once per
    // watcher and reach the object through instance().
    static ServerEdits &instance()
    {
        static QPointer<QFileSystemWatcher> watcher;
        static ServerEdits edits;
        if (!watcher) {
            // Goes with the application, never outlives it.
            watcher = new QFileSystemWatcher(QCoreApplication::instance());
            edits.watcher_ = watcher;
            edits.edits_.clear();
            QObject::connect(watcher, &QFileSystemWatcher::fileChanged, [](const QString &path) { instance().saved(path); });
            // A save that replaces the file drops it from the watcher's file list, so a folder
            // change re-checks every tracked copy in that folder. saved() ignores unchanged bytes,
            // so these extra checks write nothing.
            QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, [](const QString &dir) {
                ServerEdits &e = instance();
                std::vector<QString> copies;
                for (const auto &[copy, edit] : e.edits_)
                    if (QFileInfo(copy).absolutePath() == QDir(dir).absolutePath())
                        copies.push_back(copy);
                for (const QString &copy : copies)
                    e.saved(copy);
            });
        }
        return edits;
    }

    // The copy's bytes at tracking time are the baseline, so only a real change is written back;
    // an unreadable copy gives an empty baseline. The folder is watched too, so saves that replace
    // the file are caught. The seam's message function is kept to report failed saves later.
    void track(const QString &copy, const QString &row, const DocumentSeam &seam)
    {
        QFile f(copy);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        edits_[copy] = {row, bytes, seam.message};
        watcher_->addPath(copy);
        watcher_->addPath(QFileInfo(copy).absolutePath());
    }

    // Empty when no copy of the row is tracked.
    QString copyOf(const QString &row) const
    {
        for (const auto &[copy, edit] : edits_)
            if (edit.row == row)
                return copy;
        return {};
    }

    // Only file paths are removed from the watcher; the folder stays watched.
    void forget(const QString &row)
    {
        for (auto it = edits_.begin(); it != edits_.end();) {
            if (it->second.row == row) {
                watcher_->removePath(it->first);
                it = edits_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Edit {
        QString row;
        QByteArray stored;
        std::function<int(const QString &, const QString &, int, int)> message;
    };

    // Ignores paths that are not tracked, and copies missing at the moment, as during a replacing
    // save.
    void saved(const QString &copy)
    {
        const auto it = edits_.find(copy);
        if (it == edits_.end() || !QFileInfo(copy).isFile())
            return;
        // A replaced file is added again, so later in-place saves still raise fileChanged.
        if (!watcher_->files().contains(copy))
            watcher_->addPath(copy); // replaced by the office program: watched again
        QFile f(copy);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = f.readAll();
        // An empty file is a save still being written; the same bytes are already there.
        if (bytes.isEmpty() || bytes == it->second.stored)
            return;
        // stored changes only after a successful write, so after a failure the next change event
        // tries the same bytes again.
        try {
            sharedfiles::writeAll(it->second.row, bytes);
            it->second.stored = bytes;
        } catch (const Error &e) {
            if (it->second.message)
                it->second.message(QStringLiteral("Editare model"),
                                   QStringLiteral("\rModelul nu a putut fi salvat pe server!\r") + e.message(), seam::ButtonOk,
                                   seam::KindError);
        }
    }

    QPointer<QFileSystemWatcher> watcher_;
    std::map<QString, Edit> edits_;
};

// A server's template opened for editing: the copy already being edited, or a fresh one.
bool editOnServer(const QString &row, const std::function<QString()> &makeCopy, const DocumentSeam &seam)
{
    // A tracked copy is reused only while the office program still has it open. Otherwise the
    // row's old tracking is dropped and makeCopy supplies a fresh file. Tracking starts before the
    // file is opened, so no save comes before the watch.
    ServerEdits &edits = ServerEdits::instance();
    QString copy = edits.copyOf(row);
    if (copy.isEmpty() || !fileInUse(copy)) {
        edits.forget(row);
        copy = makeCopy();
        if (!QFileInfo(copy).isFile())
            return false;
        edits.track(copy, row, seam);
    }
    return open(seam, copy);
}

// The office's own template removed: a file (one already missing is simply written
// again), or on a server its row, so the program's own is used again. False when it
// is open in the office program.
bool removeOfficeTemplate(const DocsPlace &place, const QString &path)
{
    // On a folder, any outcome but InUse counts as removed, including a file already missing.
    if (!sharedfiles::isServerPath(place.database))
        return removeDocument(path) != Removal::InUse;
    ServerEdits &edits = ServerEdits::instance();
    // On a server, removal is refused while the tracked copy is open. Otherwise the tracking is
    // dropped and the row deleted, so officeTemplate falls back to the program's own template.
    if (const QString copy = edits.copyOf(path); !copy.isEmpty() && fileInUse(copy))
        return false;
    edits.forget(path);
    sharedfiles::store().remove(path);
    return true;
}

// "Refa modelul initial": asked first; the office's template removed, then the initial
// one written again (on a server nothing is written: the program's own is used).
RestoreOutcome restoreTemplate(const DocsPlace &place, const QString &path, const DocumentSeam &seam,
                               const std::function<void()> &writeAgain)
{
    // Any answer other than Da, including closing the dialog, declines.
    if (seam.message(RestoreTitle, QStringLiteral("\rDoriti sa punem inapoi modelul initial?"), seam::ButtonsDaNu,
                     seam::KindConfirmation) != seam::ResultDa)
        return RestoreOutcome::Declined;
    if (!removeOfficeTemplate(place, path)) {
        seam.message(RestoreTitle, QStringLiteral("\rModelul este in utilizare!\rInchideti-l si reincercati!"),
                     seam::ButtonOk, seam::KindError);
        return RestoreOutcome::InUse;
    }
    writeAgain();
    seam.message(RestoreTitle, QStringLiteral("\rModelul a fost reinitializat!"), seam::ButtonOk, seam::KindInformation);
    return RestoreOutcome::Restored;
}

} // namespace

bool ModelEdit(const DocsPlace &place, const QString &file, const DocumentSeam &seam)
{
    if (sharedfiles::isServerPath(place.database))
        return editOnServer(place.database + u'/' + file, [&] { return officeTemplate(place.database, file, place.temp); }, seam);
    return open(seam, place.database + u'/' + file);
}

RestoreOutcome RefaModel(const DocsPlace &place, const QString &file, const DocumentSeam &seam)
{
    // WriteTemplates writes every missing editable template, including the one just removed. On a
    // server it writes nothing.
    return restoreTemplate(place, place.database + u'/' + file, seam, [&] { WriteTemplates(place.database); });
}

QString LegeShow(const DocsPlace &place, const QString &resource, const DocumentSeam &seam)
{
    // The office's own copy in the database folder is preferred; otherwise the program's PDF is
    // written to a fresh temporary file whose name starts with "Lege".
    QString path = officeCopy(place.database, resource);
    if (path.isEmpty()) {
        path = TempNames(place.temp).temporaryFile(QStringLiteral("Lege"), QStringLiteral(".pdf"));
        if (path.isEmpty())
            throw Error(QStringLiteral("Nu mai am nume libere in ") + QDir::toNativeSeparators(place.temp) + u'!');
        SaveResource(resource, QStringLiteral("MODEL"), path);
    }
    // Pending events are handled before the viewer opens, only when an application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    open(seam, path);
    // The path is returned whether or not opening succeeded.
    return path;
}

// A row with a restore name gives two entries under its full path: "Editare model" and "Refa
// modelul initial". A row without one gives a single entry under the path's parent, captioned with
// the last element. Example: "Modele Executare silita" / "Poprire Angajator" gives one entry
// MdlPopAngaj, captioned "Poprire Angajator", under "Modele Executare silita".
std::vector<MenuEntry> templateMenuEntries(const DocsPlace &place, const DocumentSeam &seam, const WorkbookTemplates &workbooks)
{
    struct Row {
        QStringList path;
        const char *edit;
        const char *restore; // nullptr: the row has no sub-menu
        const char *file;
    };
    static const std::vector<Row> rows{
        {{"Model Declaratie de impunere", "Persoane fizice"}, "DeclImpPFEdit", "DeclImpPFIni", "DeclImpPF.rtf"},
        {{"Model Declaratie de impunere", "Persoane juridice"}, "DeclImpPJEdit", "DeclImpPJIni", "DeclImpPJ.rtf"},
        {{"Model Nota de plata"}, "Mdl1", "RMInst", "NotaPlata.xls"},
        {{"Model Borderou Note de plata"}, "ModelBIns", "RModelBIns", "BordInstiintari.xls"},
        {{"Modele Executare silita", "Somatie - Titlu executoriu"}, "MdlSomTit", nullptr, "Titlu.rtf"},
        {{"Modele Executare silita", "Poprire Angajator"}, "MdlPopAngaj", nullptr, "PopAngaj2.rtf"},
        {{"Modele Executare silita", "Poprire Banca"}, "MdlPopBanca", nullptr, "PopBanca2.rtf"},
        {{"Modele Executare silita", "Sistare urmarire"}, "ModSistare", "RefaSistare", "Sistare.rtf"},
        {{"Model Borderou Somatii si Titluri"}, "ModelBSom", "RModelBSom", "BordSomatii.xls"},
        {{"Model Certificat Fiscal", "Persoane fizice"}, "ModCFPF", "RModCFPF", "CFiscal4.rtf"},
        {{"Model Certificat Fiscal", "Persoane juridice"}, "ModCFPJ", "RModCFPJ", "CFiscalPJ.rtf"},
        {{"Model Confirmarea de primire a debitelor"}, "Mdl7", nullptr, "ConfirmareD.rtf"},
        {{"Model Lista plati - Registrul de casa"}, "ListPlatB", nullptr, "ListPlat.xls"},
        {{"Model Registru de casa"}, "RegcasaB", nullptr, "RegCasa.xls"},
        {{"Modele alte formulare", "Instiintare de plata"}, "Formular1Edit", "Formular1Ini", "Formular1.xls"},
        {{"Modele alte formulare", "Aviz Control fiscal"}, "EditAviz", "RefaAviz", "Aviz.rtf"},
        {{"Modele alte formulare", "Angajament de plata"}, "EditAngaj", "RefaAngaj", "Angajament.rtf"},
        {{"Detalii Auto", "Declaratie/PV luare in evidenta Auto"}, "EditPVAutoC", "RefaPVAutoC", "PVAutoIn.rtf"},
        {{"Detalii Auto", "PV scoatere din evidenta Auto"}, "EditPVAutoV", "RefaPVAutoV", "PVAutoOut.rtf"},
        {{"Detalii Auto", "Declaratie scoatere din evidenta Auto"}, "EditITL016", "RefaITL016", "ITL016.rtf"},
    };
    std::vector<MenuEntry> entries;
    for (const Row &row : rows) {
        const QString file = QString::fromLatin1(row.file);
        const EditableTemplate *t = editableTemplateForFile(file);
        std::function<void()> edit, restore;
        // Excel templates get handlers only when the WorkbookTemplates callbacks exist and carry
        // the file, and on a server only with storedName as well. Otherwise the entries are still
        // added, with empty handlers.
        if (t && t->kind == TemplateKind::Excel) {
            const bool server = sharedfiles::isServerPath(place.database);
            if (workbooks.carries && workbooks.officeFile && workbooks.writeMissing && workbooks.carries(file) &&
                (!server || workbooks.storedName)) {
                if (server) {
                    // The row name is built at call time from storedName, so the server row may be
                    // named differently from the file.
                    const auto row = [place, file, workbooks] { return place.database + u'/' + workbooks.storedName(file); };
                    // The [&] lambdas run only during the editOnServer or restoreTemplate call, so
                    // capturing by reference there is enough. The outer lambdas capture by value
                    // because the entries outlive this function.
                    edit = [seam, file, workbooks, row] { editOnServer(row(), [&] { return workbooks.officeFile(file); }, seam); };
                    restore = [place, seam, workbooks, row] {
                        restoreTemplate(place, row(), seam, [&] { workbooks.writeMissing(place.database); });
                    };
                } else {
                    edit = [seam, file, workbooks] { open(seam, workbooks.officeFile(file)); };
                    restore = [place, seam, file, workbooks] {
                        restoreTemplate(place, workbooks.officeFile(file), seam, [&] { workbooks.writeMissing(place.database); });
                    };
                }
            }
        } else if (t) {
            edit = [place, seam, file] { ModelEdit(place, file, seam); };
            restore = [place, seam, file] { RefaModel(place, file, seam); };
        }
        if (row.restore) {
            entries.push_back({row.path, QString::fromLatin1(row.edit), QStringLiteral("Editare model"), edit});
            entries.push_back(
                {row.path, QString::fromLatin1(row.restore), QStringLiteral("Refa modelul initial"), restore});
        } else {
            QStringList parent = row.path;
            const QString caption = parent.takeLast();
            entries.push_back({parent, QString::fromLatin1(row.edit), caption, edit});
        }
    }
    return entries;
}

// Entries are named Lege1 to Lege3 in array order at the menu's top level; each shows its resource
// through LegeShow.
std::vector<MenuEntry> lawMenuEntries(const DocsPlace &place, const DocumentSeam &seam)
{
    std::vector<MenuEntry> entries;
    const std::pair<const char *, const char *> laws[]{
        {"Legea 277 / 2015", "COD2016"}, {"Adresa M.F.2021 - Reevaluare cladiri PJ", "ANAF"}, {"Legea 239 / 2025", "L239"}};
    int n = 0;
    for (const auto &[caption, resource] : laws) {
        const QString name = QStringLiteral("Lege") + QString::number(++n);
        const QString res = QString::fromLatin1(resource);
        entries.push_back({{}, name, QString::fromLatin1(caption), [place, seam, res] { LegeShow(place, res, seam); }});
    }
    return entries;
}

} // namespace valdora::docs
