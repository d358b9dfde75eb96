#pragma once
// A synthetic town as a database folder, for the benchmarks: the folder is
// made as valdora-cli init makes it, then filled from a seed with roles, their
// page rows, buildings, land and vehicles. The same seed gives the same rows
// on every machine (the generator has its own random numbers).

#include <QString>
#include <QStringList>
#include <cstdint>

namespace valdora::bench {

struct TownOptions {
    QString out;             // database folder; created when missing, must hold no database yet
    int roles = 20000;
    std::uint64_t seed = 2026;
    // The library makes the town without debts; receipts are added afterwards by the
    // program (TownReceipts), once the assessment run has made the debts.
    int receiptsPerRole = 0;
};

struct TownSummary {
    QString folder;
    int roles = 0;
    int naturalPersons = 0;
    int legalPersons = 0;
    int buildings = 0;
    int vehicles = 0;
    int extravilanRoles = 0;   // roles with an area on Pag1
    int intravilanRoles = 0;   // roles with an area on Pag4
    int landEntries = 0;       // non-zero area cells on Pag1 and Pag4
    int otherTaxRoles = 0;     // roles with a quantity on Pag7
    int arrearsRoles = 0;      // roles with arrears on Pag8
    int exemptRoles = 0;
    int noTaxRoles = 0;
    double seconds = 0;        // the whole run, start-up included
    double fillSeconds = 0;    // the rows alone
};

// Throws valdora::Error when the options cannot be met (a database already in
// the folder, receipts asked for, a row that does not fit its column).
TownSummary generateTown(const TownOptions &options);

// A valid CNP / CUI from the generator's numbers, exposed for the tests.
QString makeCnp(bool male, int year, int month, int day, int county, int serial);
QString makeCui(std::uint64_t base);

} // namespace valdora::bench
