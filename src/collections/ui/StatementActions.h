#pragma once
// The collection statements as their buttons and menu entries run them: the
// cashier rule, the period dialog, the statement worked out under a progress
// window, its workbook opened with the spreadsheet program.

#include "collections/domain/Statements.h"

#include <QDate>
#include <QString>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

class TFRegCasa;

// From the cash register window: the window's day (proposed where the statement
// proposes it) and its cashier ("" for " * indiferent *"). Returns the workbook
// opened, "" when nothing was made.
QString runStatement(AppContext &ctx, StatementKind kind, QWidget *parent, QDate windowDay, const QString &windowCashier);

// The "Centralizatoare" of the cash register window: a button for each statement,
// "Centralizator compensari" last, each reading the window's day and cashier.
void installStatements(AppContext &ctx, TFRegCasa &window);

// From the main menu: there is no window, so the period dialog also offers the
// "Operator" list where the statement reads the cashier chosen.
QString runStatementFromMenu(AppContext &ctx, StatementKind kind, QWidget *parent);

} // namespace valdora::collections
