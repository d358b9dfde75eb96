/*
 * Builds a synthetic town from a seed. It runs the program's own start-up in a throwaway program
 * folder to create the database and settings in the output folder. It then inserts zones, roles,
 * page rows, buildings and vehicles in one transaction, and finally moves the settings counters
 * past the numbers used. A splitmix64 generator drives every random choice, so the same seed and
 * role count give the same town. Inserter checks and binds values through the schema catalogue,
 * PageRow builds the mostly zero rows of the page tables, and the returned summary counts what was
 * made, with timings.
 */
#include "town/Town.h"

#include "app/core/Clock.h"
#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/core/Folders.h"
#include "app/core/IniFile.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"
#include "app/db/Transaction.h"
#include "app/docs/TemplateCatalogue.h"
#include "register/domain/VehicleTypes.h"
#include "app/workbook/XlsxTemplates.h"
#include "shell/startup/Startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <array>
#include <vector>

namespace valdora::bench {
namespace {

// splitmix64: tiny, fast and the same everywhere, unlike the standard engines' distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next()
    {
        // The state advances by a fixed step on each call and the result is mixed from it, so a
        // run depends only on the seed.
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [lo, hi], both included.
    int range(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    // True perMille times in a thousand.
    bool chance(int perMille) { return int(next() % 1000) < perMille; }
    // Takes N from the array type, so a braced list such as pick({1, 2, 3}) works as well as a
    // named array.
    template <typename T, size_t N> const T &pick(const T (&a)[N]) { return a[next() % N]; }

private:
    std::uint64_t s_;
};

struct Locality {
    const char *name;
    const char *zone;  // zone of the locality in DefZone
    const char *rank;  // rank text of DefZone
    // Pag2 stores the rank as a number, while DefZone stores the text beside it.
    int rankNumber;    // the same as Pag2 keeps it
};

// The commune seat first; the villages around it rank lower.
constexpr Locality localities[] = {
    {"VALEA MARE", "A", "IV", 4}, {"DEALU MIC", "B", "V", 5}, {"SATU NOU", "B", "V", 5},
    {"LUNCA", "C", "V", 5},       {"PODENI", "C", "V", 5},    {"POIANA", "D", "V", 5},
};

const char *const surnames[] = {
    "POPESCU", "POPA",    "POP",     "IONESCU", "IONITA", "CONSTANTIN", "STAN",     "STANCU", "DUMITRU", "DINU",
    "GHEORGHE", "MARIN",  "TUDOR",   "MOLDOVAN", "MUNTEANU", "MATEI",   "LUPU",     "RADU",   "BARBU",   "NISTOR",
    "FLOREA",  "OPREA",   "ENACHE",  "SERBAN",  "CRISTEA", "DOBRE",     "ANGHEL",   "VOICU",  "NEAGU",   "ROMAN",
    "BADEA",   "COMAN",   "ILIE",    "SANDU",   "MIHAI",  "DRAGOMIR",   "PETRESCU", "ZAHARIA", "VLAD",   "PREDA"};
const char *const maleNames[] = {"ION",     "IOAN",    "GHEORGHE", "VASILE", "CONSTANTIN", "MIHAI", "ANDREI",
                                 "NICOLAE", "DANIEL",  "ALEXANDRU", "GABRIEL", "ADRIAN",   "PETRU", "DUMITRU",
                                 "STEFAN",  "FLORIN",  "MARIUS",    "COSTEL", "VIOREL",     "CRISTIAN"};
const char *const femaleNames[] = {"MARIA",  "ELENA",   "ANA",      "IOANA", "GEORGETA", "VASILICA", "FLORICA",
                                   "MARIANA", "ELISABETA", "CRISTINA", "ANDREEA", "DANIELA", "RODICA", "LUMINITA",
                                   "AURELIA", "VIORICA", "NICOLETA", "ALINA", "MIHAELA", "GABRIELA"};
const char *const firmWords[] = {"AGRO",  "DELTA",  "CONSTRUCT", "TRANS", "FAM",   "COM",    "PROD", "SERV",
                                 "NORD",  "CARPAT", "PADUREA",   "MORARU", "LACTA", "VIITORUL", "RURAL", "AUTO"};
const char *const firmForms[] = {"SRL", "SRL", "SRL", "SA", "SNC", "SRL-D"};
const char *const streets[] = {"PRINCIPALA", "GARII",  "BISERICII", "SCOLII", "MORII",   "LIBERTATII", "UNIRII",
                               "PACII",      "FLORILOR", "VIILOR",  "PADURII", "LIVEZII", "PRIMAVERII", "TEIULUI"};

// Counties of the registration numbers and of the CNP (code, plate prefix).
struct County {
    int code;
    const char *plate;
};
constexpr County counties[] = {{3, "AG"}, {10, "BZ"}, {15, "DB"}, {29, "PH"}, {38, "VL"}, {40, "B"}};

// The vehicle types the town owns, with the capacity range (cm3) that fits the type's band.
struct VehicleKind {
    const char *type;
    int weight; // how often, out of the sum of weights
    int capacityMin;
    int capacityMax;
    bool car;
};
constexpr VehicleKind vehicleKinds[] = {
    {"Autoturism cu capacitate <= 1600 cmc", 40, 998, 1600, true},
    {"Autoturism cu capacitate intre 1601 si 2000 cmc", 25, 1601, 2000, true},
    {"Autoturism cu capacitate intre 2001 si 2600 cmc", 6, 2001, 2600, true},
    {"Autoturism cu capacitate intre 2601 si 3000 cmc", 2, 2601, 3000, true},
    {"Autoturism cu capacitate > 3000 cmc", 1, 3001, 4500, true},
    {"Autoturism cu capacitate <= 1600 cmc Hibrid", 2, 1199, 1600, true},
    {"Autoturism electric", 1, 0, 0, false},
    {"Motocicleta", 6, 125, 1200, false},
    {"Autovehicule sub 12 tone/autovehicule de teren din prod. int.", 4, 1900, 3000, false},
    {"Tractor", 6, 2500, 6000, false},
    {"Remorca de capacitate < 1t", 5, 0, 0, false},
    {"Remorca de capacitate  1 - 3 t", 2, 0, 0, false},
};

const char *const carMakes[] = {"DACIA", "VOLKSWAGEN", "FORD", "OPEL", "RENAULT", "SKODA", "TOYOTA", "HYUNDAI", "BMW", "AUDI"};

QString hectares(int tenThousandths) // the column keeps 4 decimals
{
    // The remainder is padded to four digits, so 12345 gives "1.2345" and 500 gives "0.0500".
    return QStringLiteral("%1.%2").arg(tenThousandths / 10000).arg(tenThousandths % 10000, 4, 10, QChar(u'0'));
}

// One prepared INSERT per table: the catalogue checks every value as insertRow does,
// without preparing the statement again for each row.
class Inserter {
public:
    Inserter(Database &db, const QString &table, const QStringList &columns) : table_(table), q_(db.connection())
    {
        // schema::require is called on an unknown table; an unknown column throws here, before any
        // row is written.
        const TableDef &t = schema::require(table);
        QStringList quoted, marks;
        for (const QString &c : columns) {
            const Column *col = t.column(c);
            if (!col)
                throw Error(QStringLiteral("Campul %1 nu exista in tabela %2.").arg(c, table));
            cols_.push_back(col);
            quoted << u'"' + col->name + u'"';
            marks << QStringLiteral("?");
        }
        // Column names are quoted as they are spelled in the catalogue, not as the caller spelled
        // them.
        if (!q_.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t.name, quoted.join(u','), marks.join(u','))))
            throw DbError(q_.lastError().text());
    }
    // Values in the order of the columns given.
    void insert(const QVariantList &values)
    {
        // A wrong value count throws before anything is bound, so a row is never stored half
        // filled.
        if (values.size() != qsizetype(cols_.size()))
            throw Error(QStringLiteral("%1: %2 valori pentru %3 campuri").arg(table_).arg(values.size()).arg(cols_.size()));
        for (int i = 0; i < values.size(); ++i)
            q_.bindValue(i, storedValue(table_, *cols_[size_t(i)], values[i]));
        if (!q_.exec())
            throw DbError(q_.lastError().text());
        ++rows_;
    }
    int rows() const { return rows_; }

private:
    QString table_;
    QSqlQuery q_;
    std::vector<const Column *> cols_;
    int rows_ = 0;
};

QStringList allColumns(const char *table) { return schema::require(QString::fromLatin1(table)).columnNames(); }

// A role's zero row of a page table, with some cells set by name.
class PageRow {
public:
    // The column list is held by reference and must outlive the row; every cell starts at 0 except
    // IDGOS.
    PageRow(const QStringList &columns, qint64 IDGOS) : columns_(columns), values_(columns.size(), QVariant(0))
    {
        values_[columns_.indexOf(QStringLiteral("IDGOS"))] = IDGOS;
    }
    void set(const QString &column, const QVariant &v)
    {
        const qsizetype i = columns_.indexOf(column);
        if (i < 0)
            throw Error(QStringLiteral("Campul %1 nu exista.").arg(column));
        // A cell counts only when it moves away from 0, so setting the same column twice counts it
        // once; this keeps the land and arrears tallies true when a column repeats.
        if (values_[i] == QVariant(0))
            ++cells_;
        values_[i] = v;
    }
    bool isSet(const QString &column) const { return values_[columns_.indexOf(column)] != QVariant(0); }
    QVariantList values() const { return values_; }
    int cells() const { return cells_; }

private:
    const QStringList &columns_;
    QVariantList values_;
    int cells_ = 0;
};

// Moves each counter past the largest number taken from it (a larger stored value stays).
void advanceCounters(Database &db, SettingsFile &settings)
{
    // Each key in the SERVER section is paired with the query that finds the largest number taken
    // for it.
    const std::pair<const char *, const char *> used[] = {
        {"IDGOS", "SELECT MAX(IDGOS) FROM Gospodar"}, {"IDCLAD", "SELECT MAX(IDCLAD) FROM Pag2"},
        {"IDDETA", "SELECT MAX(IDDETA) FROM AutoDet"}, {"DEFZONE", "SELECT MAX(ID) FROM DefZone"}};
    std::vector<std::pair<QString, qint64>> next;
    for (const auto &[key, sql] : used) {
        const QVariant max = db.scalar(QString::fromLatin1(sql));
        // MAX over an empty table is NULL, and the next number is then 1.
        next.emplace_back(QString::fromLatin1(key), max.isNull() ? 1 : max.toLongLong() + 1);
    }
    settings.update([&](IniFile &ini) {
        for (const auto &[key, value] : next) {
            bool ok = false;
            const qint64 stored = ini.value(QStringLiteral("SERVER"), key).trimmed().toLongLong(&ok);
            // The larger value wins: with IDGOS stored as 5 and a largest role of 104, the key
            // becomes 105; with 200 stored, 200 stays.
            ini.setValue(QStringLiteral("SERVER"), key, QString::number(ok && stored > value ? stored : value));
        }
    });
}

} // namespace

QString makeCnp(bool male, int year, int month, int day, int county, int serial)
{
    // The first digit carries sex and century: 1 or 2 before 2000, 5 or 6 from 2000 on, the odd
    // digit for men.
    const int sex = year >= 2000 ? (male ? 5 : 6) : (male ? 1 : 2);
    // Twelve digits in total; a man born on 7 March 1980 in county 3 with serial 12 gives
    // "180030703012".
    QString s = QStringLiteral("%1%2%3%4%5%6")
                    .arg(sex)
                    .arg(year % 100, 2, 10, QChar(u'0'))
                    .arg(month, 2, 10, QChar(u'0'))
                    .arg(day, 2, 10, QChar(u'0'))
                    .arg(county, 2, 10, QChar(u'0'))
                    .arg(serial, 3, 10, QChar(u'0'));
    static const char key[] = "279146358279";
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (s[i].unicode() - u'0') * (key[i] - '0');
    // The check digit is the weighted sum modulo 11, and a remainder of 10 is written as 1.
    const int r = sum % 11;
    return s + QString::number(r == 10 ? 1 : r);
}

QString makeCui(std::uint64_t base)
{
    const QString b = QString::number(base);
    // The base is padded to nine digits only for the weighted sum, so 1234 is weighted as
    // "000001234".
    const QString padded = b.rightJustified(9, u'0');
    static const int key[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (padded[i].unicode() - u'0') * key[i];
    // The appended check digit is the sum times ten, modulo 11, then modulo 10, so it is always a
    // single digit.
    return b + QString::number(sum * 10 % 11 % 10);
}

TownSummary generateTown(const TownOptions &o)
{
    // Receipts are refused here; the caller adds them after the town is made.
    if (o.receiptsPerRole > 0)
        throw Error(QStringLiteral("Chitantele au nevoie de datorii, iar calculul debitelor nu exista inca: "
                                   "--receipts-per-role trebuie sa fie 0."));
    if (o.roles < 1)
        throw Error(QStringLiteral("Numarul de roluri trebuie sa fie cel putin 1."));
    // The folder must not already hold a database; the start-up below would otherwise build on it.
    if (QFileInfo::exists(o.out + u'/' + QString::fromLatin1(Database::FileName)))
        throw Error(QStringLiteral("In %1 exista deja o baza de date.").arg(o.out));

    QElapsedTimer total;
    total.start();
    TownSummary sum;
    sum.folder = QDir(o.out).absolutePath();

    // The start-up of valdora-cli init, with a program folder and registry of its own
    // so the run leaves nothing outside the town's folder.
    {
        // The temporary program folder and its registry are removed when this block ends, after
        // start-up has written the database, settings and templates into the town folder.
        QTemporaryDir program;
        if (!program.isValid() || !QDir().mkpath(sum.folder))
            throw Error(QStringLiteral("Nu se poate crea folderul %1").arg(sum.folder));
        RegistryStore registry = RegistryStore::atFile(program.filePath(QStringLiteral("registry.ini")), edition::ProductNumber);
        Folders folders = Folders::under(program.path());
        folders.database = sum.folder;
        // The callback writes the document and workbook templates into the folder that start-up
        // hands it.
        StartupEnv env{folders, false, registry, appClock(), {}, {}, [](const QString &folder) {
                           docs::WriteTemplates(folder);
                           xlsx::writeEditableTemplates(folder);
                       }};
        const StartupState st = runStartup(env);
        // Errors that start-up defers are raised together, one per line.
        if (!st.deferredErrors.isEmpty())
            throw Error(st.deferredErrors.join(u'\n'));
    }

    QElapsedTimer fill;
    fill.start();
    Database db(sum.folder);
    SettingsFile settings(sum.folder + u'/' + QString::fromLatin1(edition::SettingsFileName));
    // Numbers continue from the counters, as the stores take them.
    qint64 nextIdgos = settings.peekNumber(QStringLiteral("SERVER"), QStringLiteral("IDGOS"));
    // The counters are only peeked; advanceCounters stores the new values once the rows are
    // committed.
    qint64 nextIdclad = settings.peekNumber(QStringLiteral("SERVER"), QStringLiteral("IDCLAD"));
    qint64 nextIddeta = settings.peekNumber(QStringLiteral("SERVER"), QStringLiteral("IDDETA"));
    qint64 nextZone = settings.peekNumber(QStringLiteral("SERVER"), QStringLiteral("DEFZONE"));

    Rng rng(o.seed);
    const QStringList pag1Cols = allColumns("Pag1");
    const QStringList pag4Cols = allColumns("Pag4");
    const QStringList pag7Cols = allColumns("Pag7");
    const QStringList pag8Cols = allColumns("Pag8");
    const QDate notEvaluated(2000, 1, 1), notLeft(1900, 1, 1);
    const int fiscalYear = edition::FiscalYear;

    // Everything up to the commit is one transaction, so an error thrown while filling leaves the
    // town with no zones, roles or pages.
    Transaction tr(db);
    Inserter zones(db, QStringLiteral("DefZone"), {"ID", "LOCALIT", "ZONA", "RANG"});
    // Each locality gets one DefZone row with its zone letter and rank text.
    for (const Locality &l : localities)
        zones.insert({nextZone++, QString::fromLatin1(l.name), QString::fromLatin1(l.zone), QString::fromLatin1(l.rank)});

    Inserter roles(db, QStringLiteral("Gospodar"),
                   {"IDGOS", "SATUL", "ROL", "NUMEP", "CNP", "STRADA", "ADRESA", "NRPERS", "TIP", "SCCLAD", "SCCC",
                    "SCTI", "SCAUTO", "SCTE", "OBS", "NOTAX"});
    Inserter pag1(db, QStringLiteral("Pag1"), pag1Cols);
    Inserter pag4(db, QStringLiteral("Pag4"), pag4Cols);
    Inserter pag7(db, QStringLiteral("Pag7"), pag7Cols);
    Inserter pag8(db, QStringLiteral("Pag8"), pag8Cols);
    Inserter buildings(db, QStringLiteral("Pag2"),
                       {"IDGOS", "IDCLAD", "ADRESA", "IDMANUAL", "MIXTA", "APT8", "TIPC", "ACTAGR", "DATAEVAL", "VALOAREN",
                        "DESTINATIE", "ZONA", "RANG", "SUPRAFD", "ANUL", "CODMAT", "CUUTIL", "VALOAREJR", "DATADOB",
                        "DATAIN", "OBSIN", "DATAVANZ", "DATAOUT", "OBSOUT"});
    Inserter vehicles(db, QStringLiteral("AutoDet"),
                      {"IDGOS", "IDDETA", "NrDos", "TipAuto", "Marca", "Combus", "Euro", "HIBpeste50", "NrInmat",
                       "Inmatric", "Valoare", "AnulF", "Capacit", "Serie", "DataIn", "DataDob", "Scutit"});

    // Every listed vehicle type must be known to VehicleTypes; the weights add up to 100 and drive
    // the weighted pick below.
    int vehicleWeights = 0;
    for (const VehicleKind &k : vehicleKinds) {
        if (!register_domain::VehicleTypes::find(QString::fromLatin1(k.type)))
            throw Error(QStringLiteral("Tip auto necunoscut: %1").arg(QString::fromLatin1(k.type)));
        vehicleWeights += k.weight;
    }

    // Role numbers (ROL) run from 1 separately in each locality.
    std::array<int, std::size(localities)> roleNumbers{};
    // The CNP and CUI share one set, so no two roles ever get the same code; plates are kept
    // unique the same way.
    QSet<QString> codes;
    QSet<QString> plates;
    for (int i = 0; i < o.roles; ++i) {
        const qint64 idgos = nextIdgos++;
        // The seat holds the most roles.
        const int li = rng.chance(350) ? 0 : rng.range(1, int(std::size(localities)) - 1);
        const Locality &loc = localities[li];
        const QString rol = QString::number(++roleNumbers[size_t(li)]);
        // About one role in ten is a legal person.
        const bool legal = rng.chance(100);
        const QString street = QString::fromLatin1(rng.pick(streets));
        const QString address = QStringLiteral("NR. %1").arg(rng.range(1, 250));

        QString name, code;
        int people = 1, sc = 0;
        QString obs, noTax = QStringLiteral("NU");
        if (legal) {
            ++sum.legalPersons;
            name = QStringLiteral("SC %1 %2 %3")
                       .arg(QString::fromLatin1(rng.pick(firmWords)), QString::fromLatin1(rng.pick(firmWords)),
                            QString::fromLatin1(rng.pick(firmForms)));
            // A CUI base of 1000000..49999999 is drawn again until the code is new.
            do
                code = makeCui(std::uint64_t(rng.range(1000000, 49999999)));
            while (codes.contains(code));
        } else {
            ++sum.naturalPersons;
            const bool male = rng.chance(520);
            name = QString::fromLatin1(rng.pick(surnames)) + u' ' +
                   QString::fromLatin1(male ? rng.pick(maleNames) : rng.pick(femaleNames));
            if (rng.chance(150))
                name += u' ' + QString::fromLatin1(male ? rng.pick(maleNames) : rng.pick(femaleNames));
            do {
                const int year = rng.range(1935, 2006);
                const int month = rng.range(1, 12);
                // The day stays within the month's length, so the birth date is always valid.
                const int day = rng.range(1, QDate(year, month, 1).daysInMonth());
                code = makeCnp(male, year, month, day, rng.pick(counties).code, rng.range(1, 999));
            } while (codes.contains(code));
            people = rng.range(1, 6);
            // Veterans, war widows and people with disabilities: part or all of the taxes forgiven.
            if (rng.chance(30)) {
                // About 3% of natural persons are exempt: 100% in 60% of those cases, otherwise
                // 50%.
                sc = rng.chance(600) ? 100 : 50;
                obs = sc == 100 ? QStringLiteral("VETERAN DE RAZBOI") : QStringLiteral("PERSOANA CU HANDICAP GRAD II");
                ++sum.exemptRoles;
            }
        }
        codes.insert(code);
        if (rng.chance(8)) {
            noTax = QStringLiteral("DA");
            ++sum.noTaxRoles;
        }
        // The exemption fills SCCLAD, SCCC, SCTI and SCTE alike, while SCAUTO is 100 only for a
        // full exemption and 0 otherwise.
        roles.insert({idgos, QString::fromLatin1(loc.name), rol, name, code, street, address, people,
                      legal ? QStringLiteral("JURIDICA") : QStringLiteral("FIZICA"), sc, sc, sc, sc ? (sc == 100 ? 100 : 0) : 0,
                      sc, obs, noTax});

        // Buildings: a house or two for most households, evaluated values for firms.
        QString buildingZone = QString::fromLatin1(loc.zone);
        // A count of 0 also feeds the courtyard choice in Pag4 below.
        int buildingCount = 0;
        if (!legal && rng.chance(850)) {
            // One building with 70% chance, two with 21%, three with 9%.
            buildingCount = rng.chance(700) ? 1 : rng.chance(700) ? 2 : 3;
            for (int b = 0; b < buildingCount; ++b) {
                const qint64 idclad = nextIdclad++;
                const int year = rng.range(1950, 2024);
                // Buildings built before 1990 are entered on 31 December 1990; later ones on 31
                // December of the year built.
                const QDate in(std::max(year, 1990), 12, 31);
                if (rng.chance(150))
                    buildingZone = QString(QChar(u'A' + rng.range(0, 3)));
                const int area = rng.range(4000, 25000); // hundredths of m2
                // An area of 12345 hundredths is written as "123.45".
                buildings.insert({idgos, idclad, street + u' ' + address, idclad, QString(), QStringLiteral("NU"),
                                  QStringLiteral("R"), QStringLiteral("NU"), notEvaluated, 0, 1, buildingZone,
                                  loc.rankNumber, QStringLiteral("%1.%2").arg(area / 100).arg(area % 100, 2, 10, QChar(u'0')),
                                  year, year < 1975 && rng.chance(500) ? 1 : 0,
                                  rng.chance(650) ? QStringLiteral("DA") : QStringLiteral("NU"), 0, in, in, QString(),
                                  notLeft, notLeft, QString()});
            }
        } else if (legal && rng.chance(750)) {
            buildingCount = rng.range(1, 2);
            for (int b = 0; b < buildingCount; ++b) {
                const qint64 idclad = nextIdclad++;
                const bool residential = rng.chance(200);
                // Firms' buildings have an evaluation date in the five years before the fiscal
                // year, with days up to 28 so every month is valid.
                const QDate evaluated(rng.range(fiscalYear - 5, fiscalYear - 1), rng.range(1, 12), rng.range(1, 28));
                const QString value = QString::number(rng.range(40000, 2500000)) + QStringLiteral(".00");
                const QDate in(rng.range(1995, fiscalYear - 1), 12, 31);
                // The value goes to VALOAREJR for a residential building and to VALOAREN
                // otherwise, with "0" in the other column.
                buildings.insert({idgos, idclad, street + u' ' + address, idclad, QString(), QStringLiteral("NU"),
                                  residential ? QStringLiteral("R") : QStringLiteral("N"), QStringLiteral("NU"), evaluated,
                                  residential ? QStringLiteral("0") : value, 1, QString::fromLatin1(loc.zone),
                                  loc.rankNumber, 0, 1500, 0, QStringLiteral("NU"), residential ? value : QStringLiteral("0"),
                                  in, in, QString(), notLeft, notLeft, QString()});
            }
        }
        sum.buildings += buildingCount;

        // Extravilan land (ha) by category and zone: arable, pasture, hayfield, vineyard, orchard, forest.
        PageRow p1(pag1Cols, idgos);
        // Extravilan land comes to 30% of firms and 60% of natural persons, in one to three
        // parcels.
        if (rng.chance(legal ? 300 : 600)) {
            const int parcels = rng.range(1, 3);
            for (int k = 0; k < parcels; ++k) {
                static const int categories[] = {1, 1, 1, 2, 3, 4, 5, 6};
                const int cat = rng.pick(categories);
                // The column is L, the category and a zone letter A..D; category 1 is three times
                // as likely as each other one.
                const QString col = QStringLiteral("L%1%2").arg(cat).arg(QChar(u'A' + rng.range(0, 3)));
                // A column drawn twice keeps its first area, so a role may hold fewer cells than
                // parcels.
                if (!p1.isSet(col))
                    p1.set(col, hectares(legal ? rng.range(10000, 500000) : rng.range(500, 50000)));
            }
        }
        // Every role gets one Pag1 row, even when all its cells are 0; the same holds for Pag4,
        // Pag7 and Pag8.
        pag1.insert(p1.values());
        sum.landEntries += p1.cells();
        sum.extravilanRoles += p1.cells() > 0;

        // Intravilan land: the courtyard of the buildings in m2, garden and other categories in ha.
        PageRow p4(pag4Cols, idgos);
        // The courtyard area is a whole number in a four-decimal column: 150 becomes "150.0000".
        if (buildingCount > 0)
            p4.set(QStringLiteral("CC%1").arg(buildingZone), hectares(rng.range(150, 3000) * 10000));
        if (rng.chance(350)) {
            // Only the zone of the locality is used here, not the zone a building may have moved
            // to.
            const int cat = rng.pick({1, 1, 2, 3, 5, 8});
            p4.set(QStringLiteral("AL%1%2").arg(cat).arg(QString::fromLatin1(loc.zone)), hectares(rng.range(200, 8000)));
        }
        pag4.insert(p4.values());
        sum.landEntries += p4.cells();
        sum.intravilanRoles += p4.cells() > 0;

        // Other taxes: sanitation by household members, lighting, slow vehicles.
        PageRow p7(pag7Cols, idgos);
        // The number of people is capped at 5, so a household of 6 is entered as 5.
        if (!legal && rng.chance(800))
            p7.set(QStringLiteral("LIN3"), std::min(people, 5));
        if (legal && rng.chance(500))
            p7.set(QStringLiteral("LIN1"), rng.range(50, 2000));
        if (rng.chance(300))
            p7.set(QStringLiteral("LIN2"), 1);
        if (rng.chance(40))
            p7.set(QStringLiteral("LIN6"), 1);
        pag7.insert(p7.values());
        sum.otherTaxRoles += p7.cells() > 0;

        // Arrears from earlier records for about one role in seven, some with penalties.
        PageRow p8(pag8Cols, idgos);
        // About 15% of roles carry arrears on one or two of LIN1..LIN4; the same tax may be drawn
        // twice, and the later amount then replaces the first.
        if (rng.chance(150)) {
            const int taxes = rng.range(1, 2);
            for (int k = 0; k < taxes; ++k) {
                const int tax = rng.range(1, 4);
                const int owed = rng.range(20, legal ? 20000 : 900);
                p8.set(QStringLiteral("LIN%1").arg(tax), owed);
                if (rng.chance(500))
                    p8.set(QStringLiteral("PEN%1").arg(tax), std::max(1, owed / 10));
            }
            if (rng.chance(300))
                p8.set(QStringLiteral("LIN7"), rng.range(30, 300));
        }
        pag8.insert(p8.values());
        sum.arrearsRoles += p8.cells() > 0;

        // Vehicles for about four roles in ten.
        if (rng.chance(400)) {
            // One vehicle with 80% chance, otherwise two.
            const int count = rng.chance(800) ? 1 : 2;
            for (int v = 0; v < count; ++v) {
                int w = rng.range(1, vehicleWeights);
                const VehicleKind *kind = vehicleKinds;
                // The weights are walked until w fits, so w = 50 passes the first kind (40) and
                // stops at the second with 10 left.
                for (; w > kind->weight; ++kind)
                    w -= kind->weight;
                const QString type = QString::fromLatin1(kind->type);
                const int built = rng.range(1998, fiscalYear - 1);
                // Euro class follows the year built: 6 from 2015, 5 from 2010, 4 from 2006, and 2
                // or 3 before that.
                const int euro = built >= 2015 ? 6 : built >= 2010 ? 5 : built >= 2006 ? 4 : rng.range(2, 3);
                QString fuel = QStringLiteral("-");
                if (type.contains(u"Hibrid"))
                    fuel = QStringLiteral("BENZINA + ELECTRIC");
                else if (type == u"Autoturism electric")
                    fuel = QStringLiteral("ELECTRIC");
                else if (kind->car || kind->capacityMax > 0)
                    fuel = type == u"Motocicleta" || rng.chance(450) ? QStringLiteral("BENZINA") : QStringLiteral("DIESEL");
                // A fuel that VehicleTypes does not list falls back to "-".
                if (!register_domain::VehicleTypes::fuels().contains(fuel))
                    fuel = QStringLiteral("-");
                const County &cty = rng.pick(counties);
                QString plate;
                do {
                    // A two-letter county takes two digits 1..99 and a one-letter county three
                    // digits 100..999, followed by three letters; a plate already used is drawn
                    // again.
                    plate = QStringLiteral("%1%2%3%4%5")
                                .arg(QString::fromLatin1(cty.plate))
                                .arg(rng.range(cty.plate[1] ? 1 : 100, cty.plate[1] ? 99 : 999), cty.plate[1] ? 2 : 3, 10, QChar(u'0'))
                                .arg(QChar(u'A' + rng.range(0, 25)))
                                .arg(QChar(u'A' + rng.range(0, 25)))
                                .arg(QChar(u'A' + rng.range(0, 25)));
                } while (plates.contains(plate));
                plates.insert(plate);
                QString vin;
                static const char vinChars[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
                for (int c = 0; c < 17; ++c)
                    vin += QChar(vinChars[rng.range(0, int(sizeof vinChars) - 2)]);
                // The acquisition year is never before 2000 or before the year built.
                const QDate acquired(rng.range(std::max(built, 2000), fiscalYear - 1), rng.range(1, 12), rng.range(1, 28));
                const QString make = kind->car ? QString::fromLatin1(rng.pick(carMakes))
                                     : type == u"Tractor" ? QStringLiteral("UTB")
                                     : type == u"Motocicleta" ? QStringLiteral("HONDA")
                                     : QStringLiteral("DACIA");
                // Capacity is drawn only for kinds with a nonzero maximum; DataIn and DataDob hold
                // the same day number.
                vehicles.insert({idgos, nextIddeta++, QStringLiteral("0"), type, make, fuel, kind->car ? euro : 0, QString(),
                                 plate, 1, 0, built, kind->capacityMax ? rng.range(kind->capacityMin, kind->capacityMax) : 0,
                                 vin, dayNumber(acquired), dayNumber(acquired), QStringLiteral(" ")});
                ++sum.vehicles;
            }
        }
    }
    tr.commit();
    // The counters move only after the commit, so they are set from rows that are in the database.
    advanceCounters(db, settings);
    sum.roles = o.roles;
    sum.fillSeconds = double(fill.nsecsElapsed()) / 1e9;
    sum.seconds = double(total.nsecsElapsed()) / 1e9;
    return sum;
}

} // namespace valdora::bench
