/*
 * Builds the cash register view and everything taken from it. registerView turns per-day,
 * per-cashier sums of receipts and payment orders into one computed line each, adds the manual
 * rows and sorts all of them with lessInView. insertOrdered keeps that same order when a row is
 * added later, so registerDay and printLines can rely on the rows coming in date order.
 * registerDay splits the view into the balance before a day and that day's lines, and printLines
 * carries the balance forward line by line. checkedCashOperation turns the dialog's typed text
 * into a CashOperation, regCasaRowOf makes a stored row of it, and cashOperationEntryOf turns a
 * row back into dialog fields.
 */
#include "collections/domain/CashRegister.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <tuple>

namespace valdora::collections {
namespace {

// The field name goes into the refusal's third member so the dialog can point at the field; the
// first member is left default.
Refusal onField(const char *field, const QString &text) { return Refusal{{}, text, QString::fromLatin1(field)}; }

// registerView sorts with this and insertOrdered searches with it, so both must use the same
// order; upper_bound gives wrong places on a vector sorted any other way.
bool lessInView(const RegCasaRow &a, const RegCasaRow &b)
{
    // The computed line leads its day and cashier among equal PLATIT; manual ones keep their entry order.
    return std::make_tuple(a.DATAI, a.INCANUME, a.PLATIT, !a.computed(), a.IDRC) <
           std::make_tuple(b.DATAI, b.INCANUME, b.PLATIT, !b.computed(), b.IDRC);
}

} // namespace

QString dailyLineText() { return QStringLiteral("Centralizator zilnic"); }
QString anyCashier() { return QStringLiteral(" * indiferent *"); }

// Trims and ignores case, so " Ana" and "ANA" are one cashier; registerDay and operatorNames both
// match names this way.
bool sameCashier(const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Example: on one day, for one cashier, receipts of 100 and 30 and an order of -40 give a single
// computed line with INCASAT 130 and PLATIT 40.
std::vector<RegCasaRow> registerView(const std::vector<CashDocumentSum> &documents, const std::vector<RegCasaRow> &manual)
{
    // Running totals for one day and cashier; both sides stay zero or positive.
    struct InOut {
        Currency in;
        Currency out;
    };
    // The key holds the trimmed name, so names that differ only in surrounding spaces add up to
    // one line; names that differ in case stay separate here.
    std::map<std::pair<QDate, QString>, InOut> days;
    for (const CashDocumentSum &d : documents) {
        const QString tip = d.TIP.trimmed().toUpper();
        // TIP is compared after trimming and upper-casing, so " c" counts as a receipt.
        if (tip != QLatin1String("C") && tip != QLatin1String("O"))
            continue; // transfers and notes never move cash
        // operator[] makes a zero entry the first time a day and cashier appear.
        InOut &day = days[{d.DATAI, d.INCANUME.trimmed()}];
        // Receipts are stored positive and orders negative; a sum of the other sign
        // (a correction) still lands on the side its sign says.
        if (d.TOTAL >= Currency())
            day.in += d.TOTAL;
        else
            day.out -= d.TOTAL;
    }
    std::vector<RegCasaRow> view;
    view.reserve(days.size() + manual.size());
    for (const auto &[key, sums] : days) {
        if (sums.in.isZero() && sums.out.isZero())
            continue;
        // The members follow RegCasaRow's order (IDRC, DATAI, NR, DOCJUS, PLATIT, INCASAT,
        // INCANUME), so the money paid out goes to PLATIT and the money received to INCASAT; NR 0
        // later prints as "-".
        view.push_back({ComputedLineId, key.first, 0, dailyLineText(), sums.out, sums.in, key.second});
    }
    // Each row is taken by value so its name can be trimmed to match the keys of the computed
    // lines without changing the caller's rows.
    for (RegCasaRow r : manual) {
        r.INCANUME = r.INCANUME.trimmed();
        view.push_back(r);
    }
    std::sort(view.begin(), view.end(), lessInView);
    return view;
}

// upper_bound puts the row after all equal ones. The view must already be sorted with lessInView.
void insertOrdered(std::vector<RegCasaRow> &view, const RegCasaRow &row)
{
    view.insert(std::upper_bound(view.begin(), view.end(), row, lessInView), row);
}

// Makes one pass over the view. An empty cashier keeps every row. Lines after the day are ignored.
// Example: earlier lines with INCASAT 500 and PLATIT 200 give previous 300; the day's lines keep
// the view's order.
CashRegisterDay registerDay(const std::vector<RegCasaRow> &view, QDate day, const QString &cashier)
{
    CashRegisterDay out;
    out.day = day;
    out.cashier = cashier.trimmed();
    for (const RegCasaRow &r : view) {
        if (!out.cashier.isEmpty() && !sameCashier(r.INCANUME, out.cashier))
            continue;
        if (r.DATAI < day) {
            out.previous += r.INCASAT - r.PLATIT;
        } else if (r.DATAI == day) {
            out.received += r.INCASAT;
            out.paid += r.PLATIT;
            out.rows.push_back(r);
        }
    }
    return out;
}

// Blank names are dropped. Of the names that sameCashier treats as one, the first spelling met is
// kept; the list is then sorted with Romanian collation.
QStringList operatorNames(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names) {
        const QString name = n.trimmed();
        if (name.isEmpty())
            continue;
        if (std::none_of(out.begin(), out.end(), [&](const QString &o) { return sameCashier(o, name); }))
            out << name;
    }
    QCollator romanian{QLocale(QLocale::Romanian)};
    std::sort(out.begin(), out.end(), [&](const QString &a, const QString &b) { return romanian.compare(a, b) < 0; });
    return out;
}

// Example: previous 300, then a line receiving 100 gives balance 400, then a line paying 50 gives
// 350; the lines are numbered from 1.
std::vector<CashRegisterPrintLine> printLines(const CashRegisterDay &day)
{
    std::vector<CashRegisterPrintLine> out;
    Currency balance = day.previous;
    int number = 0;
    for (const RegCasaRow &r : day.rows) {
        balance += r.INCASAT - r.PLATIT;
        out.push_back({++number, r.NR == 0 ? QStringLiteral("-") : QString::number(r.NR), r.DOCJUS, r.INCASAT, r.PLATIT, balance});
    }
    return out;
}

// Any kind other than Payment is named "INCASARE".
QString cashOperationKindName(CashOperationKind kind)
{
    return kind == CashOperationKind::Payment ? QStringLiteral("PLATA") : QStringLiteral("INCASARE");
}

// The reverse of cashOperationKindName, ignoring case and surrounding spaces; any other text gives
// nullopt.
std::optional<CashOperationKind> cashOperationKindOf(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("INCASARE"))
        return CashOperationKind::Receipt;
    if (n == QLatin1String("PLATA"))
        return CashOperationKind::Payment;
    return std::nullopt;
}

// The checks run in a fixed order and the first one that fails decides the refusal, so a bad
// description hides a bad sum.
Outcome<CashOperation> checkedCashOperation(const CashOperationEntry &typed, int workingYear)
{
    CashOperation op;
    op.kind = typed.kind;
    op.DOCJUS = cleanSpaces(typed.DOCJUS);
    if (op.DOCJUS.isEmpty())
        return onField("DOCJUS", QStringLiteral("Lipseste Documentul justificativ!"));
    if (op.DOCJUS.size() > 50)
        return onField("DOCJUS", QStringLiteral("Explicatiile au cel mult 50 de caractere!"));

    // A comma counts as the decimal point, so "12,50" reads as 12.50 and is then refused because
    // it is not whole lei.
    QString sumText = typed.sum.trimmed();
    sumText.replace(u',', u'.');
    const std::optional<Currency> sum = Currency::parse(sumText);
    if (!sum || *sum <= Currency())
        return onField("Suma", QStringLiteral("Lipseste Suma!"));
    // The register keeps whole lei in 8-digit columns: nothing is rounded or cut.
    if (!sum->isWholeLei())
        return onField("Suma", QStringLiteral("Suma se trece in lei intregi, fara bani!"));
    // The sum is compared as Currency, so the limit is the full 99,999,999 lei.
    if (*sum > Currency::fromLei(MaxCashOperationLei))
        return onField("Suma", QStringLiteral("Suma nu poate depasi %1 lei!").arg(MaxCashOperationLei));
    op.sum = *sum;

    const QString nr = typed.NR.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!nr.isEmpty() && !digits.match(nr).hasMatch())
        return onField("Nr", QStringLiteral("Numarul actului are cel mult 10 cifre!"));
    // An empty number becomes 0; ten digits always fit in qint64.
    op.NR = nr.isEmpty() ? 0 : nr.toLongLong();

    // outsideWorkingYear gives a message only when the date is refused.
    if (auto outside = outsideWorkingYear(typed.DATAI, workingYear))
        return onField("DinData", *outside);
    op.DATAI = typed.DATAI;
    return op;
}

// Only one of PLATIT and INCASAT is set; the other stays zero.
RegCasaRow regCasaRowOf(const CashOperation &op, qint64 IDRC, const QString &INCANUME)
{
    RegCasaRow r;
    r.IDRC = IDRC;
    r.DATAI = op.DATAI;
    r.NR = op.NR;
    r.DOCJUS = op.DOCJUS;
    r.INCANUME = INCANUME.trimmed();
    if (op.kind == CashOperationKind::Payment)
        r.PLATIT = op.sum;
    else
        r.INCASAT = op.sum;
    return r;
}

// A row with nothing received opens as "PLATA", so a row with both columns zero reads back as a
// payment. NR 0 gives empty text, which checkedCashOperation turns back into 0.
CashOperationEntry cashOperationEntryOf(const RegCasaRow &row)
{
    const bool payment = row.INCASAT <= Currency();
    return {row.DATAI, row.NR == 0 ? QString() : QString::number(row.NR), row.DOCJUS,
            payment ? CashOperationKind::Payment : CashOperationKind::Receipt,
            (payment ? row.PLATIT : row.INCASAT).toShortString()};
}

} // namespace valdora::collections
