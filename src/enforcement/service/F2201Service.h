#pragma once
// "F.2201 - ANAF": the persons with a somation in a period, and the XML file
// F2201.xml written into the folder the user chose.

#include "context/ServiceContext.h"
#include "enforcement/domain/F2201.h"

namespace valdora::enforcement {

inline const QString F2201Title = QStringLiteral("F.2201");

// The period's persons and those left out; refused for a period backwards or
// without any somation ("\rNu aveti nicio somatie in perioada aleasa!").
Outcome<F2201Selection> f2201Persons(ServiceContext &ctx, QDate from, QDate to);

struct F2201File {
    QString path;
    F2201Selection selection;
};

// The file folder/F2201.xml, made at `now`. Refused, nothing written, when no
// person can be reported.
Outcome<F2201File> writeF2201(ServiceContext &ctx, QDate from, QDate to, const QString &folder, const QDateTime &now);

} // namespace valdora::enforcement
