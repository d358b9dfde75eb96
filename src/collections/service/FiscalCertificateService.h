#pragma once
// "Certificat Fiscal" of the collection window and of the command line: the
// dialog's proposal (number, fee, property list, purposes) and the certificate
// itself, its number taken under the counters' lock, its debts those of the role
// recalculated on the window's date, its document filled from the office's template.

#include "context/ServiceContext.h"
#include "collections/domain/FiscalCertificateDebts.h"
#include "collections/domain/FiscalCertificateTexts.h"
#include "collections/store/CollectionStore.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace valdora::collections {

inline const QString FiscalCertificateTitle = QStringLiteral("Certificat Fiscal");

// The buildings (with their taxable values) and the vehicles of a role.
struct RoleAssets {
    std::vector<CertificateBuilding> buildings;
    std::vector<CertificateVehicle> vehicles;
    QString problem; // a building whose value cannot be computed: no certificate states a wrong one
};
using AssetReader = std::function<RoleAssets(ServiceContext &, const RoleHeader &)>;

// What "Certificat Fiscal Persoana Fizica" opens with.
struct FiscalCertificateForm {
    RoleHeader role;
    qint64 number = 0;      // the counter peeked: a proposal
    QDate date;             // today, for every date of the dialog
    Currency fee;           // CFTAXAT
    QString located;        // "situata in": the window's locality
    QStringList properties; // " * toate proprietatile *" first
    QStringList purposes;   // CFServeste.txt
    bool fromRegister = false;      // CFDINRA is "DA" (and the register can be used)
    bool registerAvailable = false; // the register's folder is set
};
Outcome<FiscalCertificateForm> fiscalCertificateForm(ServiceContext &ctx, qint64 IDGOS, const QString &locality,
                                                     const AssetReader &assets);

// The dialog's fields, and the window's calculation date.
struct FiscalCertificateRequest {
    qint64 IDGOS = 0;
    QDate calculationDate;
    std::optional<qint64> number; // typed; the counter's when not given
    QDate date;
    QString requestNr;
    QDate requestDate;
    QString idType = QStringLiteral("C.I.");
    QString idSeries;
    QString idNr;
    int property = 0; // index in the property list; 0 = all properties
    QString located;
    QString purpose;
    Currency fee;
    QString feeReceiptNr;
    QDate feeReceiptDate;
    bool fromRegister = false;
};

struct FiscalCertificate {
    QString templateFile;  // "CFiscal4.rtf" or "CFiscalPJ.rtf"
    qint64 number = 0;
    std::vector<std::pair<QString, QString>> values; // placeholder -> value, in the order registered
    PrintedDebts debts;
    std::vector<QStringList> registerLand;           // the rows of "Terenuri in proprietate" when the register was used
    QString document;                                // the filled RTF
    QStringList notices;                             // what the user must be told
};

// The certificate on request.calculationDate. tempFolder receives the document.
Outcome<FiscalCertificate> issueFiscalCertificate(ServiceContext &ctx, const FiscalCertificateRequest &request,
                                                  const QString &tempFolder, const AssetReader &assets);

// The register's own reading of a role's buildings and vehicles.
RoleAssets registerAssets(ServiceContext &ctx, const RoleHeader &role);

} // namespace valdora::collections
