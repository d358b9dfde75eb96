// valdora-cli tax-add / tax-edit / tax-delete, debit-add / debit-edit / debit-delete,
// page7, fixed-quantity and locality-tax: parsing and printing around the services
// of page 7 of the register. Options map one to one to the dialogs' fields; on an
// edit, an option not given keeps what the dialog would show from the stored row.

#include "app/core/Dates.h"
#include "cli/CliContext.h"
#include "cli/CliSupport.h"
#include "register/service/BuildingConstants.h"
#include "register/service/YearDebtService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace valdora::cli {
namespace {

using namespace valdora::roles;

// An invalid date becomes an empty string, so date fields in the JSON are always strings.
QJsonValue date(QDate d) { return d.isValid() ? QJsonValue(formatDate(d)) : QJsonValue(QString()); }

QJsonObject datoriiJson(const DatoriiRow &r)
{
    // Text fields are trimmed of surrounding blanks and every amount, quantity included, goes
    // through jsonMoney.
    return {{"IDDAT", r.IDDAT},          {"IDGOS", r.IDGOS},         {"DINDATA", date(r.DINDATA)},
            {"SATUL", r.SATUL.trimmed()}, {"ROL", r.ROL.trimmed()},   {"GRUPA", r.GRUPA.trimmed()},
            {"DENUM", r.DENUM.trimmed()}, {"DOCJUS", r.DOCJUS.trimmed()}, {"NR", r.NR},
            {"SUMA", jsonMoney(r.SUMA)},  {"REST", jsonMoney(r.REST)}, {"REDUC", jsonMoney(r.REDUC)},
            {"UM", r.UM.trimmed()},       {"CANT", jsonMoney(r.CANT)}, {"REDUCP", jsonMoney(r.REDUCP)},
            {"SCUTIT", jsonMoney(r.SCUTIT)}, {"TIP", r.TIP.trimmed()}, {"SUMA2", jsonMoney(r.SUMA2)},
            {"RESTINI", jsonMoney(r.RESTINI)}};
}

QJsonObject debitJson(const DebitRow &r)
{
    QJsonObject o{{"IDDEB", r.IDDEB},           {"IDGOS", r.IDGOS},         {"GRUPA", r.GRUPA.trimmed()},
                  {"DOCJUS", r.DOCJUS.trimmed()}, {"NR", r.NR},             {"CATEG", r.CATEG.trimmed()},
                  {"DENUM", r.DENUM.trimmed()},   {"DINDATA", date(r.DINDATA)}, {"PENDATA", date(r.PENDATA)},
                  {"FISIER", r.FISIER.trimmed()}, {"SUMAINI", jsonMoney(r.SUMAINI)}, {"SUMAC", jsonMoney(r.SUMAC)}};
    // Writes CAMP1..CAMP8 and VAL1..VAL8; the loop reads indexes 0 to 7 of both arrays.
    for (int i = 0; i < 8; ++i) {
        o[QStringLiteral("CAMP%1").arg(i + 1)] = r.CAMP[i].trimmed();
        o[QStringLiteral("VAL%1").arg(i + 1)] = r.VAL[i].trimmed();
    }
    return o;
}

// Used by page7 and locality-tax to turn a vector of rows into a JSON array with the matching row
// converter.
template <class Row, class ToJson>
QJsonArray jsonRows(const std::vector<Row> &rows, ToJson toJson)
{
    QJsonArray out;
    for (const Row &r : rows)
        out.append(toJson(r));
    return out;
}

// --name as an amount; the text of an option that is not a number is refused.
std::optional<Currency> amountOption(const Args &a, const QString &name, QString *error)
{
    // error is written only when parsing fails; the caller learns of failure from the empty
    // optional and reads error only then.
    const auto c = Currency::parse(a.option(name));
    if (!c)
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar.").arg(name, a.option(name));
    return c;
}

std::optional<qint64> idOption(const Args &a, const QString &name, QString *error)
{
    bool ok = false;
    // The text is trimmed before parsing, so " 42 " gives 42, while "42a" or an empty option
    // fails.
    const qint64 id = a.option(name).trimmed().toLongLong(&ok);
    if (!ok)
        *error = QStringLiteral("Valoarea --%1 \"%2\" nu este un numar intreg.").arg(name, a.option(name));
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// A switch: absent is off, given alone it reads "DA" (see main.cpp); "NU" turns it off.
std::optional<bool> switchOption(const Args &a, const QString &name, QString *error)
{
    // A missing option counts as NU; the value is compared trimmed and upper-cased, so "da" and "
    // Nu " are both accepted, and the error quotes the text as it was typed.
    const QString v = a.option(name, QStringLiteral("NU")).trimmed().toUpper();
    if (v == QLatin1String("DA") || v == QLatin1String("NU"))
        return v == QLatin1String("DA");
    *error = QStringLiteral("Optiunea --%1 primeste DA sau NU, nu \"%2\".").arg(name, a.option(name));
    return std::nullopt;
}

// The list's own spelling of a typed item (the dialogs offer drop-downs), or the
// text as typed for the service to refuse.
QString listed(const QStringList &list, const QString &typed)
{
    // The first item equal to the typed text, both trimmed and ignoring case, wins and is returned
    // as stored; e.g. " masculin" against {"Masculin", "Feminin"} returns "Masculin".
    for (const QString &item : list)
        if (item.trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return item;
    return typed.trimmed();
}

// Options given that the chosen group does not use: a mistake, not something to ignore.
std::optional<QString> unusedOption(const Args &a, const QStringList &names, const QString &group)
{
    // Reports only the first of names, in list order, that was given on the command line.
    for (const QString &n : names)
        if (a.has(n))
            return QStringLiteral("Optiunea --%1 nu se foloseste la grupa \"%2\".").arg(n, group);
    return std::nullopt;
}

// The fields both dialogs share: date, number (whole when stored, so any number
// is taken) and justifying document (cleaned by the checks).
bool readDocument(const Args &a, QDate &date, QString &number, QString &docjus, QString *error)
{
    // Each field is overwritten only when its option is present, which is what keeps stored values
    // on an edit.
    if (a.has(QStringLiteral("date"))) {
        const auto d = dateOption(a, QStringLiteral("date"), error);
        if (!d)
            return false;
        date = *d;
    }
    if (a.has(QStringLiteral("nr"))) {
        // --nr must parse as a number, but the field keeps the text as typed, not the parsed
        // value; "--nr 12.5" passes and is kept as "12.5".
        if (!amountOption(a, QStringLiteral("nr"), error))
            return false;
        number = a.option(QStringLiteral("nr"));
    }
    if (a.has(QStringLiteral("docjus")))
        docjus = a.option(QStringLiteral("docjus"));
    return true;
}

// ---- taxes and fines ----

const QString TaxOptions =
    QStringLiteral("[--date dd.MM.yyyy] [--nr N] [--docjus TEXT] [--current A] [--arrears A] [--discount A] [--user NAME]");
// As with every usage below, the first word is the command name used at registration.
const QString TaxAddUsage = QStringLiteral("tax-add --role IDGOS --group G ") + TaxOptions;
const QString TaxEditUsage = QStringLiteral("tax-edit --id IDDAT [--group G] ") + TaxOptions;
const QString TaxDeleteUsage = QStringLiteral("tax-delete --id IDDAT [--user NAME]");

// The options over the dialog's fields as prepared or filled from the stored row.
bool readManualTax(const Args &a, const QStringList &groups, ManualTaxEntry &e, QString *error)
{
    // The group takes the spelling from manualTaxGroups when it matches; an unmatched group is
    // passed on trimmed.
    if (a.has(QStringLiteral("group")))
        e.group = listed(groups, a.option(QStringLiteral("group")));
    if (!readDocument(a, e.date, e.number, e.docjus, error))
        return false;
    // Pairs each option name with its field so one loop reads all three amounts; a bad amount
    // stops the loop with the earlier amounts already written into e.
    const std::pair<const char *, Currency *> amounts[] = {{"current", &e.current}, {"arrears", &e.arrears}, {"discount", &e.discount}};
    for (const auto &[name, field] : amounts) {
        if (!a.has(QLatin1String(name)))
            continue;
        const auto c = amountOption(a, QLatin1String(name), error);
        if (!c)
            return false;
        *field = *c;
    }
    return true;
}

int taxAdd(const Args &a)
{
    // An add needs both the role and the group; the rest start from the prepared entry below.
    if (!a.has(QStringLiteral("role")) || !a.has(QStringLiteral("group")))
        return usage(QStringLiteral("valdora-cli ") + TaxAddUsage);
    QString error;
    const auto id = idOption(a, QStringLiteral("role"), &error);
    // The database is opened only when --role parsed, so error keeps the first failure and refuse
    // receives it.
    auto o = id ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    // A new entry starts from the context clock's today and the text "0", the other members
    // default-initialised, before the options overwrite what was given.
    ManualTaxEntry e{o->ctx.clock.today(), {}, QStringLiteral("0"), {}, {}, {}, {}};
    if (!readManualTax(a, manualTaxGroups(o->ctx), e, &error))
        return refuse(error);
    const auto saved = addManualTax(o->ctx, *id, e);
    if (!saved)
        return refuse(saved.refusal());
    printJson(datoriiJson(*saved));
    return Ok;
}

int taxEdit(const Args &a)
{
    if (!a.has(QStringLiteral("id")))
        return usage(QStringLiteral("valdora-cli ") + TaxEditUsage);
    QString error;
    const auto id = idOption(a, QStringLiteral("id"), &error);
    auto o = id ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    // The stored row is read first; an unknown IDDAT is refused with its number in the message.
    const auto shown = manualTaxOf(o->ctx, *id);
    if (!shown)
        return refuse(QStringLiteral("Taxa/amenda cu IDDAT %1 nu exista.").arg(*id));
    // The entry is built from the stored row, so options not given keep the stored values.
    ManualTaxEntry e = manualTaxEntryOf(*shown);
    if (!readManualTax(a, manualTaxGroups(o->ctx), e, &error))
        return refuse(error);
    // Both the edited entry and the row as it was read are handed to the service.
    const auto saved = editManualTax(o->ctx, *id, e, shown);
    if (!saved)
        return refuse(saved.refusal());
    printJson(datoriiJson(*saved));
    return Ok;
}

int taxDelete(const Args &a)
{
    if (!a.has(QStringLiteral("id")))
        return usage(QStringLiteral("valdora-cli ") + TaxDeleteUsage);
    QString error;
    const auto id = idOption(a, QStringLiteral("id"), &error);
    auto o = id ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    const auto removed = removeManualTax(o->ctx, *id);
    if (!removed)
        return refuse(removed.refusal());
    // The JSON printed is the row as returned by removeManualTax.
    printJson(datoriiJson(*removed));
    return Ok;
}

// ---- bordereaux ----

const QString DebitOptions = QStringLiteral(
    "[--date dd.MM.yyyy] [--nr N] [--docjus TEXT] [--amount A] [--land-category CAPTION] [--zone Z] [--area A] "
    "[--vehicle-category CAPTION] [--capacity N] [--pieces N] [--user NAME]");
const QString DebitAddUsage = QStringLiteral("debit-add --role IDGOS --group G --categ C ") + DebitOptions;
const QString DebitEditUsage = QStringLiteral("debit-edit --id IDDEB [--group G] [--categ C] ") + DebitOptions + QStringLiteral(" [--confirm DA]");
const QString DebitDeleteUsage = QStringLiteral("debit-delete --id IDDEB [--user NAME]");
const QString Page7Usage = QStringLiteral("page7 --role IDGOS");

// The land page: category caption and zone letter of the group's lists, and the area.
bool readLand(const Args &a, BordereauEntry &e, QString *error)
{
    // Any tax other than Intravilan uses the extravilan lists; readBordereau calls this only for
    // the two land taxes.
    const bool intravilan = e.tax == BordereauTax::Intravilan;
    const QStringList &categories = intravilan ? intravilanCategories() : extravilanCategories();
    const QStringList &zones = intravilan ? intravilanZones() : extravilanZones();
    if (a.has(QStringLiteral("land-category"))) {
        const QString typed = a.option(QStringLiteral("land-category"));
        // listed gives the list's spelling or the trimmed text, and indexOf gives -1 when the text
        // is not in the list, which is refused with the whole list.
        e.landCategory = int(categories.indexOf(listed(categories, typed)));
        if (e.landCategory < 0) {
            *error = QStringLiteral("Categoria de teren \"%1\" nu este in lista: %2.")
                         .arg(typed.trimmed(), categories.join(QStringLiteral(", ")));
            return false;
        }
    }
    if (a.has(QStringLiteral("zone"))) {
        const QString typed = a.option(QStringLiteral("zone"));
        // The zone is matched exactly after trimming and upper-casing, not through listed, so it
        // finds only list entries stored in upper case.
        e.zone = int(zones.indexOf(typed.trimmed().toUpper()));
        if (e.zone < 0) {
            *error = QStringLiteral("Zona \"%1\" nu este in lista: %2.").arg(typed.trimmed(), zones.join(QStringLiteral(", ")));
            return false;
        }
    }
    if (a.has(QStringLiteral("area"))) {
        const auto area = amountOption(a, QStringLiteral("area"), error);
        if (!area)
            return false;
        e.area = *area;
    }
    return true;
}

// The vehicle page: one of the 137 captions, compared trimmed, capacity and pieces.
bool readVehicle(const Args &a, BordereauEntry &e, QString *error)
{
    if (a.has(QStringLiteral("vehicle-category"))) {
        const QString typed = a.option(QStringLiteral("vehicle-category"));
        // vehiclePosition returns a negative position for a caption it does not find.
        e.vehicle = vehiclePosition(typed);
        if (e.vehicle < 0) {
            *error = QStringLiteral("Categoria de vehicul \"%1\" nu este in lista.").arg(typed.trimmed());
            return false;
        }
    }
    // Capacity and pieces are parsed as amounts, so fractional values pass here.
    const std::pair<const char *, Currency *> quantities[] = {{"capacity", &e.capacity}, {"pieces", &e.pieces}};
    for (const auto &[name, field] : quantities) {
        if (!a.has(QLatin1String(name)))
            continue;
        const auto c = amountOption(a, QLatin1String(name), error);
        if (!c)
            return false;
        *field = *c;
    }
    return true;
}

// The page of a group as the dialog prepares it: first category, the office's default zone, no quantities.
void prepareDetails(BordereauEntry &e, const QString &defaultZone)
{
    // Resets every detail field of both pages, so a change of group drops the details that
    // belonged to the old one.
    e.landCategory = 0;
    // Intravilan and every non-land tax use the intravilan zones; only Extravilan uses its own
    // list.
    const QStringList &zones = e.tax == BordereauTax::Extravilan ? extravilanZones() : intravilanZones();
    // A default zone missing from the list gives -1 from indexOf, and std::max turns it into 0,
    // the first zone.
    e.zone = std::max(0, int(zones.indexOf(defaultZone)));
    e.area = Currency();
    e.vehicle = 0;
    e.capacity = Currency();
    e.pieces = Currency();
}

bool readBordereau(const Args &a, const QString &defaultZone, BordereauEntry &e, QString *error)
{
    if (a.has(QStringLiteral("group"))) {
        // An unknown group leaves tax empty; the message then lists the groups of BordereauTax
        // values 0 to 3.
        const auto tax = bordereauTaxOf(a.option(QStringLiteral("group")));
        if (!tax) {
            QStringList groups;
            for (int i = 0; i < 4; ++i)
                groups << bordereauGroup(BordereauTax(i));
            *error = QStringLiteral("Grupa \"%1\" nu este un impozit: %2.")
                         .arg(a.option(QStringLiteral("group")).trimmed(), groups.join(QStringLiteral(", ")));
            return false;
        }
        // Another group shows another page, as the dialog prepared it.
        if (*tax != e.tax) {
            // The page is reset here, before the detail options are read further down, so details
            // given with a new group land on the new page.
            e.tax = *tax;
            prepareDetails(e, defaultZone);
        }
    }
    if (a.has(QStringLiteral("categ"))) {
        // Unlike the manual tax group, the category is refused here when it does not match the
        // list's spelling exactly.
        e.category = listed(bordereauCategories(), a.option(QStringLiteral("categ")));
        if (!bordereauCategories().contains(e.category)) {
            *error = QStringLiteral("Categoria \"%1\" nu este in lista: %2.").arg(e.category, bordereauCategories().join(QStringLiteral(", ")));
            return false;
        }
    }
    if (!readDocument(a, e.date, e.number, e.docjus, error))
        return false;
    if (a.has(QStringLiteral("amount"))) {
        const auto amount = amountOption(a, QStringLiteral("amount"), error);
        if (!amount)
            return false;
        e.amount = *amount;
    }
    const QStringList land{QStringLiteral("land-category"), QStringLiteral("zone"), QStringLiteral("area")};
    const QStringList vehicle{QStringLiteral("vehicle-category"), QStringLiteral("capacity"), QStringLiteral("pieces")};
    const bool isLand = e.tax == BordereauTax::Intravilan || e.tax == BordereauTax::Extravilan;
    // Land taxes reject the vehicle options, Vehicles rejects the land options, and any other tax
    // rejects both.
    const QStringList notOnPage = isLand ? vehicle : e.tax == BordereauTax::Vehicles ? land : land + vehicle;
    // The check comes before the details are read, so an option that belongs to the wrong page is
    // refused even when its value is valid.
    if (auto unused = unusedOption(a, notOnPage, bordereauGroup(e.tax))) {
        *error = *unused;
        return false;
    }
    if (isLand)
        return readLand(a, e, error);
    if (e.tax == BordereauTax::Vehicles)
        return readVehicle(a, e, error);
    return true;
}

int debitAdd(const Args &a)
{
    if (!a.has(QStringLiteral("role")) || !a.has(QStringLiteral("group")) || !a.has(QStringLiteral("categ")))
        return usage(QStringLiteral("valdora-cli ") + DebitAddUsage);
    QString error;
    const auto id = idOption(a, QStringLiteral("role"), &error);
    auto o = id ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    // The office default zone serves both for the fresh page and for a page reset when the group
    // changes.
    const QString zone = defaultZone(o->ctx.admin);
    BordereauEntry e;
    e.date = o->ctx.clock.today();
    e.number = QStringLiteral("0");
    // The page is prepared for the default-constructed tax; readBordereau prepares it again when
    // --group names another tax.
    prepareDetails(e, zone);
    if (!readBordereau(a, zone, e, &error))
        return refuse(error);
    const auto saved = addBordereau(o->ctx, *id, e);
    if (!saved)
        return refuse(saved.refusal());
    printJson(debitJson(*saved));
    return Ok;
}

int debitEdit(const Args &a)
{
    if (!a.has(QStringLiteral("id")))
        return usage(QStringLiteral("valdora-cli ") + DebitEditUsage);
    QString error;
    const auto id = idOption(a, QStringLiteral("id"), &error);
    // --confirm is read after the id and before the database is opened; without it the edit goes
    // on unconfirmed.
    const auto confirmed = id ? switchOption(a, QStringLiteral("confirm"), &error) : std::nullopt;
    auto o = confirmed ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    const auto shown = bordereauOf(o->ctx, *id);
    if (!shown)
        return refuse(QStringLiteral("Debitul cu IDDEB %1 nu exista.").arg(*id));
    // bordereauEntryOf can refuse to turn the stored row into an entry, and its refusal is printed
    // as is.
    auto e = bordereauEntryOf(*shown);
    if (!e)
        return refuse(e.refusal());
    if (!readBordereau(a, defaultZone(o->ctx.admin), *e, &error))
        return refuse(error);
    // The confirmation and the row as first read travel with the edited entry.
    const auto saved = editBordereau(o->ctx, *id, *e, *confirmed, shown);
    if (!saved)
        return refuse(saved.refusal());
    printJson(debitJson(*saved));
    return Ok;
}

int debitDelete(const Args &a)
{
    if (!a.has(QStringLiteral("id")))
        return usage(QStringLiteral("valdora-cli ") + DebitDeleteUsage);
    QString error;
    const auto id = idOption(a, QStringLiteral("id"), &error);
    auto o = id ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    const auto removed = removeBordereau(o->ctx, *id);
    if (!removed)
        return refuse(removed.refusal());
    printJson(debitJson(*removed));
    return Ok;
}

int page7(const Args &a)
{
    if (!a.has(QStringLiteral("role")))
        return usage(QStringLiteral("valdora-cli ") + Page7Usage);
    QString error;
    const auto id = idOption(a, QStringLiteral("role"), &error);
    // Only the database is opened here, and the context gets an empty user, so this listing takes
    // no --user.
    auto o = id ? openDatabase(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    ServiceContext ctx = o->context(a, {});
    const auto lists = yearDebtsOf(ctx, *id);
    if (!lists)
        return refuse(lists.refusal());
    // Prints both lists of the role, the taxes as Datorii rows and the bordereaux as debit rows.
    printJson(QJsonObject{{"taxes", jsonRows(lists->taxes, datoriiJson)}, {"debits", jsonRows(lists->bordereaux, debitJson)}});
    return Ok;
}

// ---- the whole locality ----

const QString FixedQuantityUsage = QStringLiteral("fixed-quantity --locality SATUL --tax CAPTION --quantity V [--user NAME]");
const QString LocalityTaxUsage = QStringLiteral(
    "locality-tax --locality SATUL --tax GRUPA --value V [--date dd.MM.yyyy] [--with-houses] [--per-mp] [--per-member] "
    "[--no-members] [--born-from dd.MM.yyyy] [--born-to dd.MM.yyyy] [--sex Masculin|Feminin] [--user NAME]");

int fixedQuantity(const Args &a)
{
    if (!a.has(QStringLiteral("locality")) || !a.has(QStringLiteral("tax")) || !a.has(QStringLiteral("quantity")))
        return usage(QStringLiteral("valdora-cli ") + FixedQuantityUsage);
    QString error;
    const auto quantity = amountOption(a, QStringLiteral("quantity"), &error);
    // The quantity is parsed before the database is opened, so a bad number is refused without
    // touching it.
    auto o = quantity ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    // The locality goes to the service as typed, while the tax takes its spelling from
    // fixedQuantityTaxes.
    const auto done = setLocalityQuantity(o->ctx, a.option(QStringLiteral("locality")),
                                          listed(fixedQuantityTaxes(), a.option(QStringLiteral("tax"))), *quantity);
    if (!done)
        return refuse(done.refusal());
    printJson(QJsonObject{{"line", done->line}, {"quantity", done->quantity}, {"roles", done->roles}});
    return Ok;
}

// The dialog's options; the birth period's dates not given keep the dialog's
// defaults (today minus 110 and minus 18 years).
std::optional<LocalityTaxOptions> localityOptions(const Args &a, QDate today, QString *error)
{
    LocalityTaxOptions o;
    // All four switches read through switchOption, so each absent one is off and an invalid value
    // stops with its error.
    const std::pair<const char *, bool *> switches[] = {
        {"with-houses", &o.withHouses}, {"per-mp", &o.perMp}, {"per-member", &o.perMember}, {"no-members", &o.noMembers}};
    for (const auto &[name, field] : switches) {
        const auto on = switchOption(a, QLatin1String(name), error);
        if (!on)
            return std::nullopt;
        *field = *on;
    }
    // bornBetween is on when either end is given; the other end keeps its default.
    o.bornBetween = a.has(QStringLiteral("born-from")) || a.has(QStringLiteral("born-to"));
    o.bornFrom = today.addMonths(-1320);
    o.bornTo = today.addMonths(-216);
    // The defaults are set before these are read, so a given date replaces only its own end of the
    // period.
    const std::pair<const char *, QDate *> born[] = {{"born-from", &o.bornFrom}, {"born-to", &o.bornTo}};
    for (const auto &[name, field] : born) {
        if (!a.has(QLatin1String(name)))
            continue;
        const auto d = dateOption(a, QLatin1String(name), error);
        if (!d)
            return std::nullopt;
        *field = *d;
    }
    // bySex follows presence alone; without --sex the text passed to listed is the option's value,
    // matched trimmed and ignoring case.
    o.bySex = a.has(QStringLiteral("sex"));
    o.sex = listed({QStringLiteral("Masculin"), QStringLiteral("Feminin")}, a.option(QStringLiteral("sex")));
    return o;
}

int localityTax(const Args &a)
{
    if (!a.has(QStringLiteral("locality")) || !a.has(QStringLiteral("tax")) || !a.has(QStringLiteral("value")))
        return usage(QStringLiteral("valdora-cli ") + LocalityTaxUsage);
    QString error;
    const auto value = amountOption(a, QStringLiteral("value"), &error);
    // A value with more than two decimals is refused: 12.345 truncates to 12.34, which differs,
    // while 12.30 stays equal; this runs before the database is opened.
    if (value && value->roundTo(2, Rounding::Truncate) != *value)
        return refuse(QStringLiteral("Valoarea --value \"%1\" are mai mult de doua zecimale.").arg(a.option(QStringLiteral("value"))));
    auto o = value ? openContext(a, &error) : std::nullopt;
    if (!o)
        return refuse(error);
    // One reading of today gives both the birth period defaults and the default --date.
    const QDate today = o->ctx.clock.today();
    const auto options = localityOptions(a, today, &error);
    if (!options)
        return refuse(error);
    QDate day = today;
    if (a.has(QStringLiteral("date"))) {
        const auto d = dateOption(a, QStringLiteral("date"), &error);
        if (!d)
            return refuse(error);
        day = *d;
    }
    // The group takes its spelling from localityTaxGroups when it matches.
    const QString group = listed(localityTaxGroups(o->ctx), a.option(QStringLiteral("tax")));
    const auto done = addLocalityTax(o->ctx, a.option(QStringLiteral("locality")), group, *value, day, *options);
    if (!done)
        return refuse(done.refusal());
    // "roles" is the number of rows returned, printed together with the rows themselves.
    printJson(QJsonObject{{"roles", qint64(done->rows.size())}, {"Datorii", jsonRows(done->rows, datoriiJson)}});
    return Ok;
}

const bool registered = [] {
    // Nine commands, each registered under the first word of its usage line.
    const std::pair<QString, Handler> table[] = {
        {TaxAddUsage, taxAdd},     {TaxEditUsage, taxEdit},         {TaxDeleteUsage, taxDelete},
        {DebitAddUsage, debitAdd}, {DebitEditUsage, debitEdit},     {DebitDeleteUsage, debitDelete},
        {Page7Usage, page7},       {FixedQuantityUsage, fixedQuantity}, {LocalityTaxUsage, localityTax}};
    for (const auto &[line, run] : table)
        registerCommand({line.section(u' ', 0, 0), line, run});
    return true;
}();

} // namespace
} // namespace valdora::cli
