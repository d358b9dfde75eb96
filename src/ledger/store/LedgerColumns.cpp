/*
 * Builds the column maps that tie the SoldCalc, Datorii, Debit and Gospodar columns to the row
 * structs' fields, so stores read and write each table by the same names. Amounts are bound
 * through bindLei, other columns through bind, and Debit's eight CAMP/VAL pairs by index through
 * pair. Each function returns a reference to a function-local static built on its first call.
 */
#include "ledger/store/LedgerColumns.h"

namespace valdora {

const ColumnMap<SoldCalcRow> &soldCalcColumns()
{
    using S = SoldCalcRow;
    // As a function-local static it is built once, on the first call, with initialization the
    // language makes thread-safe, and is then shared by reference.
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
    // n runs from 1 to 8 in the column names but indexes CAMP and VAL from 0: pair(3, false) names
    // VAL3 and reads VAL[2].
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

const ColumnMap<RoleHeader> &roleHeaderColumns()
{
    using R = RoleHeader;
    static const ColumnMap<R> map(QStringLiteral("Gospodar"), {
        bind("IDGOS", &R::IDGOS), bind("SATUL", &R::SATUL), bind("ROL", &R::ROL),     bind("NUMEP", &R::NUMEP),
        bind("CNP", &R::CNP),     bind("STRADA", &R::STRADA), bind("ADRESA", &R::ADRESA), bind("TIP", &R::TIP),
        bind("NOTAX", &R::NOTAX), bind("INDOP", &R::INDOP),
    });
    return map;
}

} // namespace valdora
