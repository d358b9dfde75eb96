#pragma once
// Taking a payment, the same way for the collection window and the command line:
// the role's situation on a date, the amounts typed in "ACHITA", "&OPEREAZA" (the
// allocation and the document the "Operare" dialog shows) and the dialog's own
// "&OPEREAZA" (its checks and the save in one transaction).

#include "context/ServiceContext.h"
#include "collections/domain/CollectionSettings.h"
#include "collections/domain/ReceiptDocument.h"
#include "collections/domain/RoleSituation.h"
#include "collections/store/CollectionStore.h"
#include "collections/store/PaymentStore.h"

#include <map>
#include <optional>
#include <vector>

namespace valdora::collections {

// What the collection window shows for a role on a calculation date.
struct CollectionView {
    RoleHeader role;
    RoleSituation situation;
    CollectionSettings settings;
};

// The role on `date`, calculated as the window does, or with the documents' or the
// lists' policy.
Outcome<CollectionView> loadCollectionView(ServiceContext &ctx, qint64 IDGOS, QDate date,
                                           const SituationPolicy &policy = SituationPolicy::collectionWindow());

// The three grids of the window.
enum class Grid { Ti, Tt, Td };
// An amount typed in "ACHITA" of a row: on the main-tax and year-debt grids a negative
// amount below "Total de plata" is replaced by it, in the window's sight; where nobody
// sees the grid (`replaceByTotal` false) it is refused instead. A negative amount on an
// other tax that gives back more than the row holds is refused. Refused when the row
// is not shown.
std::optional<Refusal> typeAmount(CollectionView &view, Grid grid, qint64 rowId, Currency typed, bool replaceByTotal = true);

// "&OPEREAZA" of the window: the allocation and the document of the "Operare" dialog.
struct PreparedPayment {
    ReceiptDocument document;
    std::vector<DocumentEntry> entries; // the kind list, first entry selected
};
Outcome<PreparedPayment> preparePayment(ServiceContext &ctx, const CollectionView &view);

// The dialog's fields as it opens for an entry of the kind list: the proposed number,
// the calculation date and the role's name as payer.
OperareFields proposedFields(const CollectionView &view, const ReceiptDocument &document, DocumentEntry entry);

// "&OPEREAZA" of the dialog: its checks, then the save. A cash receipt's number is
// taken when it is saved, past every number already on a receipt of the series.
// `checkpoint` is the store's test seam.
Outcome<SavedPayment> savePayment(ServiceContext &ctx, const CollectionView &view, const ReceiptDocument &document,
                                  const OperareFields &fields,
                                  std::function<void(const char *)> checkpoint = {});

// A whole payment in one call, as the command line gives it.
struct TypedAmount {
    Grid grid = Grid::Tt;
    qint64 rowId = 0;
    Currency amount;
};
// "Detalii / Modificari" of the line of a group: the parts named, the others as operated.
struct LineSplit {
    QString GRUPA;
    std::map<QString, Currency> parts; // RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE
};
struct PaymentRequest {
    qint64 IDGOS = 0;
    QDate date;
    std::vector<TypedAmount> amounts;
    std::optional<DocumentEntry> entry; // the first the kind list offers when not given
    std::optional<qint64> number;
    std::optional<QString> payer;
    std::optional<QDate> documentDate;
    std::vector<LineSplit> splits = {};
};
Outcome<SavedPayment> pay(ServiceContext &ctx, const PaymentRequest &request);

// The classification codes of every group as CODCL holds them now ("Coduri clasificare").
Outcome<std::vector<ClassificationCode>> classificationCodes(ServiceContext &ctx);

// "CHITANTA", "VIRAMENT", "CARD BANCAR", "ONLINE" (any case).
std::optional<DocumentEntry> documentEntryNamed(const QString &name);

} // namespace valdora::collections
