#pragma once
// One map per table between a row struct and its columns, checked against the
// schema catalogue when it is built: it gives the select list, reads a row by
// column name and gives the values to write. Adding a column is one line.

#include "app/core/Currency.h"
#include "app/core/Error.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"

#include <QDate>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <map>
#include <initializer_list>
#include <vector>

namespace valdora {

template <class Row>
struct ColumnBinding {
    QString column;
    std::function<QVariant(const Row &)> get;
    std::function<void(Row &, const QVariant &)> set;
};

// Bindings of the usual member types; `decimals` is how a DECIMAL column is read.
template <class Row>
ColumnBinding<Row> bind(const char *column, QString Row::*m)
{
    return {QString::fromLatin1(column), [m](const Row &r) { return QVariant(r.*m); },
            [m](Row &r, const QVariant &v) { r.*m = readText(v); }};
}
template <class Row>
ColumnBinding<Row> bind(const char *column, qint64 Row::*m)
{
    return {QString::fromLatin1(column), [m](const Row &r) { return QVariant(r.*m); },
            [m](Row &r, const QVariant &v) { r.*m = readWhole(v); }};
}
template <class Row>
ColumnBinding<Row> bind(const char *column, int Row::*m)
{
    return {QString::fromLatin1(column), [m](const Row &r) { return QVariant(r.*m); },
            [m](Row &r, const QVariant &v) { r.*m = int(readWhole(v)); }};
}
template <class Row>
ColumnBinding<Row> bind(const char *column, QDate Row::*m)
{
    return {QString::fromLatin1(column), [m](const Row &r) { return QVariant(r.*m); },
            [m](Row &r, const QVariant &v) { r.*m = readDate(v); }};
}
template <class Row>
ColumnBinding<Row> bind(const char *column, Currency Row::*m, int decimals = 4)
{
    return {QString::fromLatin1(column), [m](const Row &r) { return money(r.*m); },
            [m, decimals](Row &r, const QVariant &v) { r.*m = readDecimal(v, decimals); }};
}

// A whole-lei amount column (stored debts, balances and document amounts).
template <class Row>
ColumnBinding<Row> bindLei(const char *column, Currency Row::*m)
{
    return {QString::fromLatin1(column), [m](const Row &r) { return money(r.*m); },
            [m](Row &r, const QVariant &v) { r.*m = Currency::fromLei(readWhole(v)); }};
}

template <class Row>
class ColumnMap {
public:
    ColumnMap(const QString &table, std::initializer_list<ColumnBinding<Row>> bindings)
        : ColumnMap(table, std::vector<ColumnBinding<Row>>(bindings))
    {
    }
    ColumnMap(const QString &table, std::vector<ColumnBinding<Row>> bindings) : table_(table), bindings_(std::move(bindings))
    {
        const TableDef &def = schema::require(table);
        for (auto &b : bindings_) {
            const Column *c = def.column(b.column);
            if (!c)
                throw Error(QStringLiteral("Coloana %1 nu exista in %2.").arg(b.column, table));
            b.column = c->name;
        }
        QStringList quoted;
        for (const auto &b : bindings_)
            quoted << u'"' + b.column + u'"';
        selectList_ = quoted.join(QStringLiteral(", "));
    }

    const QString &table() const { return table_; }

    // "\"IDGOS\", \"SATUL\", ..." in the map's order.
    const QString &selectList() const { return selectList_; }
    // The same columns of a table named `alias` in the statement: "g.\"IDGOS\", ...".
    QString selectList(const QString &alias) const
    {
        QStringList quoted;
        for (const auto &b : bindings_)
            quoted << alias + QStringLiteral(".\"") + b.column + u'"';
        return quoted.join(QStringLiteral(", "));
    }

    // Reads the current row of a query that selected (at least) the map's columns, by name.
    Row read(const QSqlQuery &q) const { return read(q, positions(q)); }

    // Every row a query gives; the columns are looked up by name once.
    std::vector<Row> readAll(QSqlQuery &q) const
    {
        std::vector<Row> out;
        std::vector<int> at;
        while (q.next()) {
            if (at.empty())
                at = positions(q);
            out.push_back(read(q, at));
        }
        q.finish(); // a kept statement is free for the next call
        return out;
    }

    // Every row of a read sent with others (Database::readTogether), columns found by name.
    std::vector<Row> readAll(const ReadRows &rows) const
    {
        std::vector<int> at;
        at.reserve(bindings_.size());
        for (const auto &b : bindings_) {
            const int i = rows.column(b.column);
            if (i < 0 && !rows.rows.empty())
                throw Error(QStringLiteral("Coloana %1 lipseste din citirea %2.").arg(b.column, table_));
            at.push_back(i);
        }
        std::vector<Row> out;
        out.reserve(rows.rows.size());
        for (const QVariantList &values : rows.rows) {
            Row r;
            for (size_t k = 0; k < bindings_.size(); ++k)
                bindings_[k].set(r, values.at(at[k]));
            out.push_back(std::move(r));
        }
        return out;
    }

    // Every row a query gives, grouped by a whole-number column it also selected (IDGOS),
    // each group in the query's order.
    std::map<qint64, std::vector<Row>> readByKey(QSqlQuery &q, const QString &keyColumn) const
    {
        std::map<qint64, std::vector<Row>> out;
        std::vector<int> at;
        int key = -1;
        while (q.next()) {
            if (at.empty()) {
                at = positions(q);
                key = q.record().indexOf(keyColumn);
                if (key < 0)
                    throw Error(QStringLiteral("Coloana %1 lipseste din citirea %2.").arg(keyColumn, table_));
            }
            out[readWhole(q.value(key))].push_back(read(q, at));
        }
        q.finish();
        return out;
    }

    // The values to write, in the map's order, without the columns named in `except`.
    RowValues values(const Row &r, const QStringList &except = {}) const
    {
        RowValues out;
        out.reserve(bindings_.size());
        for (const auto &b : bindings_)
            if (!except.contains(b.column, Qt::CaseInsensitive))
                out.emplace_back(b.column, b.get(r));
        return out;
    }

private:
    // The columns' positions in a query's rows, found by name once per statement text.
    std::vector<int> positions(const QSqlQuery &q) const
    {
        const QString sql = q.lastQuery();
        {
            QMutexLocker lock(&positionsLock_);
            const auto known = positions_.constFind(sql);
            if (known != positions_.constEnd())
                return *known;
        }
        const QSqlRecord rec = q.record();
        std::vector<int> at;
        at.reserve(bindings_.size());
        for (const auto &b : bindings_) {
            const int i = rec.indexOf(b.column);
            if (i < 0)
                throw Error(QStringLiteral("Coloana %1 lipseste din citirea %2.").arg(b.column, table_));
            at.push_back(i);
        }
        QMutexLocker lock(&positionsLock_);
        if (positions_.size() > 256) // statements built with varying text are not kept forever
            positions_.clear();
        positions_.insert(sql, at);
        return at;
    }
    Row read(const QSqlQuery &q, const std::vector<int> &at) const
    {
        Row r;
        for (size_t k = 0; k < bindings_.size(); ++k)
            bindings_[k].set(r, q.value(at[k]));
        return r;
    }

    QString table_;
    std::vector<ColumnBinding<Row>> bindings_;
    QString selectList_;
    mutable QMutex positionsLock_;
    mutable QHash<QString, std::vector<int>> positions_;
};

} // namespace valdora
