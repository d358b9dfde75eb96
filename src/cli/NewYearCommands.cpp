// valdora-cli new-year and carry-over: the new year's database built from last
// year's folder, and what that run would write for one role.

#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/db/Database.h"
#include "cli/CliSupport.h"
#include "yearend/service/NewYearService.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace valdora::cli {
namespace {

using namespace valdora::yearend;

// Registers two commands when the program loads. new-year builds the new year's database from last
// year's folder, and carry-over prints as JSON what that carry would produce for one role. Both
// commands first go through readCommon, which reads the DA/NU switches for arrears and other taxes
// and the old year; the year defaults to the one before edition::FiscalYear. new-year passes a
// NewYearRequest to initialiseNewYear and reports the copied row counts, the skipped bordereaux,
// the dropped buildings and vehicles, and any warnings. carry-over calls carryOverOf with the old
// year's settings and prints the Pag8 balances and the Datorii rows.
const QString NewYearUsage =
    QStringLiteral("new-year --from OLD --to NEW | --data NEW new-year OLD, [--ramasite DA|NU] [--taxe DA|NU] [--year OLDYEAR]");
const QString CarryOverUsage =
    QStringLiteral("carry-over --role IDGOS [--ramasite DA|NU] [--taxe DA|NU] [--year OLDYEAR]  (--data: last year's folder)");

// DA unless NU is given; anything else refused.
bool yesOption(const Args &a, const QString &name, bool *value, QString *error)
{
    // A missing option counts as DA. The value is trimmed and upper-cased, so " nu " is taken as
    // NU.
    const QString v = a.option(name, QStringLiteral("DA")).trimmed().toUpper();
    if (v != QLatin1String("DA") && v != QLatin1String("NU")) {
        *error = QStringLiteral("Optiunea --%1 primeste DA sau NU, nu \"%2\".").arg(name, a.option(name));
        return false;
    }
    *value = v == QLatin1String("DA");
    return true;
}

bool readCommon(const Args &a, CarryOptions &o, int &year, QString *error)
{
    // The || stops at the first failure. If --ramasite is bad, --taxe is never read, and the error
    // carries the --ramasite message.
    if (!yesOption(a, QStringLiteral("ramasite"), &o.arrears, error) || !yesOption(a, QStringLiteral("taxe"), &o.otherTaxes, error))
        return false;
    // The default is the year before the edition's fiscal year: a FiscalYear of N gives N-1.
    year = edition::FiscalYear - 1;
    if (a.has(QStringLiteral("year"))) {
        bool ok = false;
        year = a.option(QStringLiteral("year")).trimmed().toInt(&ok);
        // The range is inclusive, so 1990 and 2100 both pass. Text that is not a number, such as
        // "abc", fails through ok.
        if (!ok || year < 1990 || year > 2100) {
            *error = QStringLiteral("Anul \"%1\" nu este valid.").arg(a.option(QStringLiteral("year")));
            return false;
        }
    }
    return true;
}

QJsonObject pag8Json(const Pag8Balances &p)
{
    QJsonObject o;
    // The column list is used by position: LIN 0–10 go to cols[0..10], PEN to cols[11..14] and
    // SOLD to cols[15..18]. The list must therefore hold at least 19 names.
    const QStringList &cols = pag8CarriedColumns();
    for (int i = 0; i < 11; ++i)
        o[cols[i]] = jsonMoney(p.LIN[size_t(i)]);
    for (int i = 0; i < 4; ++i) {
        // For example, with i=2, PEN[2] is written under cols[13] and SOLD[2] under cols[17].
        o[cols[11 + i]] = jsonMoney(p.PEN[size_t(i)]);
        o[cols[15 + i]] = jsonMoney(p.SOLD[size_t(i)]);
    }
    return o;
}

QJsonObject datoriiJson(const DatoriiRow &r)
{
    // Text fields are trimmed. An invalid DINDATA is printed as an empty string, so the key is
    // always present.
    return {{"IDDAT", r.IDDAT},          {"IDGOS", r.IDGOS},       {"DINDATA", r.DINDATA.isValid() ? formatDate(r.DINDATA) : QString()},
            {"SATUL", r.SATUL.trimmed()}, {"ROL", r.ROL.trimmed()}, {"GRUPA", r.GRUPA.trimmed()},
            {"DENUM", r.DENUM.trimmed()}, {"DOCJUS", r.DOCJUS.trimmed()}, {"SUMA", jsonMoney(r.SUMA)},
            {"REST", jsonMoney(r.REST)},  {"RESTINI", jsonMoney(r.RESTINI)}, {"TIP", r.TIP.trimmed()},
            {"UM", r.UM.trimmed()},       {"CANT", jsonMoney(r.CANT)}};
}

int newYear(const Args &a)
{
    // Either both folders named, or the new database as --data and last year's folder after the command.
    const bool named = a.has(QStringLiteral("from")) && a.has(QStringLiteral("to"));
    // When both --from and --to are given, positional arguments are ignored. If only one of them
    // is given, the command falls back to the positional form and needs exactly one positional
    // argument.
    if (!named && a.positional.size() != 1)
        return usage(QStringLiteral("valdora-cli ") + NewYearUsage);
    NewYearRequest r;
    QString error;
    // readCommon writes the year straight into r.oldYear.
    if (!readCommon(a, r.options, r.oldYear, &error))
        return usage(error);
    // In the positional form, the new folder is --data and last year's folder is the positional
    // argument.
    r.oldFolder = named ? a.option(QStringLiteral("from")) : a.positional.front();
    r.newFolder = named ? a.option(QStringLiteral("to")) : a.dataFolder;
    const auto done = initialiseNewYear(r);
    if (!done)
        return refuse(done.refusal().message());
    const NewYearReport &rep = done->report;
    QJsonObject copied;
    // Each entry pairs a table name with its value under "copied".
    for (const auto &[table, rows] : rep.copied)
        copied[table] = rows;
    QJsonArray skipped;
    for (const auto &s : rep.skipped)
        skipped.append(QJsonObject{{"IDDEB", s.IDDEB}, {"IDGOS", s.IDGOS}, {"pair", s.pair}, {"why", s.why}});
    printJson(QJsonObject{{"oldYearLocked", done->oldYearLocked},
                          {"copied", copied},
                          {"files", QJsonArray::fromStringList(done->files)},
                          {"missing", QJsonArray::fromStringList(done->missing)},
                          {"bordereaux", QJsonObject{{"applied", rep.bordereauxApplied}, {"skipped", skipped}}},
                          {"droppedBuildings", rep.droppedBuildings},
                          {"droppedVehicles", rep.droppedVehicles},
                          {"roles", rep.roles},
                          {"DatoriiInserted", rep.datoriiInserted},
                          {"warnings", QJsonArray::fromStringList(done->warnings)}});
    return 0;
}

int carryOver(const Args &a)
{
    if (!a.has(QStringLiteral("role")))
        return usage(QStringLiteral("valdora-cli ") + CarryOverUsage);
    CarryOptions o;
    int year = 0;
    QString error;
    if (!readCommon(a, o, year, &error))
        return usage(error);
    bool ok = false;
    // The role must be a whole number. Surrounding spaces are trimmed before parsing.
    const qint64 id = a.option(QStringLiteral("role")).trimmed().toLongLong(&ok);
    if (!ok)
        return usage(QStringLiteral("Valoarea --role \"%1\" nu este un numar intreg.").arg(a.option(QStringLiteral("role"))));
    const QString db = a.dataFolder + QStringLiteral("/Valdora.db");
    // The file check applies only to a local folder. A server location skips it and goes straight
    // to the carry.
    if (!Database::isServerLocation(a.dataFolder) && !QFileInfo::exists(db))
        return refuse(QStringLiteral("Lipseste baza de date: %1").arg(QDir::toNativeSeparators(db)));
    // Errors thrown by oldYearSettings or carryOverOf are caught below and returned as a refusal,
    // not left to propagate.
    try {
        const RoleCarry c = carryOverOf(a.dataFolder, id, oldYearSettings(a.dataFolder, year), o);
        QJsonArray rows;
        for (const auto &d : c.datorii)
            rows.append(datoriiJson(d));
        printJson(QJsonObject{{"IDGOS", id}, {"Pag8", pag8Json(c.pag8)}, {"Datorii", rows}});
    } catch (const Error &e) {
        return refuse(e.message());
    }
    return 0;
}

// The lambda runs during static initialisation, so both commands are registered before main
// dispatches. The bool exists only to trigger that call.
const bool registered = [] {
    registerCommand({QStringLiteral("new-year"), NewYearUsage, newYear});
    registerCommand({QStringLiteral("carry-over"), CarryOverUsage, carryOver});
    return true;
}();

} // namespace
} // namespace valdora::cli
