/*
 * Lists the collection statements with their ids, captions, cashier rules and dialog options, and
 * answers from that list which statement a kind or a typed name means, which cashier a statement
 * covers and which Chitante document kinds it reads. It also holds the cancelled-line test and the
 * StatementTable helpers: columns are found by exact name, a new row starts from emptyRow with a
 * zero or empty value of each column's type, and amount and total read either Currency cells or
 * whole numbers taken as lei.
 */
#include "collections/domain/Statements.h"

#include "app/core/Dates.h"

namespace valdora::collections {

const QList<StatementInfo> &statements()
{
    using K = StatementKind;
    using R = CashierRule;
    // Built once on first call and kept for the program's life, so references and pointers handed
    // out by statementInfo and findStatement stay valid; the fifth field is transfersOption and
    // the sixth windowDay, which only "Conturi - Incasatori total" sets.
    static const QList<StatementInfo> all{
        {K::DenumireCont, QStringLiteral("denumire-cont"), QStringLiteral("Incasari - Denumire Cont"), R::OwnForCashier, true},
        {K::NumarCont, QStringLiteral("numar-cont"), QStringLiteral("Chitante - Numar Cont"), R::OwnForCashier, true},
        {K::Incasator, QStringLiteral("incasator"), QStringLiteral("Chitante - Incasator"), R::OwnForCashier},
        {K::IncasatoriTotal, QStringLiteral("incasatori-total"), QStringLiteral("Conturi - Incasatori total"), R::Everybody,
         false, true},
        {K::ConturiTotaluri, QStringLiteral("totaluri"), QStringLiteral("Conturi - Totaluri"), R::Everybody, true},
        {K::ListaPlati, QStringLiteral("lista-plati"), QStringLiteral("Lista plati"), R::Chosen},
        {K::Ramasite, QStringLiteral("ramasite"), QStringLiteral("Incasari Ramasite"), R::Everybody},
        {K::NotaServiciu, QStringLiteral("nota-serviciu"), QStringLiteral("Nota de serviciu"), R::Required},
        {K::Compensari, QStringLiteral("compensari"), QStringLiteral("Centralizator compensari"), R::OwnForCashier},
    };
    return all;
}

const StatementInfo &statementInfo(StatementKind kind)
{
    for (const StatementInfo &s : statements())
        if (s.kind == kind)
            return s;
    return statements().front(); // every kind is listed
}

const StatementInfo *findStatement(QStringView name)
{
    // Surrounding spaces are dropped first, so " Lista plati " finds its caption, and both id and
    // caption ignore case, so "NUMAR-CONT" finds "numar-cont".
    const QStringView n = name.trimmed();
    for (const StatementInfo &s : statements())
        if (s.id.compare(n, Qt::CaseInsensitive) == 0 || s.caption.compare(n, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString noCashierChosen() { return QStringLiteral(" * indiferent *"); }

Outcome<QString> statementCashier(const StatementInfo &s, bool userIsCashier, const QString &userName, const QString &chosen)
{
    QString picked = chosen.trimmed();
    // The placeholder trimmed is "* indiferent *"; a choice equal to it means nobody chosen and
    // becomes empty, the value every rule below reads as everybody.
    if (picked == noCashierChosen().trimmed())
        picked.clear();
    switch (s.cashier) {
    case CashierRule::OwnForCashier:
        // A cashier user gets his own name whatever was picked; any other user gets the pick,
        // empty meaning everybody.
        return userIsCashier ? userName.trimmed() : picked;
    case CashierRule::Chosen:
        return picked;
    case CashierRule::Required:
        // An empty pick is refused before the user's own name is checked.
        if (picked.isEmpty())
            return Refusal{s.caption, QStringLiteral("Alegeti un operator!"), {}};
        // A cashier answers for his own documents only.
        if (userIsCashier && picked.compare(userName.trimmed(), Qt::CaseInsensitive) != 0)
            return Refusal{s.caption, QStringLiteral("Un casier poate lista numai documentele sale!"), {}};
        return picked;
    case CashierRule::Everybody:
        // Everybody ignores the pick and falls through to the empty result, covering all cashiers.
        break;
    }
    return QString();
}

QStringList statementKinds(StatementKind kind, bool transfers)
{
    switch (kind) {
    case StatementKind::NotaServiciu:
        return {QStringLiteral("C")};
    case StatementKind::Compensari:
        return {QStringLiteral("N")};
    case StatementKind::Ramasite:
        // Every kind but the compensation notes: it names transfers too.
        return {QStringLiteral("C"), QStringLiteral("O"), QStringLiteral("V")};
    // No Chitante kinds: this statement is built from the manual cash operations instead.
    case StatementKind::ListaPlati:
        return {};
    case StatementKind::DenumireCont:
    case StatementKind::NumarCont:
    case StatementKind::ConturiTotaluri:
        // Only the three statements whose period dialog offers transfers add "V", and only when
        // that option is ticked.
        if (transfers)
            return {QStringLiteral("C"), QStringLiteral("O"), QStringLiteral("V")};
        break;
    case StatementKind::Incasator:
    case StatementKind::IncasatoriTotal:
        break;
    }
    // Reached by Incasator, IncasatoriTotal and by the transfer-option statements without
    // transfers, e.g. ConturiTotaluri with transfers false gives {"C","O"}.
    return {QStringLiteral("C"), QStringLiteral("O")};
}

bool isCancelledLine(const ChitanteRow &l)
{
    // A payer really named "ANULAT" still has amounts: only the mark with nothing left counts.
    return l.PLATNUME.trimmed() == u"ANULAT" && l.RESTANTA.isZero() && l.MAJOREST.isZero() && l.DEPOZIT.isZero()
           && l.CURENT.isZero() && l.MAJOR.isZero() && l.REDUCERE.isZero() && l.TOTAL.isZero();
}

QString periodText(QDate from, QDate to) { return formatDate(from) + QStringLiteral(" - ") + formatDate(to); }

int StatementTable::column(QStringView name) const
{
    // Exact, case-sensitive name match, first hit wins; a missing name gives -1, which amount and
    // total read as zero.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return i;
    return -1;
}

void StatementTable::addColumn(const QString &name, StatementColumn::Type type, const QString &caption)
{
    // An empty caption falls back to the name, so a heading built cell by cell always has text.
    columns.push_back({name, caption.isEmpty() ? name : caption, type});
}

QVariantList StatementTable::emptyRow() const
{
    QVariantList row;
    row.reserve(columns.size());
    // One value per column in column order, typed so an untouched amount cell already holds a
    // Currency.
    for (const StatementColumn &c : columns) {
        switch (c.type) {
        case StatementColumn::Type::Text: row.push_back(QString()); break;
        case StatementColumn::Type::Whole: row.push_back(qint64(0)); break;
        case StatementColumn::Type::Amount: row.push_back(QVariant::fromValue(Currency())); break;
        case StatementColumn::Type::Date: row.push_back(QDate()); break;
        }
    }
    return row;
}

Currency StatementTable::amount(int row, QStringView name) const
{
    const int c = column(name);
    if (c < 0)
        return {};
    const QVariant &v = rows.at(row).at(c);
    // A Currency cell is returned as stored; any other value, such as a qint64 Whole cell of 12,
    // becomes Currency::fromLei(12).
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromLei(v.toLongLong());
}

Currency StatementTable::total(QStringView name) const
{
    // Starts at zero, so an empty table or a missing column totals zero.
    Currency sum;
    for (int r = 0; r < rows.size(); ++r)
        sum += amount(r, name);
    return sum;
}

} // namespace valdora::collections
