#pragma once
// "CENTRALIZATOR CHITANTE ANULATE": the list of the cancelled documents written as
// an A4 PDF, the town hall above it and the column titles repeated on every page.

#include "app/core/Currency.h"

#include <QString>
#include <vector>

namespace valdora::collections {

struct CancelledListRow {
    QString document; // "Document justificativ"
    QString operatorName;
    QString holder;   // "Titular"
    Currency amount;
    QString ROL;
    QString locality;
};

// False when the file cannot be written. Needs the fonts of a QGuiApplication.
bool writeCancelledList(const QString &townHall, const std::vector<CancelledListRow> &rows, const QString &path);

} // namespace valdora::collections
