/*
 * Builds a role's fiscal certificate: the dialog's starting proposal and the issued RTF document.
 * issueFiscalCertificate checks the user and the request, then loads the role's collection view on
 * the calculation date. It gathers property texts through the supplied AssetReader and, when
 * asked, from the agricultural register, folds the debts into the certificate's lines and fills
 * the office template through TRTFReplace. The certificate number is taken from the counters only
 * after every check except the writing has passed. It is returned if the document or the logged
 * change fails; saved settings and purposes come last and only add notices on failure.
 */
#include "collections/service/FiscalCertificateService.h"

#include "register/service/BuildingConstants.h"
#include "register/service/BuildingList.h"
#include "register/store/VehicleStore.h"

#include "app/core/Dates.h"
#include "app/core/IniFile.h"
#include "app/core/Text.h"
#include "app/core/TempNames.h"
#include "app/docs/TRTFReplace.h"
#include "app/docs/TemplateCatalogue.h"
#include "collections/domain/FiscalCertificateRegister.h"
#include "collections/service/PaymentService.h"
#include "collections/store/FiscalCertificateStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace valdora::collections {
namespace {

// The settings section that holds CALE_RA, CFTAXAT and CFDINRA.
const QString Server = QStringLiteral("SERVER");

// The grade is checked before the year lock, so a user with a wrong grade is refused even in an
// open year; both the form and the issue start here.
std::optional<Refusal> userRefusal(ServiceContext &ctx)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, FiscalCertificateTitle))
        return r;
    return ctx.yearLockRefusal(FiscalCertificateTitle);
}

// Reads the six inside-locality captions TIZ1..TIZ6 and TIR1..TIR6 and the five outside ones
// TEZ1..TEZ5 and TER1..TER5 into zero-based arrays: TIZ3 goes to insideZone[2].
ZoneCaptions zoneCaptions(const AdminValues &v)
{
    ZoneCaptions z;
    for (int n = 1; n <= 6; ++n) {
        z.insideZone[size_t(n - 1)] = v.text(QStringLiteral("TIZ%1").arg(n));
        z.insideRank[size_t(n - 1)] = v.text(QStringLiteral("TIR%1").arg(n));
    }
    for (int n = 1; n <= 5; ++n) {
        z.outsideZone[size_t(n - 1)] = v.text(QStringLiteral("TEZ%1").arg(n));
        z.outsideRank[size_t(n - 1)] = v.text(QStringLiteral("TER%1").arg(n));
    }
    return z;
}

// The register's folder, empty when the administration has not set one.
QString registerFolder(ServiceContext &ctx)
{
    const QString f = ctx.settings.read(Server, QStringLiteral("CALE_RA")).trimmed();
    // A value of at most two characters counts as not set; the form then offers no register, and
    // registerLand reports it as a problem.
    return f.size() <= 2 ? QString() : f;
}

// An invalid date, such as a default-constructed one, prints as an empty text instead of a
// formatted date.
QString dateText(QDate d) { return d.isValid() ? formatDate(d) : QString(); }

// The land as the register holds it: the rows of the role's entry in the year, or
// why they cannot be used (then the land pages speak, never "no land" by mistake).
struct RegisterLand {
    std::vector<QStringList> rows;
    QString problem;
};

// Reads the register's entry tables, finds the entry by ROL and SATUL, and reads only that entry's
// parcels for the working year before building the land rows. Every failure, thrown or not, comes
// back as a problem text, so the caller can fall back to the fiscal land.
RegisterLand registerLand(ServiceContext &ctx, const RoleHeader &role)
{
    const QString folder = registerFolder(ctx);
    if (folder.isEmpty())
        return {{}, QStringLiteral("Calea Registrului Agricol nu este setata in Administrare.")};
    try {
        RegisterTables t = readRegisterEntries(folder);
        const auto entry = registerEntryOf(t, role.ROL, role.SATUL);
        if (!entry)
            return {{}, QStringLiteral("ROL-ul %1 (%2) nu este identificat in Registrul Agricol.").arg(role.ROL.trimmed(), role.SATUL.trimmed())};
        t.parcels = readRegisterParcels(folder, *entry, ctx.year);
        RegisterLand out{registerLandRows(t, *entry, ctx.year), {}};
        // An entry that is found but has no rows still counts as a problem, so an empty register
        // table is never printed.
        if (out.rows.empty())
            out.problem = QStringLiteral("ROL-ul %1 nu are terenuri inscrise in Registrul Agricol pe anul %2.")
                              .arg(role.ROL.trimmed())
                              .arg(ctx.year);
        return out;
    } catch (const Error &e) {
        return {{}, QStringLiteral("Registrul Agricol nu poate fi citit: %1").arg(e.message())};
    }
}

// "Terenuri in proprietate" as an RTF table; every text escaped, so a register
// entry can never break the document.
QByteArray landTable(const std::vector<QStringList> &rows)
{
    // Column widths in twips; each cellx takes the running sum, so the right edges are 1700, 2700,
    // 3700, 5200, 6200, 7600, 8900 and 10148.
    static const int widths[8] = {1700, 1000, 1000, 1500, 1000, 1400, 1300, 1248};
    QByteArray rowStart = "\\trowd\\trgaph28\\trleft0";
    int x = 0;
    for (int w : widths) {
        x += w;
        rowStart += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx" +
                    QByteArray::number(x);
    }
    // Every row repeats the same row definition with all four cell borders; the header row sets
    // each cell in bold.
    auto row = [&](const QStringList &cells, bool bold) {
        QByteArray r = rowStart + "\r\n";
        for (const QString &c : cells) {
            r += "\\pard\\plain\\intbl\\ql\\f0\\fs16\\lang1048 ";
            r += bold ? "{\\b " + docs::escapeRtfValue(c) + "}" : docs::escapeRtfValue(c);
            r += "\\cell\r\n";
        }
        return r + "\\row\r\n";
    };
    QByteArray out = "\\par\r\n\\pard\\plain\\ql\\f0\\fs18\\sa40\\lang1048 {\\b " +
                     docs::escapeRtfValue(QStringLiteral("Terenuri in proprietate")) + "}\\par\r\n";
    out += row(registerLandColumns(), true);
    for (const QStringList &r : rows)
        out += row(r, false);
    // The trailing paragraph opener sets the formatting for the template text that follows the
    // placeholder.
    return out + "\\pard\\plain\\qj\\f0\\fs18\\sa60\\lang1048 ";
}

// Checks the fields in the dialog's order and returns the first failure with its field name. A
// number is checked only when one was typed, and then 0 or below is refused.
std::optional<Refusal> requestRefusal(const FiscalCertificateRequest &r)
{
    auto refuse = [](const QString &text, const char *field) {
        return Refusal{FiscalCertificateTitle, text, QString::fromLatin1(field)};
    };
    if (r.number && *r.number <= 0)
        return refuse(QStringLiteral("Numarul certificatului trebuie sa fie mai mare decat 0!"), "CFNr");
    if (!r.calculationDate.isValid())
        return refuse(QStringLiteral("Data calcularii nu este corecta!"), "LaData");
    if (!r.date.isValid())
        return refuse(QStringLiteral("Data certificatului nu este corecta!"), "CFData");
    // Only these two exact texts pass; "c.i." or "C.I. " with a trailing space is refused.
    if (r.idType != QLatin1String("C.I.") && r.idType != QLatin1String("B.I."))
        return refuse(QStringLiteral("Actul de identitate este \"C.I.\" sau \"B.I.\"!"), "CITip");
    if (r.fee < Currency())
        return refuse(QStringLiteral("Taxa de timbru nu poate fi negativa!"), "TimbruVal");
    return std::nullopt;
}

QString debtText(Currency c) { return c.toShortString(); }

// What the certificate says of the role's property.
struct PropertyTexts {
    QString buildings;
    QString land;
    QByteArray landRtf; // the register's table, when it was used
    QString vehicles;
    std::vector<QStringList> registerLand;
    QStringList notices;
};

// Refuses the whole certificate when a building's value cannot be computed or the chosen property
// index lies outside the list. A register failure is not a refusal: the fiscal land text stays,
// and a notice tells the user why the register was not used.
Outcome<PropertyTexts> propertyTexts(ServiceContext &ctx, const RoleHeader &role, const FiscalCertificateRequest &request,
                                     const AssetReader &assets)
{
    try {
        const bool natural = role.naturalPerson();
        const RoleAssets a = assets(ctx, role);
        if (!a.problem.isEmpty())
            return Refusal{FiscalCertificateTitle, a.problem, {}};
        const CertificateLand land = loadCertificateLand(ctx.db, role.IDGOS);
        const ZoneCaptions zones = zoneCaptions(ctx.admin);
        const QStringList properties = propertyList(land, zones, a.buildings, a.vehicles, natural);
        // With five properties, indices 0 to 4 pass. Index 0 prints every building through
        // buildingsText; any other index prints that one entry with its spaces cleaned.
        if (request.property < 0 || request.property >= properties.size())
            return Refusal{FiscalCertificateTitle, QStringLiteral("Proprietatea aleasa nu exista in lista!"), QStringLiteral("TipSup")};
        PropertyTexts t;
        t.buildings = request.property == 0 ? buildingsText(a.buildings, natural) : cleanSpaces(properties.at(request.property));
        t.vehicles = vehiclesText(a.vehicles);
        t.land = landText(land, zones);
        if (request.fromRegister) {
            const RegisterLand reg = registerLand(ctx, role);
            if (reg.problem.isEmpty()) {
                t.registerLand = reg.rows;
                // landRtf is set only on success; placeholderValues and writeDocument use whether
                // it is empty to choose between the RTF table and the plain land text.
                t.landRtf = landTable(reg.rows);
            } else {
                t.notices << QStringLiteral("\rSuprafetele nu au fost preluate din Registrul Agricol:\r%1\r"
                                            "Terenurile sunt trecute din evidenta fiscala.")
                                 .arg(reg.problem);
            }
        }
        return t;
    } catch (const Error &e) {
        return Refusal{FiscalCertificateTitle, e.message(), {}};
    }
}

// Every placeholder of the templates with its value, in the order registered.
std::vector<std::pair<QString, QString>> placeholderValues(const ServiceContext &ctx, const RoleHeader &role,
                                                           const FiscalCertificateRequest &request, qint64 number,
                                                           const PropertyTexts &texts, const PrintedDebts &debts)
{
    // Pairs are appended in template order. writeDocument feeds them to the RTF replacer in this
    // same order.
    std::vector<std::pair<QString, QString>> v;
    auto add = [&](const char *p, const QString &value) { v.emplace_back(QString::fromLatin1(p), value); };
    const AdminValues &adm = ctx.admin;
    add("[JUDET]", adm.text(QStringLiteral("JudetulLab")));
    add("[PRIMARIA]", adm.text(QStringLiteral("PrimariaLab")));
    add("[PRIMAR]", adm.text(QStringLiteral("PrimarLab")));
    add("[COMUNA]", adm.text(QStringLiteral("LocalitateaLab")));
    add("[CUI]", adm.text(QStringLiteral("CUILab")));
    add("[CNP]", role.CNP.trimmed());
    // The salutation depends on whether the role is a natural person and on its CNP.
    add("[DL]", salutation(role.naturalPerson(), role.CNP));
    add("[NUMEP]", role.NUMEP.trimmed());
    add("[ADRESA]", streetAddress(role.STRADA, role.ADRESA));
    add("[ROL]", role.ROL.trimmed());
    add("[CERTNR]", QString::number(number));
    add("[CERTDATA]", dateText(request.date));
    add("[CERENR]", request.requestNr.trimmed());
    add("[CEREDATA]", dateText(request.requestDate));
    add("[CITIP]", request.idType);
    add("[CISERIA]", request.idSeries.trimmed());
    add("[CINR]", request.idNr.trimmed());
    add("[UTILIZATOR]", ctx.user.name);
    add("[SUPPOZ]", request.located.trimmed());
    add("[SERVESTE]", cleanSpaces(request.purpose));
    add("[TAXA]", request.fee.toString(2));
    add("[CHITNR]", request.feeReceiptNr.trimmed());
    add("[CHITDATA]", dateText(request.feeReceiptDate));
    add("[SUP]", texts.buildings);
    // With a register table, the RTF bytes are also stored here as text, but writeDocument inserts
    // the raw bytes for [CAP2B] instead of this value.
    add("[CAP2B]", texts.landRtf.isEmpty() ? texts.land : QString::fromLatin1(texts.landRtf));
    add("[AUTO]", texts.vehicles);
    const QString dash = QStringLiteral("-");
    // Always CertificateLineCount sets of .DEN/.C/.R/.M/.T placeholders. With three debt lines,
    // every numbered set from 4 on gets "-" in each column.
    for (int n = 1; n <= CertificateLineCount; ++n) {
        const CertificateDebtLine *l = n <= int(debts.lines.size()) ? &debts.lines[size_t(n - 1)] : nullptr;
        v.emplace_back(QStringLiteral(".DEN%1.").arg(n), l ? l->group.trimmed() : dash);
        v.emplace_back(QStringLiteral(".C%1.").arg(n), l ? debtText(l->current) : dash);
        v.emplace_back(QStringLiteral(".R%1.").arg(n), l ? debtText(l->arrears) : dash);
        v.emplace_back(QStringLiteral(".M%1.").arg(n), l ? debtText(l->penalties) : dash);
        v.emplace_back(QStringLiteral(".T%1.").arg(n), l ? debtText(l->total) : dash);
    }
    add("[TOTAL]", debtText(debts.total));
    return v;
}

// The filled document, or an empty path when it cannot be written.
QString writeDocument(const QString &templatePath, const QString &tempFolder, const FiscalCertificate &cert,
                      const QByteArray &landRtf)
{
    docs::TRTFReplace rtf;
    rtf.RTFSursa = templatePath;
    rtf.RTFDest = TempNames(tempFolder).temporaryFile(QStringLiteral("Cert"), QStringLiteral(".rtf"));
    // An empty temporary name or a failed Prepare gives an empty path; the caller turns it into
    // the cannot-write refusal and returns the number.
    if (rtf.RTFDest.isEmpty() || !rtf.Prepare())
        return {};
    // Only [CAP2B] with register rows goes in as raw RTF; every other value goes through AddValue.
    for (const auto &[p, v] : cert.values) {
        if (p == QLatin1String("[CAP2B]") && !landRtf.isEmpty())
            rtf.AddRtf(p, landRtf);
        else
            rtf.AddValue(p, v);
    }
    try {
        rtf.WriteBody(1);
        rtf.Finish();
    } catch (const Error &) {
        // A failed write removes the partial file, so no half-filled certificate is left in the
        // temporary folder.
        QFile::remove(rtf.RTFDest);
        return {};
    }
    return rtf.RTFDest;
}

} // namespace

// Builds the dialog's proposal without taking a number: the counter is only peeked, so opening and
// closing the dialog uses none up.
Outcome<FiscalCertificateForm> fiscalCertificateForm(ServiceContext &ctx, qint64 IDGOS, const QString &locality,
                                                     const AssetReader &assets)
{
    if (auto r = userRefusal(ctx))
        return *r;
    try {
        const auto role = loadRole(ctx.db, IDGOS);
        if (!role)
            return Refusal{FiscalCertificateTitle, QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(IDGOS), {}};
        const RoleAssets a = assets(ctx, *role);
        FiscalCertificateForm f;
        f.role = *role;
        f.number = peekCertificateNumber(ctx.settings);
        f.date = ctx.clock.today();
        // A comma decimal is accepted: "12,50" becomes "12.50" before parsing. A value that does
        // not parse gives a zero fee.
        f.fee = Currency::parse(ctx.settings.read(Server, QStringLiteral("CFTAXAT")).trimmed().replace(u',', u'.')).value_or(Currency());
        // A blank locality from the window falls back to the role's village.
        f.located = locality.trimmed().isEmpty() ? role->SATUL : locality;
        f.properties = propertyList(loadCertificateLand(ctx.db, IDGOS), zoneCaptions(ctx.admin), a.buildings, a.vehicles,
                                    role->naturalPerson());
        f.purposes = readPurposes(ctx.db.folder());
        f.registerAvailable = !registerFolder(ctx).isEmpty();
        // The register option starts on only when its folder is set and CFDINRA reads as yes.
        f.fromRegister = f.registerAvailable && isDa(ctx.settings.read(Server, QStringLiteral("CFDINRA")));
        return f;
    } catch (const Error &e) {
        return Refusal{FiscalCertificateTitle, e.message(), {}};
    }
}

Outcome<FiscalCertificate> issueFiscalCertificate(ServiceContext &ctx, const FiscalCertificateRequest &request,
                                                  const QString &tempFolder, const AssetReader &assets)
{
    if (auto r = userRefusal(ctx))
        return *r;
    if (auto r = requestRefusal(request))
        return *r;
    // The debts are those of the role recalculated on the calculation date, not on the
    // certificate's date.
    auto view = loadCollectionView(ctx, request.IDGOS, request.calculationDate);
    if (!view)
        return view.refusal();
    const RoleHeader &role = view->role;
    const auto texts = propertyTexts(ctx, role, request, assets);
    if (!texts)
        return texts.refusal();

    FiscalCertificate cert;
    cert.registerLand = texts->registerLand;
    cert.notices = texts->notices;
    cert.debts = printedDebts(debtLinesOf(view->situation));
    // When the role has more debt lines than the certificate holds, the last printed line sums the
    // rest and a notice gives both counts.
    if (cert.debts.folded())
        cert.notices << QStringLiteral("\rRolul are %1 linii de datorii, iar certificatul are loc pentru %2.\r"
                                       "Ultima linie cuprinde suma liniilor de la %2 incolo.")
                            .arg(cert.debts.situationLines)
                            .arg(CertificateLineCount);
    cert.templateFile = role.naturalPerson() ? QStringLiteral("CFiscal4.rtf") : QStringLiteral("CFiscalPJ.rtf");
    // Shared by a failed template copy and a failed document write.
    const Refusal cannotWrite{FiscalCertificateTitle, QStringLiteral("Nu pot scrie documentul in ") + QDir::toNativeSeparators(tempFolder) + u'!', {}};
    QString templatePath;
    try {
        // On a server the template is first written to the temporary folder.
        templatePath = docs::officeTemplate(ctx.db.folder(), cert.templateFile, tempFolder);
    } catch (const Error &) {
        return cannotWrite;
    }
    // Both a failed copy and a missing template are refused here, before any number is taken.
    if (!QFileInfo(templatePath).isFile())
        return Refusal{FiscalCertificateTitle, QStringLiteral("Nu gasesc modelul ") + QDir::toNativeSeparators(templatePath) + u'!', {}};

    // The number is taken only now, once nothing is left to refuse but the writing.
    try {
        // The counter may give a number other than the one typed; the notice below tells the user
        // when it does.
        cert.number = takeCertificateNumber(ctx.settings, request.number);
    } catch (const Error &e) {
        return Refusal{FiscalCertificateTitle, e.message(), {}};
    }
    if (request.number && *request.number != cert.number)
        cert.notices << QStringLiteral("\rNumarul %1 a fost deja dat.\rCertificatul are numarul %2.").arg(*request.number).arg(cert.number);
    cert.values = placeholderValues(ctx, role, request, cert.number, *texts, cert.debts);
    cert.document = writeDocument(templatePath, tempFolder, cert, texts->landRtf);
    if (cert.document.isEmpty()) {
        // No document carries the number, so it goes back to the counter.
        returnCertificateNumber(ctx.settings, cert.number);
        return cannotWrite;
    }

    // The log line holds the role and "number/date". A locked year or a failed change refuses
    // here, and then both the number and the written document are undone.
    auto out = ctx.changeInOpenYear<FiscalCertificate>(FiscalCertificateTitle, [&](LogLine &log) -> Outcome<FiscalCertificate> {
        log = {role.ROL.trimmed(), QStringLiteral("Certificat fiscal nr.%1/%2").arg(cert.number).arg(dateText(request.date))};
        return cert;
    });
    if (!out) {
        returnCertificateNumber(ctx.settings, cert.number);
        QFile::remove(cert.document);
        return out;
    }
    try {
        // The fee, the register choice and the purpose are saved only after the certificate is
        // committed. A failure here does not undo the certificate; it only adds a notice.
        ctx.settings.update([&](IniFile &ini) {
            ini.setValue(Server, QStringLiteral("CFTAXAT"), request.fee.toShortString());
            ini.setValue(Server, QStringLiteral("CFDINRA"), request.fromRegister ? QStringLiteral("DA") : QStringLiteral("NU"));
        });
        addPurpose(ctx.db.folder(), request.purpose);
    } catch (const Error &e) {
        out->notices << QStringLiteral("\r") + e.message();
    }
    return out;
}

// Reads the buildings through the register's building list for the working year, so each carries
// its computed taxable value, and reads every vehicle of the role.
RoleAssets registerAssets(ServiceContext &ctx, const RoleHeader &role)
{
    RoleAssets a;
    const OwnerType owner = ownerTypeFromTip(role.TIP);
    const auto rows = roles::buildingList(roles::loadBuildings(ctx.db, role.IDGOS), owner,
                                          roles::buildingTaxConstants(ctx.admin, ctx.year), ctx.year);
    for (const roles::BuildingListRow &r : rows) {
        const roles::BuildingRecord &b = r.building;
        CertificateBuilding c{b.IDMANUAL, b.MIXTA, b.TIPC, b.ADRESA, b.DESTINATIE, b.ANUL, b.CODMAT, b.SUPRAFD, b.DATAOUT, r.VALIMPOZ};
        // Only the first owned building with a problem is reported. Buildings that are not owned
        // never stop the certificate, though they are still listed.
        if (c.owned() && !r.problem.isEmpty() && a.problem.isEmpty())
            a.problem = QStringLiteral("Cladirea nr. %1: %2").arg(b.IDMANUAL).arg(r.problem);
        a.buildings.push_back(c);
    }
    for (const roles::VehicleRecord &v : roles::loadVehicles(ctx.db, role.IDGOS))
        a.vehicles.push_back({v.TipAuto, v.Marca, v.Combus, v.Euro, v.Inmatric, v.AnulF, v.Capacit, v.Serie, v.SerieM, !v.hasExit()});
    return a;
}

} // namespace valdora::collections
