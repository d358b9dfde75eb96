#pragma once
// The two statements built cell by cell, on a workbook with a style sheet of its
// own (titles, bordered headers and cells, amounts without decimals, A4).

#include "collections/service/StatementWorkbooks.h"

namespace valdora::collections {

// "CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT"
void writeNumarContSheet(const StatementTable &table, const QList<StatementAccount> &accounts, const StatementHeading &heading,
                         const QString &path);
// "Lista chitante"
void writeIncasatorSheet(const StatementTable &table, const StatementHeading &heading, const QString &path);

} // namespace valdora::collections
