#pragma once
// The arrears (surplus) list on the MODELRAM template: the four main groups in
// pairs of columns from column 6, one column per other group where the template's
// model column stands, then "TOTAL"; one row per role from row 9, totals under them.

#include "lists/domain/ArrearsList.h"

namespace valdora::xlsx {
class Worksheet;
}

namespace valdora::lists {

struct ArrearsHeading {
    QString townHall; // PrimariaLab
    QString locality; // the dialog's locality text
    int year = 0;
};

// Every cell of the sheet whose trimmed text is `placeholder` (ignoring case) becomes `text`.
void replaceWhole(xlsx::Worksheet &sheet, const QString &placeholder, const QString &text);

// Fills the template at `templatePath` and saves the workbook at `path`.
// With `byAddress`, row 3 is emptied and a "Total pe adresa" column follows "TOTAL".
void writeArrearsWorkbook(const ArrearsList &list, const ArrearsHeading &heading, const QString &templatePath,
                          const QString &path, bool byAddress = false);

} // namespace valdora::lists
