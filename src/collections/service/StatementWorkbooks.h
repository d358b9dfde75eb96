#pragma once
// The collection statements written as workbooks: the templates BORDRCINC, CCI,
// MODCONTOT, ListPlat, CHITRAM, NOTASERV and CENNC filled through the template
// engine, and "Chitante - Numar Cont" and "Chitante - Incasator" built cell by cell.

#include "collections/domain/StatementTables.h"

#include <QDate>
#include <QString>
#include <functional>

namespace valdora::collections {

// What a statement holds once worked out.
struct StatementContent {
    StatementTable table;
    QStringList mainCodes;             // "Incasari - Denumire Cont": [C1]..[C8]
    QList<StatementGroup> groups;      // its other groups, or the combinations of "Centralizator compensari"
    QList<StatementAccount> accounts;  // "Chitante - Numar Cont"
};

struct StatementHeading {
    QString townHall;   // PrimariaLab
    QString accountant; // ContabilLab
    QString cashier;    // whose documents; "" for everybody
    QDate from, to;
};

struct StatementPlaces {
    QString databaseFolder; // the office's ListPlat.xlsx and CCI.xlsx
    QString tempFolder;     // the built-in templates, written at each use
    std::function<void()> idle;
};

// Writes the statement's workbook to `path`. Returns a note for the user when the
// office's own template could not be used (an older .xls), else "". Throws
// valdora::Error when a template is missing or the file cannot be written.
QString writeStatementWorkbook(StatementKind kind, const StatementContent &content, const StatementHeading &heading,
                               const StatementPlaces &places, const QString &path);

// The CCI template of the database folder, written there from the program's copy when missing
// (on a server: its row of the file table, or the program's copy, as a working file).
QString cciTemplate(const QString &databaseFolder, const QString &tempFolder);

} // namespace valdora::collections
