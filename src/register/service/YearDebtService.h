#pragma once
// The changes of page 7 of the register (taxes and fines entered by hand, debit and
// credit bordereaux) and the two commands over a whole locality, for the windows
// and the command line alike. Each checks the grade and the year lock, re-reads
// its row inside its transaction, and refuses when a payment at another
// workstation changed the row since it was shown, or when the row is gone.

#include "context/ServiceContext.h"
#include "register/domain/Bordereau.h"
#include "register/domain/LocalityTax.h"
#include "register/domain/ManualTax.h"

#include <functional>
#include <optional>
#include <vector>

namespace valdora::roles {

// A tax or fine. `shown` is the row as the window showed it (nullopt: as stored now).
Outcome<DatoriiRow> addManualTax(ServiceContext &ctx, qint64 IDGOS, const ManualTaxEntry &typed);
// The same row added at the counter ("Adauga o taxa/amenda" of the collection window):
// a cashier may add it too, and the discount is also kept as a percent (REDUCP).
Outcome<DatoriiRow> addCounterTax(ServiceContext &ctx, qint64 IDGOS, const ManualTaxEntry &typed);
Outcome<DatoriiRow> editManualTax(ServiceContext &ctx, qint64 IDDAT, const ManualTaxEntry &typed,
                                  const std::optional<DatoriiRow> &shown = std::nullopt);
Outcome<DatoriiRow> removeManualTax(ServiceContext &ctx, qint64 IDDAT, const std::optional<DatoriiRow> &shown = std::nullopt);

// A bordereau. Changing one that has a receipt needs `receiptConfirmed`.
Outcome<DebitRow> addBordereau(ServiceContext &ctx, qint64 IDGOS, const BordereauEntry &typed);
Outcome<DebitRow> editBordereau(ServiceContext &ctx, qint64 IDDEB, const BordereauEntry &typed, bool receiptConfirmed,
                                const std::optional<DebitRow> &shown = std::nullopt);
Outcome<DebitRow> removeBordereau(ServiceContext &ctx, qint64 IDDEB, const std::optional<DebitRow> &shown = std::nullopt);

// Page 7 as its two lists show it, each by group and date; refused when the role
// does not exist. Reading needs no grade.
struct YearDebts {
    std::vector<DatoriiRow> taxes;
    std::vector<DebitRow> bordereaux;
};
Outcome<YearDebts> yearDebtsOf(ServiceContext &ctx, qint64 IDGOS);
// The stored row a dialog is filled from; nullopt when it is gone.
std::optional<DatoriiRow> manualTaxOf(ServiceContext &ctx, qint64 IDDAT);
std::optional<DebitRow> bordereauOf(ServiceContext &ctx, qint64 IDDEB);

// The groups the tax-and-fine dialog offers, and those of a locality tax.
QStringList manualTaxGroups(ServiceContext &ctx);
QStringList localityTaxGroups(ServiceContext &ctx);

// "Adauga la Alte taxe o cantitate fixa": LINk of page 5 for every role of the locality.
struct FixedQuantity {
    int line = 0;          // k, 1..6
    qint64 quantity = 0;   // n
    int roles = 0;         // roles changed
};
Outcome<FixedQuantity> setLocalityQuantity(ServiceContext &ctx, const QString &SATUL, const QString &tax, Currency value);

// "Adauga o taxa la toata localitatea": one row per role chosen, all or none.
// `chosen(total)` once the roles are chosen, before the rows are written;
// `progress(done, total)` follows the rows written.
struct LocalityTax {
    std::vector<DatoriiRow> rows;
};
Outcome<LocalityTax> addLocalityTax(ServiceContext &ctx, const QString &SATUL, const QString &group, Currency value, QDate date,
                                    const LocalityTaxOptions &options,
                                    const std::function<void(size_t done, size_t total)> &progress = {},
                                    const std::function<void(size_t total)> &chosen = {});

// Titles and texts the window shows around these operations.
QString noLocalityText(); // "Alegeti mai intai o localitate!"
QString fixedQuantityQuestion(const QString &SATUL, const QString &tax, qint64 quantity);
QString fixedQuantityDoneText();
QString localityTaxQuestion(const QString &SATUL, const QString &tax, const QString &valueTyped);
QString localityTaxDoneText(const QString &SATUL, const QString &tax, const QString &valueTyped, size_t roles);
QString areaWithoutLegalPersonsText();

} // namespace valdora::roles
