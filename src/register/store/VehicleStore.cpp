/*
 * Reads and writes AutoDet rows through one ColumnMap of VehicleRecord, and converts a record to
 * and from the tax code's Vehicle. Every read path turns an empty Scutit into a single space,
 * matching the struct default that exempt() trims. Edits never rewrite IDGOS or IDDETA, so a
 * vehicle stays with its role. Each write runs in its own Transaction.
 */
#include "register/store/VehicleStore.h"

#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Transaction.h"

#include <QSqlQuery>

namespace valdora::roles {
namespace {

const QString table = QStringLiteral("AutoDet");

const ColumnMap<VehicleRecord> &vehicleColumns()
{
    using V = VehicleRecord;
    // Built once on first use. IDGOS and IDDETA are bound too, so inserts write them, while
    // editedValues drops them.
    static const ColumnMap<V> map(table, {
        bind("IDGOS", &V::IDGOS),         bind("IDDETA", &V::IDDETA),       bind("NrDos", &V::NrDos),
        bind("TipAuto", &V::TipAuto),     bind("Marca", &V::Marca),         bind("Combus", &V::Combus),
        bind("Euro", &V::Euro),           bind("NrInmat", &V::NrInmat),     bind("Inmatric", &V::Inmatric),
        bind("HIBpeste50", &V::HIBpeste50), bind("Valoare", &V::Valoare, 2), bind("AnulF", &V::AnulF),
        bind("Capacit", &V::Capacit),     bind("Tonaj", &V::Tonaj),         bind("Serie", &V::Serie),
        bind("SerieM", &V::SerieM),       bind("OBS", &V::OBS),             bind("PVInNr", &V::PVInNr),
        bind("PVOutNr", &V::PVOutNr),     bind("DataIn", &V::DataIn),       bind("DataDob", &V::DataDob),
        bind("ActD", &V::ActD),           bind("NrActD", &V::NrActD),       bind("DataOut", &V::DataOut),
        bind("DataInstr", &V::DataInstr), bind("ActV", &V::ActV),           bind("NrActV", &V::NrActV),
        bind("CertRad", &V::CertRad),     bind("CertRadD", &V::CertRadD),   bind("NumeNou", &V::NumeNou),
        bind("JudNou", &V::JudNou),       bind("LocNou", &V::LocNou),       bind("AdrNou", &V::AdrNou),
        bind("Scutit", &V::Scutit),
    });
    return map;
}

VehicleRecord readVehicle(const QSqlQuery &q)
{
    VehicleRecord v = vehicleColumns().read(q);
    // An empty Scutit becomes the single space a new record holds by default.
    if (v.Scutit.isEmpty())
        v.Scutit = QStringLiteral(" ");
    return v;
}

// An edit rewrites every column but the keys.
RowValues editedValues(const VehicleRecord &v) { return vehicleColumns().values(v, {QStringLiteral("IDGOS"), QStringLiteral("IDDETA")}); }

} // namespace

register_domain::Vehicle VehicleRecord::taxVehicle() const
{
    register_domain::Vehicle v;
    v.IDDETA = IDDETA;
    v.TipAuto = TipAuto;
    v.Combus = Combus;
    v.Euro = Euro;
    v.HIBpeste50 = HIBpeste50;
    v.Inmatric = Inmatric;
    v.NrInmat = NrInmat;
    v.Valoare = Valoare;
    v.Capacit = Capacit;
    v.DataIn = DataIn;
    v.DataDob = DataDob;
    v.DataOut = DataOut;
    v.DataInstr = DataInstr;
    v.Scutit = Scutit;
    return v;
}

// Only these six fields are taken from v; the rest of the record is left as it was.
void VehicleRecord::takeChecked(const register_domain::Vehicle &v)
{
    TipAuto = v.TipAuto;
    Combus = v.Combus;
    HIBpeste50 = v.HIBpeste50;
    NrInmat = v.NrInmat;
    DataOut = v.DataOut;
    DataInstr = v.DataInstr;
}

void VehicleRecord::clearExit()
{
    // 0 and empty strings are what the table holds for a vehicle with no exit.
    DataOut = 0;
    DataInstr = 0;
    PVOutNr = 0;
    ActV.clear();
    NrActV.clear();
    CertRad.clear();
    CertRadD = 0;
    NumeNou.clear();
    JudNou.clear();
    LocNou.clear();
    AdrNou.clear();
}

std::vector<VehicleRecord> loadVehicles(Database &db, qint64 IDGOS)
{
    // Ordering by DataOut first puts vehicles with no exit (DataOut 0) ahead of those that left.
    // For example, exits 0, 0, 45000 come in that order, with ties broken by DataIn and then
    // IDDETA.
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT %1 FROM AutoDet WHERE IDGOS=? ORDER BY DataOut, DataIn, IDDETA")
                                      .arg(vehicleColumns().selectList()),
                                  {IDGOS});
    std::vector<VehicleRecord> out = vehicleColumns().readAll(q);
    for (VehicleRecord &v : out)
        if (v.Scutit.isEmpty())
            v.Scutit = QStringLiteral(" ");
    return out;
}

std::map<qint64, std::vector<VehicleRecord>> loadVehicles(Database &db, qint64 from, qint64 to)
{
    QSqlQuery &q = db.execPrepared(
        QStringLiteral("SELECT %1 FROM AutoDet WHERE IDGOS BETWEEN ? AND ? ORDER BY IDGOS, DataOut, DataIn, IDDETA")
            .arg(vehicleColumns().selectList()),
        {from, to});
    auto out = vehicleColumns().readByKey(q, QStringLiteral("IDGOS"));
    // The same normalisation as readVehicle, applied to each grouped row.
    for (auto &[id, list] : out)
        for (VehicleRecord &v : list)
            if (v.Scutit.isEmpty())
                v.Scutit = QStringLiteral(" ");
    return out;
}

std::optional<VehicleRecord> loadVehicle(Database &db, qint64 IDDETA)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM AutoDet WHERE IDDETA=?").arg(vehicleColumns().selectList()), {IDDETA});
    if (!q.next())
        return std::nullopt;
    return readVehicle(q);
}

QStringList storedAcquisitionDocuments(Database &db)
{
    QStringList out;
    // Empty documents are left out, and DISTINCT lists each stored text once.
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT ActD FROM AutoDet WHERE ActD<>'' ORDER BY ActD"));
    while (q.next())
        out << readText(q.value(0));
    return out;
}

qint64 addVehicle(Database &db, SettingsFile &settings, const VehicleRecord &vehicle)
{
    // A copy, so the caller's record is not changed. The new IDDETA reaches the caller only
    // through the return value.
    VehicleRecord v = vehicle;
    Transaction t(db);
    // The number is taken inside the transaction, before the insert that uses it.
    v.IDDETA = settings.nextNumber(QStringLiteral("SERVER"), QStringLiteral("IDDETA"));
    insertRow(db, table, vehicleColumns().values(v));
    t.commit();
    return v.IDDETA;
}

bool updateVehicle(Database &db, const VehicleRecord &vehicle, bool exitProtocol)
{
    VehicleRecord v = vehicle;
    // Cleared on the copy, so the caller's record still holds what was entered.
    if (!exitProtocol)
        v.clearExit();
    Transaction t(db);
    // The WHERE matches on IDDETA alone. Zero changed rows means the vehicle was deleted
    // meanwhile.
    const int changed = updateRows(db, table, editedValues(v), QStringLiteral("IDDETA=?"), {v.IDDETA});
    t.commit();
    return changed > 0;
}

bool deleteVehicle(Database &db, qint64 IDDETA)
{
    Transaction t(db);
    QSqlQuery q = db.exec(QStringLiteral("DELETE FROM AutoDet WHERE IDDETA=?"), {IDDETA});
    // Read before the commit, from the DELETE itself.
    const bool deleted = q.numRowsAffected() > 0;
    t.commit();
    return deleted;
}

} // namespace valdora::roles
