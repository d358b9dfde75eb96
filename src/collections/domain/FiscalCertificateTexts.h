#pragma once
// What a fiscal certificate says about a role's property: the entries of the
// property list of the certificate dialog, and the texts of the buildings, the
// land and the vehicles printed on it. Plain values in, text out.

#include "app/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace valdora::collections {

// A row of Pag2 as the certificate reads it, with the taxable value the building
// tax computed for it.
struct CertificateBuilding {
    qint64 IDMANUAL = 0;
    QString MIXTA;
    QString TIPC = QStringLiteral("R");
    QString ADRESA;
    int DESTINATIE = 1;
    int ANUL = 0;
    int CODMAT = 0;
    Currency SUPRAFD;
    QDate DATAOUT;          // invalid or before 1910: still owned
    Currency taxableValue;  // two decimals

    bool owned() const;
    bool residential() const; // TIPC empty or "R"
};

// A row of AutoDet as the certificate reads it.
struct CertificateVehicle {
    QString TipAuto;
    QString Marca;
    QString Combus;
    int Euro = 0;
    int Inmatric = 1; // 1 registered, 2 recorded, other unregistered
    int AnulF = 0;
    int Capacit = 0;
    QString Serie;
    QString SerieM;
    bool owned = true;
};

// The land pages of a role: PAG4 (courtyards in m2, other categories in ha over the
// zones A..F) and PAG1 (categories in ha over the zones A..E).
struct CertificateLand {
    std::array<Currency, 6> CC{};
    std::array<std::array<Currency, 6>, 8> AL{};
    std::array<std::array<Currency, 5>, 11> L{};
};

// Zone and rank captions of the classification columns: inside TIZn/TIRn
// (n = 1..6), outside TEZn/TERn (n = 1..5).
struct ZoneCaptions {
    std::array<QString, 6> insideZone, insideRank;
    std::array<QString, 5> outsideZone, outsideRank;
};

// " * toate proprietatile *", the first entry of the property list.
QString allPropertiesEntry();
// The land entries: courtyards, other land inside, land outside, each per zone with a positive area.
QStringList landEntries(const CertificateLand &land, const ZoneCaptions &zones);
QString buildingEntry(const CertificateBuilding &b, bool naturalPerson);
QString vehicleEntry(const CertificateVehicle &v);
// The whole list: all properties, land, the buildings still owned (by manual
// number), the vehicles still owned.
QStringList propertyList(const CertificateLand &land, const ZoneCaptions &zones, const std::vector<CertificateBuilding> &buildings,
                         const std::vector<CertificateVehicle> &vehicles, bool naturalPerson);

// "[SUP]" for all properties: every building still owned, or "0 mp construiti".
QString buildingsText(const std::vector<CertificateBuilding> &buildings, bool naturalPerson);
// "[CAP2B]" from the land pages: the land entries joined, or "Nu detine terenuri.".
QString landText(const CertificateLand &land, const ZoneCaptions &zones);
QString noLandText();
// "[AUTO]": every vehicle still owned, or "Nu detine mijloace de transport." (never
// the dots the template engine prints for an empty value).
QString vehiclesText(const std::vector<CertificateVehicle> &vehicles);
QString noVehiclesText();

// "[DL]": "persoana juridica", or "domnul"/"doamna" by the sex of the personal code.
QString salutation(bool naturalPerson, const QString &CNP);

// An area as the program writes numbers: "1200", "0.25".
QString areaText(Currency area);

} // namespace valdora::collections
