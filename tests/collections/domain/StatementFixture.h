#pragma once
// The small day-book the statement tests share: receipts ("C") of two cashiers,
// a transfer ("V"), a compensation note ("N"), a payment order ("O", stored
// negative), a cancelled receipt, two receipts with the same series, number, role
// and day, and one receipt after the period (02.03.2026 - 06.03.2026). Codes are
// those of CODCL once set to '21.A.' || IDCOD and '21.B.' || IDCOD.

#include "app/core/Currency.h"
#include "collections/domain/ChitanteLine.h"
#include "collections/domain/StatementTables.h"

#include <vector>

namespace valdora::collections::test {

struct Parts {
    int RESTANTA = 0, MAJOREST = 0, DEPOZIT = 0, CURENT = 0, MAJOR = 0, REDUCERE = 0;
};

struct Role {
    const char *SATUL, *ROL, *NUMEP, *TIPF;
};

inline const Role Pop{"DEAL", "1", "POP ION", "F"};
inline const Role Alfa{"DEAL", "2", "ALFA SRL", "J"};
inline const Role Ana{"VALE", "7", "ION ANA", "F"};

inline ChitanteRow line(qint64 IDCHIT, const char *TIP, const char *SERIA, qint64 NR, QDate DATAI, const Role &role,
                        const char *INCANUME, const char *GRUPA, const char *CODCLAS, Parts p, const char *PLATNUME = nullptr)
{
    ChitanteRow r;
    r.IDCHIT = IDCHIT;
    r.IDGOS = QString::fromLatin1(role.ROL).toLongLong();
    r.IDANUL = IDCHIT;
    r.TIP = QString::fromLatin1(TIP);
    r.SERIA = QString::fromLatin1(SERIA);
    r.NR = NR;
    r.DATAI = DATAI;
    r.SATUL = QString::fromLatin1(role.SATUL);
    r.ROL = QString::fromLatin1(role.ROL);
    r.NUMEP = QString::fromLatin1(role.NUMEP);
    r.TIPF = QString::fromLatin1(role.TIPF);
    r.INCANUME = QString::fromLatin1(INCANUME);
    r.PLATNUME = PLATNUME ? QString::fromLatin1(PLATNUME) : r.NUMEP;
    r.GRUPA = QString::fromLatin1(GRUPA);
    r.CODCLAS = QString::fromLatin1(CODCLAS);
    r.RESTANTA = Currency::fromLei(p.RESTANTA);
    r.MAJOREST = Currency::fromLei(p.MAJOREST);
    r.DEPOZIT = Currency::fromLei(p.DEPOZIT);
    r.CURENT = Currency::fromLei(p.CURENT);
    r.MAJOR = Currency::fromLei(p.MAJOR);
    r.REDUCERE = Currency::fromLei(p.REDUCERE);
    r.TOTAL = r.RESTANTA + r.MAJOREST + r.DEPOZIT + r.CURENT + r.MAJOR - r.REDUCERE;
    return r;
}

inline const char *Cladiri = "Impozit pe cladiri";
inline const char *Intravilan = "Impozit pe teren intravilan";
inline const char *Transport = "Impozit pe mijloace de transport";

inline std::vector<ChitanteRow> dayBook()
{
    const QDate d2(2026, 3, 2), d3(2026, 3, 3), d4(2026, 3, 4), d5(2026, 3, 5), d6(2026, 3, 6);
    return {
        // 1: 50 + 5 + 90 + 2 - 10 = 137 on the buildings, 60 sanitation: 197.
        line(1, "C", "VLD", 1, d2, Pop, "CASA1", Cladiri, "21.A.1", {50, 5, 0, 90, 2, 10}),
        line(1, "C", "VLD", 1, d2, Pop, "CASA1", "Salubritate", "21.A.5", {0, 0, 0, 60, 0, 0}),
        // 2: 300 + 20 overpaid into the credit, 40 + 8 arrears on the vehicles: 368.
        line(2, "C", "VLD", 2, d3, Alfa, "CASA2", Cladiri, "21.B.1", {0, 0, 20, 300, 0, 0}),
        line(2, "C", "VLD", 2, d3, Alfa, "CASA2", Transport, "21.B.3", {40, 8, 0, 0, 0, 0}),
        // 3: cancelled.
        line(3, "C", "VLD", 3, d3, Pop, "CASA1", Cladiri, "21.A.1", {}, "ANULAT"),
        // 4: a transfer, 15 arrears and 25 current: 40.
        line(4, "V", "O.P.", 555, d4, Ana, "CASA1", Intravilan, "21.A.2", {15, 0, 0, 25, 0, 0}),
        // 5: a note moving 30 of credit from the buildings to the guard fee.
        line(5, "N", "-", 12, d4, Pop, "CASA1", Cladiri, "21.A.1", {0, 0, -30, 0, 0, 0}),
        line(5, "N", "-", 12, d4, Pop, "CASA1", "Paza", "21.A.9", {0, 0, 0, 30, 0, 0}),
        // 6: an order giving back 20 of credit.
        line(6, "O", "-", 77, d5, Alfa, "CASA2", Cladiri, "21.B.1", {0, 0, -20, 0, 0, 0}),
        // 7 and 8: the same series, number, role and day, two documents.
        line(7, "C", "VLD", 9, d6, Ana, "CASA2", "Salubritate", "21.A.5", {0, 0, 0, 10, 0, 0}),
        line(8, "C", "VLD", 9, d6, Ana, "CASA2", "Salubritate", "21.A.5", {0, 0, 0, 15, 0, 0}),
        // 9: after the period.
        line(9, "C", "VLD", 4, QDate(2026, 3, 10), Pop, "CASA1", Cladiri, "21.A.1", {0, 0, 0, 100, 0, 0}),
    };
}

// The lines of the kinds given (and of one cashier when named) within 02.03 - 06.03,
// as the store reads them.
inline std::vector<ChitanteRow> periodLines(const QStringList &kinds, const QString &cashier = {})
{
    std::vector<ChitanteRow> out;
    for (const ChitanteRow &r : dayBook())
        if (r.DATAI <= QDate(2026, 3, 6) && kinds.contains(r.TIP) && (cashier.isEmpty() || r.INCANUME == cashier))
            out.push_back(r);
    return out;
}

// The manual operations of the cash register.
inline std::vector<RegCasaRow> cashBook()
{
    auto op = [](qint64 id, QDate d, qint64 nr, const char *text, int paid, int received, const char *who) {
        return RegCasaRow{id, d, nr, QString::fromLatin1(text), Currency::fromLei(paid), Currency::fromLei(received),
                             QString::fromLatin1(who)};
    };
    return {op(3, QDate(2026, 3, 5), 12, "Depunere banca", 150, 0, "CASA2"), op(1, QDate(2026, 3, 2), 10, "Depunere banca", 400, 0, "CASA1"),
            op(2, QDate(2026, 3, 3), 11, "Incasare diverse", 0, 50, "CASA1")};
}

} // namespace valdora::collections::test
