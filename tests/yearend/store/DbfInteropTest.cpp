// Our dBase codec against an independent implementation, the Python dbf
// package: its files (kept as fixtures, regenerated when it is installed) are
// read correctly here, and ours are read correctly by it.

#include "app/db/DbFixture.h"
#include "app/db/DbfReader.h"
#include "app/db/DbfWriter.h"
#include "support/TempDir.h"
#include "yearend/YearendSupport.h"
#include "yearend/store/Backup.h"
#include "yearend/store/LegacyFolder.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <map>

using namespace valdora;
using namespace valdora::dbf;
using namespace valdora::test;

namespace {

// A value as text: numbers with the field's decimals, dates ISO, logicals T/F.
QString shownValue(const Field &f, const QVariant &v)
{
    // Nulls become the word NULL, as in shownJson, so both readers print them the same way.
    if (v.isNull())
        return QStringLiteral("NULL");
    // toString is asked for at most four decimals, and any further decimals the field declares are
    // appended as zeros. With 6 decimals, 1.5 prints 1.5000 then 00.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toString(std::min(f.decimals, 4)) + QString(std::max(0, f.decimals - 4), u'0');
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    return v.toString();
}

// Nulls and booleans get the same spelling as in shownValue. Every other value is expected to
// arrive already as a string.
QString shownJson(const QJsonValue &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.isBool())
        return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    return v.toString();
}

// Records of a table as "deleted|v1|v2|...", read by our reader.
QStringList ours(const QString &path)
{
    // The whole file is read. Deleted records are included and marked with * in the first column.
    const Table t = readTable(path);
    QStringList out;
    for (const Record &r : t.records) {
        QStringList l{r.deleted ? QStringLiteral("*") : QStringLiteral(" ")};
        for (size_t i = 0; i < t.fields.size(); ++i)
            l << shownValue(t.fields[i], r.values[qsizetype(i)]);
        out << l.join(u'|');
    }
    return out;
}

// The same, read by the Python package from its JSON dump.
QStringList theirs(const QJsonObject &dump)
{
    QStringList out;
    // Values come in the dump's field order, so they line up with ours only if both readers list
    // the fields the same way.
    for (const QJsonValue &rv : dump["records"].toArray()) {
        const QJsonObject r = rv.toObject();
        QStringList l{r["deleted"].toBool() ? QStringLiteral("*") : QStringLiteral(" ")};
        for (const QJsonValue &v : r["values"].toArray())
            l << shownJson(v);
        out << l.join(u'|');
    }
    return out;
}

std::vector<QJsonObject> pythonDump(const QStringList &paths)
{
    std::vector<QJsonObject> out;
    // runDbfTool prints one JSON object per line. Blank lines are skipped, so the result holds one
    // object per listed file.
    for (const QByteArray &line : runDbfTool(QStringList{"dump"} + paths).split('\n'))
        if (!line.trimmed().isEmpty())
            out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

// What the fixture tool writes into every "people" table.
const QStringList people = {
    QString::fromUtf8(" |Ştefan Ţepeş|1234.50|7|2026-03-31|T|0.1250"),
    QString::fromUtf8(" |ăâîşţ ĂÂÎŞŢ|-12.25|-3|1999-12-31|F|-2.5000"),
    QString::fromUtf8(" ||NULL|NULL|NULL|NULL|NULL"),
    QString::fromUtf8("*|Sters|1.00|1|2026-01-01|T|1.0000"),
    QString::fromUtf8(" |spatii in fata|99999999.99|99999999|2000-02-29|NULL|12345.6789"),
};

// Checks the header's driver byte, the exact field list and every row against people.
void expectPeople(const QString &path, quint8 driver)
{
    SCOPED_TRACE(path.toStdString());
    DbfReader r(path);
    EXPECT_EQ(r.header().languageDriver, driver);
    // COEF is declared as type F rather than N, yet its values still print with four decimals.
    const std::vector<Field> expected{Field::character("NUME", 30), Field::numeric("SUMA", 11, 2),
                                      Field::numeric("CANT", 8, 0), Field::date("DATA"), Field::logical("ACTIV"),
                                      Field{"COEF", 'F', 12, 4}};
    EXPECT_EQ(r.fields(), expected);
    EXPECT_EQ(ours(path), people);
}

} // namespace

TEST(DbfInterop, ReadsTheFixturesThePythonPackageWrote)
{
    // One fixture per codepage, and both must decode to the same rows.
    expectPeople(fixturesDir() + "/people_cp1250.dbf", 0xC8);
    expectPeople(fixturesDir() + "/people_cp852.dbf", 0x1F);
}

// The fixtures are regenerated with the installed package and compared from byte 4 on, since the
// dBase header keeps its date in bytes 1 to 3.
TEST(DbfInterop, ReadsWhatThePythonPackageWritesNow)
{
    if (!havePythonDbf())
        GTEST_SKIP() << "/usr/bin/python3 with the dbf package is not installed";
    TempDir dir;
    runDbfTool({"write", dir.path()});
    expectPeople(dir.file("people_cp1250.dbf"), 0xC8);
    expectPeople(dir.file("people_cp852.dbf"), 0x1F);
    // The fixtures kept in the tree are what the package writes, but for the date of the header.
    for (const char *name : {"people_cp1250.dbf", "people_cp852.dbf", "memo.dbf"}) {
        const QByteArray now = readFile(dir.file(name)), kept = readFile(fixturesDir() + u'/' + name);
        // The sizes must match before the tails are compared.
        ASSERT_EQ(now.size(), kept.size()) << name;
        EXPECT_EQ(now.mid(4), kept.mid(4)) << name;
    }
}

TEST(DbfInterop, ThePythonPackageReadsWhatWeWrite)
{
    if (!havePythonDbf())
        GTEST_SKIP() << "/usr/bin/python3 with the dbf package is not installed";
    TempDir dir;
    const QString path = dir.file("ours.dbf");
    {
        DbfWriter w(path,
                    {Field::character("NUME", 20), Field::numeric("SUMA", 10, 2), Field::numeric("CANT", 6, 0),
                     Field::date("DATA"), Field::logical("ACTIV"), Field::numeric("ARIE", 8, 4)},
                    QDate(2026, 3, 2));
        // Values fill their fields: 999999 takes all six places of CANT, and 999.9999 and -99.9999
        // take all eight of ARIE.
        w.append({QString::fromUtf8("Ștefan Țară ăâî"), money(*Currency::parse(u"1234.5")), -3, QDate(2026, 3, 31), true,
                  money(*Currency::parse(u"999.9999"))});
        // An empty record must read back with an empty name and NULL in every other field.
        w.append({QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // The trailing true marks the record deleted. Its false and 0 read back as F and 0.0000.
        w.append({QStringLiteral("sters"), 1, 1, QDate(2000, 2, 29), false, 0}, true);
        w.append({QString::fromUtf8("ŞŢ"), money(*Currency::parse(u"-9999.99")), 999999, QDate(1999, 12, 31), false,
                  money(*Currency::parse(u"-99.9999"))});
        w.finish();
    }
    const auto dumps = pythonDump({path});
    ASSERT_EQ(dumps.size(), 1u);
    const QJsonObject d = dumps[0];
    EXPECT_EQ(d["codepage"].toString(), "cp1250");
    const QJsonArray fields = d["fields"].toArray();
    ASSERT_EQ(fields.size(), 6);
    // The package reports field names in lower case.
    EXPECT_EQ(fields[1].toArray(), (QJsonArray{"suma", "N", 10, 2}));
    EXPECT_EQ(fields[5].toArray(), (QJsonArray{"arie", "N", 8, 4}));
    EXPECT_EQ(theirs(d), (QStringList{
                             QString::fromUtf8(" |Ştefan Ţară ăâî|1234.50|-3|2026-03-31|T|999.9999"),
                             QString::fromUtf8(" ||NULL|NULL|NULL|NULL|NULL"),
                             QString::fromUtf8("*|sters|1.00|1|2000-02-29|F|0.0000"),
                             QString::fromUtf8(" |ŞŢ|-9999.99|999999|1999-12-31|F|-99.9999"),
                         }));
    // Both readers must also agree row for row, not only with the literal list.
    EXPECT_EQ(theirs(d), ours(path));
}

// Every table written by writeLegacyTables is read by both readers, and each number field must be
// wider than its column's precision.
TEST(DbfInterop, ThePythonPackageReadsEveryExportedTableAsWeDo)
{
    if (!havePythonDbf())
        GTEST_SKIP() << "/usr/bin/python3 with the dbf package is not installed";
    ProgramFixture p;
    p.start();
    auto db = p.db();
    fillAllTables(*db);
    TempDir out;
    const yearend::LegacyExport r = yearend::writeLegacyTables(*db, out.path(), QDate(2026, 3, 2));
    // One result per schema table, so the dumps below line up with schema order.
    ASSERT_EQ(r.tables.size(), schema::tables().size());
    QStringList paths;
    for (const TableDef &t : schema::tables())
        paths << out.file(yearend::tableFileName(t));
    const auto dumps = pythonDump(paths);
    ASSERT_EQ(dumps.size(), size_t(paths.size()));
    for (size_t i = 0; i < dumps.size(); ++i) {
        const TableDef &t = schema::tables()[i];
        SCOPED_TRACE(t.name.toStdString());
        const QJsonArray fields = dumps[i]["fields"].toArray();
        ASSERT_EQ(fields.size(), qsizetype(t.columns.size()));
        for (size_t c = 0; c < t.columns.size(); ++c) {
            const Column &col = t.columns[c];
            const QJsonArray f = fields[qsizetype(c)].toArray();
            EXPECT_EQ(f[0].toString(), col.name.toLower());
            EXPECT_EQ(f[1].toString(), col.type == ColumnType::Char ? "C" : col.type == ColumnType::Decimal ? "N" : "D");
            // A number's field has room for the sign, and for the point when there are decimals.
            EXPECT_EQ(f[2].toInt(), col.width + (col.type != ColumnType::Decimal ? 0 : col.decimals > 0 ? 2 : 1));
            EXPECT_EQ(f[3].toInt(), col.decimals);
        }
        const QStringList theirRows = theirs(dumps[i]);
        // Row counts are checked against the database, so empty files on both sides cannot pass.
        EXPECT_EQ(theirRows.size(), db->count(t.name));
        EXPECT_EQ(theirRows, ours(paths[qsizetype(i)]));
    }
}

// Each case is a column's extreme value. The archive must give it a wide enough field, the package
// must read the exact text, and a restore must bring the value back.
TEST(DbfInterop, ABackupHoldsEveryValueItsColumnsAcceptAndRestoresThem)
{
    if (!havePythonDbf())
        GTEST_SKIP() << "/usr/bin/python3 with the dbf package is not installed";
    // The field each column gets in the archive, read by the Python package, and its value.
    struct Case { const char *table, *column, *value; int width, decimals; };
    const std::vector<Case> cases = {
        {"Pag4", "CCA", "1200.0000", 10, 4}, // a courtyard of 1,200 m2
        {"Pag4", "CCB", "9999.9999", 10, 4},
        {"Pag4", "CCC", "-9999.9999", 10, 4},
        {"Datorii", "CANT", "99999.9999", 11, 4},
        {"Datorii", "SUMA", "-999999", 7, 0},
        {"Datorii", "REST", "999999", 7, 0},
        {"Pag2", "VALOAREN", "99999999.99", 12, 2},
        {"Pag2", "VALOAREJR", "-99999999.99", 12, 2},
        {"Pag2", "IDCLAD", "9999999999", 11, 0},
        {"Pag2", "IDMANUAL", "-9999999999", 11, 0},
    };
    ProgramFixture p;
    p.start();
    auto db = p.db();
    std::map<QString, RowValues> rows;
    // Values are grouped by table, so each table gets one row holding all its cases. The checks
    // below expect exactly one record.
    for (const Case &c : cases)
        rows[c.table].push_back({c.column, QString::fromLatin1(c.value)});
    for (const auto &[table, values] : rows)
        insertRow(*db, table, values);

    TempDir out;
    yearend::makeArchive(*db, p.dataFolder(), p.folders().temp, out.file("copie.w26"), QDate(2026, 3, 2));

    std::vector<RawEntry> entries;
    std::string why;
    ASSERT_TRUE(readRawArchive(readFile(out.file("copie.w26")), entries, why)) << why;
    std::map<QString, QJsonObject> dumps;
    for (const RawEntry &e : entries) {
        // The entry name without .dbf is the table name; only tables that have cases are dumped.
        const QString table = QFileInfo(e.name).completeBaseName();
        if (!rows.count(table))
            continue;
        writeFile(out.file(e.name), e.data);
        dumps[table] = pythonDump({out.file(e.name)}).at(0);
    }
    ASSERT_EQ(dumps.size(), rows.size());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QJsonObject &d = dumps[c.table];
        const TableDef &t = schema::require(c.table);
        // A column's position in the schema equals its field position in the file.
        const qsizetype i = qsizetype(std::find_if(t.columns.begin(), t.columns.end(),
                                                   [&](const Column &col) { return col.name == c.column; }) -
                                      t.columns.begin());
        EXPECT_EQ(d["fields"].toArray()[i].toArray(),
                  (QJsonArray{QString::fromLatin1(c.column).toLower(), "N", c.width, c.decimals}));
        const QJsonArray records = d["records"].toArray();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].toObject()["values"].toArray()[i].toString(), c.value);
    }

    const yearend::RestoreStage stage(out.file("copie.w26"), p.folders().temp);
    Database restored(Database::AtFile{}, stage.folder() + "/Valdora.db");
    expectSameRows(*db, restored);
    // readDecimal with the case's decimals must give back the literal, for example -9999.9999 for
    // CCC.
    for (const Case &c : cases)
        EXPECT_EQ(readDecimal(restored.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(c.column, c.table)))
                      .toString(c.decimals),
                  c.value)
            << c.table << "." << c.column;
}
