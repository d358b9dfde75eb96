// The grids' shared model: the cells a row gives, the order of a column (numbers
// and dates by value, names in Romanian order), the editable column, the widths.

#include "app/ui/GridModel.h"

#include <QDate>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

using namespace valdora::ui;

namespace {

struct Payer {
    QString name;
    qint64 amount = 0;
    QDate since;
};

QString dateText(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// Names sort by their text; "Suma" takes whole positive numbers typed in.
GridModel<Payer> *payers(QObject *parent)
{
    auto *m = new GridModel<Payer>(
        {{QStringLiteral("Nume"), 200, [](const Payer &p) { return p.name; }},
         GridColumn<Payer>(QStringLiteral("Suma"), 90, [](const Payer &p) { return QString::number(p.amount); }, Qt::AlignRight)
             .sortedBy([](const Payer &p) { return QVariant::fromValue(p.amount); })
             .inBold()
             .editable([](Payer &p, const QVariant &typed) {
                 bool ok = false;
                 const qint64 n = typed.toString().toLongLong(&ok);
                 if (!ok || n <= 0)
                     return false;
                 p.amount = n;
                 return true;
             }),
         GridColumn<Payer>(QStringLiteral("Din data"), StretchWidth, [](const Payer &p) { return dateText(p.since); })
             .sortedBy([](const Payer &p) { return p.since.isValid() ? QVariant(p.since) : QVariant(); })
             .withToolTip([](const Payer &p) { return p.since.isValid() ? QString() : QStringLiteral("fara data"); })},
        parent);
    m->setRows({{QStringLiteral("TOMA ION"), 9, QDate(2026, 3, 2)},
                {QStringLiteral("\u0218TEFAN ANA"), 100, QDate(2025, 12, 31)},
                {QStringLiteral("SAVA DAN"), 10, QDate()},
                {QStringLiteral("\u021aICU VASILE"), 25, QDate(2026, 1, 15)},
                {QStringLiteral("\u0102LBAN GEO"), 10, QDate(2026, 1, 15)}});
    return m;
}

QStringList column(const QAbstractItemModel &m, int c)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, c).data().toString();
    return out;
}

} // namespace

TEST(GridModel, CellsOfTheRows)
{
    QObject owner;
    const GridModel<Payer> &m = *payers(&owner);
    ASSERT_EQ(m.rowCount(), 5);
    ASSERT_EQ(m.columnCount(), 3);
    const auto left = int(Qt::AlignLeft | Qt::AlignVCenter), right = int(Qt::AlignRight | Qt::AlignVCenter);
    struct Case {
        int row, column, role;
        QVariant expected;
    } cases[] = {
        {0, 0, Qt::DisplayRole, "TOMA ION"},  {0, 0, Qt::TextAlignmentRole, left},
        {1, 1, Qt::DisplayRole, "100"},       {1, 1, Qt::EditRole, "100"},
        {1, 1, Qt::TextAlignmentRole, right}, {0, 2, Qt::DisplayRole, "02.03.2026"},
        {2, 2, Qt::DisplayRole, ""},          {2, 2, Qt::ToolTipRole, "fara data"}, // a tip only where there is something to say
        {0, 2, Qt::ToolTipRole, QVariant()},  {0, 0, Qt::ToolTipRole, QVariant()},
        {5, 0, Qt::DisplayRole, QVariant()}, // past the last row
    };
    for (const Case &c : cases)
        EXPECT_EQ(m.index(c.row, c.column).data(c.role), c.expected) << c.row << "," << c.column << " role " << c.role;
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Suma");
    EXPECT_EQ(m.headerData(2, Qt::Vertical).toInt(), 3); // rows numbered from 1
    EXPECT_TRUE(m.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.index(0, 0).data(Qt::FontRole).isValid());
}

TEST(GridModel, SortsNumbersAndDatesByValueAndNamesInRomanianOrder)
{
    struct Case {
        int column;
        Qt::SortOrder order;
        QStringList names;
    } cases[] = {
        // Ă after A, Ș after S, Ț after T: not their code points' order.
        {0, Qt::AscendingOrder, {"\u0102LBAN GEO", "SAVA DAN", "\u0218TEFAN ANA", "TOMA ION", "\u021aICU VASILE"}},
        // 9 before 10 before 100; the two 10s keep their order either way.
        {1, Qt::AscendingOrder, {"TOMA ION", "SAVA DAN", "\u0102LBAN GEO", "\u021aICU VASILE", "\u0218TEFAN ANA"}},
        {1, Qt::DescendingOrder, {"\u0218TEFAN ANA", "\u021aICU VASILE", "SAVA DAN", "\u0102LBAN GEO", "TOMA ION"}},
        // No date first, then by date, not by the text "dd.MM.yyyy".
        {2, Qt::AscendingOrder, {"SAVA DAN", "\u0218TEFAN ANA", "\u021aICU VASILE", "\u0102LBAN GEO", "TOMA ION"}},
    };
    for (const Case &c : cases) {
        QObject owner;
        GridModel<Payer> *m = payers(&owner);
        m->sort(c.column, c.order);
        EXPECT_EQ(column(*m, 0), c.names) << "column " << c.column << " order " << c.order;
        EXPECT_EQ(m->rows().front().name, c.names.front()); // the rows themselves moved
    }
}

TEST(GridModel, TheCurrentRowFollowsItsRowWhenSorted)
{
    QObject owner;
    GridModel<Payer> *m = payers(&owner);
    QTableView view;
    view.setModel(m);
    view.setCurrentIndex(m->index(1, 0)); // STEFAN ANA
    m->sort(1, Qt::DescendingOrder);
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(view.currentIndex().data().toString(), "\u0218TEFAN ANA");
}

TEST(GridModel, OnlyTheEditableColumnTakesAValueAndItsSetterDecides)
{
    QObject owner;
    GridModel<Payer> *m = payers(&owner);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    struct Case {
        int column;
        QVariant typed;
        bool taken;
        const char *shown;
    } cases[] = {
        {1, "42", true, "42"},
        {1, "abc", false, "9"}, // refused by the setter: the row keeps its value
        {1, "-5", false, "9"},
        {0, "ION", false, "TOMA ION"}, // a column without a setter
    };
    for (const Case &c : cases) {
        m->setRows({{QStringLiteral("TOMA ION"), 9, QDate()}});
        EXPECT_EQ(m->setData(m->index(0, c.column), c.typed), c.taken) << c.typed.toString().toStdString();
        EXPECT_EQ(m->index(0, c.column).data().toString(), c.shown);
    }
    EXPECT_FALSE(m->setData(m->index(0, 1), "42", Qt::DisplayRole)); // only an edit sets
}

TEST(GridModel, TheViewTakesTheColumnWidths)
{
    QObject owner;
    GridModel<Payer> *m = payers(&owner);
    QTableView view;
    view.setModel(m);
    applyColumnWidths(&view, *m);
    EXPECT_EQ(view.columnWidth(0), 200);
    EXPECT_EQ(view.columnWidth(1), 90);
    EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
}
