#pragma once
// The declaration F.2201 of enforcement titles for the tax agency: which persons
// it reports (per code, the latest somation not cancelled, with its own number
// and date), which it leaves out (no code, or a code that is neither a valid CNP
// nor a valid CUI), the request identifier, and the XML document itself.

#include "enforcement/domain/Somation.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace valdora::enforcement {

inline const QString F2201Namespace = QStringLiteral("mfp:anaf:dgti:primarii:formulare:v1");

struct F2201Person {
    QString cif;  // the code as written: trimmed, without an "RO" prefix
    qint64 NR = 0;
    QDate DINDATA;
    bool legalPerson = false;
    QString NUMEP; // for the report to the user
    bool operator==(const F2201Person &) const = default;
};

struct F2201Skipped {
    QString NUMEP;
    QString ROL;
    QString CNP;
    QString reason; // "lipseste CNP/CUI" or "CNP/CUI invalid"
    bool operator==(const F2201Skipped &) const = default;
};

struct F2201Selection {
    std::vector<F2201Person> persons; // by number, then code
    std::vector<F2201Skipped> skipped;
};

// The code a person is reported under, when it is a valid CNP or CUI ("RO" allowed before a CUI).
std::optional<QString> declaredCode(const QString &CNP);

// From the somations of the period: those cancelled are ignored; per trimmed code
// the latest (date, then number, then identifier) is reported.
F2201Selection f2201Selection(const std::vector<SomatiiRow> &somations);

// trunc((now as a day count with its fraction - the year number) x 10^7).
qint64 f2201RequestId(const QDateTime &now);

struct F2201Header {
    QString folder; // where the file goes (named in the schema location)
    QString cui;    // "Cui_primarie"
    QDateTime now;
};

QByteArray f2201Document(const F2201Header &header, const std::vector<F2201Person> &persons);

} // namespace valdora::enforcement
