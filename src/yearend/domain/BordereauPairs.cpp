/*
 * Turns a debit row of category CUMPARARE or VANZARE into signed area changes for the land table
 * Pag1 or Pag4. Each of the six value/column slots is read. A slot that names an area column of
 * that table and holds a plain number becomes a change, positive for a purchase and negative for a
 * sale. Other non-empty slots are recorded as skipped with the reason. Rows of any other category
 * return only their IDGOS.
 */
#include "yearend/domain/BordereauPairs.h"

#include <QRegularExpression>

namespace valdora::yearend {
namespace {

std::optional<QString> landTable(const QString &fisier)
{
    // The comparison ignores case and surrounding spaces and returns the table's own spelling;
    // anything else yields no table.
    const QString f = fisier.trimmed().toUpper();
    if (f == QLatin1String("PAG1"))
        return QStringLiteral("Pag1");
    if (f == QLatin1String("PAG4"))
        return QStringLiteral("Pag4");
    return std::nullopt;
}

// Digits with at most one "." and four decimals: no sign, no exponent, no spaces.
bool plainNumber(const QString &v)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+(\\.[0-9]{1,4})?$"));
    return re.match(v).hasMatch();
}

} // namespace

bool isAreaColumn(const QString &table, const QString &column)
{
    // In Pag1 a column is L1 to L11 followed by A to E, such as "L10C"; in Pag4 it is CC or AL1 to
    // AL8 followed by A to F, such as "AL3F".
    static const QRegularExpression pag1(QStringLiteral("^L([1-9]|1[01])[A-E]$"));
    static const QRegularExpression pag4(QStringLiteral("^(CC|AL[1-8])[A-F]$"));
    const QString c = column.trimmed().toUpper();
    if (table == QLatin1String("Pag1"))
        return pag1.match(c).hasMatch();
    if (table == QLatin1String("Pag4"))
        return pag4.match(c).hasMatch();
    return false;
}

PairsOfBordereau pairsOf(const DebitRow &row)
{
    PairsOfBordereau out;
    out.IDGOS = row.IDGOS;
    const QString categ = row.CATEG.trimmed().toUpper();
    if (categ != QLatin1String("CUMPARARE") && categ != QLatin1String("VANZARE"))
        return out;
    const bool purchase = categ == QLatin1String("CUMPARARE");
    const auto table = landTable(row.FISIER);
    auto skip = [&](int i, QString why) { out.skipped.push_back({row.IDDEB, row.IDGOS, i, std::move(why)}); };
    for (int i = 1; i <= 6; ++i) {
        QString v = row.VAL[i - 1].trimmed();
        // Empty slots and those holding exactly "0" are passed over without being recorded as
        // skipped, as are INV1 columns below.
        if (v.isEmpty() || v == QLatin1String("0"))
            continue;
        const QString camp = row.CAMP[i - 1].trimmed().toUpper();
        if (camp == QLatin1String("INV1"))
            continue;
        if (!table) {
            skip(i, QStringLiteral("tabela %1 nu este Pag1 sau Pag4").arg(row.FISIER.trimmed()));
            continue;
        }
        if (!isAreaColumn(*table, camp)) {
            skip(i, QStringLiteral("coloana \"%1\" nu este o suprafata din %2").arg(row.CAMP[i - 1].trimmed(), *table));
            continue;
        }
        // A decimal comma is converted only when the text starts with a digit, so "12,5" becomes
        // "12.5"; other texts are left as they are and are then rejected as non-numbers.
        if (v.front().isDigit())
            v.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!plainNumber(v)) {
            skip(i, QStringLiteral("valoarea \"%1\" nu este un numar").arg(row.VAL[i - 1].trimmed()));
            continue;
        }
        // Parsing happens only after plainNumber has accepted the text.
        const Currency q = *Currency::parse(v);
        out.changes.push_back({camp, purchase ? q : -q});
    }
    // The table is set only when at least one change was made, so a row whose slots were all
    // skipped leaves it unset.
    if (!out.changes.empty())
        out.table = *table;
    return out;
}

} // namespace valdora::yearend
