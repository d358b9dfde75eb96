#pragma once
// The collection statements as one operation each: the period checked, the
// cashier rule of the statement applied to the user, the lines read, the
// statement worked out and its workbook written.

#include "context/ServiceContext.h"
#include "collections/service/StatementWorkbooks.h"

#include <functional>
#include <utility>
#include <vector>

namespace valdora::collections {

struct StatementRequest {
    StatementKind kind = StatementKind::DenumireCont;
    QDate from;
    QDate to;
    QString cashier;        // chosen in the window; "" or " * indiferent *" for nobody
    bool transfers = false; // "Inclusiv platile prin virament"
};

struct StatementResult {
    StatementKind kind = StatementKind::DenumireCont;
    QString file;
    QString cashier; // whose documents it covers, "" for everybody
    StatementContent content;
    // The sum of every amount column in column order ("NRCHIT" the receipts counted,
    // "TOTG" the grand total of "Conturi - Incasatori total").
    std::vector<std::pair<QString, Currency>> totals;
    QString note; // for the user: the office's own template could not be used
};

struct StatementOutput {
    QString path;       // the workbook to write
    QString tempFolder; // built-in templates are written here
    std::function<void()> idle = {};
};

// Refused: "Nu sunteti autentificat!"; an end before the start, "Perioada incorecta!";
// "Nota de serviciu" without a cashier, "Alegeti un operator!"; "Centralizator
// compensari" without a note, "Nu aveti nicio Nota Contabila!" (title "Centralizator N.C.").
Outcome<StatementResult> produceStatement(ServiceContext &ctx, const StatementRequest &request, const StatementOutput &output);

// " * indiferent *" and the cashiers that have documents: the "Operator" list.
Outcome<QStringList> statementOperators(ServiceContext &ctx);

} // namespace valdora::collections
