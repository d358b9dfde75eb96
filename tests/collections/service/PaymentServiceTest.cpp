// The payment service is the one path of a payment: the steps the collection window
// takes (situation, amounts typed, "&OPEREAZA", the dialog's "&OPEREAZA") and the
// command line's `pay` write the same document; a locked year or a user without a
// grade is refused with nothing written.

#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/PaymentService.h"
#include "support/Cli.h"
#include "collections/DocumentRows.h"
#include "support/TableDump.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

struct PayFixture : ProgramFixture {
    AdminValues values;

    PayFixture()
    {
        start();
        auto d = db();
        insertRow(*d, "Gospodar", {{"IDGOS", 1}, {"SATUL", "Deal"}, {"ROL", "1"}, {"NUMEP", "Pop Ion"}, {"TIP", "FIZICA"}, {"NOTAX", "NU"}});
        insertRow(*d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SATUL", "Deal"}, {"ROL", "1"}, {"GRUPA", "Impozit pe cladiri"},
                                    {"SUMA", 100}, {"REST", 100}, {"REDUC", 10}, {"DATOR", 50}, {"MAJOR", 5}, {"TIP", "M"}});
        insertRow(*d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"SATUL", "Deal"}, {"ROL", "1"},
                                   {"GRUPA", "Salubritate"}, {"DENUM", "Salubritate"}, {"SUMA", 60}, {"SUMA2", 60}, {"TIP", "M"},
                                   {"UM", "buc"}, {"CANT", 1}});
        d->exec("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD");
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        users.add("CASA1", Grade::Cashier, "CI 77");
        settings().write("CASA1", "SERIA", "VLD");
        settings().write("CASA1", "CHIT", "100");
    }
    ServiceContext context(Database &d, Grade grade)
    {
        return ServiceContext(d, settings(), clock, ServiceUser{"CASA1", grade, "CI 77"}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
};

} // namespace

TEST(PaymentService, TheWindowsStepsAndTheCommandLineWriteTheSameDocument)
{
    if (onTestServer())
        GTEST_SKIP() << "compares two copies of the database folder";
    PayFixture f;
    const QString copy = f.dir.path() + "/copy";
    copyFolder(f.dataFolder(), copy);

    // What the collection window does, step by step.
    auto d = f.db();
    ServiceContext ctx = f.context(*d, Grade::Cashier);
    auto view = loadCollectionView(ctx, 1, QDate(2026, 2, 15));
    ASSERT_TRUE(view.ok());
    const Currency buildings = view->situation.Ti.at(0).DEPLATA;
    ASSERT_FALSE(typeAmount(*view, Grid::Ti, 1, buildings).has_value());
    ASSERT_FALSE(typeAmount(*view, Grid::Tt, 1, Currency::fromLei(60)).has_value());
    EXPECT_TRUE(typeAmount(*view, Grid::Tt, 99, Currency::fromLei(1)).has_value()); // a row the window does not show
    auto prepared = preparePayment(ctx, *view);
    ASSERT_TRUE(prepared.ok()) << prepared.refusal().text.toStdString();
    const OperareFields fields = proposedFields(*view, prepared->document, prepared->entries.front());
    const auto saved = savePayment(ctx, *view, prepared->document, fields);
    ASSERT_TRUE(saved.ok()) << saved.refusal().text.toStdString();
    EXPECT_EQ(saved->NR, 100);

    // The same amounts through valdora-cli on the copy.
    const auto cli = runCli({"--data", copy, "pay", "--role", "1", "--date", "15.02.2026", "--user", "CASA1", "--amounts",
                             QString("{\"Ti:1\": %1, \"Tt:1\": 60}").arg(buildings.wholeLei())});
    ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    Database other(copy);
    EXPECT_EQ(documentRows(other), documentRows(*d));
    EXPECT_FALSE(documentRows(*d).filter("|VLD|100|").isEmpty());
}

TEST(PaymentService, ALockedYearAndAUserWithoutGradeAreRefusedWithNothingWritten)
{
    PayFixture f;
    auto d = f.db();
    const QStringList before = dumpTables(*d);
    const QByteArray settingsBefore = readFile(f.settings().path());
    PaymentRequest request{1, QDate(2026, 2, 15), {{Grid::Tt, 1, Currency::fromLei(60)}}, {}, {}, {}, {}};

    f.values.yearLocked = true;
    ServiceContext locked = f.context(*d, Grade::Cashier);
    const auto byLock = pay(locked, request);
    ASSERT_FALSE(byLock.ok());
    EXPECT_EQ(byLock.refusal().text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!");

    f.values.yearLocked = false;
    ServiceContext nobody = f.context(*d, Grade::Unknown);
    EXPECT_FALSE(pay(nobody, request).ok());

    EXPECT_EQ(dumpTables(*d), before);
    EXPECT_EQ(readFile(f.settings().path()), settingsBefore);
}
