#include "collections/store/CollectionStore.h"

#include "admin/domain/AdminControls.h"
#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace valdora::collections {
const ColumnMap<SoldCalcRow> &soldCalcColumns()
{
    using S = SoldCalcRow;
    static const ColumnMap<S> map(QStringLiteral("SoldCalc"), {
        bind("IDRES", &S::IDRES),   bind("IDGOS", &S::IDGOS),     bind("SATUL", &S::SATUL),    bind("ROL", &S::ROL),
        bind("GRUPA", &S::GRUPA),   bindLei("SUMA", &S::SUMA),    bindLei("REST", &S::REST),   bindLei("REDUC", &S::REDUC),
        bindLei("SCUTIRE", &S::SCUTIRE), bindLei("DATOR", &S::DATOR), bindLei("DEPOZ", &S::DEPOZ), bindLei("MAJOR", &S::MAJOR),
        bindLei("DATORI", &S::DATORI), bindLei("DEPOZI", &S::DEPOZI), bindLei("MAJORI", &S::MAJORI), bind("TIP", &S::TIP),
    });
    return map;
}

const ColumnMap<DatoriiRow> &datoriiColumns()
{
    using D = DatoriiRow;
    static const ColumnMap<D> map(QStringLiteral("Datorii"), {
        bind("IDDAT", &D::IDDAT),   bind("IDGOS", &D::IDGOS),   bind("DINDATA", &D::DINDATA), bind("SATUL", &D::SATUL),
        bind("ROL", &D::ROL),       bind("GRUPA", &D::GRUPA),   bind("DENUM", &D::DENUM),     bind("DOCJUS", &D::DOCJUS),
        bind("NR", &D::NR),         bindLei("SUMA", &D::SUMA),  bindLei("REST", &D::REST),    bindLei("REDUC", &D::REDUC),
        bind("UM", &D::UM),         bind("CANT", &D::CANT, 4),  bindLei("REDUCP", &D::REDUCP), bindLei("SCUTIT", &D::SCUTIT),
        bind("TIP", &D::TIP),       bindLei("SUMA2", &D::SUMA2), bindLei("RESTINI", &D::RESTINI),
    });
    return map;
}

namespace {

// CAMPn or VALn of a bordereau.
ColumnBinding<DebitRow> pair(int n, bool column)
{
    const size_t i = size_t(n - 1);
    return {QStringLiteral("%1%2").arg(column ? QStringLiteral("CAMP") : QStringLiteral("VAL")).arg(n),
            [i, column](const DebitRow &r) { return QVariant(column ? r.CAMP[i] : r.VAL[i]); },
            [i, column](DebitRow &r, const QVariant &v) { (column ? r.CAMP[i] : r.VAL[i]) = readText(v); }};
}

} // namespace

const ColumnMap<DebitRow> &debitColumns()
{
    using B = DebitRow;
    static const ColumnMap<B> map(QStringLiteral("Debit"), {
        bind("IDDEB", &B::IDDEB),     bind("IDGOS", &B::IDGOS),       bind("GRUPA", &B::GRUPA),     bind("DOCJUS", &B::DOCJUS),
        bind("NR", &B::NR),           bind("CATEG", &B::CATEG),       bind("DENUM", &B::DENUM),     bind("DINDATA", &B::DINDATA),
        bind("PENDATA", &B::PENDATA), bind("FISIER", &B::FISIER),
        pair(1, true), pair(1, false), pair(2, true), pair(2, false), pair(3, true), pair(3, false),
        pair(4, true), pair(4, false), pair(5, true), pair(5, false), pair(6, true), pair(6, false),
        pair(7, true), pair(7, false), pair(8, true), pair(8, false),
        bindLei("SUMAINI", &B::SUMAINI), bindLei("SUMAC", &B::SUMAC),
    });
    return map;
}

namespace {

const QString RoleRead = QStringLiteral("SELECT SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX FROM Gospodar WHERE IDGOS=?");

RoleHeader roleOf(qint64 IDGOS, const ReadRows &read)
{
    const QVariantList &row = read.rows.front();
    const auto text = [&](const char *column) { return readText(read.value(row, QString::fromLatin1(column))); };
    return RoleHeader{IDGOS, text("SATUL"), text("ROL"), text("NUMEP"), text("CNP"), text("STRADA"), text("ADRESA"), text("TIP"), text("NOTAX")};
}

// The reads of a role's three tables, in the order situationOf takes them.
void addTableReads(std::vector<Read> &reads, qint64 IDGOS)
{
    reads.push_back({QStringLiteral("SELECT %1 FROM SoldCalc WHERE IDGOS=? ORDER BY IDRES").arg(soldCalcColumns().selectList()), {IDGOS}});
    reads.push_back({QStringLiteral("SELECT %1 FROM Datorii WHERE IDGOS=? ORDER BY GRUPA, DINDATA, IDDAT").arg(datoriiColumns().selectList()),
                     {IDGOS}});
    reads.push_back({QStringLiteral("SELECT %1 FROM Debit WHERE IDGOS=? ORDER BY GRUPA, DINDATA, IDDEB").arg(debitColumns().selectList()), {IDGOS}});
}

QVariantList yearBounds(int workingYear)
{
    return {QDate(workingYear, 1, 1).toString(Qt::ISODate), QDate(workingYear, 12, 31).toString(Qt::ISODate)};
}

// This year's discounts granted on the role's receipts; with `discounts` null for none.
void addDiscounts(RoleSituationInput &in, const ReadRows &read)
{
    for (const QVariantList &row : read.rows) {
        const QVariant discount = read.value(row, QStringLiteral("REDUCERE"));
        if (!discount.isNull())
            in.discountsGranted.push_back({read.value(row, QStringLiteral("GRUPA")).toString(), Currency::fromLei(readWhole(discount))});
    }
}

RoleSituationInput situationOf(const RoleHeader &role, QDate date, const ReadRows *tables)
{
    RoleSituationInput in;
    in.IDGOS = role.IDGOS;
    in.calculationDate = date;
    in.TIP = role.TIP;
    in.NOTAX = role.NOTAX;
    in.soldCalc = soldCalcColumns().readAll(tables[0]);
    in.datorii = datoriiColumns().readAll(tables[1]);
    in.debit = debitColumns().readAll(tables[2]);
    return in;
}

} // namespace

std::optional<RoleHeader> loadRole(Database &db, qint64 IDGOS)
{
    const std::vector<ReadRows> read = db.readTogether({{RoleRead, {IDGOS}}});
    if (read.front().rows.empty())
        return std::nullopt;
    return roleOf(IDGOS, read.front());
}

RoleSituationInput loadSituationInput(Database &db, const RoleHeader &role, QDate date, int workingYear)
{
    std::vector<Read> reads;
    addTableReads(reads, role.IDGOS);
    reads.push_back({QStringLiteral("SELECT GRUPA, REDUCERE FROM Chitante WHERE IDGOS=? AND REDUCERE>0 AND DATAI>=? AND DATAI<=?"),
                     QVariantList{role.IDGOS} + yearBounds(workingYear)});
    const std::vector<ReadRows> read = db.readTogether(reads);
    RoleSituationInput in = situationOf(role, date, read.data());
    addDiscounts(in, read[3]);
    return in;
}

std::optional<std::pair<RoleHeader, RoleSituationInput>> loadRoleSituation(Database &db, qint64 IDGOS, QDate date, int workingYear)
{
    // The collection window opens roles one after another: one trip to a server for all of
    // it, the role read with this year's discounts on its receipts (a row with none).
    std::vector<Read> reads{{QStringLiteral("SELECT g.SATUL, g.ROL, g.NUMEP, g.CNP, g.STRADA, g.ADRESA, g.TIP, g.NOTAX, c.GRUPA, c.REDUCERE "
                                            "FROM (SELECT * FROM Gospodar WHERE IDGOS=? LIMIT 1) g LEFT JOIN Chitante c "
                                            "ON c.IDGOS=g.IDGOS AND c.REDUCERE>0 AND c.DATAI>=? AND c.DATAI<=?"),
                             QVariantList{IDGOS} + yearBounds(workingYear)}};
    addTableReads(reads, IDGOS);
    const std::vector<ReadRows> read = db.readTogether(reads);
    if (read.front().rows.empty())
        return std::nullopt;
    RoleHeader role = roleOf(IDGOS, read.front());
    RoleSituationInput in = situationOf(role, date, read.data() + 1);
    addDiscounts(in, read.front());
    return std::pair{std::move(role), std::move(in)};
}

CollectionSettings collectionSettings(const admin::AdminValues &v, int workingYear)
{
    CollectionSettings s;
    s.workingYear = workingYear;
    s.penaltyExemptionsAllowed = v.noPenaltiesAllowed;
    s.discountForLegalPersons = v.checked(QStringLiteral("BonifPJ"));
    s.discountUnder50 = v.checked(QStringLiteral("Bonificatie50"));
    s.noteDiscountPercent = v.number(QStringLiteral("RedTE"));
    return s;
}

std::vector<ClassificationCode> loadClassificationCodes(Database &db)
{
    std::vector<ClassificationCode> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT GRUPA, CODCLF, CODCLJ FROM CODCL"));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

std::optional<QString> receiptOwner(Database &db, const QString &SERIA, qint64 NR)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ROL FROM Chitante WHERE SERIA=? AND NR=? LIMIT 1"), {SERIA.trimmed(), NR});
    if (q.next())
        return q.value(0).toString();
    return std::nullopt;
}

std::optional<int> closedYear(const SettingsFile &settings)
{
    bool ok = false;
    const int y = settings.read(QStringLiteral("VARIABILE"), QStringLiteral("ANINCHIS")).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return y;
}

} // namespace valdora::collections
