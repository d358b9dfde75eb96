#pragma once
// The new-year initialisation offered at login: the choice of what to carry,
// the run with its progress window and the messages of a failure.

#include "yearend/service/NewYearService.h"

#include <QString>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::yearend {

// Builds this year's database (the folder of `ctx`) from `lastYearData`. The
// connection of `ctx` is closed meanwhile and opened again after a failure.
// True when the new year is whole: the program must then start again.
bool runNewYear(AppContext &ctx, const QString &lastYearData, QWidget *parent = nullptr, const NewYearHooks &hooks = {});

// What a successful run leaves for the office to look at; empty when nothing.
QString newYearNotes(const NewYearResult &r);

} // namespace valdora::yearend
