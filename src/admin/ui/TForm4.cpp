/*
 * Builds and runs the administration dialog: a page list beside a stack of eleven pages. The
 * general and zones pages are made by hand, and the other nine are built from the control
 * definitions of their page. Every editor is registered in editors_ under its upper-case control
 * name, so showValues, readValues, setControlText and control() move values between AdminValues
 * and widgets by name. Saving runs the saveChecks steps and then saveAdministration, sending any
 * refusal to the page of its control. Closing in any way reloads the values from their stores.
 * Users, zones, codes and the three paths are stored at once by their own buttons, and a server
 * change ends the program through endProgram_.
 */
#include "admin/ui/TForm4.h"

#include "admin/domain/AdminSaveCheck.h"
#include "admin/domain/VehicleLawRates.h"
#include "admin/service/AdminService.h"
#include "app/ui/GridModel.h"
#include "app/ui/RefusalView.h"
#include "admin/store/AdminFolders.h"
#include "admin/store/AdminSettingsStore.h"
#include "admin/ui/TAddZonaF.h"
#include "admin/ui/TFAddUser.h"
#include "admin/ui/TFClasificare.h"
#include "app/core/Error.h"
#include "app/core/RegistryStore.h"
#include "app/db/Maintenance.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::admin {
namespace {

// The entries of the page list; the heading opens no page.
const char *const pageEntries[] = {"   - general", "   - definirea zonelor", " IMPOZITE si TAXE - Valori fixate",
                                   "   - teren extravilan", "   - cladiri", "   - teren intravilan",
                                   "   - mijloace de transport", "   - auto inregistrate", "   - alte taxe",
                                   "   - mijloace transp. peste 12 tone", "   - combinatii auto peste 12 tone",
                                   "   - mijloace de transport pe apa"};
// Row of the list that holds the heading; each list row after it sits one above its page index.
constexpr int HeadingRow = 2;

QString pageName(int index)
{
    static const char *const names[] = {"general", "definirea zonelor", "teren extravilan", "cladiri", "teren intravilan",
                                        "mijloace de transport", "auto inregistrate", "alte taxe",
                                        "mijloace transp. peste 12 tone", "combinatii auto peste 12 tone",
                                        "mijloace de transport pe apa"};
    // Indexes eleven names in the same order as the stack of pages; choosePage and openPageOf map
    // list rows onto these indexes.
    return QString::fromLatin1(names[index]);
}

QString captionOf(const ControlDef &c)
{
    static const QHash<QString, QString> captions{
        {"PrimariaLab", "U.A.T."}, {"LocalitateaLab", "Localitatea"}, {"CUILab", "C.U.I."}, {"JudetulLab", "Judetul"},
        {"PrimarLab", "Primar"}, {"ContabilLab", "Contabil"},
        {"PreviewC", "Arata chitanta inainte de listare"}, {"FormatPDF", "Arata chitanta in format PDF"},
        {"InExcel", "Utilizez Excel 2010-2017"}, {"Bonificatie50", "Acorda bonificatie pentru sume sub 50 ron"},
        {"BonifPJ", "Acorda bonificatie la persoane juridice"},
        {"RataInfPFR", "La cladiri Rezidentiale se indexeaza cu rata inflatiei"},
        {"RataInfPFN", "La cladiri Nerezidentiale se indexeaza cu rata inflatiei"},
        {"RataInfPJ", "Se indexeaza cu rata inflatiei"}};
    // A control without a caption shows its own name.
    return captions.value(c.name, c.name);
}

} // namespace

TForm4::TForm4(AppContext &ctx, std::function<void()> endProgram, QWidget *parent)
    : QDialog(parent), ctx_(ctx), endProgram_(std::move(endProgram))
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Administrator program"));
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    pageList = new QListWidget(this);
    pageList->setObjectName(QStringLiteral("pageList"));
    for (const char *e : pageEntries)
        pageList->addItem(QString::fromLatin1(e));
    // The heading keeps only ItemIsEnabled, so it cannot be selected, and choosePage ignores its
    // row as well.
    if (QListWidgetItem *h = pageList->item(HeadingRow)) {
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        h->setFlags(Qt::ItemIsEnabled);
    }
    pageList->setMaximumWidth(260);
    pages = new QStackedWidget(this);
    pages->addWidget(buildGeneralPage());
    pages->addWidget(buildZonesPage());
    // Pages 2 to 10 are built from the names of the same index, so the stack index and the
    // pageName index agree.
    for (int i = 2; i <= 10; ++i)
        pages->addWidget(buildPage(pageName(i)));
    connect(pageList, &QListWidget::currentRowChanged, this, &TForm4::choosePage);
    body->addWidget(pageList);
    body->addWidget(pages, 1);
    outer->addLayout(body, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    SaveB = new QPushButton(QStringLiteral("Salveaza si inchide"), this);
    SaveB->setObjectName(QStringLiteral("SaveB"));
    SaveB->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Renunt"), this);
    cancel->setAutoDefault(false);
    bottom->addWidget(SaveB);
    bottom->addWidget(cancel);
    outer->addLayout(bottom);
    connect(SaveB, &QPushButton::clicked, this, &TForm4::SaveBClick);
    // Renunt rejects, which also passes through done() and so reloads the stored values.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 680);
    // Called last, once every editor has been registered in editors_.
    showValues(ctx_.adminValues());
}

// Lookup uses the upper-case name, so "cotacrpf" and "CotaCRPF" find the same editor; an unknown
// name gives null.
QWidget *TForm4::control(const QString &name) const { return editors_.value(name.toUpper(), nullptr); }

void TForm4::setControlText(const QString &name, const QString &text)
{
    QWidget *w = control(name);
    // A text missing from a combo box sets index -1, which leaves no choice; a check box is ticked
    // only by "DA" in capitals; other widgets and unknown names are left alone.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentIndex(c->findText(text));
    else if (auto *b = qobject_cast<QCheckBox *>(w))
        b->setChecked(text == QLatin1String("DA"));
}

QString TForm4::controlText(const QString &name) const
{
    QWidget *w = control(name);
    // The reverse of setControlText: check boxes read as "DA" or "NU", and unknown names as empty
    // text.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *b = qobject_cast<QCheckBox *>(w))
        return b->isChecked() ? QStringLiteral("DA") : QStringLiteral("NU");
    return {};
}

int TForm4::currentPage() const { return pages->currentIndex(); }

void TForm4::choosePage(int row)
{
    // A negative row comes from a cleared selection; the heading row opens no page.
    if (row < 0 || row == HeadingRow)
        return;
    // Row 4 ("cladiri"), for example, shows page 3, while rows 0 and 1 show pages 0 and 1.
    pages->setCurrentIndex(row < HeadingRow ? row : row - 1);
}

QWidget *TForm4::makeEditor(const ControlDef &c, QWidget *parent)
{
    QWidget *editor = nullptr;
    switch (c.kind) {
    case ControlKind::CheckBox: editor = new QCheckBox(captionOf(c), parent); break;
    case ControlKind::DropDown: {
        auto *box = new QComboBox(parent);
        box->addItems(c.items);
        // An initial text outside the list ("Judetul") shows until an entry is chosen.
        if (!c.items.contains(c.initial))
            box->setPlaceholderText(c.initial);
        editor = box;
        break;
    }
    case ControlKind::Number: {
        auto *e = new QLineEdit(parent);
        // Accepts an optional minus, digits and at most one point or comma, e.g. "-12,5"; partial
        // text such as "" or "-" also passes.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*[.,]?[0-9]*")), e));
        e->setMaximumWidth(110);
        editor = e;
        break;
    }
    case ControlKind::Text: {
        auto *e = new QLineEdit(parent);
        // The same 40 characters that an Ini value holds, so typed text cannot trip the save
        // check.
        e->setMaxLength(40);
        editor = e;
        break;
    }
    }
    editor->setObjectName(c.name);
    // The name key is upper case, so a later control whose name differs only in case would replace
    // the earlier entry.
    editors_.insert(c.name.toUpper(), editor);
    return editor;
}

QWidget *TForm4::buildPage(const QString &page)
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    auto *l = new QVBoxLayout(inner);
    auto *grid = new QGridLayout;
    auto *checks = new QVBoxLayout;
    int n = 0;
    // Controls are placed in controls() order, and only those whose page text equals this page's
    // name.
    for (const auto &c : controls()) {
        if (c.page != page)
            continue;
        QWidget *editor = makeEditor(c, inner);
        // A check box carries a long caption: on a line of its own, below the fields.
        if (c.kind == ControlKind::CheckBox) {
            checks->addWidget(editor);
            continue;
        }
        // Four fields share a grid row, each as a label and an editor; the sixth field (n = 5),
        // for example, goes to row 1, with its label in column 2 and its editor in column 3.
        const int row = n / 4, col = (n % 4) * 2;
        grid->addWidget(new QLabel(captionOf(c), inner), row, col);
        grid->addWidget(editor, row, col + 1);
        ++n;
    }
    l->addLayout(grid);
    l->addLayout(checks);
    // Both land pages get a button that explains how the tax level is computed.
    if (page == QLatin1String("teren extravilan") || page == QLatin1String("teren intravilan")) {
        auto *b = new QPushButton(QStringLiteral("Explicatii"), inner);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &TForm4::explain);
        l->addWidget(b, 0, Qt::AlignLeft);
    }
    if (page == QLatin1String("mijloace de transport"))
        l->addWidget(buildLawRates(inner));
    // The stretch keeps the fields at the top when the page is taller than its content.
    l->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

QWidget *TForm4::buildLawRates(QWidget *parent)
{
    // Fixed by law: shown, never edited nor stored.
    auto *box = new QGroupBox(QStringLiteral("Impozit fixat prin lege - lei / 200 cmc sau fractiune"), parent);
    box->setObjectName(QStringLiteral("lawRates"));
    auto *g = new QGridLayout(box);
    // Header row 0 holds one caption per rate column, starting at grid column 1; column 0 is left
    // for the row captions.
    for (int col = 0; col < vehicleRateColumnCount; ++col)
        g->addWidget(new QLabel(QString::fromLatin1(vehicleRateColumnCaptions[size_t(col)]), box), 0, col + 1,
                     Qt::AlignRight);
    auto rateLabel = [&](const QString &name, Currency rate, int row, int col) {
        auto *lab = new QLabel(rate.toShortString(), box);
        lab->setObjectName(name);
        g->addWidget(lab, row, col, Qt::AlignRight);
    };
    for (int r = 0; r < int(vehicleRateCaptions.size()); ++r) {
        const auto &cap = vehicleRateCaptions[size_t(r)];
        const QString row = QString::fromLatin1(cap.row);
        // Each rate row sits one grid row below its index, because row 0 holds the headers.
        g->addWidget(new QLabel(row + QStringLiteral(" - ") + QString::fromLatin1(cap.vehicles), box), r + 1, 0);
        // Rows that have a table entry get one label per column, named Rate<row>E3 for column 0
        // and counting up from there.
        if (r < int(vehicleRatesPer200.size())) {
            for (int col = 0; col < vehicleRateColumnCount; ++col)
                rateLabel(QStringLiteral("Rate%1E%2").arg(row).arg(col + 3), vehicleRatesPer200[size_t(r)][size_t(col)], r + 1,
                          col + 1);
        } else {
            // A9 and A10 hold whatever the emission class.
            rateLabel(QStringLiteral("Rate") + row, r == 8 ? tractorRatePer200 : electricVehicleYearly, r + 1, 1);
        }
    }
    // The column after the rates takes the spare width, keeping the figures together on the left.
    g->setColumnStretch(vehicleRateColumnCount + 1, 1);
    return box;
}

void TForm4::explain()
{
    // The "\r" pieces break the message into three lines.
    ui::message(QStringLiteral("Explicatii"),
                QStringLiteral("Nivelul impozitelor se calculeaza inmultind valoarea din lege") + QStringLiteral("\r") +
                    QStringLiteral("cu coeficientul stabilit de consiliul local si cu") + QStringLiteral("\r") +
                    QStringLiteral("coeficientii de zona si rang."),
                ui::Ok, ui::Information);
}

QWidget *TForm4::buildGeneralPage()
{
    // Two columns of small groups with the users across: the page fits a 1280 x 800 screen.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("generalPage"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *w = new QWidget(scroll);
    auto *l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);

    auto *identity = new QGroupBox(QStringLiteral("Date U.A.T."), w);
    auto *form = new QFormLayout(identity);
    auto *options = new QGroupBox(QStringLiteral("Optiuni"), w);
    auto *ol = new QVBoxLayout(options);
    for (const auto &c : controls()) {
        if (c.page != QLatin1String("general"))
            continue;
        // Check boxes go to the options group, and the other general controls to the U.A.T. form
        // with their captions.
        if (c.kind == ControlKind::CheckBox)
            ol->addWidget(makeEditor(c, options));
        else
            form->addRow(captionOf(c), makeEditor(c, identity));
    }
    ol->addStretch(1);
    l->addWidget(identity, 0, 0);
    l->addWidget(options, 0, 1);

    auto *usersBox = new QGroupBox(QStringLiteral("Utilizatori"), w);
    auto *ul = new QVBoxLayout(usersBox);
    usersModel_ = new ui::GridModel<UserRow>(
        {{QStringLiteral("Nume"), ui::StretchWidth, [](const UserRow &u) { return u.name; }},
         {QStringLiteral("Rang"), ui::StretchWidth, [](const UserRow &u) { return gradeText(u.grade); }},
         {QStringLiteral("Legitimatia"), ui::StretchWidth, [](const UserRow &u) { return u.identityCard; }},
         {QStringLiteral("Seria"), ui::StretchWidth, [](const UserRow &u) { return u.series; }},
         {QStringLiteral("Nr."), ui::StretchWidth, [](const UserRow &u) { return u.nextNumber; }}},
        this);
    usersGrid = new QTableView(usersBox);
    usersGrid->setObjectName(QStringLiteral("usersGrid"));
    usersGrid->setModel(usersModel_);
    usersGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    usersGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    usersGrid->verticalHeader()->hide();
    ui::applyColumnWidths(usersGrid, *usersModel_);
    ul->addWidget(usersGrid);
    auto *ub = new QHBoxLayout;
    auto button = [&](QBoxLayout *to, QWidget *parent, const char *caption, void (TForm4::*slot)()) {
        auto *b = new QPushButton(QString::fromLatin1(caption), parent);
        // Each button's object name is its caption.
        b->setObjectName(QString::fromLatin1(caption));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        to->addWidget(b);
        return b;
    };
    button(ub, usersBox, "Adaugare", &TForm4::AddUser);
    button(ub, usersBox, "Modificare", &TForm4::ModifyUser);
    button(ub, usersBox, "Stergere", &TForm4::RemoveUser);
    button(ub, usersBox, "Coduri clasificare", &TForm4::Classification);
    ub->addStretch(1);
    ul->addLayout(ub);
    l->addWidget(usersBox, 1, 0, 1, 2);

    auto *folders = new QGroupBox(QStringLiteral("Cai"), w);
    auto *fl = new QGridLayout(folders);
    auto folderRow = [&](int row, const char *caption, QLabel *&label, const char *name, void (TForm4::*change)(),
                         const char *changeHint, void (TForm4::*clear)(), const char *clearHint) {
        // Each path row has a caption, a path label starting at "-", a "..." change button and an
        // "X" clear button named after the label plus Change or Clear; a null hint gives no tool
        // tip.
        fl->addWidget(new QLabel(QString::fromLatin1(caption), folders), row, 0);
        label = new QLabel(QStringLiteral("-"), folders);
        label->setObjectName(QString::fromLatin1(name));
        // A long path must not widen the page; it can still be selected and read.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fl->addWidget(label, row, 1);
        auto *ch = new QPushButton(QStringLiteral("..."), folders);
        ch->setObjectName(QString::fromLatin1(name) + QStringLiteral("Change"));
        ch->setAutoDefault(false);
        if (changeHint)
            ch->setToolTip(QString::fromLatin1(changeHint));
        connect(ch, &QPushButton::clicked, this, change);
        auto *cl = new QPushButton(QStringLiteral("X"), folders);
        cl->setObjectName(QString::fromLatin1(name) + QStringLiteral("Clear"));
        cl->setAutoDefault(false);
        if (clearHint)
            cl->setToolTip(QString::fromLatin1(clearHint));
        connect(cl, &QPushButton::clicked, this, clear);
        fl->addWidget(ch, row, 2);
        fl->addWidget(cl, row, 3);
    };
    folderRow(0, "Cale Server :", CaleServer, "CaleServer", &TForm4::ChangeServer, "Modificare cale server.",
              &TForm4::ClearServer, "Stergere cale server. Lucru local.");
    folderRow(1, "Cale Salvari :", CaleSalvari, "CaleSalvari", &TForm4::ChangeBackups, "Modificare cale salvari automate.",
              &TForm4::ClearBackups, nullptr);
    folderRow(2, "Cale Data Reg.Agr. :", CaleRA, "CaleRA", &TForm4::ChangeAgriculturalRegister, nullptr,
              &TForm4::ClearAgriculturalRegister, nullptr);
    fl->setColumnStretch(1, 1);
    l->addWidget(folders, 2, 0);

    auto *inflation = new QGroupBox(QStringLiteral("Rata inflatiei"), w);
    auto *il = new QGridLayout(inflation);
    int k = 0;
    for (const auto &y : inflationHistory()) {
        auto *lab = new QLabel(QStringLiteral("%1: %2%").arg(y.year).arg(QString::fromLatin1(y.percent)), inflation);
        lab->setObjectName(QStringLiteral("Inf%1").arg(k));
        // Four years share a row; the sixth entry (k = 5), for example, sits in row 1, column 1.
        il->addWidget(lab, k / 4, k % 4);
        ++k;
    }
    l->addWidget(inflation, 2, 1);
    l->setColumnStretch(0, 1);
    l->setColumnStretch(1, 1);
    // Only the users row grows when the window is resized.
    l->setRowStretch(1, 1);
    scroll->setWidget(w);
    return scroll;
}

QWidget *TForm4::buildZonesPage()
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    zonesModel_ = new ui::GridModel<Zone>({{QStringLiteral("Localitatea"), 0, [](const Zone &z) { return z.locality; }},
                                           {QStringLiteral("Zona"), 0, [](const Zone &z) { return z.zone; }},
                                           {QStringLiteral("Rangul"), 0, [](const Zone &z) { return z.rank; }}},
                                          this);
    zonesGrid = new QTableView(w);
    zonesGrid->setObjectName(QStringLiteral("zonesGrid"));
    zonesGrid->setModel(zonesModel_);
    zonesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zonesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    zonesGrid->verticalHeader()->hide();
    l->addWidget(zonesGrid);
    auto *defaults = new QHBoxLayout;
    defaults->addWidget(new QLabel(QStringLiteral("Zona implicita"), w));
    ComboBox2 = new QComboBox(w);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(zones());
    defaults->addWidget(ComboBox2);
    defaults->addWidget(new QLabel(QStringLiteral("Rangul implicit"), w));
    ComboBox3 = new QComboBox(w);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems(ranks());
    defaults->addWidget(ComboBox3);
    defaults->addStretch(1);
    // Registered like the generated editors, so control() and setControlText reach the default
    // zone and rank under these names.
    editors_.insert(QStringLiteral("COMBOBOX2"), ComboBox2);
    editors_.insert(QStringLiteral("COMBOBOX3"), ComboBox3);
    l->addLayout(defaults);
    auto *buttons = new QHBoxLayout;
    // Each pair gives a button's caption, which is also its object name, and the slot it calls.
    for (auto [caption, slot] : {std::pair{"Adauga", &TForm4::AddZone}, std::pair{"Modifica", &TForm4::ModifyZone},
                                 std::pair{"Sterge", &TForm4::RemoveZone}}) {
        auto *b = new QPushButton(QString::fromLatin1(caption), w);
        b->setObjectName(QString::fromLatin1(caption));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    }
    l->addLayout(buttons);
    return w;
}

void TForm4::showValues(const AdminValues &v)
{
    for (const auto &c : controls()) {
        if (c.kind == ControlKind::CheckBox)
            setControlText(c.name, v.checked(c.name) ? QStringLiteral("DA") : QStringLiteral("NU"));
        else
            setControlText(c.name, v.text(c.name));
    }
    // Only the server path turns empty into "-" here; the other two already arrive as "-" from
    // loadAdminValues.
    CaleServer->setText(v.serverPath.isEmpty() ? QStringLiteral("-") : v.serverPath);
    CaleSalvari->setText(v.backupPath);
    CaleRA->setText(v.agriculturalRegisterPath);
    // A long path or server connection does not fit the row: the whole of it shows on hover.
    for (QLabel *path : {CaleServer, CaleSalvari, CaleRA})
        path->setToolTip(path->text());
}

void TForm4::readValues(AdminValues &v) const
{
    // v is only overlaid, so values that have no editor, such as the paths, keep what they held.
    for (const auto &c : controls()) {
        if (c.kind == ControlKind::CheckBox)
            v.setChecked(c.name, controlText(c.name) == QLatin1String("DA"));
        else
            v.setText(c.name, controlText(c.name));
    }
}

void TForm4::openAdministration()
{
    // Users and zones come fresh from their stores each time the window opens, and it opens on the
    // general page.
    reloadZones(0);
    reloadUsers();
    pageList->setCurrentRow(0);
    exec();
}

void TForm4::done(int r)
{
    // Closing in any way discards unsaved edits: the values come back from their stores.
    SettingsFile settings = ctx_.settings();
    // The fresh copy also replaces ctx_.adminValues(), so after a save the context holds what was
    // stored and the editors show it the next time the window opens.
    AdminValues fresh = ctx_.adminValues();
    // The current login name picks the section of the per-user keys.
    loadAdminValues(fresh, {*ctx_.db, settings, *ctx_.registry, ctx_.user.name});
    ctx_.adminValues() = fresh;
    showValues(fresh);
    QDialog::done(r);
}

void TForm4::openPageOf(const QString &name)
{
    const ControlDef *c = valdora::control(name);
    if (!c)
        return;
    // "cladiri", for example, is name 3, so list row 4 and page 3 are shown; a name unknown to the
    // definitions changes nothing.
    for (int i = 0; i < 11; ++i)
        if (pageName(i) == c->page) {
            pageList->setCurrentRow(i < HeadingRow ? i : i + 1);
            pages->setCurrentIndex(i);
        }
}

void TForm4::SaveBClick()
{
    // Starts from the context's values, so those without an editor keep theirs, then overlays what
    // the editors show.
    AdminValues v = ctx_.adminValues();
    readValues(v);
    // Steps run in order, each first opening its control's page: a question lets the user stop
    // with Nu, and any other step shows its text at the control and stops.
    for (const auto &step : saveChecks(v)) {
        openPageOf(step.control);
        if (step.kind == SaveCheckStep::Question) {
            if (ui::message(QStringLiteral("Cote H.C.L."), step.text, ui::DaNu, ui::Warning) != ui::ResultDa)
                return;
        } else {
            ui::problem(step.text, control(step.control));
            return;
        }
    }
    // Starts as success so the result outlives the progress scope below.
    Outcome<Done> saved = Done{};
    {
        // The progress scope ends at the closing brace, before any message is shown.
        ui::ProgressScope progress(QStringLiteral("Salvare Constante"), 10);
        ui::interaction().progressSet(6);
        ServiceContext service = ctx_.service();
        saved = saveAdministration(service, v, *ctx_.registry);
        ui::interaction().progressSet(10);
    }
    if (!saved) {
        // A refusal tied to a field is shown at that control on its page; any other goes to the
        // general refusal view.
        if (!saved.refusal().field.isEmpty()) {
            openPageOf(saved.refusal().field);
            ui::problem(saved.refusal().text, control(saved.refusal().field));
        } else {
            ui::showRefusal(saved.refusal(), this);
        }
        return;
    }
    // accept() runs done(), which reloads the saved values, before the locality list is refreshed.
    accept();
    try {
        ctx_.startup.localities = localityList(*ctx_.db);
    } catch (const valdora::Error &e) {
        ui::message(QStringLiteral("Salvare Constante"), e.message(), ui::Ok, ui::Error);
    }
}

void TForm4::reloadUsers()
{
    UserFile users(ctx_.userFilePath());
    // The logged-in user is left out of the list, so their own account can be neither changed nor
    // removed here.
    usersModel_->setRows(userRows(users, ctx_.settings(), ctx_.user.name));
}

void TForm4::AddUser()
{
    UserFile users(ctx_.userFilePath());
    // true opens the dialog for adding a new account.
    TFAddUser dlg(users, true, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    ServiceContext service = ctx_.service();
    if (const auto added = addAccount(service, users, dlg.row()); !added)
        ui::showRefusal(added.refusal(), this);
    // The grid is reloaded after a refusal too, so it always shows the file's current state.
    reloadUsers();
}

void TForm4::ModifyUser()
{
    // row() gives null when no row is current.
    const UserRow *chosen = usersModel_->row(usersGrid->currentIndex().row());
    if (!chosen) {
        ui::problem(QStringLiteral("Nu aveti ce modifica!"), usersGrid);
        return;
    }
    const UserRow current = *chosen;
    // The account named exactly "ADMIN" is refused before any dialog opens.
    if (current.name == QLatin1String("ADMIN")) {
        ui::problem(QStringLiteral("Acest utilizator nu poate fi modificat!"), usersGrid);
        return;
    }
    UserFile users(ctx_.userFilePath());
    TFAddUser dlg(users, false, this);
    dlg.fill(current);
    if (dlg.exec() != QDialog::Accepted)
        return;
    ServiceContext service = ctx_.service();
    if (const auto changed = modifyAccount(service, users, dlg.row(), dlg.clearPassword()); !changed)
        ui::showRefusal(changed.refusal(), this);
    reloadUsers();
}

void TForm4::RemoveUser()
{
    const UserRow *chosen = usersModel_->row(usersGrid->currentIndex().row());
    if (!chosen) {
        ui::problem(QStringLiteral("Nu prea mai aveti ce sterge..."), usersGrid);
        return;
    }
    const QString name = chosen->name;
    // The question names the account so the user can confirm the right one.
    if (ui::message(QStringLiteral("Stergere utilizator"), QStringLiteral("Chiar il stergem pe ") + name + u'?', ui::DaNu,
                    ui::Warning) != ui::ResultDa)
        return;
    UserFile users(ctx_.userFilePath());
    ServiceContext service = ctx_.service();
    if (const auto removed = removeAccount(service, users, name); !removed)
        ui::showRefusal(removed.refusal(), this);
    reloadUsers();
}

void TForm4::reloadZones(qint64 keepId)
{
    zonesModel_->setRows(loadZones(*ctx_.db));
    // When no row has the id (0, for example), rowWhere gives -1 and the selection is left
    // unchanged.
    const int keep = zonesModel_->rowWhere([keepId](const Zone &z) { return z.id == keepId; });
    if (keep >= 0)
        zonesGrid->selectRow(keep);
}

void TForm4::AddZone()
{
    TAddZonaF dlg(*ctx_.db, 0, this);
    // A new locality starts with the default zone and rank chosen on the page.
    dlg.fill({0, {}, ComboBox2->currentText(), ComboBox3->currentText()});
    if (dlg.exec() != QDialog::Accepted)
        return;
    ServiceContext service = ctx_.service();
    const auto id = addLocality(service, dlg.zone());
    if (!id) {
        ui::showRefusal(id.refusal(), this);
        return;
    }
    reloadZones(*id);
}

void TForm4::ModifyZone()
{
    const Zone *chosen = zonesModel_->row(zonesGrid->currentIndex().row());
    if (!chosen) {
        ui::problem(QStringLiteral("Nu aveti ce modifica!"), zonesGrid);
        return;
    }
    const Zone current = *chosen;
    TAddZonaF dlg(*ctx_.db, current.id, this);
    dlg.fill(current);
    if (dlg.exec() != QDialog::Accepted)
        return;
    ServiceContext service = ctx_.service();
    if (const auto changed = modifyLocality(service, dlg.zone()); !changed)
        ui::showRefusal(changed.refusal(), this);
    // The edited row is reselected by its id whether or not the change was stored.
    reloadZones(current.id);
}

void TForm4::RemoveZone()
{
    // The row number is kept so that a nearby row can be selected after the removal.
    const int r = zonesGrid->currentIndex().row();
    if (!zonesModel_->row(r)) {
        ui::problem(QStringLiteral("Nu aveti ce sterge!"), zonesGrid);
        return;
    }
    if (ui::message(QStringLiteral("Stergere localitate"), QStringLiteral("Sunteti sigur ca vreti sa stergeti localitatea?"),
                    ui::DaNu, ui::Warning) != ui::ResultDa)
        return;
    const Zone z = *zonesModel_->row(r);
    ServiceContext service = ctx_.service();
    if (const auto removed = removeLocality(service, z); !removed)
        ui::showRefusal(removed.refusal(), this);
    reloadZones(0);
    if (zonesModel_->rowCount() > 0)
        zonesGrid->selectRow(qMin(r, zonesModel_->rowCount() - 1));
}

void TForm4::Classification()
{
    // The code list stores its own changes as they are made, so nothing here needs saving
    // afterwards.
    TFClasificare w(ctx_, this);
    w.run();
}

void TForm4::ChangeServer()
{
    // Cancelling the folder choice leads to typing a server connection instead.
    auto chosen = ui::interaction().chooseFolder(QStringLiteral("Indicati baza de date din retea"), {});
    if (!chosen) {
        // No folder chosen: the server may be a PostgreSQL database, named by its connection.
        const QString current = CaleServer->text();
        // The field is prefilled only when the current label already holds a connection.
        chosen = ui::interaction().inputBox(QStringLiteral("Cale Server"),
                                            QStringLiteral("Conexiunea la serverul PostgreSQL\r"
                                                           "(postgresql://utilizator@server:port/baza):"),
                                            isServerConnection(current) ? current : QString());
        // A cancelled or blank entry leaves everything as it was.
        if (!chosen || chosen->trimmed().isEmpty())
            return;
        if (!isServerConnection(*chosen)) {
            ui::message(QStringLiteral("Conectare server"),
                        QStringLiteral("Conexiunea trebuie scrisa postgresql://utilizator@server:port/baza"), ui::Ok,
                        ui::Error);
            return;
        }
    }
    const bool connection = isServerConnection(*chosen);
    // A connection is kept as typed apart from outer spaces; a folder is cleaned of redundant
    // separators and dots.
    const QString folder = connection ? chosen->trimmed() : QDir::cleanPath(*chosen);
    if (isServerDatabase(folder)) {
        // Folders are stored with the platform's native separators. The new location takes effect
        // only after a restart, so the dialog closes and endProgram_, when set, ends the program.
        ctx_.registry->write(QStringLiteral("SERVER"), connection ? folder : QDir::toNativeSeparators(folder));
        ui::message(QStringLiteral("Conectat la server"), QStringLiteral("Conectarea la server a reusit!\rPorniti programul din nou !"),
                    ui::Ok, ui::Information);
        reject();
        if (endProgram_)
            endProgram_();
    } else {
        ui::message(QStringLiteral("Conectare server"),
                    QStringLiteral("Baza de date ") + folder + QStringLiteral("\r") + QStringLiteral("NU este accesibila!") +
                        QStringLiteral("\r") + QStringLiteral("Verificati conexiunea si reporniti programul!"),
                    ui::Ok, ui::Error);
    }
}

void TForm4::ClearServer()
{
    // A label under 7 characters counts as no server; the "-" shown for none is 1 character.
    if (CaleServer->text().size() < 7) {
        ui::problem(QStringLiteral("Nu aveti ce sterge."), CaleServer);
        return;
    }
    if (ui::message(QStringLiteral("Stergere cale server"), QStringLiteral("Doriti sa va deconectati de la server?"), ui::DaNu,
                    ui::Confirmation) != ui::ResultDa)
        return;
    // An empty SERVER value means working locally, as the clear button's hint says.
    ctx_.registry->write(QStringLiteral("SERVER"), {});
    ui::message(QStringLiteral("Deconectat de la server"), QStringLiteral("Sunteti deconectat de la server!\rPorniti programul din nou !"),
                ui::Ok, ui::Information);
    reject();
    if (endProgram_)
        endProgram_();
}

void TForm4::ChangeBackups()
{
    // Automatic backups can be set only when the database folder is the local data folder.
    if (QDir(ctx_.folders().database) != QDir(ctx_.folders().localData)) {
        ui::message(QStringLiteral("Salvare Automata"), QStringLiteral("Numai Serverul poate salva automat!"), ui::Ok, ui::Error);
        return;
    }
    const auto chosen = ui::interaction().chooseFolder(QStringLiteral("Indicati calea salvarilor automate"), {});
    if (!chosen)
        return;
    const QString folder = QDir::cleanPath(*chosen);
    // The folder must accept a probe file that is created and removed before the path is stored.
    if (!isWritableFolder(folder)) {
        ui::message(QStringLiteral("Stabilire cale salvari"),
                    QStringLiteral("Nu pot scrie in ") + folder + QStringLiteral(" !") + QStringLiteral("\r") +
                        QStringLiteral("Alegeti alta cale, unde sa pot scrie!"),
                    ui::Ok, ui::Error);
        return;
    }
    // Stored in the registry at once; the label and the context's values follow, so done()'s
    // reload shows the same path.
    ctx_.registry->write(QStringLiteral("CALESALVARI"), folder);
    CaleSalvari->setText(folder);
    ctx_.adminValues().backupPath = folder;
    ui::message(QStringLiteral("Salvari automate"), QStringLiteral("Calea pentru Salvari Automate este acum\r") + folder + u'.',
                ui::Ok, ui::Information);
}

void TForm4::ClearBackups()
{
    // The "-" shown for no path is shorter than 2 characters, so it counts as nothing to clear.
    if (CaleSalvari->text().trimmed().size() < 2) {
        ui::problem(QStringLiteral("Nu aveti ce sterge."), CaleSalvari);
        return;
    }
    if (ui::message(QStringLiteral("Stergere cale salvari"), QStringLiteral("Doriti sa dezactivati salvarea automata?"), ui::DaNu,
                    ui::Confirmation) != ui::ResultDa)
        return;
    ctx_.registry->write(QStringLiteral("CALESALVARI"), {});
    CaleSalvari->setText(QStringLiteral("-"));
    ctx_.adminValues().backupPath = QStringLiteral("-");
    ui::message(QStringLiteral("Salvare Automata"), QStringLiteral("Salvarea automata a fost dezactivata!"), ui::Ok, ui::Information);
}

void TForm4::ChangeAgriculturalRegister()
{
    const auto chosen = ui::interaction().chooseFolder(QStringLiteral("Indicati baza de date RA 2025-2029"), {});
    if (!chosen)
        return;
    const QString folder = QDir::cleanPath(*chosen);
    // The folder must hold Ra2025.set, in any letter case.
    if (!isAgriculturalRegister(folder)) {
        ui::message(QStringLiteral("Cale Baza de date RA 2025"), QStringLiteral("\rCalea indicata nu este corecta!"), ui::Ok, ui::Error);
        return;
    }
    // Written to the settings file at once, not on save; done()'s reload reads it back from there.
    ctx_.settings().write(QStringLiteral("SERVER"), QStringLiteral("CALE_RA"), folder);
    CaleRA->setText(folder);
    ctx_.adminValues().agriculturalRegisterPath = folder;
}

void TForm4::ClearAgriculturalRegister()
{
    if (ui::message(QStringLiteral("Stergere cale Reg.Agr."), QStringLiteral("\rDoriti sa stergeti calea Reg.Agr.?"), ui::DaNu,
                    ui::Confirmation) != ui::ResultDa)
        return;
    // Cleared without checking whether a path was set; loadAdminValues shows the empty key as "-".
    ctx_.settings().write(QStringLiteral("SERVER"), QStringLiteral("CALE_RA"), {});
    CaleRA->setText(QStringLiteral("-"));
    ctx_.adminValues().agriculturalRegisterPath = QStringLiteral("-");
    ui::message(QStringLiteral("Cale Reg.Agr."), QStringLiteral("\rLegatura cu Reg.Agricol a fost dezactivata!"), ui::Ok, ui::Information);
}

} // namespace valdora::admin
