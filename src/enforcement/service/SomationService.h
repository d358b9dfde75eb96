#pragma once
// Somations and enforcement titles: the draft of a role's somation (the refusal of
// a blocked role, the breakdown on today's date, "Nu exista restante"), issuing it
// (the somation and its detail rows in one transaction, the numbers moved on once
// it is committed, the document printed after that), the role's list, deletion,
// the printed document, and the register's confirmation and cancellation.

#include "context/ServiceContext.h"
#include "collections/store/CollectionStore.h"
#include "enforcement/domain/Somation.h"
#include "enforcement/store/SomationStore.h"

#include <functional>

namespace valdora::enforcement {

// What "Somatii / Titluri executorii" shows before the number dialog.
struct SomationDraft {
    RoleHeader role;
    QDate calculationDate;
    std::vector<SomDetRow> rows;
    Currency total;
    std::optional<QString> question; // "Continuare" asks it first (too many lines or categories)
};

// Steps before the confirmation window, on `today` (never after 31 December of the working year).
Outcome<SomationDraft> draftSomation(ServiceContext &ctx, qint64 IDGOS, QDate today);

// Where the printed document goes: PickDest's prefix (program folder + "/SomTit"),
// the temporary folder (for the template when the database folder lacks it), and
// whether the document is turned into a PDF. No prefix: nothing is printed.
struct SomationPrintTarget {
    QString prefix;
    QString tempFolder;
    bool pdf = false;
};

struct IssuedSomation {
    SomatiiRow row;
    std::vector<SomDetRow> details;
    qint64 nextNumber = 0; // NRSOM after the issue
    QString document;      // the printed document, when printed
    QString printMessage;  // why it was not, when it was asked for
};

// Test seam: runs between the insert of the somation and that of its detail rows.
struct SomationHooks {
    std::function<void()> betweenInserts;
};

// "Adauga Somatia" on the confirmed draft and the number dialog's number and date.
Outcome<IssuedSomation> issueSomation(ServiceContext &ctx, const SomationDraft &draft, qint64 NR, QDate date,
                                      const SomationPrintTarget &print = {}, const SomationHooks &hooks = {});

// The role's somations ("Lista somatiilor eliberate"), by date.
Outcome<std::vector<SomatiiRow>> roleSomations(ServiceContext &ctx, qint64 IDGOS);
// "Sterge Somatia": the somation and its detail rows, when it is the role's. NRSOM stays.
Outcome<SomatiiRow> removeSomation(ServiceContext &ctx, qint64 IDSOM, qint64 IDGOS);

// The somation with its enforcement title, filled from Titlu.rtf; the document's path.
Outcome<QString> printSomation(ServiceContext &ctx, qint64 IDSOM, const SomationPrintTarget &target);
// The detail rows of a somation, as printed.
Outcome<std::vector<SomDetRow>> storedSomationDetails(ServiceContext &ctx, qint64 IDSOM);

// "Somatii si Titluri": every somation by name and number.
Outcome<std::vector<SomatiiRow>> somationRegisterRows(ServiceContext &ctx);
// "Confirmare" / "&Memoreaza".
Outcome<SomatiiRow> confirmSomationReceipt(ServiceContext &ctx, qint64 IDSOM, QDate date, const QString &mode);
// "Anuleaza" / "&Memoreaza".
Outcome<SomatiiRow> cancelSomationWithReason(ServiceContext &ctx, qint64 IDSOM, const QString &reason);
// The reasons of cancellation already used.
QStringList usedCancellationReasons(ServiceContext &ctx);

} // namespace valdora::enforcement
