/*
 * Holds the rules around a somation. blockingSomation and blockingRefusal stop a new somation
 * while an earlier one on the role stands. somationDetails turns a due-date breakdown into detail
 * rows ordered by sortDetails, and longFormQuestion counts those rows and their groups against the
 * form's slots. The confirmation and cancellation checks return a Refusal naming the field to
 * focus. The register functions address a SomatiiRow by column index 0 to 14, so registerColumns,
 * registerCell and sortRegister must keep the same numbering.
 */
#include "enforcement/domain/Somation.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace valdora::enforcement {

std::optional<SomatiiRow> blockingSomation(const std::vector<SomatiiRow> &ofRole)
{
    for (const SomatiiRow &s : ofRole)
        if (!s.cancelled() && s.DATACONF > 1000)
            return s;
    return std::nullopt;
}

Refusal blockingRefusal(const SomatiiRow &blocking)
{
    // This refusal carries a title but no field to focus.
    return {QStringLiteral("Adaugare Somatie si Titlu"),
            QStringLiteral("La acest ROL mai este Somatia %1 / %2 nesolutionata!").arg(blocking.NR).arg(formatDate(blocking.DINDATA)),
            {}};
}

void sortDetails(std::vector<SomDetRow> &rows)
{
    // The same key as the store's ORDER BY, so that what is inserted is what is read.
    std::stable_sort(rows.begin(), rows.end(), [](const SomDetRow &a, const SomDetRow &b) {
        // Rows tied on group, due date and document are ordered by their raw amounts. Fully equal
        // rows keep their incoming order because the sort is stable.
        return std::tuple(a.GRUPA, a.TERMEN, a.DOCJUS, a.RAMASITA.raw(), a.CURENT.raw(), a.ACCESORII.raw())
               < std::tuple(b.GRUPA, b.TERMEN, b.DOCJUS, b.RAMASITA.raw(), b.CURENT.raw(), b.ACCESORII.raw());
    });
}

std::vector<SomDetRow> somationDetails(const collections::DueDateBreakdown &breakdown)
{
    std::vector<SomDetRow> out;
    out.reserve(breakdown.rows.size());
    for (const collections::BreakdownRow &r : breakdown.rows)
        out.push_back({0, r.IDGOS, r.GRUPA.trimmed(), r.TERMEN, r.RAMASITA, r.CURENT, r.ACCESORII, r.DOCJUS.trimmed()});
    sortDetails(out);
    return out;
}

Currency detailsTotal(const std::vector<SomDetRow> &rows)
{
    Currency t;
    for (const SomDetRow &r : rows)
        t += r.total();
    return t;
}

int categoryCount(const std::vector<SomDetRow> &rows)
{
    // Names are compared after trimming, so "IMP " and "IMP" count once, but the comparison is
    // case-sensitive.
    QSet<QString> groups;
    for (const SomDetRow &r : rows)
        groups.insert(r.GRUPA.trimmed());
    return int(groups.size());
}

std::optional<QString> longFormQuestion(const std::vector<SomDetRow> &rows)
{
    const int lines = int(rows.size());
    // The row count is checked first, so with 25 rows and 14 groups only the rows question is
    // asked. Both texts ask whether to continue rather than refusing.
    if (lines > TitleSlots)
        return QStringLiteral("Pe formular incap maxim %1 linii!\rDvs. aveti %2 linii!\r\nContinuati?").arg(TitleSlots).arg(lines);
    const int categories = categoryCount(rows);
    if (categories > CategorySlots)
        return QStringLiteral("Pe formular incap maxim %1 categorii!\rDvs. aveti %2 categorii!\r\nContinuati?")
            .arg(CategorySlots)
            .arg(categories);
    return std::nullopt;
}

// A due date of 0 or below prints as empty text.
QString dueDateText(qint64 TERMEN) { return TERMEN > 0 ? formatDate(dateFromDayNumber(TERMEN)) : QString(); }

QDate defaultConfirmationDate(const SomatiiRow &s) { return s.DINDATA.addDays(2); }

std::optional<Refusal> confirmationRefusal(const SomatiiRow &s, QDate date, const QString &mode)
{
    // For a somation dated 10.03, a date of 12.03 or later passes and an invalid date is refused.
    // The mode must match exactly, so "posta" fails.
    if (!date.isValid() || date < defaultConfirmationDate(s))
        return Refusal{{}, QStringLiteral("Data Confirmarii este incorecta!"), QStringLiteral("DataConf")};
    if (mode != ConfirmByPost && mode != ConfirmByInternet)
        return Refusal{{}, QStringLiteral("Alegeti modul de confirmare: POSTA sau INTERNET!"), QStringLiteral("TipConf")};
    return std::nullopt;
}

Outcome<QString> cancellationReason(const QString &typed)
{
    const QString reason = cleanSpaces(typed);
    // Length is counted after cleaning, so exactly 3 characters passes, and so does exactly
    // ReasonWidth (32).
    if (reason.size() <= 2)
        return Refusal{{}, QStringLiteral("Lipseste motivul!"), QStringLiteral("Motiv")};
    if (reason.size() > ReasonWidth)
        return Refusal{{},
                       QStringLiteral("Motivul anularii are %1 caractere; incap cel mult %2!").arg(reason.size()).arg(ReasonWidth),
                       QStringLiteral("Motiv")};
    return reason;
}

const QStringList &registerColumns()
{
    static const QStringList c{QStringLiteral("Nume si prenume"), QStringLiteral("ROL"), QStringLiteral("CNP"),
                               QStringLiteral("Localitatea"), QStringLiteral("Nr."), QStringLiteral("Din data"),
                               QStringLiteral("Anulat"), QStringLiteral("Motivul anularii"), QStringLiteral("Suma"),
                               QStringLiteral("Data"), QStringLiteral("Mod de confirmare"), QStringLiteral("Strada"),
                               QStringLiteral("Adresa"), QStringLiteral("Tip P/J"), QStringLiteral("Operator")};
    return c;
}

QString registerCell(const SomatiiRow &s, int column)
{
    switch (column) {
    case 0: return s.NUMEP;
    case 1: return s.ROL;
    case 2: return s.CNP;
    case 3: return s.SATUL;
    case 4: return QString::number(s.NR);
    case 5: return formatDate(s.DINDATA);
    case 6: return s.ANULAT;
    case 7: return s.OBS;
    case 8: return s.SUMA.toShortString();
    // A row not yet confirmed shows " - " in place of a date.
    case 9: return s.confirmed() ? formatDate(dateFromDayNumber(s.DATACONF)) : QStringLiteral(" - ");
    case 10: return s.TIPCONF;
    case 11: return s.STRADA;
    case 12: return s.ADRESA;
    case 13: return s.TIP;
    case 14: return s.OPERAT;
    default: return {};
    }
}

QStringList registerCells(const SomatiiRow &s)
{
    QStringList cells;
    // One cell is produced per column title, so a row's cells always line up with registerColumns.
    for (int c = 0; c < registerColumns().size(); ++c)
        cells << registerCell(s, c);
    return cells;
}

void sortRegister(std::vector<SomatiiRow> &rows, int column)
{
    // Number and stored-date columns sort by their underlying value, not their displayed text, so
    // 10 follows 9 and dates order by year first.
    auto by = [&](auto key) {
        std::stable_sort(rows.begin(), rows.end(), [&](const SomatiiRow &a, const SomatiiRow &b) { return key(a) < key(b); });
    };
    switch (column) {
    case 4: by([](const SomatiiRow &s) { return s.NR; }); return;
    // An invalid date sorts as 0, before every valid date.
    case 5: by([](const SomatiiRow &s) { return s.DINDATA.isValid() ? s.DINDATA.toJulianDay() : 0; }); return;
    case 8: by([](const SomatiiRow &s) { return s.SUMA.raw(); }); return;
    case 9: by([](const SomatiiRow &s) { return s.DATACONF; }); return;
    default: break;
    }
    // A column outside the register leaves the rows untouched. Every other column compares the
    // displayed cell text with Romanian collation.
    if (column < 0 || column >= registerColumns().size())
        return;
    QCollator ro{QLocale(QLocale::Romanian)};
    std::stable_sort(rows.begin(), rows.end(), [&](const SomatiiRow &a, const SomatiiRow &b) {
        return ro.compare(registerCell(a, column), registerCell(b, column)) < 0;
    });
}

} // namespace valdora::enforcement
