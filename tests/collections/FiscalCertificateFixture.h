#pragma once
// A counter with two roles of DEAL for the fiscal certificate, and an agricultural
// register written as dBase files the way the register's program keeps them:
//
//   IDGOS ROL  holder            owns                                  owes on 15.02.2026
//   1     "1"  POP ION, man      a house, 500 m2 of yard (zone A),     building 300 - 30, sanitation 60
//                                1.5 ha arable outside (zone A)
//   2     "2"  ION ANA, woman    nothing                               nothing
//
// The register lists ROL "1" of DEAL as entry 10 with two parcels of 2026 and one
// of 2025, and ROL "1" of VALE as entry 20.

#include "app/db/DbfWriter.h"
#include "app/docs/TemplateCatalogue.h"
#include "app/db/Rows.h"
#include "collections/CounterFixture.h"

#include <QDir>

namespace valdora::test {

struct FiscalCertificateFixture : CounterFixture {
    TempDir registerDir;

    FiscalCertificateFixture() : CounterFixture(131)
    {
        clock.set(QDate(2026, 2, 15));
        docs::WriteTemplates(dataFolder());
        Database &d = *ctx.db;
        insertRow(d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"NUMEP", "POP ION"}, {"CNP", "1800101120011"},
                                  {"STRADA", "Unirii"}, {"ADRESA", "nr. 1"}, {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        insertRow(d, "Gospodar", {{"IDGOS", 2}, {"SATUL", "DEAL"}, {"ROL", "2"}, {"NUMEP", "ION ANA"}, {"CNP", "2800101120018"},
                                  {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        insertRow(d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "DEAL"}, {"ROL", "1"}, {"GRUPA", "Impozit pe cladiri"},
                                  {"SUMA", 300}, {"REST", 300}, {"REDUC", 30}, {"TIP", "M"}});
        insertRow(d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 10)}, {"SATUL", "DEAL"}, {"ROL", "1"},
                                 {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"SUMA", 60}, {"SUMA2", 60}, {"TIP", "M"},
                                 {"UM", "buc"}, {"CANT", 1}});
        insertRow(d, "Pag2", {{"IDGOS", 1}, {"IDCLAD", 11}, {"IDMANUAL", 1}, {"TIPC", "R"}, {"DATAEVAL", QDate(2000, 1, 1)},
                              {"DESTINATIE", 1}, {"ZONA", "A"}, {"RANG", 4}, {"SUPRAFD", 100}, {"ANUL", 1990}, {"CODMAT", 0},
                              {"CUUTIL", "DA"}, {"DATAIN", QDate(2000, 1, 1)}, {"DATAVANZ", QDate(1900, 1, 1)},
                              {"DATAOUT", QDate(1900, 1, 1)}});
        insertRow(d, "Pag4", {{"IDGOS", 1}, {"CCA", 500}});
        insertRow(d, "Pag1", {{"IDGOS", 1}, {"L1A", QString("1.5")}});
        writeRegister();
    }

    QString landPagesText() const
    {
        return "teren curti cu constructii zona A rang I, cu suprafata de 500 mp; "
               "teren arabil extravilan, cu suprafata de 1.5 ha incadrat in zona A rangul I";
    }

    void useRegister(const QString &folder) { settings().write("SERVER", "CALE_RA", folder); }

    void writeRegister()
    {
        using dbf::Field;
        {
            dbf::DbfWriter w(registerDir.file("IDENTIFICARE.DBF"),
                             {Field::numeric("IDID", 10), Field::numeric("IDVOL", 10), Field::character("ROL", 9),
                              Field::character("ANULAT", 2)});
            w.append({10, 1, "1", ""});
            w.append({20, 2, "1", ""});
            w.append({30, 1, "2", "DA"});
            w.finish();
        }
        {
            dbf::DbfWriter w(registerDir.file("Volume.dbf"), {Field::numeric("IDVOL", 10), Field::character("LOCALIT", 40)});
            w.append({1, "DEAL"});
            w.append({2, "VALE"});
            w.finish();
        }
        {
            dbf::DbfWriter w(registerDir.file("Cap2b.dbf"),
                             {Field::numeric("IDID", 10), Field::numeric("ANUL", 4), Field::numeric("RAND", 4),
                              Field::character("TARLA", 30), Field::character("NRTARLA", 10), Field::character("NRPARC", 10),
                              Field::character("NRCAD", 15), Field::character("BLOCF", 10), Field::character("CATEG", 3),
                              Field::numeric("SUPIN", 12, 4), Field::numeric("SUPEX", 12, 4)});
            // Texts another program typed: braces, a backslash, a capital S with cedilla.
            w.append({10, 2026, 2, "{Lunca} \\ ŞES", "12", "3", "5001", "B2", "14", 0, "0.5"});
            w.append({10, 2026, 1, "Vatra", "1", "7", "", "", "1", "0.2", 0});
            w.append({10, 2025, 1, "Anul trecut", "", "", "", "", "1", 9, 0});
            w.append({20, 2026, 1, "Alt sat", "", "", "", "", "1", 9, 0});
            w.finish();
        }
    }
};

} // namespace valdora::test
