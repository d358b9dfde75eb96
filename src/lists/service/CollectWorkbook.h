#pragma once
// The list to collect on the DEINCASAT template. Sheet 1: the four main taxes in
// blocks of five columns from column 6, one block of four per other tax where the
// template's model block stands, then "TOTAL"; sheet 2 "Lista de incasat - Ramasite":
// blocks of three, one column per other tax. Rows from row 10, totals under them.

#include "lists/domain/CollectList.h"

#include <QDate>

namespace valdora::lists {

struct CollectHeading {
    QString townHall;    // PrimariaLab
    QString locality;    // LocalitateaLab
    QString operatorTag; // the dialog's "Indicativ operator"
    QDate date;
    QString user;
};

// Fills the template at `templatePath` and saves the workbook at `path`; throws
// valdora::Error when it cannot be read or written.
void writeCollectWorkbook(const CollectList &detailed, const CollectList &arrears, const CollectHeading &heading,
                          const QString &templatePath, const QString &path);

} // namespace valdora::lists
