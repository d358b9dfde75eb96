/*
 * Checks Romanian fiscal codes, IBANs and CNPs by their control digits, strips an "RO" prefix from
 * a typed fiscal code before it is stored, and reads the sex and birth date from a CNP.
 * cnpDateParts is shared by the CNP validity check and the birth date.
 */
#include "app/core/Validation.h"

#include "app/core/Dates.h"

namespace valdora {
namespace {

bool allDigits(QStringView t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digit(QChar c) { return c.unicode() - u'0'; }

// Year, month, day from a CNP's digits 1-7; false when they are not digits.
bool cnpDateParts(QStringView t, int &y, int &m, int &d)
{
    if (t.size() < 7 || !allDigits(t.left(7)))
        return false;
    const int first = digit(t[0]);
    const int yy = digit(t[1]) * 10 + digit(t[2]);
    // A first digit of 5 or 6 puts the year in the 2000s and any other digit in the 1900s, so
    // "5010203" gives 2001, month 02, day 03.
    y = (first == 5 || first == 6) ? 2000 + yy : 1900 + yy;
    m = digit(t[3]) * 10 + digit(t[4]);
    d = digit(t[5]) * 10 + digit(t[6]);
    return true;
}

} // namespace

bool isValidFiscalCode(QStringView text)
{
    // Three to ten digits are accepted and padded with leading zeros to ten, so the last digit is
    // always the control digit.
    if (text.size() < 3 || text.size() > 10 || !allDigits(text))
        return false;
    const QString padded = text.toString().rightJustified(10, u'0');
    static const int key[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digit(padded[i]) * key[i];
    // A remainder of 10 becomes control digit 0 through the final % 10.
    return digit(padded[9]) == (sum * 10) % 11 % 10;
}

QString storedCode(QStringView typed)
{
    const QStringView t = typed.trimmed();
    // The prefix is dropped only when what follows is a valid code; otherwise the trimmed text is
    // kept as typed.
    if (t.size() > 2 && t.left(2).compare(u"RO", Qt::CaseInsensitive) == 0) {
        const QStringView digits = t.mid(2).trimmed();
        if (isValidFiscalCode(digits))
            return digits.toString();
    }
    return t.toString();
}

bool isValidIban(QStringView text)
{
    QString s;
    // Every character other than a digit or a letter is dropped, so blanks and dashes are allowed,
    // and lowercase letters are raised to uppercase first.
    for (QChar c : text.toString().toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            s += c;
    if (s.size() != 24 || !s.startsWith(QStringLiteral("RO")) || !s[2].isDigit() || !s[3].isDigit())
        return false;
    // As in the IBAN check, the first four characters move to the end, letters become two-digit
    // numbers (A = 10 through Z = 35), and the number must leave a remainder of 1 when divided by
    // 97.
    const QString moved = s.mid(4) + s.left(4);
    QString digits;
    for (QChar c : moved) {
        if (c >= u'A' && c <= u'Z')
            digits += QString::number(c.unicode() - u'A' + 10);
        else
            digits += c;
    }
    int r = 0;
    int i = 0;
    // Taking two digits at a time keeps r * 100 + 99 far inside an int; an odd last digit is
    // folded in alone.
    for (; i + 1 < digits.size(); i += 2)
        r = (r * 100 + digit(digits[i]) * 10 + digit(digits[i + 1])) % 97;
    if (i < digits.size())
        r = (r * 10 + digit(digits[i])) % 97;
    return r == 1;
}

bool CnpCheck::isValid(QStringView text, bool acceptEmpty)
{
    if (text.isEmpty())
        return acceptEmpty;
    if (text.size() != 13 || !allDigits(text))
        return false;
    const int first = digit(text[0]);
    // The first digit must be 1, 2 or 5 to 9; digits 7 to 9 then date the birth year in the 1900s
    // through cnpDateParts.
    if (first == 0 || first == 3 || first == 4)
        return false;
    int y = 0, m = 0, d = 0;
    if (!cnpDateParts(text, y, m, d) || !QDate(y, m, d).isValid())
        return false;
    static const char key[] = "279146358279";
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digit(text[i]) * (key[i] - '0');
    const int r = sum % 11;
    // A remainder of 10 gives control digit 1.
    return digit(text[12]) == (r == 10 ? 1 : r);
}

QString CnpCheck::sex(QStringView text)
{
    // Empty text counts as masculine, while any first character other than 1, 5, 7 or 9, a
    // non-digit included, gives "feminin".
    if (text.isEmpty())
        return QStringLiteral("masculin");
    const QChar f = text[0];
    if (f == u'1' || f == u'5' || f == u'7' || f == u'9')
        return QStringLiteral("masculin");
    return QStringLiteral("feminin");
}

QDate CnpCheck::birthDate(QStringView text)
{
    int y = 0, m = 0, d = 0;
    // Text without seven leading digits gives dayZero(), and digits that form no real date give a
    // separate fixed date.
    if (text.size() <= 6 || !cnpDateParts(text, y, m, d))
        return dayZero();
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate(1900, 1, 1);
}

} // namespace valdora
