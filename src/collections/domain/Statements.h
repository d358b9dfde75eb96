#pragma once
// The collection statements ("Centralizatoare") of the cash register: which ones
// there are, whose documents each covers, which document kinds and which lines
// count, and the table of named columns a statement is made of before it becomes
// a workbook (or the JSON of valdora-cli).

#include "app/core/Currency.h"
#include "app/core/Refusal.h"
#include "collections/domain/ChitanteLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace valdora::collections {

enum class StatementKind {
    DenumireCont,    // "Incasari - Denumire Cont"
    NumarCont,       // "Chitante - Numar Cont"
    Incasator,       // "Chitante - Incasator"
    IncasatoriTotal, // "Conturi - Incasatori total"
    ConturiTotaluri, // "Conturi - Totaluri"
    ListaPlati,      // "Lista plati"
    Ramasite,        // "Incasari Ramasite"
    NotaServiciu,    // "Nota de serviciu"
    Compensari       // "Centralizator compensari"
};

// Whose documents a statement covers.
enum class CashierRule {
    OwnForCashier, // a cashier his own; others the cashier chosen, or everybody
    Chosen,        // the cashier chosen, or everybody
    Required,      // the cashier chosen; nobody chosen is refused
    Everybody
};

struct StatementInfo {
    StatementKind kind;
    QString id;      // valdora-cli's name: "denumire-cont"
    QString caption; // the button: "Incasari - Denumire Cont"
    CashierRule cashier;
    bool transfersOption = false; // the period dialog offers "Inclusiv platile prin virament"
    bool windowDay = false;       // the period dialog proposes the window's day rather than today
};

// In the order of the buttons, "Centralizator compensari" last.
const QList<StatementInfo> &statements();
const StatementInfo &statementInfo(StatementKind kind);
// By id or caption, ignoring case; nullptr when none.
const StatementInfo *findStatement(QStringView name);

// " * indiferent *": no cashier chosen.
QString noCashierChosen();

// The cashier whose documents the statement covers ("" for everybody), or the refusal
// "Alegeti un operator!" of a statement that needs one.
Outcome<QString> statementCashier(const StatementInfo &s, bool userIsCashier, const QString &userName,
                                  const QString &chosen);

// The document kinds of Chitante a statement reads.
QStringList statementKinds(StatementKind kind, bool transfers);

// A cancelled document keeps its lines with PLATNUME "ANULAT" and every amount 0:
// it counts for nothing.
bool isCancelledLine(const ChitanteRow &line);

// "01.03.2026 - 31.03.2026"
QString periodText(QDate from, QDate to);

// A statement before it is written: named columns and rows of values (QString,
// qint64, Currency, QDate).
struct StatementColumn {
    enum class Type { Text, Whole, Amount, Date };
    QString name;    // unique: the template's "#" field, the JSON key
    QString caption; // heading of a sheet built cell by cell
    Type type = Type::Amount;
};

struct StatementTable {
    QList<StatementColumn> columns;
    QList<QVariantList> rows;

    int column(QStringView name) const; // -1 when missing
    void addColumn(const QString &name, StatementColumn::Type type, const QString &caption = {});
    // A row of the right width, every amount 0 and every text empty.
    QVariantList emptyRow() const;
    Currency amount(int row, QStringView column) const;
    // The sum of an amount column over the rows.
    Currency total(QStringView column) const;
};

// A classification group as the statements head it.
struct StatementGroup {
    QString GRUPA;
    QString CODCLAS; // the code of the group, "-" when it has none
    QString TIPF;    // "F" or "J" where the statement tells them apart
};

} // namespace valdora::collections
