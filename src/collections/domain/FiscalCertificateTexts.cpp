/*
 * Writes the property texts of a fiscal certificate: land by category and zone, buildings,
 * vehicles and the salutation. landEntries feeds both the selection list built by propertyList and
 * landText. Buildings pass through ownedByManualNumber and vehicles through their owned flag, so
 * the list and the texts describe the same property in the same order. Each text falls back to a
 * fixed phrase when it has nothing to list.
 */
#include "collections/domain/FiscalCertificateTexts.h"

#include "app/core/Validation.h"

#include <algorithm>

namespace valdora::collections {
namespace {

// Indexed by AL's first index; its eight names match landEntries' bound of 8.
const char *const insideCategories[8] = {"teren arabil", "pasune", "faneata", "vie",
                                         "livada",       "neproductiv", "padure", "teren cu ape"};
// Indexed by L's first index; its eleven names match landEntries' bound of 11.
const char *const outsideCategories[11] = {"teren arabil",
                                           "pasuni-fanete",
                                           "vie pe rod",
                                           "vie pana la intrare pe rod",
                                           "livada pe rod",
                                           "livada pana la intrare pe rod",
                                           "padure",
                                           "teren de constructii",
                                           "teren neproductiv",
                                           "teren cu apa fara amenajari",
                                           "teren cu amenajari piscicole"};

// Values 1 to 3 have their own text; any other value, 0 included, reads as an uninhabited attic or
// basement.
QString destinationText(int destinatie)
{
    switch (destinatie) {
    case 1: return QStringLiteral(" cu destinatia cladire de locuit");
    case 2: return QStringLiteral(" cu destinatia cladire-anexa");
    case 3: return QStringLiteral(" cu destinatia mansarda/subsol locuit");
    default: return QStringLiteral(" cu destinatia mansarda/subsol nelocuit");
    }
}

QString money2(Currency c) { return c.toString(2); }

bool present(const QString &s) { return !s.trimmed().isEmpty(); }

// Keeps owned buildings and stable-sorts them by IDMANUAL. propertyList and buildingsText both use
// it, so they list the buildings in the same order.
std::vector<CertificateBuilding> ownedByManualNumber(const std::vector<CertificateBuilding> &buildings)
{
    std::vector<CertificateBuilding> out;
    std::copy_if(buildings.begin(), buildings.end(), std::back_inserter(out), [](const auto &b) { return b.owned(); });
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.IDMANUAL < b.IDMANUAL; });
    return out;
}

// Only the plural "Autoturisme" is made singular; other types are printed trimmed, as typed.
QString vehicleType(const QString &tipAuto)
{
    const QString t = tipAuto.trimmed();
    return t == QLatin1String("Autoturisme") ? QStringLiteral("Autoturism") : t;
}

// "-" is what the vehicle dialog stores for "no fuel".
bool fuelPresent(const QString &combus) { return present(combus) && combus.trimmed() != QLatin1String("-"); }

// What both vehicle texts end with: year, engine size, chassis and engine numbers.
QString vehicleDetails(const CertificateVehicle &v)
{
    // A year or engine size of 0 or less is left out. Each part starts with a space, so the result
    // can be appended directly.
    QString s;
    if (v.AnulF > 0)
        s += QStringLiteral(" anul fab. %1").arg(v.AnulF);
    if (v.Capacit > 0)
        s += QStringLiteral(" capacitate %1 cmc").arg(v.Capacit);
    if (present(v.Serie))
        s += QStringLiteral(" serie sasiu ") + v.Serie.trimmed();
    if (present(v.SerieM))
        s += QStringLiteral(" serie motor ") + v.SerieM.trimmed();
    return s;
}

} // namespace

// An exit date before 1910 counts as still owned, as a missing one does.
bool CertificateBuilding::owned() const { return !DATAOUT.isValid() || DATAOUT < QDate(1910, 1, 1); }

// An empty type counts as residential, as does any type starting with "R" after trimming, in any
// case.
bool CertificateBuilding::residential() const
{
    const QString t = TIPC.trimmed().toUpper();
    return t.isEmpty() || t.startsWith(u'R');
}

QString allPropertiesEntry() { return QStringLiteral(" * toate proprietatile *"); }

QString areaText(Currency area) { return area.toShortString(); }

// Lists only positive areas: built-up land over 6 inner zones in mp, then 8 inner categories over
// 6 zones, then 11 outer categories over 5 outer zones, both in ha. The zone and rank captions are
// taken by the same zone index.
QStringList landEntries(const CertificateLand &land, const ZoneCaptions &zones)
{
    QStringList out;
    // Zone F of the built-up area is land like any other: it is listed too.
    for (int z = 0; z < 6; ++z)
        if (land.CC[size_t(z)] > Currency())
            out << QStringLiteral("teren curti cu constructii zona %1 rang %2, cu suprafata de %3 mp")
                       .arg(zones.insideZone[size_t(z)], zones.insideRank[size_t(z)], areaText(land.CC[size_t(z)]));
    for (int n = 0; n < 8; ++n)
        for (int z = 0; z < 6; ++z)
            if (land.AL[size_t(n)][size_t(z)] > Currency())
                out << QStringLiteral("%1 intravilan, cu suprafata de %2 ha, incadrat in zona %3 rangul %4")
                           .arg(QLatin1String(insideCategories[n]), areaText(land.AL[size_t(n)][size_t(z)]),
                                zones.insideZone[size_t(z)], zones.insideRank[size_t(z)]);
    for (int n = 0; n < 11; ++n)
        for (int z = 0; z < 5; ++z)
            if (land.L[size_t(n)][size_t(z)] > Currency())
                out << QStringLiteral("%1 extravilan, cu suprafata de %2 ha incadrat in zona %3 rangul %4")
                           .arg(QLatin1String(outsideCategories[n]), areaText(land.L[size_t(n)][size_t(z)]),
                                zones.outsideZone[size_t(z)], zones.outsideRank[size_t(z)]);
    return out;
}

// Material and built area are added only for a residential building of a natural person. The
// address comes before the destination here, and the taxable value is always given.
QString buildingEntry(const CertificateBuilding &b, bool naturalPerson)
{
    QString s = QStringLiteral("cladire");
    if (b.MIXTA.trimmed().compare(u"X", Qt::CaseInsensitive) == 0)
        s += QStringLiteral(" mixta");
    s += b.residential() ? QStringLiteral(" rezidentiala") : QStringLiteral(" nerezidentiala");
    if (present(b.ADRESA))
        s += QStringLiteral(" situata in ") + b.ADRESA.trimmed();
    s += destinationText(b.DESTINATIE);
    if (b.residential() && naturalPerson) {
        s += b.CODMAT != 0 ? QStringLiteral(", din lemn/caramida nearsa") : QStringLiteral(", din beton/caramida arsa");
        s += QStringLiteral(", cu suprafata construita de %1 mp").arg(areaText(b.SUPRAFD));
    }
    s += QStringLiteral(", valoare impozabila %1 lei").arg(money2(b.taxableValue));
    return s;
}

// Shorter than the vehiclesText entry: it has no EURO class and no registration state.
QString vehicleEntry(const CertificateVehicle &v)
{
    QString s = vehicleType(v.TipAuto);
    if (present(v.Marca))
        s += QStringLiteral(" marca ") + v.Marca.trimmed();
    if (fuelPresent(v.Combus))
        s += QStringLiteral(" combustibil ") + v.Combus.trimmed();
    return s + vehicleDetails(v);
}

// The catch-all entry always comes first, so the list is never empty.
QStringList propertyList(const CertificateLand &land, const ZoneCaptions &zones, const std::vector<CertificateBuilding> &buildings,
                         const std::vector<CertificateVehicle> &vehicles, bool naturalPerson)
{
    QStringList out{allPropertiesEntry()};
    out << landEntries(land, zones);
    for (const auto &b : ownedByManualNumber(buildings))
        out << buildingEntry(b, naturalPerson);
    for (const auto &v : vehicles)
        if (v.owned)
            out << vehicleEntry(v);
    return out;
}

// A non-residential building, or any building of a legal person, gets only its taxable value. A
// residential building of a natural person also gets its year, material and area. The address goes
// last, unlike in buildingEntry. With no owned buildings the text is "0 mp construiti".
QString buildingsText(const std::vector<CertificateBuilding> &buildings, bool naturalPerson)
{
    QStringList parts;
    for (const auto &b : ownedByManualNumber(buildings)) {
        QString s = QStringLiteral("Cladire");
        if (b.MIXTA.trimmed().compare(u"X", Qt::CaseInsensitive) == 0)
            s += QStringLiteral(" mixta");
        if (!b.residential())
            s += QStringLiteral(" nerezidentiala");
        else
            s += QStringLiteral(" rezidentiala") + destinationText(b.DESTINATIE);
        if (!b.residential() || !naturalPerson) {
            s += QStringLiteral(" cu valoarea impozabila de %1 lei").arg(money2(b.taxableValue));
        } else {
            s += QStringLiteral(", din anul %1, ").arg(b.ANUL);
            s += b.CODMAT != 0
                     ? QStringLiteral("lemn, piatra naturala, valatuci, caramida nearsa sau orice material netratat termic/chimic")
                     : QStringLiteral("beton, caramida arsa sau orice material rezultat prin tratament termic/chimic");
            s += QStringLiteral(", avand suprafata construita desfasurata de %1 mp").arg(areaText(b.SUPRAFD));
            s += QStringLiteral(" si valoarea impozabila de %1 lei").arg(money2(b.taxableValue));
        }
        if (present(b.ADRESA))
            s += QStringLiteral(" situata in ") + b.ADRESA.trimmed();
        parts << s;
    }
    return parts.isEmpty() ? QStringLiteral("0 mp construiti") : parts.join(QStringLiteral("; "));
}

QString noLandText() { return QStringLiteral("Nu detine terenuri."); }

QString noVehiclesText() { return QStringLiteral("Nu detine mijloace de transport."); }

QString landText(const CertificateLand &land, const ZoneCaptions &zones)
{
    const QStringList entries = landEntries(land, zones);
    return entries.isEmpty() ? noLandText() : entries.join(QStringLiteral("; "));
}

// Only owned vehicles are listed. Inmatric 1 means registered, 2 recorded, and any other value
// unregistered; the EURO class shows only above 0.
QString vehiclesText(const std::vector<CertificateVehicle> &vehicles)
{
    QStringList parts;
    for (const auto &v : vehicles) {
        if (!v.owned)
            continue;
        QString s = vehicleType(v.TipAuto);
        if (present(v.Marca))
            s += QStringLiteral(" marca ") + v.Marca.trimmed();
        if (fuelPresent(v.Combus))
            s += QStringLiteral(" combustibil ") + v.Combus.trimmed();
        if (v.Euro > 0)
            s += QStringLiteral(" EURO %1").arg(v.Euro);
        s += v.Inmatric == 1 ? QStringLiteral(", inmatriculat,")
             : v.Inmatric == 2 ? QStringLiteral(", inregistrat,")
                               : QStringLiteral(", neinmatriculat,");
        parts << s + vehicleDetails(v);
    }
    return parts.isEmpty() ? noVehiclesText() : parts.join(QStringLiteral("; "));
}

// A legal person gets "persoana juridica"; for a natural person, any answer from CnpCheck::sex
// other than "masculin" gives "doamna".
QString salutation(bool naturalPerson, const QString &CNP)
{
    if (!naturalPerson)
        return QStringLiteral("persoana juridica");
    return CnpCheck::sex(CNP.trimmed()) == QLatin1String("masculin") ? QStringLiteral("domnul") : QStringLiteral("doamna");
}

} // namespace valdora::collections
