/*
 * Converts between QDate and day numbers counted from dayZero(), writes and reads "dd.MM.yyyy" by
 * hand so the machine's locale never changes the text, and supplies installment due dates, the
 * fiscal year's first day and the working-year check for documents.
 */
#include "app/core/Dates.h"

#include "app/core/Edition.h"

namespace valdora {

QDate dayZero() { return QDate(1899, 12, 30); }

// Dates before dayZero() give negative numbers, so the day after it is 1 and the day before it is
// -1.
qint64 dayNumber(QDate date) { return dayZero().daysTo(date); }

QDate dateFromDayNumber(qint64 day) { return dayZero().addDays(day); }

QString formatDate(QDate date)
{
    if (!date.isValid())
        return {};
    // Each field is zero-padded to a fixed width, so a year below 1000 still shows four digits.
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> parseDate(QStringView text)
{
    const QStringView t = text.trimmed();
    // Exactly three parts are needed, so "1.2.2026.5" is refused, and an empty piece such as the
    // middle one of "1..2026" fails the length check below.
    const auto parts = t.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    // -1 marks a failure, because a valid piece is never negative; a wrong length or any
    // non-digit, including a sign or an inner blank, fails.
    auto number = [](QStringView p, int minLen, int maxLen) -> int {
        if (p.size() < minLen || p.size() > maxLen)
            return -1;
        int v = 0;
        for (QChar c : p) {
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c.unicode() - u'0');
        }
        return v;
    };
    const int d = number(parts[0], 1, 2);
    const int m = number(parts[1], 1, 2);
    const int y = number(parts[2], 4, 4);
    if (d < 0 || m < 0 || y < 0)
        return std::nullopt;
    // QDate rejects a day or month that does not exist, such as 31.02 or month 0.
    QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatTime(QTime time)
{
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QDate firstTerm(int year)
{
    if (year == 2016 || year == 2020)
        return QDate(year, 6, 30);
    return QDate(year, 3, 31);
}

QDate secondTerm(int year) { return QDate(year, 9, 30); }

QDate firstDayOfFiscalYear() { return QDate(edition::FiscalYear, 1, 1); }

QString firstDayOfFiscalYearText() { return formatDate(firstDayOfFiscalYear()); }

std::optional<QString> outsideWorkingYear(QDate date, int workingYear)
{
    // A working year of 0 turns the check off; with any other year, an invalid date is reported as
    // outside it.
    if (workingYear == 0 || (date.isValid() && date.year() == workingYear))
        return std::nullopt;
    return QStringLiteral("Data trebuie sa fie in anul %1!").arg(workingYear);
}

} // namespace valdora
