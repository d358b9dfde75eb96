#pragma once
// Somations with their enforcement titles: the register row (Somatii) and its
// detail rows (SomDet), the rule that blocks a new somation, the order the detail
// rows are kept in, the questions before a form too long for its slots, and the
// checks of a confirmation of receipt and of a cancellation.

#include "app/core/Currency.h"
#include "app/core/Refusal.h"
#include "collections/domain/DueDateBreakdown.h"
#include "ledger/domain/PersonKind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace valdora::enforcement {

inline const QString SomationName = QStringLiteral("Somatia");
inline const QString SomationIssueTitle = QStringLiteral("Somatie - Titlu");
// The operator's key of the next somation number.
inline const QString SomationNumberKey = QStringLiteral("NRSOM");
inline const QString ConfirmByPost = QStringLiteral("POSTA");
inline const QString ConfirmByInternet = QStringLiteral("INTERNET");

// The printed form's slots: detail rows of the title, category rows of the somation.
constexpr int TitleSlots = 20;
constexpr int CategorySlots = 12;
// The width of OBS.
constexpr int ReasonWidth = 32;

// A row of Somatii; SATUL is the role's current locality (the register reads it).
struct SomatiiRow {
    qint64 IDSOM = 0;
    qint64 IDGOS = 0;
    qint64 NR = 0;
    QDate DINDATA;
    Currency SUMA;
    qint64 DATACONF = 0; // day number; 0 until confirmed
    QString TIPCONF;
    QString ANULAT;
    QString OBS;
    QString ROL, NUMEP, CNP, STRADA, ADRESA, TIP, OPERAT;
    QString SATUL;

    bool cancelled() const { return ANULAT.trimmed() == QLatin1String("DA"); }
    bool confirmed() const { return DATACONF > 99; }
    bool legalPerson() const { return isLegalPerson(TIP); }
    bool operator==(const SomatiiRow &) const = default;
};

// A row of SomDet.
struct SomDetRow {
    qint64 IDSOM = 0;
    qint64 IDGOS = 0;
    QString GRUPA;
    qint64 TERMEN = 0; // due date as a day number
    Currency RAMASITA;
    Currency CURENT;
    Currency ACCESORII;
    QString DOCJUS;

    Currency debit() const { return RAMASITA + CURENT; }
    Currency total() const { return RAMASITA + CURENT + ACCESORII; }
    bool operator==(const SomDetRow &) const = default;
};

// The somation of the role that stops a new one: received (DATACONF past 1000)
// and not cancelled. The first such in the order given.
std::optional<SomatiiRow> blockingSomation(const std::vector<SomatiiRow> &ofRole);
// "La acest ROL mai este Somatia NR / date nesolutionata!" under "Adaugare Somatie si Titlu".
Refusal blockingRefusal(const SomatiiRow &blocking);

// The breakdown as detail rows, in the order they are stored and printed: by group,
// then by due date, document and amounts (within a group the breakdown's own order).
// Reading them back with the same key gives the same order on every engine.
std::vector<SomDetRow> somationDetails(const collections::DueDateBreakdown &breakdown);
void sortDetails(std::vector<SomDetRow> &rows);
Currency detailsTotal(const std::vector<SomDetRow> &rows);
// Distinct groups, in the order of the rows.
int categoryCount(const std::vector<SomDetRow> &rows);

// The question "Continuare" asks when the form has too few slots: more than 20
// detail rows, or more than 12 categories. None when everything fits.
std::optional<QString> longFormQuestion(const std::vector<SomDetRow> &rows);

// "Termen de plata" of a detail row.
QString dueDateText(qint64 TERMEN);

// "Data confirmarii": on or after the somation date + 2 days; the mode POSTA or INTERNET.
QDate defaultConfirmationDate(const SomatiiRow &s);
std::optional<Refusal> confirmationRefusal(const SomatiiRow &s, QDate date, const QString &mode);

// "Motivul anularii" as stored: trimmed, runs of spaces reduced; refused when it
// has 2 characters or fewer, or more than its column holds.
Outcome<QString> cancellationReason(const QString &typed);

// The register "Somatii si Titluri": its column titles, the texts of a row, and
// the order after a click on a column title (the two date columns by the stored
// date, numbers as numbers, texts in Romanian order; ties keep their order).
const QStringList &registerColumns();
QString registerCell(const SomatiiRow &s, int column);
QStringList registerCells(const SomatiiRow &s);
void sortRegister(std::vector<SomatiiRow> &rows, int column);

} // namespace valdora::enforcement
