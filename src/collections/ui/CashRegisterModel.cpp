/*
 * Defines the five columns of the cash register grid, in the order of CashRegisterModel::Column,
 * and hands them to GridModel.
 */
#include "collections/ui/CashRegisterModel.h"

namespace valdora::collections {
namespace {

std::vector<ui::GridColumn<RegCasaRow>> columns()
{
    using R = RegCasaRow;
    // An NR of 0 is shown as a blank cell, not as "0".
    return {{QStringLiteral("Nr. act."), 90, [](const R &r) { return r.NR == 0 ? QString() : QString::number(r.NR); }, Qt::AlignRight},
            {QStringLiteral("Explicatii"), ui::StretchWidth, [](const R &r) { return r.DOCJUS; }},
            {QStringLiteral("Platit"), 100, [](const R &r) { return r.PLATIT.toShortString(); }, Qt::AlignRight},
            {QStringLiteral("Incasat"), 100, [](const R &r) { return r.INCASAT.toShortString(); }, Qt::AlignRight},
            {QStringLiteral("Operator"), 150, [](const R &r) { return r.INCANUME; }}};
}

} // namespace

CashRegisterModel::CashRegisterModel(QObject *parent) : GridModel(columns(), parent) {}

} // namespace valdora::collections
