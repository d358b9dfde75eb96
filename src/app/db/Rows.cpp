/*
 * Converts values to the stored form of their catalogue column and back. checked validates every
 * column name and value before insertRow or updateRows builds its SQL, so a bad value throws
 * before any statement runs. storedValue dispatches on the column type, and decimalOf turns every
 * accepted input into Currency. The read helpers map stored values back and turn NULL into an
 * empty, zero or invalid value.
 */
#include "app/db/Rows.h"

#include "app/core/Dates.h"

namespace valdora {
namespace {

// Strips trailing whitespace only, so "  ab  " becomes "  ab".
QString stripTrailing(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

[[noreturn]] void refuseNumber(const QString &table, const Column &c, const QString &shown)
{
    throw Error(QStringLiteral("Valoarea %1 nu incape in campul %2 al tabelei %3 (%4).")
                    .arg(shown, c.name, table, c.declaredType()));
}

// Currency passes through unchanged, integer types become whole lei, and bool becomes 1 or 0. A
// double goes through four-decimal text and is refused if that text does not parse. Any other type
// is read as trimmed text: blank gives zero, and text that is not a number throws.
Currency decimalOf(const QString &table, const Column &c, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return Currency::fromLei(value.toLongLong());
    case QMetaType::Bool:
        return Currency::fromLei(value.toBool() ? 1 : 0);
    case QMetaType::Double: {
        // Values read back from the database; text form rounds to four decimals.
        const auto p = Currency::parse(QString::number(value.toDouble(), 'f', 4));
        if (!p)
            refuseNumber(table, c, value.toString());
        return *p;
    }
    default: {
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return {};
        const auto p = Currency::parse(t);
        if (!p)
            throw Error(QStringLiteral("Valoarea \"%1\" nu este un numar (campul %2 al tabelei %3).").arg(t, c.name, table));
        return *p;
    }
    }
}

} // namespace

// For DECIMAL(8,4) this is 10000 − 0.0001 = 9999.9999, just under the bound that storedValue and
// the CHECK both refuse.
Currency largestValue(const Column &c)
{
    return Currency::fromScaled(1, -(c.width - c.decimals)) - Currency::fromScaled(1, c.decimals);
}

QVariant storedValue(const QString &table, const Column &c, const QVariant &value)
{
    switch (c.type) {
    case ColumnType::Char: {
        // A null QString would be bound as NULL; blank text is ''.
        QString s = value.isNull() ? QStringLiteral("") : stripTrailing(value.toString());
        if (s.isNull())
            s = QStringLiteral("");
        if (s.size() > c.width)
            throw Error(QStringLiteral("Textul \"%1\" este prea lung pentru campul %2 al tabelei %3 (maxim %4 caractere).")
                            .arg(s.left(60), c.name, table)
                            .arg(c.width));
        return s;
    }
    case ColumnType::Decimal: {
        if (value.isNull())
            return qint64(0);
        // The value is rounded first and then tested against 10^(width−decimals), exclusive. In
        // DECIMAL(6,0), 999999.6 rounds to 1000000 and is refused.
        const Currency v = decimalOf(table, c, value).roundTo(c.decimals, Rounding::HalfAwayFromZero);
        const Currency limit = Currency::fromScaled(1, -(c.width - c.decimals));
        if (v >= limit || v <= -limit)
            refuseNumber(table, c, v.toString(c.decimals));
        if (c.decimals == 0)
            return qint64(v.wholeLei());
        // A value with no fractional part is bound as an integer, otherwise as a double. So
        // 12.0000 is bound as 12 and 12.5 as 12.5.
        return v.raw() % Currency::Scale == 0 ? QVariant(qint64(v.raw() / Currency::Scale))
                                               : QVariant(double(v.raw()) / Currency::Scale);
    }
    case ColumnType::Date: {
        if (value.isNull())
            return QVariant(QMetaType::fromType<QString>());
        QDate d;
        if (value.metaType().id() == QMetaType::QDate)
            d = value.toDate();
        else if (value.metaType().id() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant(QMetaType::fromType<QString>());
            // Text is tried with parseDate first and with ISO form second. Anything still invalid
            // throws, and a valid date is always stored as ISO text.
            if (auto p = parseDate(t))
                d = *p;
            else
                d = QDate::fromString(t, Qt::ISODate);
        }
        if (!d.isValid())
            throw Error(QStringLiteral("Data \"%1\" nu este corecta (campul %2 al tabelei %3).").arg(value.toString(), c.name, table));
        return d.toString(Qt::ISODate);
    }
    }
    return {};
}

namespace {
// require throws for an unknown table, and each name is looked up case-insensitively. Names take
// the catalogue's spelling, and names and values stay in the caller's order.
std::pair<QStringList, QVariantList> checked(const QString &table, const RowValues &values)
{
    const TableDef &t = schema::require(table);
    QStringList names;
    QVariantList stored;
    for (const auto &[name, value] : values) {
        const Column *c = t.column(name);
        if (!c)
            throw Error(QStringLiteral("Campul %1 nu exista in tabela %2.").arg(name, table));
        names << u'"' + c->name + u'"';
        stored << storedValue(t.name, *c, value);
    }
    return {names, stored};
}
} // namespace

void insertRow(Database &db, const QString &table, const RowValues &values)
{
    auto [names, stored] = checked(table, values);
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // With no values given, every column takes its default.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(schema::require(table).name)
                            : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                  .arg(schema::require(table).name, names.join(u','), marks.join(u','));
    db.runPrepared(sql, stored);
}

int updateRows(Database &db, const QString &table, const RowValues &values, const QString &where,
               const QVariantList &whereParams)
{
    auto [names, stored] = checked(table, values);
    // With nothing to set, no statement runs and 0 is returned.
    if (names.isEmpty())
        return 0;
    QStringList sets;
    for (const QString &n : names)
        sets << n + QStringLiteral("=?");
    QString sql = QStringLiteral("UPDATE \"%1\" SET %2").arg(schema::require(table).name, sets.join(u','));
    // An empty or blank where clause updates every row of the table.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The SET values come before whereParams, matching the order of the placeholders in the SQL.
    return db.runPrepared(sql, stored + whereParams);
}

Currency readDecimal(const QVariant &v, int decimals)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int)
        return Currency::fromLei(v.toLongLong());
    const double d = v.toDouble();
    if (d == 0.0) // most cells of a page; no text to go through
        return {};
    const auto p = Currency::parse(QString::number(d, 'f', decimals));
    return p ? *p : Currency();
}

qint64 readWhole(const QVariant &v)
{
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int)
        return v.toLongLong();
    // A non-integer is read with four decimals and then rounded to whole lei.
    return readDecimal(v, 4).roundLei().wholeLei();
}

QDate readDate(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Anything that is not ISO text gives an invalid QDate.
    return QDate::fromString(v.toString(), Qt::ISODate);
}

QString readText(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace valdora
