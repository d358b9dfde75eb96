/*
 * Turns a role's situation into the debt lines of a fiscal certificate and fits them onto the
 * form. debtLinesOf makes one line per situation row, and printedDebts keeps as many lines as the
 * form holds, folds the rest into one line and totals what is printed.
 */
#include "collections/domain/FiscalCertificateDebts.h"

namespace valdora::collections {

// Td rows have no arrears and Tt rows no penalties; each total is current plus arrears plus
// penalties.
std::vector<CertificateDebtLine> debtLinesOf(const RoleSituation &s)
{
    std::vector<CertificateDebtLine> out;
    for (const TiRow &r : s.Ti)
        out.push_back({r.GRUPA, r.CUR1, r.RAM1, r.MAJOR1, r.CUR1 + r.RAM1 + r.MAJOR1});
    for (const TdRow &r : s.Td)
        out.push_back({r.GRUPA, r.SUMAC, Currency(), r.MAJOR, r.SUMAC + r.MAJOR});
    for (const TtRow &r : s.Tt)
        out.push_back({r.GRUPA, r.CUR1, r.REST1, Currency(), r.CUR1 + r.REST1});
    return out;
}

QString foldedLineName() { return QStringLiteral("Alte obligatii de plata"); }

PrintedDebts printedDebts(const std::vector<CertificateDebtLine> &lines)
{
    PrintedDebts p;
    p.situationLines = int(lines.size());
    const size_t kept = p.folded() ? size_t(CertificateLineCount - 1) : lines.size();
    p.lines.assign(lines.begin(), lines.begin() + std::ptrdiff_t(kept));
    if (p.folded()) {
        CertificateDebtLine rest{foldedLineName(), {}, {}, {}, {}};
        for (size_t i = kept; i < lines.size(); ++i) {
            rest.current += lines[i].current;
            rest.arrears += lines[i].arrears;
            rest.penalties += lines[i].penalties;
            rest.total += lines[i].total;
        }
        p.lines.push_back(rest);
    }
    Currency sum;
    for (const auto &l : p.lines)
        sum += l.total;
    // The total is truncated after adding up the lines, so 10.60 and 20.60 give 31, not 30.
    p.total = sum.truncLei();
    return p;
}

} // namespace valdora::collections
