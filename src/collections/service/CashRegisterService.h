#pragma once
// The cash register for the window and the command line: the register view with
// its operator list, the day of one cashier or of everybody, and the operations
// entered by hand. Reading needs a user who is logged in; a cashier sees only his
// own lines and may neither add, change nor delete an operation; every change is
// refused in a locked year and runs in one transaction with its log entry.

#include "context/ServiceContext.h"
#include "collections/domain/CashRegister.h"

#include <optional>
#include <vector>

namespace valdora::collections {

QString cashRegisterTitle();       // "Registrul de casa"
QString cashOperationAddTitle();   // "Adaugare Operatiune"
QString cashOperationEditTitle();  // "Modificare Operatiune"
QString cashOperationDeleteTitle(); // "Stergere Operatiune"

// What the window holds while it is open.
struct CashRegisterBook {
    std::vector<RegCasaRow> view;
    // " * indiferent *" and every user with a document or an operation; a cashier's
    // list holds only his own name.
    QStringList operators;
    QString ownName; // a cashier's name: the only lines he sees; "" for the others
};
Outcome<CashRegisterBook> openCashRegisterBook(ServiceContext &ctx);

// The day of `cashier` ("" or " * indiferent *": everybody). A cashier gets his own
// lines when he names nobody, and is refused another cashier's.
Outcome<CashRegisterDay> cashRegisterDayOf(const ServiceContext &ctx, const CashRegisterBook &book, QDate day,
                                           const QString &cashier);
// The same, read from the database for this one day (command line, benchmark).
Outcome<CashRegisterDay> cashRegisterDay(ServiceContext &ctx, QDate day, const QString &cashier);

enum class CashOperationChange { Add, Edit, Delete };
// The refusal the window shows before the dialog opens, in the window's order: the
// cashier, an empty list, a computed line, a locked year. `selected` is the line
// chosen (nullptr when the list is empty); an addition needs none.
std::optional<Refusal> cashOperationRefusal(const ServiceContext &ctx, CashOperationChange change, const RegCasaRow *selected);

// The operation typed, as a RegCasa row with the next IDRC and the user's name.
Outcome<RegCasaRow> addCashOperation(ServiceContext &ctx, const CashOperationEntry &typed);
// DATAI, NR, DOCJUS, PLATIT and INCASAT of the row replaced; its user stays.
Outcome<RegCasaRow> editCashOperation(ServiceContext &ctx, qint64 IDRC, const CashOperationEntry &typed);
// The row deleted, as it was.
Outcome<RegCasaRow> removeCashOperation(ServiceContext &ctx, qint64 IDRC);
// The stored row; nullopt when there is none.
std::optional<RegCasaRow> cashOperationOf(ServiceContext &ctx, qint64 IDRC);

// "Explicatii": the descriptions already used.
QStringList cashOperationDescriptions(ServiceContext &ctx);
// "Stergem operatiunea <description> ?"
QString removeCashOperationQuestion(const RegCasaRow &row);

} // namespace valdora::collections
