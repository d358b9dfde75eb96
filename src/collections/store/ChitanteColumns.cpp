/*
 * Builds the column maps of the saved documents and of their archive from one shared list of
 * bindings. Chitante and ChitAnul therefore bind the same fields to the same columns, and only
 * Chitante adds IDANUL. Each map is built once on its first call and returned by reference.
 */
#include "collections/store/ChitanteColumns.h"

namespace valdora::collections {
namespace {

using R = ChitanteRow;

// Every column but IDANUL, which only Chitante has.
std::vector<ColumnBinding<R>> commonColumns()
{
    return {
        bind("IDCHIT", &R::IDCHIT),     bind("IDGOS", &R::IDGOS),       bind("SERIA", &R::SERIA),     bind("NR", &R::NR),
        bind("DATAI", &R::DATAI),       bind("SATUL", &R::SATUL),       bind("ROL", &R::ROL),         bind("GRUPA", &R::GRUPA),
        bind("DENUM", &R::DENUM),       bind("CODCLAS", &R::CODCLAS),   bind("NUMEP", &R::NUMEP),     bind("CNP", &R::CNP),
        bind("STRADA", &R::STRADA),     bind("ADRESA", &R::ADRESA),     bind("TIPF", &R::TIPF),       bind("PLATNUME", &R::PLATNUME),
        bind("INCANUME", &R::INCANUME), bind("LEGITIMA", &R::LEGITIMA), bindLei("RESTANTA", &R::RESTANTA),
        bindLei("MAJOREST", &R::MAJOREST), bindLei("DEPOZIT", &R::DEPOZIT), bindLei("CURENT", &R::CURENT),
        bindLei("MAJOR", &R::MAJOR),    bindLei("REDUCERE", &R::REDUCERE), bindLei("TOTAL", &R::TOTAL), bind("TIP", &R::TIP),
    };
}

} // namespace

const ColumnMap<ChitanteRow> &chitanteColumns()
{
    // IDANUL is appended after the shared bindings, so Chitante's column list is ChitAnul's plus
    // IDANUL at the end.
    static const ColumnMap<R> map = [] {
        std::vector<ColumnBinding<R>> c = commonColumns();
        c.push_back(bind("IDANUL", &R::IDANUL));
        return ColumnMap<R>(QStringLiteral("Chitante"), c);
    }();
    return map;
}

const ColumnMap<ChitanteRow> &chitAnulColumns()
{
    static const ColumnMap<R> map(QStringLiteral("ChitAnul"), commonColumns());
    return map;
}

} // namespace valdora::collections
