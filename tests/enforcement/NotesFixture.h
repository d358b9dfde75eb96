/*
 * Sets up a program folder for the notes' tests. It holds a database, the office values and a user
 * file, and three helpers seed roles, balances and debts into it. notes and log read the
 * Instiintari rows and the Log entries back as flat strings, so a test can compare either one
 * whole. as gives each test a service context for the working year 2026. Each sold call reads its
 * village from Gospodar, so the role has to be inserted before its balances.
 */
#pragma once
// A small town for the notes' tests: a database folder on 2 March 2026 with
// the town hall's values, two operators, and the roles of the locality DEAL:
//
//   IDGOS ROL  owes on 2 March                                   T
//   1     "1"  building tax 300 (not late) + sanitation 60     360
//   2     "2"  nothing                                           0
//   3     "3"  arrears 100, three month boundaries: 3          103
//   4     "10" vehicle tax 500, a credit of 100 on buildings    400
//   5     "0"  arrears 50, no penalty (the office allows, "DA")  50
//   6     "49" a sanitation fee of 2025, 80 (arrears)            80
// and one role of VALE (IDGOS 7, ROL "1", owes 200).

#include "context/AdminValues.h"
#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"

#include <QSqlQuery>

namespace valdora::test {

struct NotesFixture : ProgramFixture {
    AdminValues values;
    std::unique_ptr<Database> d;
    StartupState state;

    NotesFixture()
    {
        // state keeps what start returned, and d is the database opened after it.
        state = start();
        d = db();
        values.setText("PrimariaLab", "PRIMARIA COMUNEI DEAL");
        values.setText("CUILab", "4231234");
        values.setText("LocalitateaLab", "Deal, str. Primariei 1");
        values.setText("JudetulLab", "ALBA");
        // This lets role 5, marked NOTAX "DA", go without penalties, as the table above expects.
        values.noPenaltiesAllowed = true;
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("ANA", Grade::RoleOperator, "CI 1");
        users.add("DAN", Grade::Cashier, "CI 2");
        // Each classification code gets account texts built from its own IDCOD, so every code has
        // a distinct account for the notes to print.
        d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        role(1, "DEAL", "1", "POP ION", "FIZICA", "NU");
        sold(1, 1, "Impozit pe cladiri", {{"SUMA", 300}, {"REST", 300}});
        tax(1, 1, "Salubritate", QDate(2026, 1, 10), 60, 0);
        role(2, "DEAL", "2", "ION ANA", "FIZICA", "NU");
        sold(2, 2, "Impozit pe cladiri", {});
        role(3, "DEAL", "3", "AGRO SRL", "JURIDICA", "NU");
        sold(3, 3, "Impozit pe cladiri", {{"DATOR", 100}});
        role(4, "DEAL", "10", "DAN DAN", "FIZICA", "NU");
        sold(4, 4, "Impozit pe mijloace de transport", {{"SUMA", 500}, {"REST", 500}});
        sold(5, 4, "Impozit pe cladiri", {{"DEPOZ", 100}});
        role(5, "DEAL", "0", "ZERO ZERO", "FIZICA", "DA");
        sold(6, 5, "Impozit pe cladiri", {{"DATOR", 50}});
        role(6, "DEAL", "49", "VECHI VASILE", "FIZICA", "NU");
        tax(2, 6, "Salubritate", QDate(2025, 11, 10), 0, 80);
        role(7, "VALE", "1", "VALE VASILE", "FIZICA", "NU");
        sold(7, 7, "Impozit pe cladiri", {{"SUMA", 200}, {"REST", 200}});
    }

    // Inserts one household with CNP "18" followed by its id and its id as house number. Role 3,
    // for example, gets CNP "183" at Unirii 3, so each role is told apart in printed codes and
    // addresses.
    void role(qint64 id, const char *satul, const char *rol, const char *name, const char *tip, const char *notax)
    {
        insertRow(*d, "Gospodar", {{"IDGOS", id}, {"SATUL", satul}, {"ROL", rol}, {"NUMEP", name}, {"CNP", QString("18%1").arg(id)},
                                   {"STRADA", "Unirii"}, {"ADRESA", QString::number(id)}, {"TIP", tip}, {"NOTAX", notax}});
    }
    // Adds a SoldCalc balance of type M. Only the amount columns the case needs are appended after
    // the keys, so the rest keep their defaults. The village comes from the role, so a balance
    // never disagrees with its household.
    void sold(qint64 idres, qint64 idgos, const char *grupa, const RowValues &amounts)
    {
        const QString satul = d->scalar("SELECT SATUL FROM Gospodar WHERE IDGOS=?", {idgos}).toString();
        RowValues v{{"IDRES", idres}, {"IDGOS", idgos}, {"SATUL", satul}, {"GRUPA", grupa}, {"TIP", "M"}};
        // Role 4 takes two calls: 500 owed on vehicles, and a 100 DEPOZ credit on buildings that
        // brings its total to 400.
        v.insert(v.end(), amounts.begin(), amounts.end());
        insertRow(*d, "SoldCalc", v);
    }
    // Adds one unit of a Datorii debt. SUMA is this year's amount and REST the arrears, each
    // copied to SUMA2 and RESTINI. Role 6's 2025 fee is SUMA 0 and REST 80.
    void tax(qint64 iddat, qint64 idgos, const char *grupa, QDate date, qint64 suma, qint64 rest)
    {
        insertRow(*d, "Datorii", {{"IDDAT", iddat}, {"IDGOS", idgos}, {"DINDATA", date}, {"GRUPA", grupa}, {"DENUM", grupa},
                                  {"SUMA", suma}, {"REST", rest}, {"SUMA2", suma}, {"RESTINI", rest}, {"TIP", "M"}, {"UM", "buc"},
                                  {"CANT", 1}});
    }

    // Returns a context for the named user and grade, working year 2026, with its action log in
    // the fixture folder's prog.
    ServiceContext as(const QString &user, Grade grade = Grade::RoleOperator)
    {
        return ServiceContext(*d, settings(), clock, ServiceUser{user, grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
    QString temp() const { return folders().temp; }

    // Lists the notes in IDINS order, one line of pipe-joined fields per note.
    QStringList notes()
    {
        QStringList out;
        QSqlQuery q = d->exec("SELECT IDINS, IDGOS, NR, DINDATA, SUMA, ROL, OPERAT FROM Instiintari ORDER BY IDINS");
        while (q.next())
            out << QString("%1|%2|%3|%4|%5|%6|%7")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString(), q.value(6).toString());
        return out;
    }
    QStringList log()
    {
        QStringList out;
        if (!d->hasTable("Log")) // made by the first entry
            return out;
        // Each entry becomes "ROL: ACTIUNE", in rowid order.
        QSqlQuery q = d->exec("SELECT ROL, ACTIUNE FROM Log ORDER BY rowid");
        while (q.next())
            out << q.value(0).toString() + ": " + q.value(1).toString();
        return out;
    }
};

} // namespace valdora::test
