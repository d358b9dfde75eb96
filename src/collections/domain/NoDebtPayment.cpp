/*
 * Builds and checks a document of money received, or paid out, that is not tied to a role's debts.
 * addLine collects up to MaxLines lines, and check runs the saving checks in a fixed order,
 * returning only the first refusal. chitanteRows then turns each line into one Chitante row, using
 * the series and number a NoDebtStamp supplies. Both check and chitanteRows look up each line's
 * group in the same accounts list and take its code by the person type. A refusal carries either a
 * field's object name, so the window can focus it, or the window's title.
 */
#include "collections/domain/NoDebtPayment.h"

#include "app/core/Validation.h"

namespace valdora::collections {
namespace {

// Refusals point at the window's fields by their object names.
Refusal onField(const char *field, const QString &text) { return Refusal{{}, text, QString::fromLatin1(field)}; }
// A refusal shown as a message box under the window's title, with no field to focus.
Refusal message(const QString &text) { return Refusal{NoDebtPayment::title(), text, {}}; }

// Returns the first account whose GRUPA equals the group, ignoring surrounding spaces and case, or
// nullptr when none does. The pointer points into `accounts`, so it is valid only while that
// vector is unchanged.
const ClassificationCode *accountOf(const std::vector<ClassificationCode> &accounts, const QString &group)
{
    for (const auto &a : accounts)
        if (a.GRUPA.trimmed().compare(group.trimmed(), Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

// A natural person takes the account's CODCLF, a legal person its CODCLJ, trimmed; an empty result
// means that account has no code for this person type.
QString codeOf(const ClassificationCode &a, bool naturalPerson) { return (naturalPerson ? a.CODCLF : a.CODCLJ).trimmed(); }

} // namespace

const std::vector<NoDebtKind> &noDebtKinds()
{
    // Built once on first use; its order is the order of the "Tipul operatiunii" list.
    static const std::vector<NoDebtKind> k{NoDebtKind::Cash, NoDebtKind::Transfer, NoDebtKind::PaymentOut};
    return k;
}

QString noDebtKindName(NoDebtKind kind)
{
    switch (kind) {
    case NoDebtKind::Cash: return QStringLiteral("INCASARE NUMERAR");
    case NoDebtKind::Transfer: return QStringLiteral("INCASARE PRIN VIRAMENT");
    case NoDebtKind::PaymentOut: return QStringLiteral("PLATA");
    }
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

QString noDebtKindLetter(NoDebtKind kind)
{
    switch (kind) {
    case NoDebtKind::Cash: return QStringLiteral("C");
    case NoDebtKind::Transfer: return QStringLiteral("V");
    case NoDebtKind::PaymentOut: return QStringLiteral("O");
    }
    // As in noDebtKindName, a value outside the enum gets an empty letter.
    return {};
}

std::optional<Refusal> NoDebtPayment::addLine(const QString &group, const QString &details, Currency sum)
{
    // The line count is tested before the fields, so a ninth line is refused whatever was typed on
    // it.
    if (full())
        return message(QStringLiteral("Pe chitanta sunt deja %1 linii!").arg(MaxLines));
    if (group.trimmed().isEmpty())
        return onField("GrupaC", QStringLiteral("Nu ati ales grupa!"));
    // Amounts are stored in whole lei.
    if (sum <= Currency() || !sum.isWholeLei())
        return onField("SumaE", QStringLiteral("Nu ati trecut suma!"));
    // Groups are not checked against lines already present, so the same group may be added on
    // several lines.
    lines.push_back({group.trimmed(), details.trimmed(), sum});
    return std::nullopt;
}

Currency NoDebtPayment::total() const
{
    // An empty document totals the default Currency.
    Currency t;
    for (const auto &l : lines)
        t += l.sum;
    return t;
}

std::optional<Refusal> NoDebtPayment::check(const std::vector<ClassificationCode> &accounts) const
{
    if (lines.empty())
        return message(QStringLiteral("Nu aveti nimic pe chitanta!"));
    // `lines` is a public field, so it can be filled past the limit without addLine; check
    // enforces the limit again.
    if (lines.size() > MaxLines)
        return message(QStringLiteral("Pe chitanta sunt deja %1 linii!").arg(MaxLines));
    if (NUMEP.trimmed().isEmpty())
        return onField("NumeE", QStringLiteral("Nu ati specificat Titularul!"));
    // A natural person carries a personal code, a legal person a fiscal code.
    const QString code = storedCode(CNP);
    // A legal person may leave the code empty, but a natural person must give a personal code that
    // passes CnpCheck.
    const bool codeValid = naturalPerson ? CnpCheck::isValid(code, true) : (code.isEmpty() || isValidFiscalCode(code));
    if (!codeValid)
        return onField("CnpE", QStringLiteral("C.N.P. incorect!"));
    if (PLATNUME.trimmed().isEmpty())
        return onField("PlatitorE", QStringLiteral("Lipseste numele platitorului!"));
    // Each line is rechecked here, because lines set directly never went through addLine's amount
    // test.
    for (const auto &l : lines) {
        if (l.sum <= Currency() || !l.sum.isWholeLei())
            return message(QStringLiteral("Nu ati trecut suma!"));
        const ClassificationCode *a = accountOf(accounts, l.GRUPA);
        if (!a)
            return message(QStringLiteral("Grupa \"%1\" nu se incaseaza fara debit!").arg(l.GRUPA));
        // A line without its code would be lost to every statement by account.
        if (codeOf(*a, naturalPerson).isEmpty())
            return message(QStringLiteral("Nu aveti Contul la ") + l.GRUPA +
                           QStringLiteral("!\rApasati pe butonul Coduri clasificare si adaugati-l!"));
    }
    return std::nullopt;
}

std::vector<ChitanteRow> NoDebtPayment::chitanteRows(const NoDebtStamp &stamp, const std::vector<ClassificationCode> &accounts) const
{
    std::vector<ChitanteRow> rows;
    for (const auto &l : lines) {
        ChitanteRow r;
        r.IDCHIT = stamp.IDCHIT;
        // Marks the row as belonging to no role and having no undo snapshot.
        r.IDGOS = -1;
        r.IDANUL = -1;
        r.SERIA = stamp.SERIA.trimmed();
        r.NR = stamp.NR;
        r.DATAI = DATAI;
        r.GRUPA = l.GRUPA;
        r.DENUM = l.DENUM;
        if (const ClassificationCode *a = accountOf(accounts, l.GRUPA))
            r.CODCLAS = codeOf(*a, naturalPerson);
        r.NUMEP = NUMEP.trimmed();
        r.CNP = storedCode(CNP);
        r.STRADA = STRADA.trimmed();
        r.ADRESA = ADRESA.trimmed();
        r.TIPF = TIPF();
        r.PLATNUME = PLATNUME.trimmed();
        r.INCANUME = stamp.INCANUME;
        r.LEGITIMA = stamp.LEGITIMA;
        // The cash register counts a payment order as money paid out by its sign.
        r.CURENT = kind == NoDebtKind::PaymentOut ? -l.sum : l.sum;
        r.TOTAL = r.CURENT;
        r.TIP = TIP();
        rows.push_back(r);
    }
    return rows;
}

QString NoDebtPayment::logText(qint64 number) const
{
    // For a payment out numbered 12 this gives "Operat PLATA nr.12".
    return QStringLiteral("Operat ") + noDebtKindName(kind) + QStringLiteral(" nr.") + QString::number(number);
}

} // namespace valdora::collections
