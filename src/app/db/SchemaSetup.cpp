/*
 * Brings a database to the layout the schema catalogue describes. createMissingTables creates
 * absent tables in creationOrder inside one transaction and seeds a new CODCL with its default
 * groups, numbered from the settings file's SERVER/IDCOD counter. runUpgrades compares the stored
 * data version (CONST/VER26) with the program's, then applies the changes older data needs,
 * several in transactions of their own. restructureTable rebuilds a table by copying the columns
 * it shares with the catalogue into a fresh one. ensureIndexes runs after creation and after each
 * rebuild, because dropping a table drops its indexes.
 */
#include "app/db/SchemaSetup.h"

#include "app/core/Currency.h"
#include "app/core/Edition.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"
#include "app/db/Transaction.h"

#include <QRegularExpression>

namespace valdora {
namespace {

// Passes the connection's dialect, so a table made on a server also gets the rowid column that
// createStatement adds there.
void createTable(Database &db, const QString &name) { db.exec(schema::createStatement(schema::require(name), {}, db.dialect())); }

// Returns the first number after an opening parenthesis: "CHAR(40)" gives 40, "DECIMAL(6,0)" gives
// 6. A type with no parenthesis, such as "DATE", or an empty string gives 0, which is below any
// width it is checked against.
int declaredWidth(const QString &declared)
{
    static const QRegularExpression re(QStringLiteral("\\((\\d+)"));
    const auto m = re.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The definition comes from the catalogue, so the added column has the same type and width
// constraint as in a freshly created table. The catalogue's column lookup ignores case, so "Euro"
// finds the catalogue's column.
void addColumn(Database &db, const QString &table, const QString &column)
{
    const Column &c = *schema::require(table).column(column);
    db.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(table, schema::columnDefinition(c, db.dialect())));
}

} // namespace

// Each index is named "<table>_<column>", and IF NOT EXISTS makes repeated runs harmless. Tables
// the database lacks are skipped.
void ensureIndexes(Database &db)
{
    struct Ix { const char *table; const char *column; };
    static const Ix indexes[] = {{"Datorii", "IDGOS"}, {"SoldCalc", "IDGOS"}, {"Debit", "IDGOS"},
                                 {"Chitante", "IDGOS"}, {"Chitante", "IDCHIT"}, {"Gospodar", "IDGOS"},
                                 {"Pag2", "IDGOS"},     {"AutoDet", "IDGOS"},  {"Pag1", "IDGOS"},
                                 {"Pag4", "IDGOS"},     {"Pag7", "IDGOS"},     {"Pag8", "IDGOS"},
                                 {"ScVeterani", "IDGOS"}, {"UndelSold", "IDANUL"}, {"UndelDat", "IDANUL"},
                                 {"UndelDebit", "IDANUL"}, {"Chitante", "DATAI"}};
    for (const auto &ix : indexes)
        if (db.hasTable(QString::fromLatin1(ix.table)))
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1_%2\" ON \"%1\"(\"%2\")").arg(ix.table, ix.column));
    // The duplicate check of a receipt looks a number up within its series.
    if (db.hasTable(QStringLiteral("Chitante")))
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Chitante_SERIA_NR\" ON \"Chitante\"(\"SERIA\", \"NR\")"));
}

// Returns the created tables in creation order. Everything runs under one Transaction, so if a
// step throws, its destructor rolls back every table and row made so far.
QStringList createMissingTables(Database &db, SettingsFile &settings, const SetupHooks &hooks)
{
    QStringList created;
    Transaction t(db);
    for (const QString &name : schema::creationOrder()) {
        if (db.hasTable(name))
            continue;
        // A caller may build Ini itself through the hook; without one it is created from the
        // catalogue like any other table.
        if (name == QLatin1String("Ini")) {
            if (hooks.buildIni)
                hooks.buildIni(db);
            else
                createTable(db, name);
        } else {
            createTable(db, name);
        }
        // Only a CODCL created in this run is seeded, because an existing one was skipped by the
        // continue above, so groups are never inserted twice. Each group takes the next counter
        // number: twelve groups consume twelve numbers.
        if (name == QLatin1String("CODCL")) {
            for (const auto &g : schema::defaultGroups()) {
                const qint64 id = settings.nextNumber(QStringLiteral("SERVER"), QStringLiteral("IDCOD"));
                insertRow(db, name, {{"IDCOD", id}, {"GRUPA", QString::fromLatin1(g.name)}, {"CODCLF", QString()},
                                     {"CODCLJ", QString()}, {"TIP", QString::fromLatin1(g.tip)}});
            }
        }
        created << name;
    }
    // Runs even when nothing was created, so an existing database still gets any index it lacks.
    ensureIndexes(db);
    t.commit();
    return created;
}

// Copies only the columns present both in the catalogue and in the existing table (matched without
// regard to case). Example: old columns A, B, X and catalogue columns A, B, C copy A and B; C
// starts without copied data, and X is lost with the old table.
void restructureTable(Database &db, const QString &table)
{
    const TableDef &def = schema::require(table);
    Transaction t(db);
    const QStringList existing = db.columns(table);
    QStringList common;
    for (const auto &c : def.columns)
        if (existing.contains(c.name, Qt::CaseInsensitive))
            common << u'"' + c.name + u'"';
    // A "_new" table left by an interrupted run is dropped first, so the CREATE below does not
    // collide with it.
    const QString tmp = def.name + QStringLiteral("_new");
    db.exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(tmp));
    db.exec(schema::createStatement(def, tmp, db.dialect()));
    // The same quoted list serves as the INSERT's column list and the SELECT's, so values move by
    // column name, not by position.
    db.exec(QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %2 FROM \"%3\"").arg(tmp, common.join(u','), table));
    db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
    // After the rename the table has the catalogue's spelling of its name.
    db.exec(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(tmp, def.name));
    ensureIndexes(db);
    t.commit();
}

// The steps run in order. Each step that changes something adds a line to r.done.
UpgradeResult runUpgrades(Database &db, SettingsFile &settings, const SetupHooks &hooks)
{
    UpgradeResult r;
    const QString program = edition::versionText();

    // 1. Data version.
    const auto stored = Currency::parse(settings.read(QStringLiteral("CONST"), QStringLiteral("VER26")).trimmed());
    const Currency version = stored.value_or(Currency::fromLei(1));
    // The program's version is written only when it is newer, so an older program leaves a newer
    // stored version in place. The rebuild test below uses the value read before this write.
    if (*Currency::parse(program) > version) {
        settings.write(QStringLiteral("CONST"), QStringLiteral("VER26"), program);
        r.done << QStringLiteral("VER26=") + program;
    }
    if (version < *Currency::parse(u"1.0002")) {
        if (hooks.rebuildSettings)
            hooks.rebuildSettings(db);
        // Reported as rebuilt even when no hook is given.
        r.settingsRebuilt = true;
        r.done << QStringLiteral("Ini refacut");
    }

    // 2. Tables of an older layout.
    for (const char *old : {"Pag5", "Pag6"}) {
        if (db.hasTable(QString::fromLatin1(old))) {
            db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(old)));
            r.done << QStringLiteral("sters ") + QString::fromLatin1(old);
        }
    }

    // 3. Empty database.
    r.emptyDatabase = db.count(QStringLiteral("Gospodar")) == 0;

    // 4. Cash register amounts 8 digits wide; a failure is not fatal.
    try {
        // A width below 8 triggers the rebuild, and so does an unreadable type, since it counts as
        // width 0. A DbError from reading or rebuilding is ignored, so the later steps still run.
        if (declaredWidth(db.declaredType(QStringLiteral("RegCasa"), QStringLiteral("PLATIT"))) < 8 ||
            declaredWidth(db.declaredType(QStringLiteral("RegCasa"), QStringLiteral("INCASAT"))) < 8) {
            restructureTable(db, QStringLiteral("RegCasa"));
            r.done << QStringLiteral("RegCasa PLATIT/INCASAT 8");
        }
    } catch (const DbError &) {
    }

    // 5-6. Vehicle columns added by later editions.
    if (!db.hasColumn(QStringLiteral("AutoDet"), QStringLiteral("EURO"))) {
        Transaction t(db);
        for (const char *c : {"Euro", "HIBpeste50", "NrInmat", "Inmatric", "Valoare"})
            addColumn(db, QStringLiteral("AutoDet"), QString::fromLatin1(c));
        updateRows(db, QStringLiteral("AutoDet"),
                   {{"Euro", 0}, {"HIBpeste50", QStringLiteral(" ")}, {"NrInmat", QStringLiteral(" ")}, {"Inmatric", 1},
                    {"Valoare", 0}},
                   {});
        t.commit();
        r.done << QStringLiteral("AutoDet Euro");
    }
    // Tested on its own, so a database that already has the Euro group but lacks Scutit gets only
    // this column.
    if (!db.hasColumn(QStringLiteral("AutoDet"), QStringLiteral("Scutit"))) {
        Transaction t(db);
        addColumn(db, QStringLiteral("AutoDet"), QStringLiteral("Scutit"));
        updateRows(db, QStringLiteral("AutoDet"), {{"Scutit", QStringLiteral(" ")}}, {});
        t.commit();
        r.done << QStringLiteral("AutoDet Scutit");
    }
    return r;
}

} // namespace valdora
