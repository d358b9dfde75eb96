/*
 * Stores building rows of Pag2. It loads them for one role or a range of roles, and it adds,
 * edits, deletes and marks single rows as sold, each inside its own transaction. A purchase copies
 * a row sold during the year into the buyer's role. Sales and purchases are linked only by their
 * values: purchaseOffers pairs each sold row with at most one later copy, using likeness and
 * purchasedCopy, and offers the sales that have no copy. buyBuilding repeats that pairing inside
 * its transaction before it inserts. New IDCLAD numbers come from the SERVER counter in the
 * settings file.
 */
#include "register/store/BuildingStore.h"

#include "app/core/Dates.h"
#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Transaction.h"

#include <QSqlQuery>
#include <algorithm>

namespace valdora::roles {
namespace {

const QString table = QStringLiteral("Pag2");

const ColumnMap<BuildingRecord> &buildingColumns()
{
    using B = BuildingRecord;
    // IDGOS and IDCLAD are bound here, so inserts write them; editedValues leaves them out of
    // edits.
    static const ColumnMap<B> map(table, {
        bind("IDGOS", &B::IDGOS),           bind("IDCLAD", &B::IDCLAD),         bind("ADRESA", &B::ADRESA),
        bind("IDMANUAL", &B::IDMANUAL),     bind("MIXTA", &B::MIXTA),           bind("APT8", &B::APT8),
        bind("TIPC", &B::TIPC),             bind("ACTAGR", &B::ACTAGR),         bind("DATAEVAL", &B::DATAEVAL),
        bind("VALOAREN", &B::VALOAREN, 2),  bind("DESTINATIE", &B::DESTINATIE), bind("ZONA", &B::ZONA),
        bind("RANG", &B::RANG),             bind("SUPRAFD", &B::SUPRAFD, 2),    bind("ANUL", &B::ANUL),
        bind("CODMAT", &B::CODMAT),         bind("CUUTIL", &B::CUUTIL),         bind("VALOAREJR", &B::VALOAREJR, 2),
        bind("DATADOB", &B::DATADOB),       bind("DATAIN", &B::DATAIN),         bind("OBSIN", &B::OBSIN),
        bind("DATAVANZ", &B::DATAVANZ),     bind("DATAOUT", &B::DATAOUT),       bind("OBSOUT", &B::OBSOUT),
    });
    return map;
}

// The map's columns of one table of a join.
QString prefixed(const QString &alias)
{
    // Relies on selectList joining with exactly ", "; alias P turns "IDGOS, IDCLAD" into "P.IDGOS,
    // P.IDCLAD".
    QStringList out;
    for (const QString &c : buildingColumns().selectList().split(QStringLiteral(", ")))
        out << alias + QStringLiteral(".") + c;
    return out.join(QStringLiteral(", "));
}

BuildingRecord readBuilding(const QSqlQuery &q) { return buildingColumns().read(q); }

// The columns an edit rewrites: all but the keys, and APT8 only where the page shows it.
RowValues editedValues(const BuildingRecord &b, bool keepApt8)
{
    // values(b, kept) leaves these columns out, so the WHERE key is never rewritten and the row
    // stays in its role. With keepApt8, the stored APT8 is left as it is.
    QStringList kept{QStringLiteral("IDGOS"), QStringLiteral("IDCLAD")};
    if (keepApt8)
        kept << QStringLiteral("APT8");
    return buildingColumns().values(b, kept);
}

RowValues insertedValues(const BuildingRecord &b) { return buildingColumns().values(b); }

// The text bound in the DATAOUT comparisons of purchaseOffers.
QString isoDate(QDate d) { return d.toString(Qt::ISODate); }

// How surely row `copy` was made from the sold row `sold` by a purchase: 3 when
// it still holds every value the purchase wrote, 2 when it keeps the two
// purchase dates, 1 when only the building's ID ties them, 0 when it cannot be
// a copy of it (a copy is a later row of another role with the same ID).
int likeness(const BuildingRecord &sold, const BuildingRecord &copy)
{
    // A copy must carry the same building ID, belong to another role and have a higher IDCLAD than
    // the sale.
    if (copy.IDMANUAL != sold.IDMANUAL || copy.IDGOS == sold.IDGOS || copy.IDCLAD <= sold.IDCLAD)
        return 0;
    if (copy.DATADOB != sold.DATAVANZ || copy.DATAIN != sold.DATAOUT)
        return 1;
    // Rebuilds what a purchase would write today and compares the value columns. Address, APT8 and
    // the sale fields are not compared, because purchasedCopy clears or resets them. A copy whose
    // ZONA was edited after the purchase therefore scores 2.
    const BuildingRecord made = purchasedCopy(sold, copy.IDGOS);
    const bool same = copy.OBSIN == made.OBSIN && copy.MIXTA == made.MIXTA && copy.TIPC == made.TIPC &&
                      copy.ACTAGR == made.ACTAGR && copy.DATAEVAL == made.DATAEVAL && copy.VALOAREN == made.VALOAREN &&
                      copy.DESTINATIE == made.DESTINATIE && copy.ZONA == made.ZONA && copy.RANG == made.RANG &&
                      copy.SUPRAFD == made.SUPRAFD && copy.ANUL == made.ANUL && copy.CODMAT == made.CODMAT &&
                      copy.CUUTIL == made.CUUTIL && copy.VALOAREJR == made.VALOAREJR;
    return same ? 3 : 2;
}

} // namespace

bool isRealDate(QDate date) { return date.isValid() && date > dateFromDayNumber(100); }

// Carries only the fields listed below; IDGOS, ADRESA, APT8, ANUL, DATADOB, OBSIN, DATAVANZ,
// DATAOUT and OBSOUT are left out.
BuildingRow BuildingRecord::taxRow() const
{
    BuildingRow r;
    r.IDCLAD = IDCLAD;
    r.IDMANUAL = IDMANUAL;
    r.MIXTA = MIXTA;
    r.TIPC = TIPC;
    r.DESTINATIE = DESTINATIE;
    r.SUPRAFD = SUPRAFD;
    r.CODMAT = CODMAT;
    r.CUUTIL = CUUTIL;
    r.ZONA = ZONA;
    r.RANG = RANG;
    r.DATAEVAL = DATAEVAL;
    r.VALOAREN = VALOAREN;
    r.VALOAREJR = VALOAREJR;
    r.ACTAGR = ACTAGR;
    r.DATAIN = DATAIN;
    return r;
}

std::vector<BuildingRecord> loadBuildings(Database &db, qint64 IDGOS)
{
    // Parts that share one building ID sit together, ordered by IDCLAD.
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT %1 FROM Pag2 WHERE IDGOS=? ORDER BY IDMANUAL, IDCLAD")
                                      .arg(buildingColumns().selectList()),
                                  {IDGOS});
    return buildingColumns().readAll(q);
}

std::map<qint64, std::vector<BuildingRecord>> loadBuildings(Database &db, qint64 from, qint64 to)
{
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT %1 FROM Pag2 WHERE IDGOS BETWEEN ? AND ? ORDER BY IDGOS, IDMANUAL, IDCLAD")
                                      .arg(buildingColumns().selectList()),
                                  {from, to});
    return buildingColumns().readByKey(q, QStringLiteral("IDGOS"));
}

std::optional<BuildingRecord> loadBuilding(Database &db, qint64 IDCLAD)
{
    // nullopt when no row has this IDCLAD.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Pag2 WHERE IDCLAD=?").arg(buildingColumns().selectList()), {IDCLAD});
    if (!q.next())
        return std::nullopt;
    return readBuilding(q);
}

qint64 addBuilding(Database &db, SettingsFile &settings, const BuildingRecord &building)
{
    BuildingRecord b = building;
    // The number is taken before the transaction opens. An IDMANUAL of 0 makes the building its
    // own ID: if the counter gives 812, both fields become 812.
    b.IDCLAD = settings.nextNumber(QStringLiteral("SERVER"), QStringLiteral("IDCLAD"));
    if (b.IDMANUAL == 0)
        b.IDMANUAL = b.IDCLAD;
    Transaction t(db);
    insertRow(db, table, insertedValues(b));
    t.commit();
    return b.IDCLAD;
}

void updateBuilding(Database &db, const BuildingRecord &b, bool keepApt8)
{
    Transaction t(db);
    updateRows(db, table, editedValues(b, keepApt8), QStringLiteral("IDCLAD=?"), {b.IDCLAD});
    t.commit();
}

bool deleteBuilding(Database &db, qint64 IDCLAD)
{
    Transaction t(db);
    QSqlQuery q = db.exec(QStringLiteral("DELETE FROM Pag2 WHERE IDCLAD=?"), {IDCLAD});
    // false when the IDCLAD was already gone; the transaction is committed either way.
    const bool deleted = q.numRowsAffected() > 0;
    t.commit();
    return deleted;
}

void sellBuilding(Database &db, qint64 IDCLAD, QDate saleDate, QDate exitDate, const QString &remark)
{
    Transaction t(db);
    // Only the sale fields change and the row stays in the seller's role; purchaseOffers finds it
    // by DATAOUT.
    updateRows(db, table, {{"DATAVANZ", saleDate}, {"DATAOUT", exitDate}, {"OBSOUT", remark}}, QStringLiteral("IDCLAD=?"),
               {IDCLAD});
    t.commit();
}

std::vector<PurchaseOffer> purchaseOffers(Database &db, qint64 buyerIDGOS, QDate firstDay)
{
    const QString since = isoDate(firstDay);
    // Every sold row of the year (the buyer's too: they may have been bought from).
    std::vector<PurchaseOffer> sold;
    {
        // The owner's type, locality, role, name and street come from Gospodar. Rows are sorted by
        // owner name using the RO collation and then by IDCLAD, and the result keeps this order.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, G.TIP, G.SATUL, G.ROL, G.NUMEP, G.STRADA FROM Pag2 P "
                                             "JOIN Gospodar G ON G.IDGOS=P.IDGOS WHERE P.DATAOUT>=? "
                                             "ORDER BY G.NUMEP COLLATE RO, P.IDCLAD")
                                  .arg(prefixed(QStringLiteral("P"))),
                              {since});
        while (q.next())
            sold.push_back({readBuilding(q), readText(q.value(QStringLiteral("TIP"))), readText(q.value(QStringLiteral("SATUL"))),
                            readText(q.value(QStringLiteral("ROL"))), readText(q.value(QStringLiteral("NUMEP"))),
                            readText(q.value(QStringLiteral("STRADA")))});
    }
    // With no sale in the year, the query for copies is skipped.
    if (sold.empty())
        return {};
    // The rows that may be their copies: the same ID, in another role, made later.
    std::vector<BuildingRecord> copies;
    {
        // Uses the same conditions as the zero case of likeness, so each fetched row scores at
        // least 1 against some sale.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Pag2 B WHERE EXISTS (SELECT 1 FROM Pag2 S WHERE "
                                             "S.DATAOUT>=? AND S.IDMANUAL=B.IDMANUAL AND S.IDGOS<>B.IDGOS AND "
                                             "S.IDCLAD<B.IDCLAD) ORDER BY B.IDCLAD")
                                  .arg(prefixed(QStringLiteral("B"))),
                              {since});
        while (q.next())
            copies.push_back(readBuilding(q));
    }
    // Each copy accounts for one sale: the surest pairs first, so that the parts
    // of a mixed building sold together are told apart by their own values, and
    // a copy the buyer has edited since still accounts for its sale.
    std::vector<size_t> order(sold.size());
    // Sales are tried oldest IDCLAD first, and copies are scanned in IDCLAD order, so among equal
    // candidates the oldest sale takes the oldest copy.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return sold[a].building.IDCLAD < sold[b].building.IDCLAD; });
    std::vector<bool> bought(sold.size(), false), used(copies.size(), false);
    // Pass 3 pairs only exact copies, pass 2 adds copies with matching dates, and pass 1 accepts
    // any later row with the same ID. For example, parts A (IDCLAD 10) and B (11) are sold
    // together and the buyer keeps an exact copy of B only (20). Pass 3 pairs B with 20, so A is
    // still offered; a single pass would have let A claim 20.
    for (int degree = 3; degree >= 1; --degree)
        for (size_t i : order) {
            if (bought[i])
                continue;
            for (size_t c = 0; c < copies.size(); ++c)
                if (!used[c] && likeness(sold[i].building, copies[c]) >= degree) {
                    used[c] = true;
                    bought[i] = true;
                    break;
                }
        }
    std::vector<PurchaseOffer> out;
    // The buyer's own sales take part in the pairing but are never offered to the buyer.
    for (size_t i = 0; i < sold.size(); ++i)
        if (!bought[i] && sold[i].building.IDGOS != buyerIDGOS)
            out.push_back(sold[i]);
    return out;
}

BuildingRecord purchasedCopy(const BuildingRecord &sold, qint64 buyerIDGOS)
{
    // The sale date becomes the purchase date, the exit date becomes the entry date and the sale
    // remark becomes the entry remark. IDCLAD 0 is left for the caller to fill. likeness compares
    // rows against this result, so changing what is written here changes which copies count as
    // exact.
    BuildingRecord b = sold;
    b.IDGOS = buyerIDGOS;
    b.IDCLAD = 0;
    b.DATADOB = sold.DATAVANZ;
    b.DATAIN = sold.DATAOUT;
    b.OBSIN = sold.OBSOUT;
    b.DATAVANZ = notLeftDate();
    b.DATAOUT = notLeftDate();
    b.OBSOUT.clear();
    b.ADRESA.clear();
    b.APT8.clear();
    return b;
}

QString alreadyBoughtText() { return QStringLiteral("\rCladirea aleasa a fost deja cumparata!"); }

qint64 buyBuilding(Database &db, SettingsFile &settings, qint64 soldIDCLAD, qint64 buyerIDGOS, QDate firstDay)
{
    // Offers are recomputed inside the transaction, so a sale that has been bought since the list
    // was shown, or one of the buyer's own sales, is refused. The IDCLAD is taken only after this
    // check passes.
    Transaction t(db);
    const std::vector<PurchaseOffer> offers = purchaseOffers(db, buyerIDGOS, firstDay);
    const auto offer = std::find_if(offers.begin(), offers.end(),
                                    [&](const PurchaseOffer &o) { return o.building.IDCLAD == soldIDCLAD; });
    if (offer == offers.end())
        throw Error(alreadyBoughtText());
    BuildingRecord b = purchasedCopy(offer->building, buyerIDGOS);
    b.IDCLAD = settings.nextNumber(QStringLiteral("SERVER"), QStringLiteral("IDCLAD"));
    insertRow(db, table, insertedValues(b));
    t.commit();
    return b.IDCLAD;
}

} // namespace valdora::roles
