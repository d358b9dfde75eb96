#pragma once
// The printed receipt of a saved payment document: its Chitante rows grouped
// into the lines of the form, the header every copy repeats, the totals, and
// the values of the RTF template "CHITANTA".
//
// The form has 8 line slots. A document with more lines is not cut: it is
// printed on as many pages of 8 lines as it needs, each page holding both
// copies, with the totals (and the amount in words) on the last page only.

#include "app/core/Currency.h"
#include "collections/domain/ChitanteLine.h"

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

namespace valdora::collections {

// The municipality's identity, from the administration window.
struct ReceiptOffice {
    QString county;     // JudetulLab
    QString townHall;   // PrimariaLab
    QString fiscalCode; // CUILab
};

struct ReceiptAmounts {
    Currency current;   // CURENT + DEPOZIT
    Currency arrears;   // RESTANTA
    Currency penalties; // MAJOREST + MAJOR
    Currency discount;  // REDUCERE
    Currency total;     // current + arrears + penalties - discount

    ReceiptAmounts &operator+=(const ReceiptAmounts &o);
    bool operator==(const ReceiptAmounts &) const = default;
};

// One line of the form: the document's rows that agree on every grouped column.
struct ReceiptLine {
    QString TIP;
    QString SERIA;
    QString GRUPA;
    QString DENUM;
    QString CODCLAS;
    ReceiptAmounts amounts;

    // "[I1k]": group, " - " and the description, as the form prints it; the group alone without one.
    QString description() const
    {
        return DENUM.trimmed().isEmpty() ? GRUPA.trimmed() : GRUPA.trimmed() + QStringLiteral(" - ") + DENUM.trimmed();
    }
};

// What every copy prints above and below the lines, as printed.
struct ReceiptHeader {
    QString county;       // "Judetul " + county
    QString townHall;
    QString fiscalCode;   // "Cod inregistrare fiscala (C.U.I.): " + code
    QString locality;     // SATUL in upper case
    QString series;
    QString number;
    QString personKind;   // "PF" or "PJ"
    QString personalCode; // CNP of a natural person, " - " for a legal one
    QString companyCode;  // CNP (the company code) of a legal person, " - " for a natural one
    QString role;
    QString name;
    QString address;      // street and address joined
    QString payer;
    QString date;         // dd.MM.yyyy
    QString legitimation;
    QString cashier;
};

struct ReceiptPage {
    int number = 1; // from 1
    int count = 1;
    std::vector<ReceiptLine> lines; // at most ReceiptPrintModel::LineSlots
    bool last() const { return number == count; }
};

using ReceiptTemplateValues = QList<QPair<QString, QString>>;

struct ReceiptPrintModel {
    static constexpr int LineSlots = 8;

    qint64 IDCHIT = 0;
    bool printed = false; // a cash receipt, or a card payment
    ReceiptHeader header;
    std::vector<ReceiptLine> lines; // ordered by GRUPA
    ReceiptAmounts totals;
    QString amountInWords; // of totals.total

    // The rows of one document (any order); empty rows give a model without lines.
    static ReceiptPrintModel fromRows(const std::vector<ChitanteRow> &rows, const ReceiptOffice &office);
    // Only these documents are printed: a cash receipt ("C"), or a card payment ("V", series "CARD BANCA").
    static bool isPrinted(const QString &TIP, const QString &SERIA);

    // At least one page; the lines in order, LineSlots to a page.
    std::vector<ReceiptPage> pages() const;
    // The placeholders of the template "CHITANTA" and their values for one page, in
    // the order they are registered. Empty slots and the totals of a page that is
    // not the last hold one space: the template engine fills an empty value with dots.
    ReceiptTemplateValues templateValues(const ReceiptPage &page) const;
};

// How the user wants receipts: "Arata chitanta in format PDF" (FORMATPDF, the
// user's own) fills the template "CHITANTA" and shows it; otherwise the form is
// shown first when "Arata chitanta inainte de listare" (PREVIEWL) is ticked, and
// printed directly when it is not.
struct ReceiptOutput {
    bool formatPdf = false;
    bool preview = false;
};

// An amount as the receipt prints it: whole lei without decimals ("146", "0").
QString receiptAmountText(Currency amount);

} // namespace valdora::collections
