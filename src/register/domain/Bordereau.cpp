/*
 * Checks and converts bordereau entries, the debit changes (purchase, sale, reduction, increase,
 * tax) of a role's four main tax groups, into stored debit rows, and reads such rows back for
 * editing. checkedBordereau normalises a typed entry and refuses at the first bad field.
 * bordereauValues lays the entry out as one flat list, which bordereauRow turns into a DebitRow.
 * bordereauEntryOf parses a stored row back into an entry. The vehicle catalogue is built once,
 * and its positions pick the table where a vehicle's columns live.
 */
#include "register/domain/Bordereau.h"

#include "app/core/Text.h"

namespace valdora::roles {
namespace {

// The categories are compared by their text throughout; Taxa, listed only in bordereauCategories,
// is neither a credit nor a purchase or sale, so it is stored with a positive amount.
const QString Purchase = QStringLiteral("Cumparare");
const QString Sale = QStringLiteral("Vanzare");
const QString Reduction = QStringLiteral("Reducere");
const QString Increase = QStringLiteral("Majorare");

// At most five digits on the dialog, and a stored SUMAINI of DECIMAL(6,0) with its sign.
const Currency MaxAmount = Currency::fromLei(99999);

// A refusal with no title that names the field to return to.
Refusal onField(const char *field, const QString &text) { return Refusal{{}, text, QString::fromLatin1(field)}; }

// The short text of a quantity, as stored in a pair's value and as measured against the
// ten-character limit on areas.
QString quantityText(Currency c) { return c.toShortString(); }

// The order of the catalogue matters: stored rows find a vehicle by caption, but vehicleTable and
// the padded entry below go by position. Counting the pushes, ALTE are 0-3, ATB 4-7, AUTO 8-22,
// P3000 23-26, water vessels and trailers 27-42, TRAC 43-46, Vapoare 47, heavy vehicles 48-125 and
// VN1-VN11 126-136.
std::vector<BordereauVehicle> buildVehicles()
{
    std::vector<BordereauVehicle> v;
    // cap entries ask for a capacity only, pcs for pieces only, and both for the two; capacity
    // comes first among the pairs a row stores.
    auto cap = [&](const QString &caption, const QString &column, const QString &unit = QStringLiteral("cmc")) {
        v.push_back({caption, true, false, column, {}, unit});
    };
    auto pcs = [&](const QString &caption, const QString &column) { v.push_back({caption, false, true, {}, column, QStringLiteral("cmc")}); };
    auto both = [&](const QString &caption, const QString &capColumn, const QString &pcsColumn) {
        v.push_back({caption, true, true, capColumn, pcsColumn, QStringLiteral("cmc")});
    };
    for (int i = 1; i <= 4; ++i)
        cap(QStringLiteral("Alte autovehicule cu masa pana in 12 t (%1)\t").arg(i), QStringLiteral("ALTE%1").arg(i));
    for (int i = 1; i <= 4; ++i)
        both(QStringLiteral("Autobuze,autocare,microbuze (%1)").arg(i), QStringLiteral("ATB%1").arg(i), QStringLiteral("ATBNR%1").arg(i));
    const char *const small[] = {"  201 -   400", "  401 -   600", "  601 -   800", "  801 - 1000", "1001 - 1200"};
    // The small cars run from AUTO15 down to AUTO11, so 201-400 cmc is AUTO15 and 1001-1200 is
    // AUTO11; the next loop gives AUTO1 for 1201-1400 up to AUTO9 for 2801-3000.
    for (int i = 0; i < 5; ++i)
        pcs(QStringLiteral("Autoturisme cap.cil. %1 cmc").arg(QString::fromLatin1(small[i])), QStringLiteral("AUTO%1").arg(15 - i));
    for (int i = 0; i < 9; ++i)
        pcs(QStringLiteral("Autoturisme cap.cil. %1 - %2 cmc").arg(1201 + 200 * i).arg(1400 + 200 * i), QStringLiteral("AUTO%1").arg(i + 1));
    pcs(QStringLiteral("Autoturisme cap.cil. pana in  200 cmc"), QStringLiteral("AUTO16"));
    for (int i = 1; i <= 4; ++i)
        cap(QStringLiteral("Autoturisme cap.cil.peste 3000 cmc (%1)").arg(i), QStringLiteral("P3000%1").arg(i));
    const std::pair<const char *, int> water[] = {
        {"Barca cu motor", 3},          {"Barca fara motor", 2},          {"Ceam,slep,barja 1500-3000to", 12},
        {"Ceam,slep,barja pana la 1500to", 11}, {"Ceam,slep,barja peste 3000to", 13}, {"Luntre,barca,scuter,uz personal", 1},
        {"Nave de sport si agrement", 4}, {"Remorcher pana la 2000CP", 7}, {"Remorcher pana la 4000CP", 8},
        {"Remorcher pana la 500CP", 6},  {"Remorcher peste 4000CP", 9}};
    // Water vessels keep their own column numbers, so the APA codes are not in caption order; APA5
    // and APA10 are added further down.
    for (const auto &[caption, n] : water)
        pcs(QString::fromLatin1(caption), QStringLiteral("APA%1").arg(n));
    const char *const trailers[] = {"Remorci, rulote pana la 1 tona inclusiv", "Remorci, rulote peste 1 tona - pana la 3 tone",
                                    "Remorci, rulote peste 3 tone - pana la 5 tone", "Remorci, rulote peste 5 tone"};
    for (int i = 0; i < 4; ++i)
        pcs(QString::fromLatin1(trailers[i]), QStringLiteral("REM%1").arg(i + 1));
    pcs(QStringLiteral("Scutere de apa"), QStringLiteral("APA5"));
    for (int i = 1; i <= 4; ++i)
        both(QStringLiteral("Tractoare inmatriculate (%1)").arg(i), QStringLiteral("TRAC%1").arg(i), QStringLiteral("TBUC%1").arg(i));
    cap(QStringLiteral("Vapoare"), QStringLiteral("APA10"), QStringLiteral("total tdw"));

    struct Axles {
        const char *axles;
        std::vector<const char *> bands;
        const char *code;
        int first;
    };
    const Axles heavy[] = {
        {"2", {"12-13t", "13-14t", "14-15t", "peste 15t"}, "G", 1},
        {"2+1", {"12-14t", "14-16t", "16-18t", "18-20t", "20-22t", "22-23t", "23-25t", "peste 25t"}, "GC", 1},
        {"2+2", {"23-25t", "25-26t", "26-28t", "28-29t", "29-31t", "31-33t", "33-36t", "peste 36t"}, "GC", 9},
        {"2+3", {"36-38t", "peste 38t"}, "GC", 17},
        {"3", {"15-17t", "17-19t", "19-21t", "21-23t", "23-25t", "peste 25t"}, "G", 5},
        {"3+2", {"36-38t", "38-40t", "peste 40t"}, "GC", 19},
        {"3+3", {"36-38t", "38-40t", "peste 40t"}, "GC", 22},
        {"4", {"23-25t", "25-27t", "27-29t", "29-31t", "peste 31t"}, "G", 11},
    };
    // Each weight band makes two entries, without and with pneumatic suspension. The code is the
    // axle code, then the band number counted up from first, then B or A; for axles 2+2 the first
    // band gives GC9B, then GC9A.
    for (const Axles &a : heavy)
        for (size_t b = 0; b < a.bands.size(); ++b) {
            const QString head = QStringLiteral("Vehicule %1 axe,%2").arg(QString::fromLatin1(a.axles), QString::fromLatin1(a.bands[b]));
            const QString code = QString::fromLatin1(a.code) + QString::number(a.first + int(b));
            pcs(head + QStringLiteral(",fara susp.pneum."), code + QLatin1Char('B'));
            pcs(head + QStringLiteral(",susp.pneum."), code + QLatin1Char('A'));
        }
    // Position 56 is the first 2+1 band without pneumatic suspension; the padding reaches only the
    // stored DENUM, because vehiclePosition compares trimmed captions, as it also does for the tab
    // after the ALTE captions.
    v[56].caption += QString(10, QLatin1Char(' '));
    for (int i = 1; i <= 5; ++i)
        cap(QStringLiteral("Vehicule neinmatriculate pana la 4800 cmc(%1)").arg(i), QStringLiteral("VN%1").arg(i));
    for (int i = 1; i <= 5; ++i)
        cap(QStringLiteral("Vehicule neinmatriculate peste 4800 cmc(%1)").arg(i), QStringLiteral("VN%1").arg(i + 5));
    pcs(QStringLiteral("Vehicule neinmatriculate cu cap.neevidentiata"), QStringLiteral("VN11"));
    return v;
}

// The zone letter at `pos` of `zones`, or nullopt.
std::optional<int> zoneIndex(const QStringList &zones, QStringView letter)
{
    // The whole remaining text must equal a zone letter, so a code with extra characters after the
    // letter is unreadable.
    const int i = zones.indexOf(letter.toString());
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

std::optional<Currency> quantityOf(const QString &text)
{
    // A blank value reads as zero, so an unused pair is not unreadable; text that will not parse
    // gives nullopt.
    const QString t = text.trimmed();
    return t.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(t);
}

} // namespace

// Group numbers start at 1, while the tax enum starts at 0.
QString bordereauGroup(BordereauTax tax) { return mainGroupName(int(tax) + 1); }

std::optional<BordereauTax> bordereauTaxOf(const QString &group)
{
    // Only groups 1 to 4 map to a tax; any other group has no bordereau form.
    const int i = groupIndex(group.trimmed());
    if (i < 1 || i > 4)
        return std::nullopt;
    return BordereauTax(i - 1);
}

const QStringList &bordereauCategories()
{
    static const QStringList c{Purchase, Sale, Reduction, Increase, QStringLiteral("Taxa")};
    return c;
}

QString bordereauNumberLabel(const QString &category)
{
    // BD for purchases and increases, BS for sales, reductions and Taxa.
    return category == Purchase || category == Increase ? QStringLiteral("BD") : QStringLiteral("BS");
}

// Credit categories are stored with a negative amount by bordereauValues and bordereauRow.
bool isCreditCategory(const QString &category) { return category == Sale || category == Reduction; }
bool isPurchaseOrSale(const QString &category) { return category == Purchase || category == Sale; }

const QStringList &intravilanCategories()
{
    // Position 0 is stored as CC and positions 1 to 8 as AL1 to AL8, so the digit read back is the
    // position.
    static const QStringList c{QStringLiteral("Curti-constructii"), QStringLiteral("Teren arabil"), QStringLiteral("Pasune"),
                               QStringLiteral("Faneata"),           QStringLiteral("Vie"),          QStringLiteral("Livada"),
                               QStringLiteral("Neproductiv"),       QStringLiteral("Padure"),       QStringLiteral("Teren cu ape")};
    return c;
}

const QStringList &extravilanCategories()
{
    // Position n is stored as L(n+1), from L1 to L11.
    static const QStringList c{QStringLiteral("Teren arabil"),
                               QStringLiteral("Pasuni - fanete"),
                               QStringLiteral("Vie pe rod"),
                               QStringLiteral("Vie pana la intrarea pe rod"),
                               QStringLiteral("Livada pe rod"),
                               QStringLiteral("Livada pana la intrarea pe rod"),
                               QStringLiteral("Fond forestier sau alt teren"),
                               QStringLiteral("Teren de constructii"),
                               QStringLiteral("Teren neproductiv"),
                               QStringLiteral("Teren cu apa, fara amenajari piscicole"),
                               QStringLiteral("Teren cu amenajari piscicole")};
    return c;
}

const QStringList &intravilanZones()
{
    static const QStringList z{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")};
    return z;
}

const QStringList &extravilanZones()
{
    static const QStringList z{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    return z;
}

const std::vector<BordereauVehicle> &bordereauVehicles()
{
    static const std::vector<BordereauVehicle> v = buildVehicles();
    return v;
}

// Position 126 is the first VN entry, so every unregistered vehicle lives in PAG6 and every
// earlier entry in PAG5.
QString vehicleTable(int position) { return position >= 126 ? QStringLiteral("PAG6") : QStringLiteral("PAG5"); }

int vehiclePosition(const QString &caption)
{
    // Both sides are trimmed, so padding and tabs in the catalogue do not matter; the result is -1
    // when no caption matches.
    const QString wanted = caption.trimmed();
    const auto &v = bordereauVehicles();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].caption.trimmed() == wanted)
            return int(i);
    return -1;
}

// Penalties count from the first of the entry's month, so 17.03 gives 01.03 of the same year; an
// invalid date gives a null date.
QDate penaltyStart(QDate date) { return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate(); }

Outcome<BordereauEntry> checkedBordereau(const BordereauEntry &typed)
{
    // Works on a copy and returns it normalised; the checks run in order, and the first failure is
    // returned with its field.
    BordereauEntry e = typed;
    if (!bordereauCategories().contains(e.category))
        return onField("CategBox", QStringLiteral("Categoria nu este in lista!"));
    // Purchases and sales of buildings are refused before any other field is looked at; the
    // refusal sends the user to the explanation on screen.
    if (e.tax == BordereauTax::Buildings && isPurchaseOrSale(e.category))
        return Refusal{QStringLiteral("Cumparari/Vanzari Cladiri"),
                       QStringLiteral("\rVanzarile si Cumpararile de cladiri nu se opereaza de aici!\rCititi explicatia de pe ecran!"), {}};
    e.docjus = cleanSpaces(e.docjus).toUpper();
    if (e.docjus.size() > 50)
        return onField("DOCJUS", QStringLiteral("Documentul are cel mult 50 de caractere!"));
    // The number keeps only a positive whole part: 12.7 becomes 12, while a negative, zero or
    // unparsable number becomes 0.
    const auto n = Currency::parse(e.number.trimmed());
    e.number = QString::number(n && *n > Currency() ? n->truncLei().wholeLei() : 0);
    const bool moves = isPurchaseOrSale(e.category);
    switch (e.tax) {
    case BordereauTax::Buildings:
        break;
    case BordereauTax::Intravilan:
        if (e.landCategory < 0 || e.landCategory >= intravilanCategories().size())
            return onField("TICategBox", QStringLiteral("Categoria nu este in lista!"));
        if (e.zone < 0 || e.zone >= intravilanZones().size())
            return onField("Zona3", QStringLiteral("Zona nu este in lista!"));
        // Only a purchase or sale moves land, so other categories lose their area here and need
        // none.
        if (!moves)
            e.area = Currency();
        else if (e.area <= Currency())
            return onField("Supraf3", QStringLiteral("Lipseste Suprafata!"));
        if (quantityText(e.area).size() > 10)
            return onField("Supraf3", QStringLiteral("Suprafata este prea mare!"));
        break;
    case BordereauTax::Extravilan:
        if (e.landCategory < 0 || e.landCategory >= extravilanCategories().size())
            return onField("TECategBox", QStringLiteral("Categoria nu este in lista!"));
        if (e.zone < 0 || e.zone >= extravilanZones().size())
            return onField("Zona4", QStringLiteral("Zona nu este in lista!"));
        // Extravilan areas are rounded to four decimals before the positive check, so an area that
        // rounds to zero is refused.
        if (moves)
            e.area = e.area.roundTo(4, Rounding::HalfAwayFromZero);
        // The new year adds or takes the area from the land page: it must be one.
        if (moves && e.area <= Currency())
            return onField("Supraf4", QStringLiteral("Lipseste Suprafata!"));
        if (quantityText(e.area).size() > 10)
            return onField("Supraf4", QStringLiteral("Suprafata este prea mare!"));
        break;
    case BordereauTax::Vehicles: {
        if (e.vehicle < 0 || e.vehicle >= int(bordereauVehicles().size()))
            return onField("ITMCategBox", QStringLiteral("Categoria nu este in lista!"));
        const BordereauVehicle &v = bordereauVehicles()[size_t(e.vehicle)];
        // Capacity and pieces are cut to whole units first. Outside a purchase or sale both are
        // cleared; in one, the quantities the vehicle uses must be positive.
        e.capacity = e.capacity.truncLei();
        e.pieces = e.pieces.truncLei();
        if (!moves) {
            e.capacity = Currency();
            e.pieces = Currency();
        } else {
            if (v.capacity && e.capacity <= Currency())
                return onField("Capac", QStringLiteral("Lipseste Capacitatea!"));
            if (v.pieces && e.pieces <= Currency())
                return onField("BucE", QStringLiteral("Lipseste Cantitatea (buc.)!"));
        }
        // These bounds are checked before the unused quantity is cleared below.
        if (e.capacity > Currency::fromLei(99999))
            return onField("Capac", QStringLiteral("Capacitatea are cel mult 5 cifre!"));
        if (e.pieces > Currency::fromLei(99))
            return onField("BucE", QStringLiteral("Numarul de bucati are cel mult 2 cifre!"));
        if (!v.capacity)
            e.capacity = Currency();
        if (!v.pieces)
            e.pieces = Currency();
        break;
    }
    }
    // A negative amount is refused before truncation, and then the whole lei must fit five digits:
    // 1234.56 becomes 1234, and 100000 is refused.
    if (e.amount < Currency())
        return onField("SUMA", QStringLiteral("Valoarea Impozitului (Debitului) nu poate fi negativa!"));
    e.amount = e.amount.truncLei();
    if (e.amount > MaxAmount)
        return onField("SUMA", QStringLiteral("Valoarea debitului are cel mult 5 cifre!"));
    return e;
}

std::optional<LandAreaPair> landAreaPair(const BordereauEntry &e)
{
    // Only land purchases and sales move an area. The pair gives the land page's table, the column
    // code written at position 7 of bordereauValues, and the field to blame.
    if (!isPurchaseOrSale(e.category))
        return std::nullopt;
    if (e.tax == BordereauTax::Intravilan)
        return LandAreaPair{QStringLiteral("Pag4"), bordereauValues(e)[7], QStringLiteral("Supraf3")};
    if (e.tax == BordereauTax::Extravilan)
        return LandAreaPair{QStringLiteral("Pag1"), bordereauValues(e)[7], QStringLiteral("Supraf4")};
    return std::nullopt;
}

QStringList bordereauValues(const BordereauEntry &e)
{
    // Buildings keep the defaults: DENUM Cladiri, table PAG2 and no pairs.
    QString denum = QStringLiteral("Cladiri");
    QString table = QStringLiteral("PAG2");
    QStringList pairs;
    switch (e.tax) {
    case BordereauTax::Buildings:
        break;
    case BordereauTax::Intravilan:
        denum = intravilanCategories().value(e.landCategory);
        table = QStringLiteral("PAG4");
        // The zone is appended to the category code: intravilan category 3 in zone index 1 gives
        // AL3B, and category 0 gives CC plus the zone.
        pairs << (e.landCategory == 0 ? QStringLiteral("CC") : QStringLiteral("AL%1").arg(e.landCategory)) + intravilanZones().value(e.zone)
              << quantityText(e.area);
        break;
    case BordereauTax::Extravilan:
        denum = extravilanCategories().value(e.landCategory);
        table = QStringLiteral("PAG1");
        // Extravilan category 9 in zone index 0 gives L10A.
        pairs << QStringLiteral("L%1").arg(e.landCategory + 1) + extravilanZones().value(e.zone) << quantityText(e.area);
        break;
    case BordereauTax::Vehicles: {
        const BordereauVehicle &v = bordereauVehicles().at(size_t(e.vehicle));
        denum = v.caption;
        table = vehicleTable(e.vehicle);
        if (v.capacity)
            pairs << v.capacityColumn << quantityText(e.capacity);
        if (v.pieces)
            pairs << v.piecesColumn << quantityText(e.pieces);
        break;
    }
    }
    // Pairs are padded to sixteen entries, eight column-value pairs, so the list always has 24
    // items: group, document, category, date, penalty start, DENUM, table, the pairs at 7-22 and
    // the signed amount at 23.
    while (pairs.size() < 16)
        pairs << QString();
    // Sales and reductions are written negative, so a credit of 300 is stored as -300.
    const Currency amount = isCreditCategory(e.category) ? -e.amount : e.amount;
    QStringList out{bordereauGroup(e.tax), e.docjus, e.category, e.date.toString(QStringLiteral("dd.MM.yyyy")),
                    penaltyStart(e.date).toString(QStringLiteral("dd.MM.yyyy")), denum, table};
    out << pairs << amount.toShortString();
    return out;
}

DebitRow bordereauRow(const BordereauEntry &e)
{
    // Reads the flat list back by position, so the layout of bordereauValues and these indexes
    // must change together; the number and both dates come from the entry itself, not from the
    // list's text.
    const QStringList v = bordereauValues(e);
    DebitRow r;
    r.GRUPA = v[0];
    r.DOCJUS = v[1];
    r.NR = e.number.toLongLong();
    r.CATEG = v[2];
    r.DINDATA = e.date;
    r.PENDATA = penaltyStart(e.date);
    r.DENUM = v[5];
    r.FISIER = v[6];
    for (int i = 0; i < 8; ++i) {
        r.CAMP[i] = v[7 + 2 * i];
        r.VAL[i] = v[8 + 2 * i];
    }
    // A new row starts with SUMAC equal to the signed SUMAINI, with nothing yet taken off it.
    r.SUMAINI = isCreditCategory(e.category) ? -e.amount : e.amount;
    r.SUMAC = r.SUMAINI;
    return r;
}

DebitRow editedBordereauRow(const DebitRow &stored, const BordereauEntry &e)
{
    DebitRow r = bordereauRow(e);
    r.IDDEB = stored.IDDEB;
    r.IDGOS = stored.IDGOS;
    // Whatever was already taken off the old amount stays taken off: stored SUMAINI 100 with SUMAC
    // 40 has 60 settled, so a new amount of 150 gets SUMAC 90.
    r.SUMAC = r.SUMAINI - (stored.SUMAINI - stored.SUMAC);
    return r;
}

Outcome<BordereauEntry> bordereauEntryOf(const DebitRow &row)
{
    // The refusal quotes DENUM when the vehicle category is missing, and the first pair's column
    // otherwise.
    auto unreadable = [&](const QString &what) {
        return Refusal{BordereauEditTitle, QStringLiteral("\r%1 \"%2\" nu se gaseste in lista!\rDebitul nu poate fi modificat de aici.")
                                               .arg(what, what == QLatin1String("Categoria") ? row.DENUM.trimmed() : row.CAMP[0].trimmed()),
                       {}};
    };
    BordereauEntry e;
    const auto tax = bordereauTaxOf(row.GRUPA);
    if (!tax)
        return Refusal{BordereauEditTitle, QStringLiteral("\rGrupa \"%1\" nu este un impozit!").arg(row.GRUPA.trimmed()), {}};
    e.tax = *tax;
    e.category = row.CATEG.trimmed();
    if (!bordereauCategories().contains(e.category))
        return Refusal{BordereauEditTitle, QStringLiteral("\rTipul \"%1\" nu se gaseste in lista!").arg(e.category), {}};
    e.date = row.DINDATA;
    e.docjus = row.DOCJUS.trimmed();
    e.number = QString::number(row.NR);
    // Increases keep the stored sign; every other category shows the magnitude, since
    // checkedBordereau refuses a negative amount and bordereauValues restores the sign.
    e.amount = e.category == Increase ? row.SUMAINI : (row.SUMAINI < Currency() ? -row.SUMAINI : row.SUMAINI);
    const QString camp = row.CAMP[0].trimmed();
    switch (e.tax) {
    case BordereauTax::Buildings:
        break;
    case BordereauTax::Intravilan: {
        const auto area = quantityOf(row.VAL[0]);
        std::optional<int> zone;
        // CC gives the courtyards, with the zone right after it. ALn needs a digit and at least
        // one zone character, so AL3B gives category 3 and zone 1. A code with neither prefix
        // leaves the zone empty and is unreadable.
        if (camp.startsWith(QLatin1String("CC"))) {
            e.landCategory = 0;
            zone = zoneIndex(intravilanZones(), QStringView(camp).mid(2));
        } else if (camp.startsWith(QLatin1String("AL")) && camp.size() >= 4 && camp[2].isDigit()) {
            e.landCategory = camp[2].digitValue();
            zone = zoneIndex(intravilanZones(), QStringView(camp).mid(3));
        }
        if (!area || !zone || e.landCategory < 0 || e.landCategory >= intravilanCategories().size())
            return unreadable(QStringLiteral("Perechea"));
        e.area = *area;
        e.zone = *zone;
        break;
    }
    case BordereauTax::Extravilan: {
        const auto area = quantityOf(row.VAL[0]);
        bool ok = false;
        // The number sits between L and the final zone letter: L10A reads 10, giving category 9
        // and zone 0; codes shorter than three characters or without L give no number.
        const int n = camp.startsWith(QLatin1Char('L')) && camp.size() >= 3 ? camp.mid(1, camp.size() - 2).toInt(&ok) : 0;
        const auto zone = camp.isEmpty() ? std::nullopt : zoneIndex(extravilanZones(), QStringView(camp).right(1));
        if (!area || !ok || n < 1 || n > extravilanCategories().size() || !zone)
            return unreadable(QStringLiteral("Perechea"));
        e.landCategory = n - 1;
        e.area = *area;
        e.zone = *zone;
        break;
    }
    case BordereauTax::Vehicles: {
        // The vehicle is found by its caption in DENUM. When it has both quantities, capacity is
        // the first pair and pieces the second; otherwise the one it has is the first.
        e.vehicle = vehiclePosition(row.DENUM);
        if (e.vehicle < 0)
            return unreadable(QStringLiteral("Categoria"));
        const BordereauVehicle &v = bordereauVehicles()[size_t(e.vehicle)];
        const auto first = quantityOf(row.VAL[0]);
        const auto second = quantityOf(row.VAL[1]);
        // Both values must parse even when the vehicle uses only one; blanks read as zero.
        if (!first || !second)
            return unreadable(QStringLiteral("Perechea"));
        if (v.capacity)
            e.capacity = *first;
        if (v.pieces)
            e.pieces = v.capacity ? *second : *first;
        break;
    }
    }
    return e;
}

std::optional<Refusal> bordereauEditRefusal(const DebitRow &stored, const BordereauEntry &entry)
{
    // With a receipt on the row, only a change of tax group is refused; every other edit passes
    // this check.
    if (stored.hasReceipt() && bordereauTaxOf(stored.GRUPA) != entry.tax)
        return Refusal{BordereauEditTitle, QStringLiteral("La acest debit s-a taiat chitanta/OP/N.C.!\rNu puteti sa-i modificati Grupa!"), {}};
    return std::nullopt;
}

std::optional<Refusal> bordereauDeleteRefusal(const DebitRow &stored)
{
    // A credit already used counts as much as a debit already paid: deleting either
    // would leave the payment without the debt it settled.
    if (stored.hasReceipt())
        return Refusal{BordereauDeleteTitle, QStringLiteral("La debitul selectat s-a operat o incasare!\rAnulati mai intai chitanta sau N.C.!"), {}};
    return std::nullopt;
}

QString bordereauReceiptQuestion()
{
    // The question asked before changing a row that already has a receipt.
    return QStringLiteral("La acest debit s-a taiat chitanta/OP/N.C.!\rSunteti sigur ca doriti modificarea?");
}

QString buildingsPurchaseText()
{
    // The explanation that the building purchase and sale refusal points to: buildings are taken
    // into record from the next year, so sales and purchases go through the buildings page.
    return QStringLiteral(
        "   Deoarece cladirile dobandite sau instrainate in cursul anul se iau in evidenta incepand cu anul urmator, pentru a "
        "opera dobandirea sau instrainarea unui imobil, procedati astfel:            - VANZARI/DEMOLARI:  mergeti la Cladiri, "
        "selectati cladirea care se instraineaza, apasati Modifica cladire si treceti Data instrainarii (de pe doc.justificativ) "
        "si Data iesirii din evidenta     - CUMPARARI/CONSTRUIRI: mergeti la Cladiri si Adaugati cladirea, cu DATA luarii in "
        "evidenta data de azi. Daca acea cladire a fost operata ca Vanduta la alt ROL, o puteti lua automat de la butonul "
        "Cumparare cladire.");
}

} // namespace valdora::roles
