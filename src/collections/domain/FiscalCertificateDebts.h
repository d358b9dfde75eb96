#pragma once
// The debts printed on a fiscal certificate: one line per row of the role's
// situation (main taxes, debts of the year, other taxes and fines), fifteen
// lines on the form, and their total.

#include "app/core/Currency.h"
#include "collections/domain/RoleSituation.h"

#include <QString>
#include <vector>

namespace valdora::collections {

struct CertificateDebtLine {
    QString group;     // ".DEN n."
    Currency current;  // ".C n."
    Currency arrears;  // ".R n."
    Currency penalties; // ".M n."
    Currency total;    // ".T n."
};

// The form has room for this many lines.
inline constexpr int CertificateLineCount = 15;

// Every line of the situation, in the order Ti, Td, Tt.
std::vector<CertificateDebtLine> debtLinesOf(const RoleSituation &situation);

struct PrintedDebts {
    std::vector<CertificateDebtLine> lines; // at most `CertificateLineCount`
    Currency total;                         // "[TOTAL]": sum of the printed totals, truncated to whole lei
    int situationLines = 0;                 // lines of the situation before folding
    bool folded() const { return situationLines > CertificateLineCount; }
};

// The lines as printed: with more than fifteen, the first fourteen as they are and
// a fifteenth, "Alte obligatii de plata", carrying the sum of the rest in every
// column, so the printed lines still add up to the printed total.
PrintedDebts printedDebts(const std::vector<CertificateDebtLine> &lines);
QString foldedLineName();

} // namespace valdora::collections
