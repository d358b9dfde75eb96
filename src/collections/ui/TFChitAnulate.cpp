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
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace valdora::collections {
namespace {

const QString Title = QStringLiteral("Chitante anulate");
constexpr int IdRole = SortRole + 1;

constexpr int Document = 0; // the column that carries IDCHIT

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
    GridDoc = documentGrid(this, "GridDoc",
                           {QStringLiteral("Document justificativ"), QStringLiteral("Localitatea"), QStringLiteral("ROL"),
                            QStringLiteral("Suma"), QStringLiteral("Titular"), QStringLiteral("Casier")},
                           {300, 160, 90, 100, 0, 170});
    Doc = gridModel(GridDoc);
    QHeaderView *header = GridDoc->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &TFChitAnulate::sortByColumn);
    outer->addWidget(GridDoc, 3);
    GridLinii = documentGrid(this, "GridLinii",
                             {QStringLiteral("Grupa"), QStringLiteral("Ramasita"), QStringLiteral("Majorari"), QStringLiteral("Plus"),
                              QStringLiteral("Curent"), QStringLiteral("Majorari"), QStringLiteral("Reducere"), QStringLiteral("Suma")},
                             {0, 95, 95, 95, 95, 95, 95, 95});
    Linii = gridModel(GridLinii);
    outer->addWidget(GridLinii, 2);
    auto *foot = new QHBoxLayout;
    Listeaza = new QPushButton(QStringLiteral("&Listeaza"), this);
    Listeaza->setObjectName(QStringLiteral("Listeaza"));
    Listeaza->setAutoDefault(false);
    foot->addWidget(Listeaza);
    foot->addStretch(1);
    outer->addLayout(foot);
    connect(Listeaza, &QPushButton::clicked, this, &TFChitAnulate::ListeazaClick);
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
    if (read->documents.empty()) {
        ui::message(Title, QStringLiteral("Nu exista chitante anulate!"), ui::Ok, ui::Information);
        return false;
    }
    archive_ = std::move(*read);
    Doc->removeRows(0, Doc->rowCount());
    for (const HistoryDocument &d : archive_.documents) {
        QStandardItem *document = textCell(justifyingDocument(d));
        document->setData(d.IDCHIT, IdRole);
        // By its title the column goes back to the archive's order: date, then IDCHIT.
        document->setData(d.DATAI.toString(Qt::ISODate) + QString::number(d.IDCHIT).rightJustified(12, u'0'), SortRole);
        Doc->appendRow({document, textCell(d.SATUL), textCell(d.ROL), amountCell(d.TOTAL), textCell(d.NUMEP), textCell(d.INCANUME)});
    }
    GridDoc->setCurrentIndex(Doc->index(0, 0));
    showLines();
    return true;
}

qint64 TFChitAnulate::currentId() const
{
    const QModelIndex i = GridDoc->currentIndex();
    return i.isValid() ? Doc->index(i.row(), Document).data(IdRole).toLongLong() : 0;
}

void TFChitAnulate::sortByColumn(int section)
{
    QHeaderView *header = GridDoc->horizontalHeader();
    // The indicator already moved with the click; a first click on a column sorts it ascending.
    const Qt::SortOrder order = section == sorted_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sorted_ = section;
    sortOrder_ = order;
    header->setSortIndicator(section, order);
    const qint64 keep = currentId();
    Doc->sort(section, order);
    for (int r = 0; r < Doc->rowCount(); ++r)
        if (Doc->index(r, Document).data(IdRole).toLongLong() == keep)
            GridDoc->setCurrentIndex(Doc->index(r, 0));
}

void TFChitAnulate::showLines()
{
    Linii->removeRows(0, Linii->rowCount());
    const auto it = archive_.lines.find(currentId());
    if (it == archive_.lines.end())
        return;
    for (const ChitanteRow &l : it->second)
        Linii->appendRow({textCell(l.GRUPA), amountCell(l.RESTANTA), amountCell(l.MAJOREST), amountCell(l.DEPOZIT), amountCell(l.CURENT),
                          amountCell(l.MAJOR), amountCell(l.REDUCERE), amountCell(l.TOTAL)});
}

void TFChitAnulate::ListeazaClick()
{
    if (Doc->rowCount() == 0) {
        ui::message(Title, QStringLiteral("Nu aveti ce lista!"), ui::Ok, ui::Information);
        return;
    }
    std::vector<CancelledListRow> rows;
    for (int r = 0; r < Doc->rowCount(); ++r) {
        const qint64 id = Doc->index(r, Document).data(IdRole).toLongLong();
        const auto d = std::find_if(archive_.documents.begin(), archive_.documents.end(),
                                    [id](const HistoryDocument &h) { return h.IDCHIT == id; });
        if (d != archive_.documents.end())
            rows.push_back(
                {justifyingDocument(*d), d->INCANUME.trimmed(), d->NUMEP.trimmed(), d->TOTAL, d->ROL.trimmed(), d->SATUL.trimmed()});
    }
    const QString townHall = ctx_.adminValues().text(QStringLiteral("PrimariaLab")).trimmed();
    const QString pdf = TempNames(ctx_.folders().temp).temporaryFile(QStringLiteral("ChitAnulate"), QStringLiteral(".pdf"));
    if (pdf.isEmpty() || !writeCancelledList(townHall, rows, pdf)) {
        ui::message(Title, QStringLiteral("Fisierul ") + pdf + QStringLiteral(" nu poate fi accesat!"), ui::Ok, ui::Error);
        return;
    }
    ui::interaction().openDocument(pdf);
}

} // namespace valdora::collections
