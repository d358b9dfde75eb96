/*
 * Runs the households register dialog. A navigation list on the left picks a page from a stack:
 * page 0 lists the roles with a search and commands, and the other pages show and store data for
 * the role selected there. currentId_ is the state every part shares. The grid selection sets it
 * through rowChanged, currentRole finds it again in the listing, and the data pages load and store
 * against it. prepare, also called by openRegister, must run before the dialog is shown: it fills
 * the locality search, resets the pages and loads the roles. Unsaved page edits are asked about
 * before leaving a page or closing, and every command goes through a service call whose refusal is
 * shown with showRefusal.
 */
#include "register/ui/TGospodarii.h"

#include "register/ui/GridRows.h"

#include "app/core/Error.h"
#include "app/db/Maintenance.h"
#include "context/AppContext.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "register/domain/LandTax.h"
#include "register/domain/RoleEntryCheck.h"
#include "app/ui/RefusalView.h"
#include "register/service/AssessmentService.h"
#include "register/service/RegisterService.h"
#include "register/store/RolePageStore.h"
#include "register/store/RoleStore.h"
#include "app/ui/BandHeader.h"
#include "register/ui/RoleDataPage.h"
#include "register/ui/RoleListModel.h"
#include "register/ui/TAddGosF.h"
#include "register/ui/TFAddTaxaFixa.h"
#include "register/service/YearDebtService.h"

#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::roles {
namespace {

// The title and question asked about unsaved edits by both leavePage and reject, and the title of
// every message in the delete command.
const QString unsavedTitle = QStringLiteral("Date nememorate");
const QString unsavedQuestion = QStringLiteral("Ati facut modificari in pagina si nu le-ati memorat!\rDoriti sa le memorati?");
const QString deleteTitle = QStringLiteral("Stergere gospodarie");

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *centered(QLabel *l)
{
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Returns true only for the "Da" answer; any other result counts as no.
bool ask(const QString &title, const QString &text)
{
    return ui::message(title, text, ui::DaNu, ui::Confirmation) == ui::ResultDa;
}

} // namespace

// The rows of the navigation list. Their positions are what pageOfItem and itemOfPage translate;
// row 1 is a caption with no page of its own.
const QStringList &TGospodarii::navigationItems()
{
    static const QStringList items{QStringLiteral("Identificare gospodarie"),   QStringLiteral("   Categorii de taxe"),
                                   QStringLiteral("   - teren extravilan"),     QStringLiteral("   - cladiri"),
                                   QStringLiteral("   - teren intravilan"),     QStringLiteral("   - mijloace de transport"),
                                   QStringLiteral("   - alte taxe"),            QStringLiteral("   - Restante"),
                                   QStringLiteral("Operatiuni in timpul anului")};
    return items;
}

int TGospodarii::pageOfItem(int item)
{
    // Item 0 is the register page. Items from 2 on sit one past their page because of the caption
    // at item 1, so item 3 ("- cladiri") gives page 2 and item 8 gives page 7. Item 1 and anything
    // past PageCount give -1.
    if (item == 0)
        return 0;
    if (item >= 2 && item <= PageCount)
        return item - 1;
    return -1;
}

// Reverses pageOfItem: page 0 gives item 0, and page 5 gives item 6.
int TGospodarii::itemOfPage(int page) { return page == 0 ? 0 : page + 1; }

TGospodarii::TGospodarii(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TGospodarii"));
    setWindowTitle(QStringLiteral("Gospodarii"));
    auto *outer = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *title = boldLabel(QStringLiteral("GOSPODARII"), this);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    title->setFont(tf);
    head->addWidget(title);
    head->addSpacing(24);
    HeaderRole = boldLabel({}, this);
    HeaderRole->setObjectName(QStringLiteral("HeaderRole"));
    head->addWidget(HeaderRole, 1);
    outer->addLayout(head);

    auto *body = new QHBoxLayout;
    pageList = new QListWidget(this);
    pageList->setObjectName(QStringLiteral("pageList"));
    pageList->addItems(navigationItems());
    // The caption row is bold and enabled but not selectable. If it becomes current anyway,
    // choosePage maps it to -1 and puts the list back.
    if (QListWidgetItem *h = pageList->item(1)) {
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        h->setFlags(Qt::ItemIsEnabled);
    }
    pageList->setMaximumWidth(230);
    body->addWidget(pageList);
    pages = new QStackedWidget(this);
    // The order of these addWidget calls fixes the page indexes that pageOfItem relies on: 0
    // register, 1 extravilan land, 2 buildings, 3 intravilan land, 4 transport, 5 other taxes, 6
    // arrears, 7 operations of the year. The title-only pages can be replaced later through
    // installPage.
    pages->addWidget(buildRegisterPage());
    RoleDataPage *p1 = buildExtravilanPage();
    pages->addWidget(p1);
    pages->addWidget(placeholderPage(QStringLiteral("Cladiri")));
    RoleDataPage *p3 = buildIntravilanPage();
    pages->addWidget(p3);
    pages->addWidget(placeholderPage(QStringLiteral("Mijloace de transport")));
    RoleDataPage *p5 = buildOtherTaxesPage();
    pages->addWidget(p5);
    RoleDataPage *p6 = buildArrearsPage();
    pages->addWidget(p6);
    pages->addWidget(placeholderPage(QStringLiteral("Operatiuni in timpul anului")));
    // Only the four RoleDataPage pages exist now, so only they are connected here; installPage
    // connects any data page it puts in later.
    for (RoleDataPage *p : {p1, p3, p5, p6})
        connectDataPage(p);
    body->addWidget(pages, 1);
    outer->addLayout(body, 1);
    connect(pageList, &QListWidget::currentRowChanged, this, &TGospodarii::choosePage);
    resize(1200, 720);
}

TGospodarii::~TGospodarii() = default;

QWidget *TGospodarii::buildRegisterPage()
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);

    auto *search = new QGroupBox(QStringLiteral("Cautare dupa:"), w);
    auto *sl = new QHBoxLayout(search);
    SearchLocalitate = new QComboBox(search);
    SearchLocalitate->setObjectName(QStringLiteral("SearchLocalitate"));
    SearchLocalitate->setMinimumWidth(200);
    SearchRol = new QLineEdit(search);
    SearchRol->setObjectName(QStringLiteral("SearchRol"));
    SearchRol->setMaxLength(9);
    SearchRol->setMaximumWidth(110);
    ui::upperCaseAsTyped(SearchRol);
    SearchNume = new QLineEdit(search);
    SearchNume->setObjectName(QStringLiteral("SearchNume"));
    SearchNume->setMaxLength(40);
    ui::upperCaseAsTyped(SearchNume);
    sl->addWidget(new QLabel(QStringLiteral("Localitatea"), search));
    sl->addWidget(SearchLocalitate);
    sl->addWidget(new QLabel(QStringLiteral("Nr.ROL unic"), search));
    sl->addWidget(SearchRol);
    sl->addWidget(new QLabel(QStringLiteral("Nume/Denumire"), search));
    sl->addWidget(SearchNume, 1);
    l->addWidget(search);
    ui::enterMovesToNext({SearchLocalitate, SearchRol, SearchNume}, nullptr);
    // Any change to the locality, role number or name runs the search again at once.
    connect(SearchLocalitate, &QComboBox::currentIndexChanged, this, &TGospodarii::applySearch);
    connect(SearchRol, &QLineEdit::textChanged, this, &TGospodarii::applySearch);
    connect(SearchNume, &QLineEdit::textChanged, this, &TGospodarii::applySearch);

    model = new RoleListModel(this);
    Grid = new QTableView(w);
    Grid->setObjectName(QStringLiteral("Grid"));
    GridHeader = new ui::BandHeader(Grid);
    Grid->setHorizontalHeader(GridHeader);
    Grid->setModel(model);
    // The "Scutiri" band spans the header columns from SCCLAD through SCAUTO.
    GridHeader->addBand(QStringLiteral("Scutiri"), int(RoleColumn::SCCLAD), int(RoleColumn::SCAUTO));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setWordWrap(false);
    ui::applyColumnWidths(Grid, *model);
    // An invalid current index, meaning no row, reaches rowChanged as -1.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { rowChanged(current.isValid() ? current.row() : -1); });
    connect(GridHeader, &QHeaderView::sectionClicked, this, &TGospodarii::sortByColumn);
    l->addWidget(Grid, 1);

    auto *info = new QGridLayout;
    info->addWidget(boldLabel(QStringLiteral("Mostenitori:"), w), 0, 0, Qt::AlignTop);
    MostL = new QLabel(w);
    MostL->setObjectName(QStringLiteral("MostL"));
    MostL->setWordWrap(true);
    info->addWidget(MostL, 0, 1, 1, 3);
    info->addWidget(boldLabel(QStringLiteral("Observatii:"), w), 1, 0, Qt::AlignTop);
    ObsL = new QLabel(w);
    ObsL->setObjectName(QStringLiteral("ObsL"));
    ObsL->setWordWrap(true);
    info->addWidget(ObsL, 1, 1, 1, 3);
    info->addWidget(boldLabel(QStringLiteral("Total gospodarii afisate:"), w), 2, 0);
    TotalL = new QLabel(QStringLiteral("0"), w);
    TotalL->setObjectName(QStringLiteral("TotalL"));
    info->addWidget(TotalL, 2, 1);
    NoTaxCaption = boldLabel(QStringLiteral("Scutit de majorari"), w);
    info->addWidget(NoTaxCaption, 2, 2, Qt::AlignRight);
    NoTaxL = new QLabel(w);
    NoTaxL->setObjectName(QStringLiteral("NoTaxL"));
    info->addWidget(NoTaxL, 2, 3);
    info->setColumnStretch(1, 1);
    l->addLayout(info);

    roleCommands = new QHBoxLayout;
    // Creates a button wired to the given slot and appends it to whichever layout roleCommands
    // points to at the time of the call.
    auto button = [&](const char *name, const char *caption, void (TGospodarii::*slot)()) {
        auto *b = new QPushButton(QString::fromLatin1(caption), w);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        roleCommands->addWidget(b);
        return b;
    };
    AddROL = button("AddROL", "&Adauga ROL", &TGospodarii::AddGospodarie);
    EditROL = button("EditROL", "&Modifica ROL", &TGospodarii::EditGospodarie);
    DelROL = button("DelROL", "&Sterge ROL", &TGospodarii::DelGospodarie);
    roleCommands->addStretch(1);
    AddROLPlataB = button("AddROLPlataB", "A&dauga Gospodaria (ROL) la plata", &TGospodarii::AddLaPlata);
    AddAllPlataB = button("AddAllPlataB", "Adauga toate &Localitatile la plata", &TGospodarii::AddAllPlata);
    l->addLayout(roleCommands);
    auto *localityCommands = new QHBoxLayout;
    // Swapping the member with the local sends the next two buttons to the second row. The swap
    // back leaves roleCommands holding the first row again, and localityCommands, now holding the
    // second row, is added below it.
    std::swap(roleCommands, localityCommands);
    roleCommands->addStretch(1);
    Button1 = button("Button1", "Adauga la Alte taxe o cantitate fi&xa", &TGospodarii::AddAllTaxa2Click);
    Button2 = button("Button2", "Adauga o taxa la to&ata localitatea", &TGospodarii::AddTaxaToti);
    std::swap(roleCommands, localityCommands);
    l->addLayout(localityCommands);
    return w;
}

RoleDataPage *TGospodarii::buildExtravilanPage()
{
    auto *p = new RoleDataPage(RolePageFields::extravilanLand(), this);
    auto *grid = new QGridLayout;
    // Row 0 holds a heading spanning all value columns and row 1 the caption of each column, so
    // category n sits on row n + 1.
    grid->addWidget(centered(boldLabel(QStringLiteral("Suprafata detinuta - ha"), p)), 0, 1, 1, ExtravilanLandRow::Columns);
    for (int z = 1; z <= ExtravilanLandRow::Columns; ++z) {
        auto *c = centered(boldLabel({}, p));
        c->setObjectName(QStringLiteral("TE%1").arg(z));
        // The captions start empty; setCaptions fills them from the zone and rank values in the
        // administration settings.
        p->columnCaptions.push_back(c);
        grid->addWidget(c, 1, z);
    }
    QList<QWidget *> order;
    for (int n = 1; n <= ExtravilanLandRow::Categories; ++n) {
        QString caption = LandTax::extravilanCategoryName(n);
        // Category 7 gets a second line on its caption.
        if (n == 7)
            caption += QStringLiteral("\ncu vegetatie forestiera");
        grid->addWidget(new QLabel(caption, p), n + 1, 0);
        for (int z = 1; z <= ExtravilanLandRow::Columns; ++z) {
            // Fields are named by rateName(n, z), and the row-by-row order collected here becomes
            // the Enter order.
            QLineEdit *e = p->addField(ExtravilanLandConstants::rateName(n, z));
            grid->addWidget(e, n + 1, z);
            order << e;
        }
    }
    grid->setColumnStretch(ExtravilanLandRow::Columns + 1, 1);
    p->body->addLayout(grid);
    p->addSheetButton();
    ui::enterMovesToNext(order, nullptr);
    return p;
}

RoleDataPage *TGospodarii::buildIntravilanPage()
{
    auto *p = new RoleDataPage(RolePageFields::intravilanLand(), this);
    QList<QWidget *> order;
    // Both group boxes get a row of caption labels, so columnCaptions ends up holding twice
    // Columns labels. setCaptions maps each one back to its zone with i % Columns.
    auto captionRow = [&](QGridLayout *grid, QWidget *parent) {
        for (int z = 1; z <= IntravilanLandRow::Columns; ++z) {
            auto *c = centered(boldLabel({}, parent));
            p->columnCaptions.push_back(c);
            grid->addWidget(c, 0, z);
        }
    };
    auto *yards = new QGroupBox(QStringLiteral("Curti cu constructii  - suprafata in mp"), p);
    auto *yg = new QGridLayout(yards);
    captionRow(yg, yards);
    yg->addWidget(new QLabel(LandTax::courtyardsName(), yards), 1, 0);
    for (int z = 1; z <= IntravilanLandRow::Columns; ++z) {
        QLineEdit *e = p->addField(IntravilanLandConstants::courtyardRateName(z));
        yg->addWidget(e, 1, z);
        order << e;
    }
    yg->setColumnStretch(IntravilanLandRow::Columns + 1, 1);
    p->body->addWidget(yards);
    auto *other = new QGroupBox(QStringLiteral("Alte categorii de folosinta - suprafata in ha"), p);
    auto *og = new QGridLayout(other);
    captionRow(og, other);
    for (int n = 1; n <= IntravilanLandRow::Categories; ++n) {
        og->addWidget(new QLabel(LandTax::intravilanCategoryName(n), other), n, 0);
        for (int z = 1; z <= IntravilanLandRow::Columns; ++z) {
            QLineEdit *e = p->addField(IntravilanLandConstants::rateName(n, z));
            og->addWidget(e, n, z);
            order << e;
        }
    }
    og->setColumnStretch(IntravilanLandRow::Columns + 1, 1);
    p->body->addWidget(other);
    p->addSheetButton();
    ui::enterMovesToNext(order, nullptr);
    return p;
}

RoleDataPage *TGospodarii::buildOtherTaxesPage()
{
    auto *p = new RoleDataPage(RolePageFields::otherTaxes(), this);
    // The captions line up, in this order, with the fields Alte1 to Alte6, since k runs from 1.
    static const char *const captions[] = {"Concesionari", "Iluminat", "Salubritate", "PSI", "Paza", "Vehicule lente"};
    auto *grid = new QGridLayout;
    QList<QWidget *> order;
    for (int k = 1; k <= 6; ++k) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[k - 1]), p), k - 1, 0);
        QLineEdit *e = p->addField(QStringLiteral("Alte%1").arg(k));
        grid->addWidget(e, k - 1, 1);
        order << e;
    }
    grid->setColumnStretch(2, 1);
    p->body->addLayout(grid);
    ui::enterMovesToNext(order, nullptr);
    return p;
}

RoleDataPage *TGospodarii::buildArrearsPage()
{
    auto *p = new RoleDataPage(RolePageFields::arrears(), this);
    p->body->addWidget(new QLabel(QStringLiteral("Valoare totala restante, majorari si solduri la initializarea programului"), p));
    QList<QWidget *> order;
    auto *taxes = new QGroupBox(QStringLiteral("Restante impozite"), p);
    auto *tg = new QGridLayout(taxes);
    tg->addWidget(centered(boldLabel(QStringLiteral("Restanta"), taxes)), 0, 1);
    tg->addWidget(centered(boldLabel(QStringLiteral("Majorari"), taxes)), 0, 2);
    tg->addWidget(centered(boldLabel(QStringLiteral("Plus"), taxes)), 0, 3);
    static const char *const mainLines[] = {"Teren extravilan", "Cladiri", "Teren intravilan", "Mijloace de transport"};
    // Each of the four main taxes gets three fields: NumericEdit12 to NumericEdit15, then Pen12 to
    // Pen15, then creditField(k). For k = 2 ("Cladiri") these are NumericEdit13, Pen13 and
    // creditField(2). storePage checks the credit fields against the rest of this page.
    for (int k = 1; k <= 4; ++k) {
        tg->addWidget(new QLabel(QString::fromLatin1(mainLines[k - 1]), taxes), k, 0);
        const QString names[] = {QStringLiteral("NumericEdit%1").arg(11 + k), QStringLiteral("Pen%1").arg(11 + k),
                                 RolePageFields::creditField(k)};
        for (int c = 0; c < 3; ++c) {
            QLineEdit *e = p->addField(names[c]);
            tg->addWidget(e, k, c + 1);
            order << e;
        }
    }
    tg->setColumnStretch(4, 1);
    p->body->addWidget(taxes);
    auto *fees = new QGroupBox(QStringLiteral("Restante taxe"), p);
    auto *fg = new QGridLayout(fees);
    static const char *const otherLines[] = {"Vehicule lente", "Taxa pe pasune", "Concesionari", "Iluminat",
                                             "Salubritate",    "PSI",            "Paza"};
    // The fee rows use NumericEdit17 to NumericEdit23: k = 0 ("Vehicule lente") gets
    // NumericEdit17, and k = 6 ("Paza") gets NumericEdit23.
    for (int k = 0; k < 7; ++k) {
        fg->addWidget(new QLabel(QString::fromLatin1(otherLines[k]), fees), k, 0);
        QLineEdit *e = p->addField(QStringLiteral("NumericEdit%1").arg(17 + k));
        fg->addWidget(e, k, 1);
        order << e;
    }
    fg->setColumnStretch(2, 1);
    p->body->addWidget(fees);
    ui::enterMovesToNext(order, nullptr);
    return p;
}

// A page holding only its title, which installPage can later replace.
QWidget *TGospodarii::placeholderPage(const QString &title)
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    l->addWidget(boldLabel(title, w));
    l->addStretch(1);
    return w;
}

void TGospodarii::connectDataPage(RoleDataPage *page)
{
    // storePage's result is not needed here: a refusal has already shown its message and left the
    // edits on screen.
    connect(page, &RoleDataPage::storeRequested, this, [this](int p) { storePage(p); });
    connect(page, &RoleDataPage::cancelRequested, this, &TGospodarii::cancelPage);
}

void TGospodarii::installPage(int page, QWidget *widget, std::function<void(qint64)> load)
{
    // Page 0, the register, is never replaced. Indexes outside the stack and a null widget are
    // ignored too.
    if (page < 1 || page >= PageCount || !widget)
        return;
    // Inserting at the page index pushes the old widget one place on, and removing it pulls the
    // rest back. The shown index is saved and restored around this, and the old widget is deleted
    // through the event loop rather than at once.
    const int shown = pages->currentIndex();
    QWidget *old = pages->widget(page);
    pages->insertWidget(page, widget);
    pages->removeWidget(old);
    old->deleteLater();
    pages->setCurrentIndex(shown);
    // loadPage calls this loader for a page that is not a RoleDataPage, passing the current role's
    // id or -2 when there is none.
    loaders_[size_t(page)] = std::move(load);
    if (auto *dp = qobject_cast<RoleDataPage *>(widget))
        connectDataPage(dp);
}

QWidget *TGospodarii::pageWidget(int page) const { return pages->widget(page); }
RoleDataPage *TGospodarii::dataPage(int page) const { return qobject_cast<RoleDataPage *>(pages->widget(page)); }

// Returns null when the page is not a RoleDataPage; otherwise it returns whatever that page's
// field gives for the name.
QLineEdit *TGospodarii::pageField(int page, const QString &name) const
{
    RoleDataPage *p = dataPage(page);
    return p ? p->field(name) : nullptr;
}

int TGospodarii::currentPage() const { return pages->currentIndex(); }

void TGospodarii::setCaptions()
{
    // Each caption is the LandClassification made from the zone and rank that the administration
    // values store for its column. On the extravilan page, labels map to columns one to one, with
    // z = i + 1.
    const auto &v = ctx_.adminValues();
    if (RoleDataPage *p = dataPage(1))
        for (size_t i = 0; i < p->columnCaptions.size(); ++i) {
            const int z = int(i) + 1;
            p->columnCaptions[i]->setText(LandClassification{v.text(ExtravilanLandConstants::zoneName(z)),
                                                             v.text(ExtravilanLandConstants::rankName(z))}
                                              .caption());
        }
    if (RoleDataPage *p = dataPage(3))
        for (size_t i = 0; i < p->columnCaptions.size(); ++i) {
            // The intravilan page holds two rows of captions, so the index wraps. The first label
            // of the second row, at i equal to Columns, gets z = 1 again.
            const int z = int(i) % IntravilanLandRow::Columns + 1;
            p->columnCaptions[i]->setText(LandClassification{v.text(IntravilanLandConstants::zoneName(z)),
                                                             v.text(IntravilanLandConstants::rankName(z))}
                                              .caption());
        }
}

void TGospodarii::prepare()
{
    {
        // The three search fields' signals are blocked while they are reset, so the search does
        // not run once per change; setSearch sets it once further down.
        const QSignalBlocker b1(SearchLocalitate), b2(SearchRol), b3(SearchNume);
        SearchLocalitate->clear();
        QStringList localities = ctx_.startup.localities;
        // The any-locality entry always comes first, added when the startup list lacks it. Index 0
        // is how applySearch, dialogLocalities, addLocality and chosenLocality recognise "no
        // locality".
        if (localities.isEmpty() || localities.first() != QLatin1String(anyLocality()))
            localities.prepend(QString::fromLatin1(anyLocality()));
        SearchLocalitate->addItems(localities);
        SearchLocalitate->setCurrentIndex(0);
        SearchRol->clear();
        SearchNume->clear();
    }
    // Every data page's store bar is hidden, and the register page is shown with no navigation row
    // selected. pageList's signals are blocked meanwhile, so choosePage does not run.
    for (int p = 1; p < PageCount; ++p)
        if (RoleDataPage *dp = dataPage(p))
            dp->hideStoreBar();
    pages->setCurrentIndex(0);
    {
        const QSignalBlocker b(pageList);
        pageList->setCurrentRow(-1);
        pageList->clearSelection();
    }
    // The no-penalty caption and its value are shown only when the administration values allow it.
    const bool offered = ctx_.adminValues().noPenaltiesAllowed;
    NoTaxCaption->setVisible(offered);
    NoTaxL->setVisible(offered);
    // Sorting is reset only when a column is sorted. The search is then cleared and the roles read
    // again, with the first one made current.
    if (model->listing().sortColumn())
        model->sortBy(std::nullopt);
    model->setSearch({});
    reloadRoles(0);
    // The captions are refreshed on every prepare, so changed administration values show up.
    setCaptions();
}

void TGospodarii::openRegister()
{
    // Fills and resets everything through prepare, then blocks in exec until the dialog closes.
    prepare();
    exec();
}

void TGospodarii::showError(const QString &title, const QString &text) { ui::message(title, text, ui::Ok, ui::Error); }

void TGospodarii::reloadRoles(qint64 keepId)
{
    std::vector<RoleRecord> roles;
    try {
        // A failed read is reported and leaves the list empty, since roles is still empty when it
        // reaches the model.
        roles = loadRoles(*ctx_.db);
    } catch (const Error &e) {
        showError(QStringLiteral("Gospodarii"), e.message());
    }
    model->setRoles(std::move(roles));
    restoreCurrent(keepId);
}

void TGospodarii::restoreCurrent(qint64 id)
{
    // The role keeps its row if the listing still holds it; otherwise the first row is taken, or
    // none when the list is empty. For example, a kept id hidden by a new search with five rows
    // shown gives row 0.
    int row = model->listing().rowOf(id);
    if (row < 0 && model->rowCount() > 0)
        row = 0;
    {
        // Selection signals are blocked so the grid's lambda does not call rowChanged; it is
        // called exactly once at the end instead. The view also misses the blocked change, so its
        // viewport is repainted by hand.
        const QSignalBlocker b(Grid->selectionModel());
        if (row >= 0) {
            const QModelIndex index = model->index(row, 0);
            Grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            Grid->selectionModel()->clear();
        }
    }
    Grid->viewport()->update();
    if (row >= 0)
        Grid->scrollTo(model->index(row, 0));
    rowChanged(row);
}

void TGospodarii::rowChanged(int row)
{
    // A negative or out-of-range row gives id 0, meaning no role. The labels are refreshed every
    // time, but currentRoleChanged is emitted only when the id actually changes.
    const qint64 id = row >= 0 && row < model->rowCount() ? model->listing().at(row).IDGOS : 0;
    const bool changed = id != currentId_;
    currentId_ = id;
    showRole();
    if (changed)
        emit currentRoleChanged(id);
}

void TGospodarii::showRole()
{
    const auto r = currentRole();
    // With no role every label is empty. The total always counts the rows the search shows, not
    // all roles.
    HeaderRole->setText(r ? r->SATUL + QStringLiteral("   ROL: ") + r->ROL + QStringLiteral("   ") + r->NUMEP : QString());
    MostL->setText(r ? r->MOST : QString());
    ObsL->setText(r ? r->observations() : QString());
    NoTaxL->setText(r ? r->NOTAX : QString());
    TotalL->setText(QString::number(model->rowCount()));
}

std::optional<RoleRecord> TGospodarii::currentRole() const
{
    // The id is looked up in the current listing, so a role hidden by the search gives no role
    // even while currentId_ is set. The record is returned by value.
    const int row = model->listing().rowOf(currentId_);
    if (!currentId_ || row < 0)
        return std::nullopt;
    return model->listing().at(row);
}

bool TGospodarii::selectRole(qint64 IDGOS)
{
    // Returns false when the role is not among the shown rows, for example when the search hides
    // it; the selection is then left untouched.
    if (model->listing().rowOf(IDGOS) < 0)
        return false;
    restoreCurrent(IDGOS);
    return true;
}

int TGospodarii::shownRoles() const { return model->rowCount(); }

void TGospodarii::applySearch()
{
    RoleSearch s;
    // Index 0 is the any-locality entry and sets no locality filter. The role number and the name
    // are trimmed.
    if (SearchLocalitate->currentIndex() > 0)
        s.locality = SearchLocalitate->currentText();
    s.rol = SearchRol->text().trimmed();
    s.name = SearchNume->text().trimmed();
    // The current role stays current if the new search still shows it; otherwise restoreCurrent
    // falls back to the first row.
    const qint64 keep = currentId_;
    model->setSearch(s);
    restoreCurrent(keep);
}

void TGospodarii::sortByColumn(int section)
{
    // Clicks on an empty list, or on a section outside the role columns, are ignored.
    if (model->rowCount() == 0 || section < 0 || section >= RoleColumnCount)
        return;
    const qint64 keep = currentId_;
    model->sortBy(RoleColumn(section));
    restoreCurrent(keep);
}

void TGospodarii::syncNavigation()
{
    // Signals are blocked so that setting the row does not re-enter choosePage.
    const QSignalBlocker b(pageList);
    pageList->setCurrentRow(itemOfPage(currentPage()));
}

void TGospodarii::choosePage(int item)
{
    const int target = pageOfItem(item);
    // The caption item gives -1, and data pages need a role, so both are refused when the list is
    // empty. syncNavigation then moves the list back to the page still shown.
    if (target < 0 || (target != 0 && model->rowCount() == 0)) {
        syncNavigation();
        return;
    }
    // Unsaved edits on the page being left may be stored first; if that store is refused, the user
    // stays on the page.
    if (!leavePage()) {
        syncNavigation();
        return;
    }
    // The target is loaded before it is shown, so its fields already hold the current role's
    // values when it appears.
    if (target != 0)
        loadPage(target);
    pages->setCurrentIndex(target);
    syncNavigation();
}

bool TGospodarii::leavePage()
{
    const int p = currentPage();
    RoleDataPage *dp = dataPage(p);
    // There is nothing to ask when the page is not a data page or has no unsaved edits. Answering
    // yes leaves the page only if the store succeeds. Answering no just hides the store bar; the
    // edits are replaced the next time the page is loaded.
    if (!dp || !dp->hasUnsavedEdits())
        return true;
    if (ask(unsavedTitle, unsavedQuestion))
        return storePage(p);
    dp->hideStoreBar();
    return true;
}

void TGospodarii::loadPage(int page)
{
    if (RoleDataPage *dp = dataPage(page)) {
        // Without a current role, a data page is shown with empty values.
        if (!currentId_) {
            dp->showValues({});
            return;
        }
        try {
            // A read error is reported under the page's title, and the fields keep what they held
            // before.
            dp->showValues(loadPageRow(*ctx_.db, dp->def(), currentId_));
        } catch (const Error &e) {
            showError(dp->def().title, e.message());
        }
        return;
    }
    // Other pages use the loader that installPage registered, if any; -2 tells it there is no
    // current role.
    if (page > 0 && page < PageCount && loaders_[size_t(page)])
        loaders_[size_t(page)](currentId_ ? currentId_ : -2);
}

bool TGospodarii::storePage(int page)
{
    RoleDataPage *dp = dataPage(page);
    // A page that is not a data page has nothing to store, and that counts as success.
    if (!dp)
        return true;
    // With the year locked, the edits are dropped by reloading the stored values and the lock is
    // reported. Returning true lets navigation and closing go ahead.
    if (yearLocked()) {
        loadPage(page);
        refuseLocked();
        return true;
    }
    QLineEdit *wrong = nullptr;
    // When a value does not parse, values hands back the offending field; the message is tied to
    // that field and it gets the focus.
    const auto values = dp->values(&wrong);
    if (!values) {
        ui::problem(QStringLiteral("Numar incorect!"), wrong);
        if (wrong)
            wrong->setFocus();
        return false;
    }
    // On the arrears page, firstCreditWithArrears returns a tax number, with 0 meaning none.
    // creditField of that number gives the field the refusal points at.
    if (page == RolePageFields::arrears().page)
        if (const int tax = RolePageFields::firstCreditWithArrears(*values)) {
            QLineEdit *credit = dp->field(RolePageFields::creditField(tax));
            ui::problem(QStringLiteral("Nu puteti avea si sold si restanta!"), credit);
            credit->setFocus();
            return false;
        }
    // The role is looked up again, so a role hidden by the search since the page was loaded makes
    // the store fail without a message.
    const auto role = currentRole();
    if (!role)
        return false;
    ServiceContext service = ctx_.service();
    // A service refusal is shown, and the edits stay with the store bar still visible.
    if (const auto stored = storeRolePage(service, dp->def(), role->IDGOS, *values); !stored) {
        ui::showRefusal(stored.refusal(), this);
        return false;
    }
    dp->hideStoreBar();
    return true;
}

// Cancelling reloads the stored values, which drops the edits.
void TGospodarii::cancelPage(int page) { loadPage(page); }

void TGospodarii::reject()
{
    RoleDataPage *dp = dataPage(currentPage());
    // The question is skipped when the year is locked, because storePage would only drop the
    // edits; the dialog then closes. Answering no also closes it.
    if (dp && dp->hasUnsavedEdits() && !yearLocked() && ask(unsavedTitle, unsavedQuestion) && !storePage(currentPage()))
        return; // the store was refused: the edits stay on screen
    if (dp)
        dp->hideStoreBar();
    QDialog::reject();
}

bool TGospodarii::yearLocked() const { return ctx_.adminValues().yearLocked; }

void TGospodarii::refuseLocked() { tellYearLocked(); }

QStringList TGospodarii::dialogLocalities() const
{
    // Returns every entry except index 0, the any-locality entry.
    QStringList out;
    for (int i = 1; i < SearchLocalitate->count(); ++i)
        out << SearchLocalitate->itemText(i);
    return out;
}

void TGospodarii::addLocality(const QString &locality)
{
    if (locality.isEmpty())
        return;
    // Duplicates are found ignoring case, and index 0 is skipped.
    for (int i = 1; i < SearchLocalitate->count(); ++i)
        if (SearchLocalitate->itemText(i).compare(locality, Qt::CaseInsensitive) == 0)
            return;
    // The insertion point comes from Romanian collation, ignoring case, starting at index 1 so the
    // any-locality entry stays first. For example, with "Arad" and "Cluj" after it, "Brasov" stops
    // at index 2 and goes between them.
    QCollator collator{QLocale(QLocale::Romanian, QLocale::Romania)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int at = 1;
    while (at < SearchLocalitate->count() && collator.compare(SearchLocalitate->itemText(at), locality) < 0)
        ++at;
    {
        // Signals are blocked so the insertion does not start a search.
        const QSignalBlocker b(SearchLocalitate);
        SearchLocalitate->insertItem(at, locality);
    }
    // The other windows of the run offer it too.
    QStringList &all = ctx_.startup.localities;
    // The run-wide list gets the any-locality entry first when it is empty, matching what prepare
    // expects. The same collation places the new name there, without a separate duplicate check.
    if (all.isEmpty())
        all << QString::fromLatin1(anyLocality());
    int k = 1;
    while (k < all.size() && collator.compare(all[k], locality) < 0)
        ++k;
    all.insert(k, locality);
}

void TGospodarii::AddGospodarie()
{
    if (yearLocked()) {
        refuseLocked();
        return;
    }
    Database &db = *ctx_.db;
    // An id of 0 opens TAddGosF for a new role.
    TAddGosF dlg(db, 0, ctx_.adminValues().noPenaltiesAllowed, this);
    QStringList streets, tags;
    try {
        streets = distinctStreets(db);
        tags = distinctOperatorTags(db);
    } catch (const Error &e) {
        showError(dlg.windowTitle(), e.message());
        return;
    }
    // The locality chosen in the search, if any, is offered as the default.
    dlg.prepare(dialogLocalities(), streets, tags,
                SearchLocalitate->currentIndex() > 0 ? SearchLocalitate->currentText() : QString());
    QString proposal;
    try {
        // A number is proposed from the highest one stored; if that read fails, "1" is proposed
        // instead.
        proposal = RoleEntryCheck::proposedRoleNumber(highestRoleNumber(db));
    } catch (const Error &) {
        proposal = QStringLiteral("1");
    }
    dlg.proposeNumber(proposal);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const RoleRecord r = dlg.role();
    ServiceContext service = ctx_.service();
    // addRole gives either the new id or a refusal. On success the locality joins the search list
    // when it is new, and the list is read again with the new role current.
    const auto id = addRole(service, r);
    if (!id) {
        ui::showRefusal(id.refusal(), this);
        return;
    }
    addLocality(r.SATUL);
    reloadRoles(*id);
}

void TGospodarii::EditGospodarie()
{
    const QString title = QStringLiteral("Modificare gospodarie");
    const auto current = currentRole();
    if (!current) {
        ui::message(title, QStringLiteral("Nu aveti ce modifica!"), ui::Ok, ui::Warning);
        return;
    }
    if (yearLocked()) {
        refuseLocked();
        return;
    }
    Database &db = *ctx_.db;
    std::optional<RoleRecord> stored;
    QStringList streets, tags;
    try {
        // The role is read fresh from the database, not copied from the listing, so the dialog
        // starts from the stored state.
        stored = loadRole(db, current->IDGOS);
        streets = distinctStreets(db);
        tags = distinctOperatorTags(db);
    } catch (const Error &e) {
        showError(title, e.message());
        return;
    }
    if (!stored) { // deleted meanwhile on another workstation
        reloadRoles(0);
        ui::message(title, QStringLiteral("Nu aveti ce modifica!"), ui::Ok, ui::Warning);
        return;
    }
    TAddGosF dlg(db, stored->IDGOS, ctx_.adminValues().noPenaltiesAllowed, this);
    dlg.prepare(dialogLocalities(), streets, tags, {});
    dlg.fill(*stored);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const RoleRecord r = dlg.role();
    ServiceContext service = ctx_.service();
    // After a refusal the list is still read again, keeping the same role current.
    if (const auto edited = editRole(service, r); !edited) {
        ui::showRefusal(edited.refusal(), this);
        reloadRoles(r.IDGOS);
        return;
    }
    addLocality(r.SATUL);
    reloadRoles(r.IDGOS);
}

void TGospodarii::DelGospodarie()
{
    const auto current = currentRole();
    if (!current) {
        ui::message(deleteTitle, QStringLiteral("Nu aveti ce sterge!"), ui::Ok, ui::Warning);
        return;
    }
    if (yearLocked()) {
        refuseLocked();
        return;
    }
    const RoleRecord r = *current;
    // Four confirmations in a row. A no to any of the first three ends quietly; a no to the last
    // one gets a message of its own.
    if (!ask(deleteTitle, QStringLiteral("Doriti sa stergeti gospodaria cu \rnr.ROL ") + r.ROL + QStringLiteral(" din ") +
                              r.SATUL + QStringLiteral("?")) ||
        !ask(deleteTitle, QStringLiteral("Stergem toata istoria omului din calculator ?!")) ||
        !ask(deleteTitle, QStringLiteral("\rSe sterg toate chitantele omului de-a lungul vremii !!!\rVa dati seama ca se "
                                         "modifica toate soldurile ?!")))
        return;
    if (!ask(deleteTitle, QStringLiteral("Deci va asumati riscul sa schimbati toate rapoartele de pana acum ?!"))) {
        ui::message(QStringLiteral("Emotii mari"), QStringLiteral("Bine ati revenit cu picioarele pe pamant !"), ui::Ok,
                    ui::Information);
        return;
    }
    // The previous role if there is one, otherwise the next.
    const RoleListing &list = model->listing();
    // Deleting row 0 of three makes row 1's role current, and deleting row 2 makes row 1's role
    // current. Deleting the only role leaves 0, and reloadRoles then takes the first row if there
    // is one.
    const int row = list.rowOf(r.IDGOS);
    qint64 next = 0;
    if (row > 0)
        next = list.at(row - 1).IDGOS;
    else if (row >= 0 && row + 1 < list.size())
        next = list.at(row + 1).IDGOS;
    {
        // The progress scope has 100 units and removeRole reports its position through the
        // callback. The scope closes at the end of this block, before the list is read again.
        ui::ProgressScope progress(QStringLiteral("Sterg gospodaria..."), 100);
        ServiceContext service = ctx_.service();
        const auto removed = removeRole(service, r.IDGOS, [](int position) { ui::interaction().progressSet(position); });
        if (!removed) {
            ui::showRefusal(removed.refusal(), this);
            // The list is read again on either outcome.
            reloadRoles(next);
            return;
        }
    }
    reloadRoles(next);
}

} // namespace valdora::roles

namespace valdora::roles {

void TGospodarii::AddLaPlata()
{
    const QString title = QStringLiteral("Adaugare la plata");
    if (yearLocked()) {
        refuseLocked();
        return;
    }
    const auto role = currentRole();
    if (!role) {
        ui::message(title, QStringLiteral("\rAlegeti mai intai un ROL!"), ui::Ok, ui::Error);
        return;
    }
    // A role without a number is refused before any calculation, with the message pointing at the
    // role-number search field.
    if (role->ROL.trimmed().isEmpty()) {
        ui::problem(role->NUMEP + QStringLiteral(" nu are Numar de ROL! Apasati Modifica si puneti-i!"), SearchRol);
        return;
    }
    // The outcome starts as an empty refusal so it can be declared here and assigned inside the
    // progress scope.
    Outcome<RoleAssessment> done = Refusal{};
    {
        ui::ProgressScope progress(QStringLiteral("Adaugare ROL la plata..."), 2);
        ServiceContext service = ctx_.service();
        done = assessRole(service, role->IDGOS);
        progress.step();
    }
    if (!done) {
        ui::showRefusal(done.refusal(), this);
        return;
    }
    // A rejected role is not a failure; it is reported as a warning naming the person.
    if (done->rejected) {
        ui::message(title, done->NUMEP + QStringLiteral(" nu are trecut ROL-ul si a fost respins."), ui::Ok, ui::Warning);
        return;
    }
    ui::message(title, done->ROL + QStringLiteral(" a fost adaugat la plata."), ui::Ok, ui::Information);
}

void TGospodarii::AddAllPlata()
{
    const QString title = QStringLiteral("Adaugare la plata");
    if (yearLocked()) {
        refuseLocked();
        return;
    }
    // The command covers every role of the register, whatever the search shows.
    const RoleSearch kept = model->listing().search();
    model->setSearch({});
    auto restore = [&] {
        model->setSearch(kept);
        restoreCurrent(model->rowCount() > 0 ? model->listing().at(0).IDGOS : 0);
    };
    if (model->rowCount() == 0) {
        ui::message(title, QStringLiteral("\rNu aveti ce adauga la plata!"), ui::Ok, ui::Error);
        restore();
        return;
    }
    if (!ask(title, QStringLiteral("Doriti sa adaugati toate pozitiile la plata?"))) {
        restore();
        return;
    }
    Outcome<AllRolesAssessment> done = Refusal{};
    {
        // The progress total is a tenth of the role count, at least 1. The callback writes
        // "position / total", steps once, and returns false once the user has stopped the
        // progress.
        ui::ProgressScope progress(QStringLiteral("Adaugare la plata..."), qMax(1, model->rowCount() / 10), true);
        ServiceContext service = ctx_.service();
        // The locality passed is the combo's current text, which can be the any-locality entry.
        done = assessAllRoles(service, SearchLocalitate->currentText(), [&](int position, int roles) {
            progress.describe(QStringLiteral("Adaugare %1 / %2").arg(position).arg(roles));
            progress.step();
            return !progress.stopped();
        });
    }
    // The search is restored before any message, whatever the outcome.
    restore();
    if (!done) {
        ui::showRefusal(done.refusal(), this);
        return;
    }
    QString text = QStringLiteral("\rAu fost adaugate la plata %1 ROL-uri si respinse %2 ROL-uri.").arg(done->added).arg(done->rejected);
    // Roles that could not be calculated are listed by name, and the message then becomes a
    // warning.
    if (!done->failed.isEmpty())
        text += QStringLiteral("\rNu au putut fi calculate: ") + done->failed.join(QStringLiteral("; "));
    ui::message(QStringLiteral("Adaugare localitati la plata"), text, ui::Ok,
                done->failed.isEmpty() ? ui::Information : ui::Warning);
}

void TGospodarii::setLandSheetAction(int page, std::function<void(qint64 IDGOS)> action)
{
    RoleDataPage *p = dataPage(page);
    if (!p || !p->FisaCalcul)
        return;
    // Earlier connections from this button to the dialog are removed, so repeated calls do not
    // stack up actions. An empty action leaves the button disabled.
    p->FisaCalcul->disconnect(this);
    p->FisaCalcul->setEnabled(bool(action));
    if (action)
        connect(p->FisaCalcul, &QPushButton::clicked, this, [this, action] {
            // A click with no current role does nothing.
            if (const auto role = currentRole())
                action(role->IDGOS);
        });
}

} // namespace valdora::roles

namespace valdora::roles {

QString TGospodarii::chosenLocality()
{
    const QString locality = SearchLocalitate->currentText();
    // Index 0, the any-locality text and a blank name are refused with a message tied to the
    // combo; the returned empty string tells callers to stop.
    if (SearchLocalitate->currentIndex() <= 0 || locality == QLatin1String(anyLocality()) || locality.trimmed().isEmpty()) {
        ui::problem(noLocalityText(), SearchLocalitate);
        SearchLocalitate->setFocus();
        return {};
    }
    return locality;
}

TFAddTaxaFixa *TGospodarii::localityDialog()
{
    // The dialog is created once and reused, so its amount, date and options keep their last
    // values from one command to the next.
    if (!localityDialog_)
        localityDialog_ = new TFAddTaxaFixa(ctx_, this);
    return localityDialog_;
}

void TGospodarii::AddAllTaxa2Click()
{
    const QString locality = chosenLocality();
    if (locality.isEmpty())
        return;
    TFAddTaxaFixa *dlg = localityDialog();
    if (!dlg->showFor(TFAddTaxaFixa::Mode::Quantity, locality))
        return;
    // n comes from truncLei().wholeLei() of the value and is used only in the question;
    // setLocalityQuantity gets the full value.
    const qint64 n = dlg->value().truncLei().wholeLei();
    if (!ask(FixedQuantityTitle, fixedQuantityQuestion(locality, dlg->tax(), n)))
        return;
    ServiceContext service = ctx_.service();
    const auto done = setLocalityQuantity(service, locality, dlg->tax(), dlg->value());
    if (!done) {
        Refusal r = done.refusal();
        // An untitled refusal gets the command's title. A field other than the search combo is
        // cleared, because the dialog that held it is already closed.
        if (r.title.isEmpty())
            r.title = FixedQuantityTitle;
        if (r.field != SearchLocalitate->objectName())
            r.field.clear();
        ui::showRefusal(r, this);
        return;
    }
    ui::message(FixedQuantityTitle, fixedQuantityDoneText(), ui::Ok, ui::Information);
    // The current page is reloaded so a data page shows the new values.
    loadPage(currentPage());
}

void TGospodarii::AddTaxaToti()
{
    const QString locality = chosenLocality();
    if (locality.isEmpty())
        return;
    TFAddTaxaFixa *dlg = localityDialog();
    if (!dlg->showFor(TFAddTaxaFixa::Mode::Tax, locality))
        return;
    const LocalityTaxOptions options = dlg->options();
    // The area-priced warning is only informative: the question still follows.
    if (options.areaPriced())
        ui::message(LocalityTaxTitle, areaWithoutLegalPersonsText(), ui::Ok, ui::Warning);
    if (!ask(LocalityTaxTitle, localityTaxQuestion(locality, dlg->tax(), dlg->valueTyped())))
        return;
    Outcome<LocalityTax> done = Refusal{};
    {
        // The personal codes are read first when an age or a sex is asked for, then the rows written.
        const bool byCode = options.bornBetween || options.bySex;
        // The progress total is a hundredth of the roles the search shows, at least 1, not a count
        // of the rows that will be written.
        ui::ProgressScope progress(byCode ? QStringLiteral("Calculez varsta...") : QStringLiteral("Adaug taxa..."),
                                   qMax(1, shownRoles() / 100));
        ServiceContext service = ctx_.service();
        done = addLocalityTax(
            service, locality, dlg->tax(), dlg->value(), dlg->date(), options,
            [&](size_t done, size_t) {
                // The progress steps at every multiple of 100 rows done, so 250 rows step at 100
                // and at 200.
                if (done % 100 == 0)
                    progress.step();
            },
            [&](size_t rows) {
                // This callback receives the number of rows to write. When the personal codes were
                // read first, it starts a new phase sized to a hundredth of those rows.
                if (byCode)
                    ui::interaction().progressStart(QStringLiteral("Adaug taxa..."), qMax(1, int(rows / 100)), false);
            });
    }
    if (!done) {
        // The dialog is closed by now: what it would have shown on a field comes as a message.
        Refusal r = done.refusal();
        if (r.title.isEmpty())
            r.title = LocalityTaxTitle;
        if (r.field != SearchLocalitate->objectName())
            r.field.clear();
        ui::showRefusal(r, this);
        return;
    }
    // The done message reports the locality, the tax, the typed value and how many rows were
    // written.
    ui::message(LocalityTaxTitle, localityTaxDoneText(locality, dlg->tax(), dlg->valueTyped(), done->rows.size()), ui::Ok,
                ui::Information);
    loadPage(currentPage());
}

} // namespace valdora::roles
