/*
 * Shows the archive of cancelled documents: an upper grid of documents and a lower grid with the
 * current document's lines. Both come from the one ReceiptHistory that load reads. When the
 * current row moves, showLines refills the lower grid from archive_.lines, looked up by the
 * document's IDCHIT. A click on a column title re-sorts the documents and keeps the same document
 * current. ListeazaClick writes the rows, in the grid's order, to a temporary PDF and opens it.
 * showCancelledDocuments runs the dialog only when load succeeded.
 */
#include "collections/ui/TFChitAnulate.h"

#include "context/AppContext.h"
#include "app/core/TempNames.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/ui/CancelledListPdf.h"
#include "collections/ui/DocumentGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace valdora::collections {
namespace {

const QString Title = QStringLiteral("Chitante anulate");

std::vector<ui::GridColumn<HistoryDocument>> documentColumns()
{
    using R = HistoryDocument;
    // A column that shows one QString member of the document, trimmed, chosen by pointer to
    // member.
    const auto text = [](const char *title, int width, QString R::*field) {
        return ui::GridColumn<R>(QString::fromLatin1(title), width, [field](const R &d) { return (d.*field).trimmed(); });
    };
    // By its title the first column goes back to the archive's order: date, then IDCHIT.
    return {ui::GridColumn<R>(QStringLiteral("Document justificativ"), 300, [](const R &d) { return justifyingDocument(d).trimmed(); })
                .sortedBy([](const R &d) {
                    // Date first, IDCHIT second, packed into one number: the Julian day times
                    // 10^12 plus IDCHIT. Day 2460000 with IDCHIT 57 gives 2460000000000000057, so
                    // within one day the smaller IDCHIT comes first while it stays under 10^12. An
                    // invalid date counts as day 0 and sorts first in ascending order.
                    return QVariant::fromValue<qint64>((d.DATAI.isValid() ? d.DATAI.toJulianDay() : 0) * 1'000'000'000'000 + d.IDCHIT);
                }),
            text("Localitatea", 160, &R::SATUL),
            text("ROL", 90, &R::ROL),
            amountColumn<R>(QStringLiteral("Suma"), 100, [](const R &d) { return d.TOTAL; }),
            text("Titular", ui::StretchWidth, &R::NUMEP),
            text("Casier", 170, &R::INCANUME)};
}

} // namespace

void showCancelledDocuments(AppContext &ctx, QWidget *parent)
{
    TFChitAnulate w(ctx, parent);
    if (w.load())
        w.exec();
}

TFChitAnulate::TFChitAnulate(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFChitAnulate"));
    setWindowTitle(Title);
    auto *outer = new QVBoxLayout(this);
    Doc = new ui::GridModel<HistoryDocument>(documentColumns(), this);
    GridDoc = documentGrid(this, "GridDoc", Doc);
    QHeaderView *header = GridDoc->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Starts with no column marked, matching sorted_ at -1, the archive's own order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting happens in sortByColumn on each title click, which also keeps track of the order in
    // sorted_ and sortOrder_.
    connect(header, &QHeaderView::sectionClicked, this, &TFChitAnulate::sortByColumn);
    outer->addWidget(GridDoc, 3);
    Linii = new ui::GridModel<ChitanteRow>(lineColumns({QStringLiteral("Grupa"), QStringLiteral("Ramasita"), QStringLiteral("Majorari"),
                                                        QStringLiteral("Plus"), QStringLiteral("Curent"), QStringLiteral("Majorari"),
                                                        QStringLiteral("Reducere"), QStringLiteral("Suma")}),
                                           this);
    GridLinii = documentGrid(this, "GridLinii", Linii);
    outer->addWidget(GridLinii, 2);
    auto *foot = new QHBoxLayout;
    Listeaza = new QPushButton(QStringLiteral("&Listeaza"), this);
    Listeaza->setObjectName(QStringLiteral("Listeaza"));
    Listeaza->setAutoDefault(false);
    foot->addWidget(Listeaza);
    foot->addStretch(1);
    outer->addLayout(foot);
    connect(Listeaza, &QPushButton::clicked, this, &TFChitAnulate::ListeazaClick);
    // The lower grid follows the cursor in the upper one.
    connect(GridDoc->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFChitAnulate::showLines);
    resize(1100, 640);
}

TFChitAnulate::~TFChitAnulate() = default;

bool TFChitAnulate::load()
{
    ServiceContext service = ctx_.service();
    auto read = cancelledDocuments(service);
    if (!read) {
        ui::showRefusal(read.refusal(), this);
        return false;
    }
    // An empty archive is only reported, and load returns false, so showCancelledDocuments does
    // not open the window.
    if (read->documents.empty()) {
        ui::message(Title, QStringLiteral("Nu exista chitante anulate!"), ui::Ok, ui::Information);
        return false;
    }
    archive_ = std::move(*read);
    Doc->setRows(archive_.documents);
    GridDoc->setCurrentIndex(Doc->index(0, 0));
    showLines();
    return true;
}

qint64 TFChitAnulate::currentId() const
{
    const HistoryDocument *d = Doc->row(GridDoc->currentIndex().row());
    return d ? d->IDCHIT : 0;
}

void TFChitAnulate::sortByColumn(int section)
{
    QHeaderView *header = GridDoc->horizontalHeader();
    // The indicator already moved with the click; a first click on a column sorts it ascending.
    const Qt::SortOrder order = section == sorted_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sorted_ = section;
    sortOrder_ = order;
    header->setSortIndicator(section, order);
    // The current document's IDCHIT is taken before the rows move, so the cursor can be put back
    // on the same document. When it is not found, for instance with 0 for no current row, the
    // cursor is left as the model left it.
    const qint64 keep = currentId();
    Doc->sort(section, order);
    const int row = Doc->rowWhere([keep](const HistoryDocument &d) { return d.IDCHIT == keep; });
    if (row >= 0)
        GridDoc->setCurrentIndex(Doc->index(row, 0));
}

void TFChitAnulate::showLines()
{
    // A document with no entry in the map shows an empty lower grid.
    const auto it = archive_.lines.find(currentId());
    Linii->setRows(it == archive_.lines.end() ? std::vector<ChitanteRow>{} : it->second);
}

void TFChitAnulate::ListeazaClick()
{
    if (Doc->rowCount() == 0) {
        ui::message(Title, QStringLiteral("Nu aveti ce lista!"), ui::Ok, ui::Information);
        return;
    }
    std::vector<CancelledListRow> rows;
    // Read from the model, so the list follows the order the grid is sorted in.
    for (const HistoryDocument &d : Doc->rows())
        rows.push_back({justifyingDocument(d), d.INCANUME.trimmed(), d.NUMEP.trimmed(), d.TOTAL, d.ROL.trimmed(), d.SATUL.trimmed()});
    const QString townHall = ctx_.adminValues().text(QStringLiteral("PrimariaLab")).trimmed();
    const QString pdf = TempNames(ctx_.folders().temp).temporaryFile(QStringLiteral("ChitAnulate"), QStringLiteral(".pdf"));
    // A temporary name that could not be made is reported like a file that could not be written.
    if (pdf.isEmpty() || !writeCancelledList(townHall, rows, pdf)) {
        ui::message(Title, QStringLiteral("Fisierul ") + pdf + QStringLiteral(" nu poate fi accesat!"), ui::Ok, ui::Error);
        return;
    }
    ui::interaction().openDocument(pdf);
}

} // namespace valdora::collections
