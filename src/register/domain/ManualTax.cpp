/*
 * Validates a manual tax or fine typed for one role, turns it into a new debt row or edits a
 * stored one, and decides when editing or deleting is refused. checkedManualTax normalizes the
 * typed entry first: the number becomes whole, the explanation has its spaces cleaned, and the
 * amounts are truncated to lei. newManualTaxRow and editedManualTaxRow then fill the row from that
 * entry. A stored row with a receipt cannot be deleted and cannot change its group.
 */
#include "register/domain/ManualTax.h"

#include "app/core/Text.h"

namespace valdora::roles {
namespace {

Refusal onField(const char *field, const QString &text) { return Refusal{{}, text, QString::fromLatin1(field)}; }

// An amount typed in a dialog field: whole lei that fit the column, not negative.
std::optional<Refusal> amountProblem(Currency amount, const char *field)
{
    // Only whole lei are checked against the limit, so a fraction above MaxStoredLei passes and is
    // later truncated away.
    if (amount < Currency())
        return onField(field, QStringLiteral("Suma nu poate fi negativa!"));
    if (amount.truncLei() > Currency::fromLei(MaxStoredLei))
        return onField(field, QStringLiteral("Suma nu poate depasi %1 lei!").arg(MaxStoredLei));
    return std::nullopt;
}

// Unparsable or negative text gives 0, and anything larger is capped at 9999999999.
qint64 wholeNumber(const QString &typed)
{
    const auto n = Currency::parse(typed.trimmed());
    if (!n || *n < Currency())
        return 0;
    const Currency whole = n->truncLei();
    return whole > Currency::fromLei(9999999999LL) ? 9999999999LL : whole.wholeLei();
}

} // namespace

Outcome<ManualTaxEntry> checkedManualTax(const ManualTaxEntry &typed)
{
    // Current and arrears cannot both be positive in one entry.
    if (typed.current > Currency() && typed.arrears > Currency())
        return onField(ManualTaxDiscountField, QStringLiteral("Nu puteti adauga si Curent si Restanta simultan!"));
    ManualTaxEntry e = typed;
    e.number = QString::number(wholeNumber(typed.number));
    // Spaces are cleaned before the 50-character check, so extra spaces do not count against it.
    e.docjus = cleanSpaces(typed.docjus);
    if (e.docjus.size() > 50)
        return onField("DOCJUS", QStringLiteral("Explicatiile au cel mult 50 de caractere!"));
    if (e.group.trimmed().isEmpty())
        return onField("CreantaBox", QStringLiteral("Alegeti denumirea creantei!"));
    if (auto r = amountProblem(e.current, ManualTaxCurrentField))
        return *r;
    if (auto r = amountProblem(e.arrears, ManualTaxArrearsField))
        return *r;
    if (auto r = amountProblem(e.discount, ManualTaxDiscountField))
        return *r;
    e.current = e.current.truncLei();
    e.arrears = e.arrears.truncLei();
    e.discount = e.discount.truncLei();
    // After the checks no amount is negative. At least one of the three must be above zero,
    // otherwise the entry is refused with a title and no field.
    if (!e.arrears.isZero() || !e.discount.isZero() || e.current > Currency())
        return e;
    return Refusal{QStringLiteral("Adaugare creanta"), QStringLiteral("Nu ati trecut nici o suma!"), {}};
}

DatoriiRow newManualTaxRow(const ManualTaxEntry &e, qint64 IDGOS, const QString &SATUL, const QString &ROL)
{
    DatoriiRow r;
    r.IDGOS = IDGOS;
    r.DINDATA = e.date;
    r.SATUL = SATUL;
    r.ROL = ROL;
    r.GRUPA = e.group;
    r.DENUM = e.group.left(50);
    r.DOCJUS = e.docjus;
    // Relies on number having been normalized by checkedManualTax to digits only.
    r.NR = e.number.toLongLong();
    r.SUMA = e.current.truncLei();
    r.REST = e.arrears.truncLei();
    r.REDUC = e.discount.truncLei();
    r.UM = QStringLiteral("buc");
    r.CANT = Currency::fromLei(1);
    r.TIP = QStringLiteral("M");
    // SUMA2 and RESTINI start as copies of the amounts; editedManualTaxRow shifts them when those
    // amounts change.
    r.SUMA2 = r.SUMA;
    r.RESTINI = r.REST;
    return r;
}

Currency counterDiscountPercent(const DatoriiRow &row)
{
    const Currency base = row.SUMA + row.REST;
    if (base <= Currency())
        return Currency();
    // Discount as a whole percentage of current plus arrears, truncated: REDUC 15 on 100 + 50
    // gives 10. A base of zero or less gives 0.
    return Currency::mulDiv(row.REDUC, Currency::fromLei(100), base, Rounding::Truncate, 0);
}

DatoriiRow editedManualTaxRow(const DatoriiRow &stored, const ManualTaxEntry &e)
{
    DatoriiRow r = stored;
    r.DINDATA = e.date;
    r.GRUPA = e.group;
    r.DENUM = e.group.left(50);
    r.DOCJUS = e.docjus;
    r.NR = e.number.toLongLong();
    r.SUMA = e.current.truncLei();
    r.REST = e.arrears.truncLei();
    r.REDUC = e.discount.truncLei();
    // The initial amount moves by the same change as SUMA, so any gap between them is kept. With
    // SUMA 80, SUMA2 100 and a new SUMA of 90, SUMA2 becomes 110.
    r.SUMA2 = stored.SUMA2 + (r.SUMA - stored.SUMA);
    r.RESTINI = stored.RESTINI + (r.REST - stored.REST);
    return r;
}

ManualTaxEntry manualTaxEntryOf(const DatoriiRow &row)
{
    // The group is trimmed here so it compares cleanly with the typed entry in
    // manualTaxEditRefusal.
    return {row.DINDATA, row.GRUPA.trimmed(), QString::number(row.NR), row.DOCJUS, row.SUMA, row.REST, row.REDUC};
}

std::optional<Refusal> manualTaxEditRefusal(const DatoriiRow &stored, const ManualTaxEntry &entry)
{
    // With a receipt, only the group is locked; dates, amounts and explanations can still change.
    if (stored.hasReceipt() && stored.GRUPA.trimmed() != entry.group.trimmed())
        return Refusal{ManualTaxEditRefusedTitle,
                       QStringLiteral("Aveti taiata chitanta pe aceasta taxa/amenda!\rNu puteti sa-i modificati Grupa!"), {}};
    return std::nullopt;
}

std::optional<Refusal> manualTaxDeleteRefusal(const DatoriiRow &stored)
{
    if (stored.hasReceipt())
        return Refusal{ManualTaxDeleteTitle, QStringLiteral("Aveti taiata chitanta pe aceasta taxa/amenda!\rNu puteti s-o stergeti!"), {}};
    return std::nullopt;
}

} // namespace valdora::roles
