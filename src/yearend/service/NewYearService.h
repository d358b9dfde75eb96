#pragma once
// The new year's database built from last year's folder, whole or not at all: the
// new database and the files it carries are made in a staging folder beside the
// new database, swapped in together, and only then is the old year locked. Any
// failure leaves both folders as they were.

#include "app/core/Refusal.h"
#include "yearend/store/NewYearStore.h"

#include <functional>

namespace valdora::yearend {

struct NewYearRequest {
    QString oldFolder; // last year's database folder
    QString newFolder; // this year's, empty
    int oldYear = 0;
    CarryOptions options;
};

struct NewYearResult {
    NewYearReport report;
    bool oldYearLocked = false;
    QStringList files;   // files carried besides the database
    QStringList missing; // optional files the old folder does not have
    QStringList warnings;
};

// Stages a test may fail: the build's own, then the swap.
struct NewYearHooks {
    std::function<void(NewYearStage)> build;
    std::function<void()> beforeSwap;
};

inline const QString NewYearTitle = QStringLiteral("Initializare An Nou");

Outcome<NewYearResult> initialiseNewYear(const NewYearRequest &request, const NewYearHooks &hooks = {});

// The penalty rules of the old year: its year and its FARAMAJORARI.
collections::CollectionSettings oldYearSettings(const QString &oldFolder, int oldYear);

} // namespace valdora::yearend
