#pragma once
// The land of a fiscal certificate taken from the agricultural register: which
// register entry is the role's, and the rows of its table "Terenuri in proprietate".

#include "app/core/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace valdora::collections {

// Identificare: one household or legal person of the register.
struct RegisterIdentification {
    qint64 IDID = 0;
    qint64 IDVOL = 0;
    QString ROL;
    QString ANULAT; // "DA": cancelled
};

// Volume: the locality of a volume.
struct RegisterVolume {
    qint64 IDVOL = 0;
    QString LOCALIT;
};

// Cap2B: one parcel of an entry in a year.
struct RegisterParcel {
    qint64 IDID = 0;
    int ANUL = 0;
    int RAND = 0;
    QString TARLA, NRTARLA, NRPARC, NRCAD, BLOCF, CATEG;
    Currency SUPIN, SUPEX; // ha
};

struct RegisterTables {
    std::vector<RegisterIdentification> identifications;
    std::vector<RegisterVolume> volumes;
    std::vector<RegisterParcel> parcels;
};

// The role's entry: the entries (not cancelled) with its role number (numbers
// compared as numbers); of several, the one whose volume lies in the role's
// locality. Nothing when none matches or several remain.
std::optional<qint64> registerEntryOf(const RegisterTables &t, const QString &ROL, const QString &locality);

// The category by its code: 1 "arabil" .. 11 "ape"; any other code is printed as it is.
QString registerCategoryName(const QString &CATEG);

// "Terenuri in proprietate": the column captions, then one row per parcel of the
// entry in the year, by RAND.
QStringList registerLandColumns();
std::vector<QStringList> registerLandRows(const RegisterTables &t, qint64 IDID, int year);

} // namespace valdora::collections
