/*
 * Builds the main dialog that spans the top of the screen. It shows a login row first and, after a
 * successful login, a row of tool buttons whose two menus come from a fixed table of caption paths
 * and from the actions in MainActions. An entry takes its action from the caption list in lists,
 * or else from entries by joined path or object name. Entries left without an action are disabled,
 * and enableSubMenus then disables any sub-menu with no enabled child. LogButClick fills ctx_.user
 * from the user file and may offer last year's data import before showing the buttons. Closing
 * asks either about an automatic backup, which showMain runs after exec returns, or for a plain
 * confirmation.
 */
#include "shell/ui/TForm3.h"

#include "context/UserFile.h"
#include "admin/ui/TForm5.h"
#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/RegistryStore.h"
#include "app/core/Text.h"
#include "context/AppContext.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "app/ui/TLogView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace valdora::admin {
namespace {

// The entries of the lists and forms menu, each by its caption path; an empty path is a separator.
struct ListEntry {
    QStringList path;
    QString name; // object name when the entry has a known one
};

std::vector<ListEntry> listsMenuEntries()
{
    std::vector<ListEntry> v;
    auto add = [&v](const char *path, const char *name = nullptr) {
        // The caption path is split on PathSeparator, so "Note de plata > Adaugare Note de plata"
        // becomes two steps; a null name becomes an empty QString, and addMenuEntry then names the
        // entry by its joined path.
        v.push_back({QString::fromLatin1(path).split(QLatin1String(TForm3::PathSeparator)),
                     name ? QString::fromLatin1(name) : QString()});
    };
    // An entry with an empty path, which buildListsMenu turns into a separator.
    auto separator = [&v] { v.push_back({}); };
    // Documents.
    add("Note de plata > Adaugare Note de plata", "AddInstiintari");
    add("Note de plata > Listare Borderou note de plata", "ListeazaBorderouinstiintari1");
    add("Somatii - Titluri executorii > Evidenta centralizata");
    add("Somatii - Titluri executorii > Listare Borderou somatii");
    add("Somatii - Titluri executorii > F.2201 - ANAF");
    add("Situatia executarilor silite", "Situatiaexecutarilorsilite1");
    add("Confirmare de primire debite", "ConfirmareDebite");
    add("Declaratii de impunere", "Declaratiideimpunere1");
    separator();
    // Registers and balance lists.
    add("Registrul de ROL > Listare directa");
    add("Registrul de ROL > Export in Excel");
    add("Lista cu Ramasite / Plusuri > Lista cu Ramasite");
    add("Lista cu Ramasite / Plusuri > Lista cu Plusuri");
    add("Lista Ramasite - Adresa", "ListaRamasiteAdresa1");
    add("Lista de incasat > Detaliata");
    add("Lista de incasat > Rezumat", "rezumat1");
    // This entry is built by hand because its caption carries the fiscal year; its single-step
    // path puts it directly in the lists menu.
    v.push_back({{QStringLiteral("Pe conturi la 01.01.") + QString::number(edition::FiscalYear)}, QStringLiteral("ListaInc2")});
    separator();
    // Patrimony and bordereau lists.
    add("Registrul Matricol > Terenuri", "Terenuri1");
    add("Registrul Matricol > Cladiri", "LocuinteAnexe1");
    add("Registrul Matricol > Mijloace de transport", "Mijloacedetransport1");
    add("Registrul Matricol > Cumulat", "Cumulat1");
    add("Registrul Matricol > PSI / Paza", "PSIPaza1");
    add("Lista Auto", "ListaAuto1");
    add("Lista Scutiri impozit", "ScutiriVeterani1");
    add("Alte Centralizatoare > Terenuri Intrari-Iesiri", "TEMisc");
    add("Alte Centralizatoare > Auto peste 12t pentru C.J.", "Autopeste12tCJ1");
    add("Alte Centralizatoare > Lista persoane fizice/juridice > Fizice", "Fizice1");
    add("Alte Centralizatoare > Lista persoane fizice/juridice > Juridice");
    add("Alte Centralizatoare > Lista numar persoane", "Listanumarpersoane1");
    add("Cladiri care trebuiesc Reevaluate > Persoane Fizice");
    add("Cladiri care trebuiesc Reevaluate > Persoane Juridice");
    add("Amenzi / Taxe > Lista amenzi / taxe", "Listaamenzilor1");
    add("Borderouri Debite / Scadere > Lista borderouri", "BordDet");
    add("Borderouri Debite / Scadere > Centralizator", "CentrBord");
    add("Borderouri Debite / Scadere > Borderouri cumulate", "Listacompleta1");
    separator();
    // Control reports and audit-court annexes.
    add("Gradul de colectare impozite", "GradRec");
    add("Plusuri pe conturi", "Plusuripeconturi1");
    add("Situatie analitica conturi pe ROL", "SituatieanaliticaconturipeROL1");
    add("Rapoarte Control > Cladiri neevaluate > Persoane Fizice");
    add("Rapoarte Control > Cladiri neevaluate > Persoane Juridice");
    add("Rapoarte Control > Registru Partizi > Persoane Fizice");
    add("Rapoarte Control > Registru Partizi > Persoane Juridice");
    add("Rapoarte Control > Registru Partizi > Cumulat");
    add("Anexe Curtea de conturi > Anexa A8 si A11 - TSV", "Anexa81");
    add("Anexe Curtea de conturi > Anexele A1..A10 - XLS", "AnexeleA1A10XLS1");
    separator();
    add("XML ANAF");
    separator();
    add("Chitante anulate");
    add("Centralizator compensari");
    separator();
    add("Legislatie > Legea 277 / 2015", "Lege1");
    add("Legislatie > Adresa M.F.2021 - Reevaluare cladiri PJ", "Lege2");
    add("Legislatie > Legea 239 / 2025", "Lege3");
    return v;
}

// The sub-menu `caption` of `menu`, made when missing.
QMenu *subMenu(QMenu *menu, const QString &caption)
{
    // An existing sub-menu with the same caption is reused, so entries that share a prefix such as
    // "Note de plata" land in one sub-menu; a plain entry with that text does not match, because
    // it has no menu.
    for (QAction *a : menu->actions())
        if (a->menu() && a->text() == caption)
            return a->menu();
    QMenu *m = menu->addMenu(caption);
    // The sub-menu's object name is its caption.
    m->setObjectName(caption);
    return m;
}

// A sub-menu is enabled while some entry under it is.
bool enableSubMenus(QMenu *menu)
{
    // Separators are skipped, so a menu holding only separators, or nothing, reports false.
    bool any = false;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            a->setEnabled(enableSubMenus(a->menu()));
        any = any || a->isEnabled();
    }
    return any;
}

// The search is depth-first, in menu order, and returns the first action whose text matches. A
// sub-menu's own action can match, since its text is the caption; the result is null when nothing
// matches.
QAction *findIn(const QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == caption)
            return a;
        if (a->menu())
            if (QAction *inner = findIn(a->menu(), caption))
                return inner;
    }
    return nullptr;
}

} // namespace

// The window flags give a title bar, system menu, minimize and close buttons, but no maximize.
TForm3::TForm3(AppContext &ctx, MainActions actions, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ctx_(ctx), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(edition::titleWithVersion());
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    outer->addLayout(bar);

    loginPanel = new QWidget(this);
    loginPanel->setObjectName(QStringLiteral("loginPanel"));
    auto *login = new QHBoxLayout(loginPanel);
    UserName = new QLineEdit(QStringLiteral("ADMIN"), loginPanel);
    UserName->setObjectName(QStringLiteral("UserName"));
    UserName->setMaxLength(32);
    Parola = new QLineEdit(loginPanel);
    Parola->setObjectName(QStringLiteral("Parola"));
    Parola->setMaxLength(32);
    Parola->setEchoMode(QLineEdit::Password);
    ui::upperCaseAsTyped(UserName);
    ui::upperCaseAsTyped(Parola);
    LogBut = new QPushButton(QStringLiteral("Start"), loginPanel);
    LogBut->setObjectName(QStringLiteral("LogBut"));
    // With autoDefault off, Start does not become the dialog's default button, so Enter is handled
    // only by the line edits' returnPressed connections below.
    LogBut->setAutoDefault(false);
    login->addWidget(new QLabel(QStringLiteral("Numele"), loginPanel));
    login->addWidget(UserName);
    login->addWidget(new QLabel(QStringLiteral("Parola"), loginPanel));
    login->addWidget(Parola);
    login->addWidget(LogBut);
    // Enter in the name field moves to the password field, and Enter in the password field logs in
    // like the Start button.
    connect(UserName, &QLineEdit::returnPressed, Parola, qOverload<>(&QWidget::setFocus));
    connect(Parola, &QLineEdit::returnPressed, this, &TForm3::LogButClick);
    connect(LogBut, &QPushButton::clicked, this, &TForm3::LogButClick);
    bar->addWidget(loginPanel);

    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    // addButton disables any button given no action, so the three below start disabled and are
    // re-enabled at once, because they act through a menu or a slot rather than through an action.
    MBut1 = addButton(QStringLiteral("MBut1"), QStringLiteral("Incasari"), actions_.collections);
    MButCasa = addButton(QStringLiteral("MButCasa"), QStringLiteral("Registru de Casa"), actions_.cashRegister);
    MButGosp = addButton(QStringLiteral("MButGosp"), QStringLiteral("Gospodarii -Roluri-"), actions_.roles);
    MBut2 = addButton(QStringLiteral("MBut2"), QStringLiteral("Liste si Formulare"), {});
    MButAdm = addButton(QStringLiteral("MButAdm"), QStringLiteral("Administrare"), {});
    UtilBut = addButton(QStringLiteral("UtilBut"), QStringLiteral("Utilitare"), {});
    ToolButton1 = addButton(QStringLiteral("ToolButton1"), QStringLiteral("Iesire"), {});
    for (QToolButton *b : {MBut1, MButCasa, MButGosp, MBut2, MButAdm, UtilBut, ToolButton1})
        buttons->addWidget(b);
    MBut2->setEnabled(true);
    MButAdm->setEnabled(true);
    UtilBut->setEnabled(true);
    ToolButton1->setEnabled(true);
    connect(MButAdm, &QToolButton::clicked, this, &TForm3::MButAdmClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TForm3::Iesire);
    bar->addWidget(buttonPanel);
    bar->addStretch(1);

    dateLabel = new QLabel(this);
    dateLabel->setObjectName(QStringLiteral("dateLabel"));
    QFont big = dateLabel->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    dateLabel->setFont(big);
    bar->addWidget(dateLabel);
    auto *status = new QLabel(QStringLiteral("F1 - Incasari"), this);
    status->setObjectName(QStringLiteral("status"));
    outer->addWidget(status);

    // The menus are built after the buttons because they take MBut2's and UtilBut's captions as
    // the first step of every path.
    buildListsMenu();
    buildUtilitiesMenu();

    // F1 and F2 act only while the buttons are shown.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // MBut1 is disabled when no collections action was given, and F1 then does nothing.
    connect(f1, &QShortcut::activated, this, [this] {
        if (buttonPanel->isVisible() && MBut1->isEnabled())
            MBut1->click();
    });
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] {
        if (buttonPanel->isVisible())
            MBut2->showMenu();
    });

    // The window starts with only the login row visible.
    setLoggedIn(false);
}

// Creates a text-only tool button; with an action it is connected to clicked, and without one it
// is disabled.
QToolButton *TForm3::addButton(const QString &name, const QString &caption, const std::function<void()> &action)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(36);
    if (action)
        connect(b, &QToolButton::clicked, this, action);
    else
        b->setEnabled(false);
    return b;
}

// The full path joined with " > " is tried first, then the object name. For example, {"Liste si
// Formulare","Lista de incasat","Rezumat"} is looked up as "Liste si Formulare > Lista de incasat
// > Rezumat" and then as "rezumat1". An empty function means neither key is present.
std::function<void()> TForm3::actionFor(const QStringList &path, const QString &name) const
{
    if (auto it = actions_.entries.find(path.join(QLatin1String(PathSeparator))); it != actions_.entries.end())
        return it->second;
    if (!name.isEmpty())
        if (auto it = actions_.entries.find(name); it != actions_.entries.end())
            return it->second;
    return {};
}

// path[0] is the button caption and is skipped, the middle steps are sub-menus and the last step
// is the entry's text. For example, {"Utilitare","Istoric modificari","General"} adds "General"
// under the sub-menu "Istoric modificari", while a two-step path adds the entry directly to root.
// path must not be empty.
QAction *TForm3::addMenuEntry(QMenu *root, const QStringList &path, const QString &name, std::function<void()> action)
{
    // path starts with the button's caption; the steps between are sub-menus.
    QMenu *at = root;
    for (qsizetype i = 1; i + 1 < path.size(); ++i)
        at = subMenu(at, path[i]);
    // An action passed in takes precedence over MainActions::entries.
    if (!action)
        action = actionFor(path, name);
    QAction *a = at->addAction(path.last());
    // Without a name, the object name is the joined path, such as "Utilitare > Contul meu", which
    // is also the key actionFor tries first.
    a->setObjectName(name.isEmpty() ? path.join(QLatin1String(PathSeparator)) : name);
    if (action)
        connect(a, &QAction::triggered, this, std::move(action));
    else
        a->setEnabled(false);
    return a;
}

void TForm3::buildListsMenu()
{
    listsMenu = new QMenu(this);
    listsMenu->setObjectName(QStringLiteral("listsMenu"));
    // The root is the button's caption, so the paths built here have the same form as the keys
    // documented for MainActions::entries.
    const QString root = MBut2->text();
    for (const auto &e : listsMenuEntries()) {
        if (e.path.isEmpty()) {
            listsMenu->addSeparator();
            continue;
        }
        std::function<void()> byCaption;
        // Only the last caption step is compared, and the last match in lists wins. An action for
        // "Persoane Fizice" therefore goes to every entry with that caption, in whichever sub-menu
        // it sits.
        for (const auto &[caption, action] : actions_.lists)
            if (caption == e.path.last())
                byCaption = action;
        addMenuEntry(listsMenu, QStringList{root} + e.path, e.name, byCaption);
    }
    // This runs only after every entry exists, so each sub-menu's state reflects all of its
    // children.
    enableSubMenus(listsMenu);
    MBut2->setMenu(listsMenu);
    // InstantPopup opens the menu on click, because the button has no action of its own.
    MBut2->setPopupMode(QToolButton::InstantPopup);
}

void TForm3::buildUtilitiesMenu()
{
    utilMenu = new QMenu(this);
    utilMenu->setObjectName(QStringLiteral("utilMenu"));
    const QString root = UtilBut->text();
    auto entry = [&](const QStringList &steps, const QString &name, std::function<void()> action) {
        return addMenuEntry(utilMenu, QStringList{root} + steps, name, std::move(action));
    };
    // These three actions are kept so that applyRights can hide them by grade.
    backupAction_ = entry({QStringLiteral("Salvare - Restaurare Baza de date")}, {}, actions_.backupRestore);
    agriAction_ = entry({QStringLiteral("Preluare date din Registru Agricol 2025-2029")}, QStringLiteral("PreluareRA2020"),
                        actions_.agriculturalImport);
    entry({QStringLiteral("Compara Terenurile cu Registrul Agricol")}, QStringLiteral("ComparaTeren"),
          actions_.landComparison);
    utilMenu->addSeparator();
    // The sub-menu is created here so that the template entries below find it by caption; its
    // object name is then replaced, which subMenu's caption match ignores.
    QMenu *templates = subMenu(utilMenu, QStringLiteral("Modele listare - Editare"));
    templates->setObjectName(QStringLiteral("templatesMenu"));
    for (const auto &item : actions_.templates)
        entry(QStringList{templates->title()} + item.path + QStringList{item.caption}, item.name, item.action);
    utilMenu->addSeparator();
    // These entries get their own lambdas, so they are always enabled, whatever MainActions holds.
    entry({QStringLiteral("Contul meu")}, {}, [this] { ContulMeu(); });
    utilMenu->addSeparator();
    checksAction_ = entry({QStringLiteral("Verificare baze")}, {}, actions_.checks);
    entry({QStringLiteral("Istoric modificari"), QStringLiteral("General")}, {}, [this] { showLog(true); });
    entry({QStringLiteral("Istoric modificari"), QStringLiteral("De pe acest calculator")}, {}, [this] { showLog(false); });
    enableSubMenus(utilMenu);
    UtilBut->setMenu(utilMenu);
    UtilBut->setPopupMode(QToolButton::InstantPopup);
}

// The lists menu is searched first, so a caption present in both menus returns the lists entry.
QAction *TForm3::findAction(const QString &caption) const
{
    if (QAction *a = findIn(listsMenu, caption))
        return a;
    return findIn(utilMenu, caption);
}

QAction *TForm3::findEntry(const QString &path) const
{
    const QStringList steps = path.split(QLatin1String(PathSeparator));
    // The first step picks a menu by button caption; any other first step leaves at null, and the
    // result is then null.
    const QMenu *at = steps.first() == MBut2->text() ? listsMenu : steps.first() == UtilBut->text() ? utilMenu : nullptr;
    // Each later step is matched among the non-separator actions of the current level, and the
    // last match at a level wins. A path naming only the button returns null, as does a middle
    // step that is not a sub-menu.
    for (qsizetype i = 1; at && i < steps.size(); ++i) {
        QAction *found = nullptr;
        for (QAction *a : at->actions())
            if (!a->isSeparator() && a->text() == steps[i])
                found = a;
        if (!found)
            return nullptr;
        if (i + 1 == steps.size())
            return found;
        at = found->menu();
    }
    return nullptr;
}

void TForm3::showEvent(QShowEvent *e)
{
    // The date is refreshed on every show; the window takes the full available width at the
    // screen's top, at its preferred height.
    dateLabel->setText(formatDate(ctx_.clock->today()));
    if (const QScreen *s = screen()) {
        const QRect g = s->availableGeometry();
        setGeometry(g.left(), g.top(), g.width(), sizeHint().height());
    }
    QDialog::showEvent(e);
}

int TForm3::showMain()
{
    setWindowTitle(edition::titleWithVersion());
    dateLabel->setText(formatDate(ctx_.clock->today()));
    // The backup runs only after exec has returned, and only if closeEvent recorded a Da answer
    // and an automaticBackup action exists.
    const int r = exec();
    if (backupRequested_ && actions_.automaticBackup)
        actions_.automaticBackup();
    return r;
}

void TForm3::setLoggedIn(bool in)
{
    // Exactly one of the two panels is visible at any time.
    loginPanel->setVisible(in ? false : true);
    buttonPanel->setVisible(in);
}

void TForm3::LogButClick()
{
    // The name is normalised and written back, so the field shows what was looked up.
    const QString name = cleanSpaces(UserName->text());
    UserName->setText(name);
    CurrentUser &u = ctx_.user;
    // The user is reset with Grade::Unknown first, so every early return below leaves no grade
    // set.
    u = CurrentUser{name, Parola->text(), Grade::Unknown, {}};

    UserFile users(ctx_.userFilePath());
    // When there is no users file, it is created with an administrator account, and that account
    // is logged in without checking what was typed.
    if (!users.exists()) {
        users.createWithAdmin();
        ui::message(QStringLiteral("PRIMA PORNIRE"),
                    QStringLiteral("Numele este ADMIN si parola este 952.\rPuteti modifica parola de la Utilitare > Contul meu"),
                    ui::Ok, ui::Information);
        u = CurrentUser{QStringLiteral("ADMIN"), QStringLiteral("952"), Grade::Admin, {}};
        UserName->setText(u.name);
    } else {
        const auto found = users.login(u.name, u.password);
        if (!found)
            return; // no message, no delay: the user may simply try again
        u.grade = found->grade;
        u.identityCard = found->identityCard;
        // An account found with Grade::Unknown is turned away silently too.
        if (u.grade == Grade::Unknown)
            return;
    }

    // Last year's program folder, as the previous edition recorded it, offers to carry its data over.
    if (ctx_.startup.emptyDatabase && u.isAdmin() && actions_.newYear) {
        const QString last = previousEditionFolder().trimmed();
        const QString lastData = last + QStringLiteral("/Data");
        if (!last.isEmpty() && QDir(last).exists() && QDir(lastData).exists()) {
            const QString year = QString::number(edition::FiscalYear - 1);
            if (ui::message(QStringLiteral("Import date ") + year,
                            QStringLiteral("\rDoriti importarea datelor din anul ") + year + u'?', ui::DaNu,
                            ui::Confirmation) == ui::ResultDa &&
                actions_.newYear(lastData)) {
                ui::message(QStringLiteral("Import date ") + year,
                            QStringLiteral("\rImportul s-a incheiat cu succes!\rPorniti programul din nou!"), ui::Ok,
                            ui::Information);
                // done() ends exec without going through closeEvent, so no closing question is
                // asked, and the buttons are never shown.
                done(QDialog::Accepted);
                return;
            }
        }
    }

    setLoggedIn(true);
    ctx_.logAction({}, QStringLiteral("Pornire program."));
    applyRights();
    setWindowTitle(edition::titleWithVersion() + QStringLiteral("  >> ") + u.name);
}

void TForm3::applyRights()
{
    const Grade g = ctx_.user.grade;
    const bool admin = g == Grade::Admin;
    const bool cashier = g == Grade::Cashier;
    // Cashiers see neither Administrare nor Gospodarii; other grades keep Administrare enabled,
    // and for an administrator it is enabled only when an administration action exists.
    MButAdm->setVisible(!cashier);
    // The role operator may press it to be told no; for ADMIN it opens the administration.
    MButAdm->setEnabled(!admin || bool(actions_.administration));
    MButGosp->setVisible(!cashier);
    // Only these entries depend on the grade; the windows behind the others check it themselves.
    backupAction_->setVisible(!cashier);
    checksAction_->setVisible(admin);
    agriAction_->setVisible(admin);
}

void TForm3::MButAdmClick()
{
    if (!ctx_.user.isAdmin()) {
        ui::problem(QStringLiteral("Nu aveti treaba aici."), MButAdm);
        return;
    }
    if (actions_.administration)
        actions_.administration();
}

void TForm3::Iesire()
{
    setWindowTitle(edition::titleWithVersion());
    // The name is kept and only the password is cleared, so the next login needs just the
    // password; applyRights runs again on that login.
    setLoggedIn(false);
    Parola->clear();
    ctx_.user.grade = Grade::Unknown;
    Parola->setFocus();
}

void TForm3::ContulMeu()
{
    // The dialog opens prefilled with the current password and identity card.
    TForm5 dlg(ctx_.user.password, ctx_.user.identityCard, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    UserFile users(ctx_.userFilePath());
    // The new values are cut to 32 characters, the same limit as the login fields.
    const QString newPassword = dlg.Parola1->text().left(32);
    const QString card = dlg.Legitimatia->text().left(32);
    if (users.changeOwnAccount(ctx_.user.name, ctx_.user.password, newPassword, card)) {
        ui::message(QStringLiteral("Schimbare cont"), QStringLiteral("Modificarile au fost memorate cu succes!"), ui::Ok,
                    ui::Information);
        // The in-memory user changes only when the file update succeeded, so the two stay in step.
        ctx_.user.password = newPassword;
        ctx_.user.identityCard = card;
    } else {
        ui::message(QStringLiteral("Schimbare cont"), QStringLiteral("Modificarile nu pot fi memorate!"), ui::Ok, ui::Error);
    }
}

void TForm3::showLog(bool general)
{
    std::vector<LogEntry> rows;
    if (general) {
        // General reads the log from the shared database; otherwise a database file is opened at
        // the action log's local path on this computer.
        rows = ActionLog::readAll(*ctx_.db);
    } else {
        Database local(Database::AtFile{}, ctx_.actionLog().localLogPath());
        rows = ActionLog::readAll(local);
    }
    ui::TLogView view(this);
    view.showRows(rows, general ? QStringLiteral("General") : QStringLiteral("De pe acest calculator"));
    view.exec();
}

void TForm3::keyPressEvent(QKeyEvent *e)
{
    // Escape must not close the program past its closing questions.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would otherwise reject on Escape, which hides the window without passing through
        // closeEvent.
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TForm3::closeWithoutQuestions()
{
    // The flag is set before close() so that closeEvent accepts at once.
    skipQuestions_ = true;
    close();
}

void TForm3::closeEvent(QCloseEvent *e)
{
    if (skipQuestions_) {
        e->accept();
        QDialog::closeEvent(e);
        return;
    }
    // The backup folder comes from the registry key CALESALVARI; with no registry it is empty, and
    // the backup question is not asked.
    const QString backups = ctx_.registry ? ctx_.registry->read(QStringLiteral("CALESALVARI")).trimmed() : QString();
    // The backup question needs the database to be the local data folder and a backup folder that
    // is set and exists.
    const bool local = QDir(ctx_.folders().database) == QDir(ctx_.folders().localData);
    if (local && !backups.isEmpty() && QDir(backups).exists()) {
        const int r = ui::message(QStringLiteral("Salvare Automata"), QStringLiteral("\rDoriti sa facem o copie la datele de azi?"),
                                  ui::DaNu, ui::Confirmation);
        // Da or Nu closes the window and records whether a backup was wanted; any other answer
        // keeps it open.
        if (r == ui::ResultDa || r == ui::ResultNu) {
            backupRequested_ = r == ui::ResultDa;
            e->accept();
            QDialog::closeEvent(e);
            return;
        }
        e->ignore();
        return;
    }
    // Otherwise only a Da answer to the plain confirmation closes the window.
    if (ui::message(QStringLiteral("Inchidere program"), QStringLiteral("\rDoriti sa inchideti programul?"), ui::DaNu,
                    ui::Confirmation) == ui::ResultDa) {
        e->accept();
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
}

} // namespace valdora::admin
