/*
 * Adds, edits and deletes a role's manual taxes and fines (DatoriiRow) and its bordereau debits
 * (DebitRow), and applies a fixed quantity or a tax to every selected role of a locality. Checks
 * that need no database (typed entry, area fit, locality, dialog options) run first; the change
 * then runs in a transaction that reloads the stored row, refuses one gone or changed since it was
 * shown through current(), and writes the row and its log line. The counter's manual tax uses its
 * own grade list and changeInOpenYear instead of the register's checks. Read-only helpers return a
 * role's debts, single rows and group lists.
 */
#include "register/service/YearDebtService.h"

#include "register/store/AssessmentStore.h"
#include "register/store/RoleStore.h"
#include "register/store/YearDebtStore.h"

#include "app/db/Maintenance.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"
#include "register/domain/RolePageFields.h"

namespace valdora::roles {
namespace {

// The Changed texts answer a row that still exists with other amounts; the Gone texts answer a row
// not found, or one whose update or delete returned false.
const QString ChangedTax = QStringLiteral("\rTaxa/amenda a fost modificata intre timp (o incasare la alt calculator)!\rDeschideti-o din nou.");
const QString GoneTax = QStringLiteral("\rTaxa/amenda nu mai exista!");
const QString ChangedBordereau = QStringLiteral("\rDebitul a fost modificat intre timp (o incasare la alt calculator)!\rDeschideti-l din nou.");
const QString GoneBordereau = QStringLiteral("\rDebitul nu mai exista!");

// Only the owner, the amount fields and the trimmed GRUPA are compared, so a row whose other
// fields changed still counts as unchanged.
bool sameAmounts(const DatoriiRow &a, const DatoriiRow &b)
{
    return a.IDGOS == b.IDGOS && a.SUMA == b.SUMA && a.REST == b.REST && a.REDUC == b.REDUC && a.SUMA2 == b.SUMA2 &&
           a.RESTINI == b.RESTINI && a.GRUPA.trimmed() == b.GRUPA.trimmed();
}

// For debits the owner, SUMAINI, SUMAC and the trimmed group decide.
bool sameAmounts(const DebitRow &a, const DebitRow &b)
{
    return a.IDGOS == b.IDGOS && a.SUMAINI == b.SUMAINI && a.SUMAC == b.SUMAC && a.GRUPA.trimmed() == b.GRUPA.trimmed();
}

// The stored row, or the refusal of a row gone or changed since it was shown.
template <class Row, class Load>
Outcome<Row> current(Load load, const std::optional<Row> &shown, const QString &title, const QString &gone, const QString &changed)
{
    // The loader runs inside the caller's transaction. With no shown row only existence is
    // checked, so a caller passing none works on whatever is stored.
    std::optional<Row> stored = load();
    if (!stored)
        return Refusal{title, gone, {}};
    if (shown && !sameAmounts(*shown, *stored))
        return Refusal{title, changed, {}};
    return *stored;
}

// An unchanged group passes without looking at the codes; any other group, and every group of a
// new tax (storedGroup empty), must be in nonTaxGroups, compared trimmed and case-insensitively.
// The refusal has no title and points at CreantaBox.
std::optional<Refusal> groupRefusal(ServiceContext &ctx, const QString &group, const QString &storedGroup)
{
    if (!storedGroup.isEmpty() && group.trimmed() == storedGroup.trimmed())
        return std::nullopt; // a group taken out of the codes since stays on its rows
    if (!nonTaxGroups(ctx.db).contains(group.trimmed(), Qt::CaseInsensitive))
        return Refusal{{}, QStringLiteral("Grupa \"%1\" nu este in nomenclatorul de taxe si amenzi!").arg(group.trimmed()),
                       QStringLiteral("CreantaBox")};
    return std::nullopt;
}

QString amountText(Currency c) { return c.toShortString(); }

// A purchase's or a sale's area must fit the land page's column the new year adds it to.
std::optional<Refusal> areaRefusal(const BordereauEntry &e)
{
    // An entry that touches no land page gives no pair and passes; so does a pair whose column the
    // schema lacks.
    const auto pair = landAreaPair(e);
    if (!pair)
        return std::nullopt;
    const Column *column = schema::require(pair->table).column(pair->column);
    if (!column)
        return std::nullopt;
    // storedValue serves only as a probe: its Error means the area would not fit the column, and
    // the refusal quotes the column's largest value and points at the page's field.
    try {
        storedValue(pair->table, *column, money(e.area));
    } catch (const Error &) {
        return Refusal{{}, QStringLiteral("Suprafata nu poate depasi %1!").arg(largestValue(*column).toShortString()), pair->field};
    }
    return std::nullopt;
}

// Empty when the role is gone, so a debit's log line is still written.
QString roleOf(Database &db, qint64 IDGOS)
{
    const auto role = loadRole(db, IDGOS);
    return role ? role->ROL : QString();
}

// The row inserted by "&Adauga" on the register's page and at the counter alike;
// the counter also keeps the discount as a percent.
Outcome<DatoriiRow> insertManual(ServiceContext &ctx, qint64 IDGOS, const ManualTaxEntry &typed, bool atCounter)
{
    // Validation runs before any transaction, so a refused entry never reaches the database.
    auto entry = checkedManualTax(typed);
    if (!entry)
        return entry.refusal();
    auto work = [&](LogLine &log) -> Outcome<DatoriiRow> {
        const auto role = loadRole(ctx.db, IDGOS);
        if (!role)
            return Refusal{ManualTaxAddTitle, QStringLiteral("\rROL-ul nu mai exista!"), {}};
        // An empty stored group makes the new tax's group go through the code check.
        if (auto r = groupRefusal(ctx, entry->group, {}))
            return *r;
        DatoriiRow row = newManualTaxRow(*entry, IDGOS, role->SATUL, role->ROL);
        // Only the counter fills REDUCP, computed from the row already built.
        if (atCounter)
            row.REDUCP = counterDiscountPercent(row);
        // The id returned by the insert is put into the row, so the caller receives the stored
        // key.
        row.IDDAT = insertManualTax(ctx.db, ctx.settings, row);
        // The logged amount is SUMA plus REST: 100 and 25 log as 125.
        log = {role->ROL, QStringLiteral("Adaugare taxa/amenda %1 %2 lei").arg(row.GRUPA, amountText(row.SUMA + row.REST))};
        return row;
    };
    // At the counter a locked year answers under the dialog's title, on the page as the register does.
    return atCounter ? ctx.changeInOpenYear<DatoriiRow>(ManualTaxAddTitle, work) : ctx.registerChange<DatoriiRow>(ManualTaxAddTitle, work);
}

} // namespace

Outcome<DatoriiRow> addManualTax(ServiceContext &ctx, qint64 IDGOS, const ManualTaxEntry &typed)
{
    // The register's checks run here, before insertManual; addCounterTax does its own, so
    // insertManual itself checks neither grade nor lock.
    if (auto r = ctx.registerChangeRefusal(ManualTaxAddTitle))
        return *r;
    return insertManual(ctx, IDGOS, typed, false);
}

Outcome<DatoriiRow> addCounterTax(ServiceContext &ctx, qint64 IDGOS, const ManualTaxEntry &typed)
{
    // Admin, RoleOperator and Cashier may add at the counter; the year lock is checked separately
    // right after.
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, ManualTaxAddTitle))
        return *r;
    if (auto r = ctx.yearLockRefusal(ManualTaxAddTitle))
        return *r;
    return insertManual(ctx, IDGOS, typed, true);
}

Outcome<DatoriiRow> editManualTax(ServiceContext &ctx, qint64 IDDAT, const ManualTaxEntry &typed, const std::optional<DatoriiRow> &shown)
{
    if (auto r = ctx.registerChangeRefusal(ManualTaxEditRefusedTitle))
        return *r;
    auto entry = checkedManualTax(typed);
    if (!entry)
        return entry.refusal();
    return ctx.registerChange<DatoriiRow>(ManualTaxEditRefusedTitle, [&](LogLine &log) -> Outcome<DatoriiRow> {
        // The row is reloaded inside the transaction and compared with the one shown; any change
        // to the compared amounts since then refuses the edit.
        auto stored = current<DatoriiRow>([&] { return loadManualTax(ctx.db, IDDAT); }, shown, ManualTaxEditRefusedTitle, GoneTax, ChangedTax);
        if (!stored)
            return stored;
        // The edit rules, then the group check, both judge the stored row, not the shown one.
        if (auto r = manualTaxEditRefusal(*stored, *entry))
            return *r;
        if (auto r = groupRefusal(ctx, entry->group, stored->GRUPA))
            return *r;
        const DatoriiRow row = editedManualTaxRow(*stored, *entry);
        // A false update after a successful reload is answered as a row gone.
        if (!updateManualTax(ctx.db, row))
            return Refusal{ManualTaxEditRefusedTitle, GoneTax, {}};
        log = {row.ROL, QStringLiteral("Modificare taxa/amenda %1 %2 lei").arg(row.GRUPA, amountText(row.SUMA + row.REST))};
        return row;
    });
}

Outcome<DatoriiRow> removeManualTax(ServiceContext &ctx, qint64 IDDAT, const std::optional<DatoriiRow> &shown)
{
    if (auto r = ctx.registerChangeRefusal(ManualTaxDeleteTitle))
        return *r;
    return ctx.registerChange<DatoriiRow>(ManualTaxDeleteTitle, [&](LogLine &log) -> Outcome<DatoriiRow> {
        auto stored = current<DatoriiRow>([&] { return loadManualTax(ctx.db, IDDAT); }, shown, ManualTaxDeleteTitle, GoneTax, ChangedTax);
        if (!stored)
            return stored;
        if (auto r = manualTaxDeleteRefusal(*stored))
            return *r;
        // The owner goes to the delete together with the id; a false result gives the Gone
        // refusal.
        if (!deleteManualTax(ctx.db, stored->IDGOS, IDDAT))
            return Refusal{ManualTaxDeleteTitle, GoneTax, {}};
        log = {stored->ROL, QStringLiteral("Stergere taxa/amenda %1 %2 lei").arg(stored->GRUPA, amountText(stored->SUMA + stored->REST))};
        // Returns the row as it was before deletion.
        return *stored;
    });
}

Outcome<DebitRow> addBordereau(ServiceContext &ctx, qint64 IDGOS, const BordereauEntry &typed)
{
    if (auto r = ctx.registerChangeRefusal(BordereauAddTitle))
        return *r;
    auto entry = checkedBordereau(typed);
    if (!entry)
        return entry.refusal();
    // The area fit is checked before the transaction, right after the typed entry passes.
    if (auto r = areaRefusal(*entry))
        return *r;
    return ctx.registerChange<DebitRow>(BordereauAddTitle, [&](LogLine &log) -> Outcome<DebitRow> {
        const auto role = loadRole(ctx.db, IDGOS);
        if (!role)
            return Refusal{BordereauAddTitle, QStringLiteral("\rROL-ul nu mai exista!"), {}};
        // bordereauRow builds from the entry alone; the owner is set afterwards and the id once
        // inserted.
        DebitRow row = bordereauRow(*entry);
        row.IDGOS = IDGOS;
        row.IDDEB = insertBordereau(ctx.db, ctx.settings, row);
        log = {role->ROL, QStringLiteral("Adaugare debit %1 %2 %3 lei").arg(row.CATEG, row.GRUPA, amountText(row.SUMAINI))};
        return row;
    });
}

Outcome<DebitRow> editBordereau(ServiceContext &ctx, qint64 IDDEB, const BordereauEntry &typed, bool receiptConfirmed,
                                const std::optional<DebitRow> &shown)
{
    if (auto r = ctx.registerChangeRefusal(BordereauEditTitle))
        return *r;
    auto entry = checkedBordereau(typed);
    if (!entry)
        return entry.refusal();
    if (auto r = areaRefusal(*entry))
        return *r;
    return ctx.registerChange<DebitRow>(BordereauEditTitle, [&](LogLine &log) -> Outcome<DebitRow> {
        auto stored = current<DebitRow>([&] { return loadBordereau(ctx.db, IDDEB); }, shown, BordereauEditTitle, GoneBordereau, ChangedBordereau);
        if (!stored)
            return stored;
        if (auto r = bordereauEditRefusal(*stored, *entry))
            return *r;
        // A debit with a receipt, payment order or note is changed only when the caller confirms;
        // otherwise the refusal asks for confirmation and nothing is written. The edit rules above
        // refuse first.
        if (stored->hasReceipt() && !receiptConfirmed)
            return Refusal{BordereauEditTitle, QStringLiteral("La acest debit s-a taiat chitanta/OP/N.C.!\rModificarea trebuie confirmata."), {}};
        const DebitRow row = editedBordereauRow(*stored, *entry);
        if (!updateBordereau(ctx.db, row))
            return Refusal{BordereauEditTitle, GoneBordereau, {}};
        // The role is looked up by the row's IDGOS, empty when it is gone.
        log = {roleOf(ctx.db, row.IDGOS), QStringLiteral("Modificare debit %1 %2 %3 lei").arg(row.CATEG, row.GRUPA, amountText(row.SUMAINI))};
        return row;
    });
}

Outcome<DebitRow> removeBordereau(ServiceContext &ctx, qint64 IDDEB, const std::optional<DebitRow> &shown)
{
    if (auto r = ctx.registerChangeRefusal(BordereauDeleteTitle))
        return *r;
    return ctx.registerChange<DebitRow>(BordereauDeleteTitle, [&](LogLine &log) -> Outcome<DebitRow> {
        auto stored = current<DebitRow>([&] { return loadBordereau(ctx.db, IDDEB); }, shown, BordereauDeleteTitle, GoneBordereau, ChangedBordereau);
        if (!stored)
            return stored;
        if (auto r = bordereauDeleteRefusal(*stored))
            return *r;
        if (!deleteBordereau(ctx.db, IDDEB))
            return Refusal{BordereauDeleteTitle, GoneBordereau, {}};
        log = {roleOf(ctx.db, stored->IDGOS),
               QStringLiteral("Stergere debit %1 %2 %3 lei").arg(stored->CATEG, stored->GRUPA, amountText(stored->SUMAINI))};
        return *stored;
    });
}

Outcome<YearDebts> yearDebtsOf(ServiceContext &ctx, qint64 IDGOS)
{
    // An unknown role is refused rather than answered with empty lists.
    if (!loadRole(ctx.db, IDGOS))
        return Refusal{{}, QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(IDGOS), {}};
    return YearDebts{loadManualTaxes(ctx.db, IDGOS), loadBordereaux(ctx.db, IDGOS)};
}

std::optional<DatoriiRow> manualTaxOf(ServiceContext &ctx, qint64 IDDAT) { return loadManualTax(ctx.db, IDDAT); }
std::optional<DebitRow> bordereauOf(ServiceContext &ctx, qint64 IDDEB) { return loadBordereau(ctx.db, IDDEB); }

QStringList manualTaxGroups(ServiceContext &ctx) { return nonTaxGroups(ctx.db); }
QStringList localityTaxGroups(ServiceContext &ctx) { return feeGroups(ctx.db); }

QString noLocalityText() { return QStringLiteral("Alegeti mai intai o localitate!"); }

namespace {

// A locality of the register's list, as the window lets one be chosen.
std::optional<Refusal> localityRefusal(ServiceContext &ctx, const QString &SATUL)
{
    const QString field = QStringLiteral("SearchLocalitate");
    // Empty text and the "any locality" entry both count as no choice, pointing at
    // SearchLocalitate.
    if (SATUL.trimmed().isEmpty() || SATUL.trimmed() == QString::fromLatin1(anyLocality()).trimmed())
        return Refusal{{}, noLocalityText(), field};
    try {
        // Compared case-insensitively against the register's list; an Error while reading it
        // becomes a refusal with its message and no field.
        if (!localityList(ctx.db).contains(SATUL, Qt::CaseInsensitive))
            return Refusal{{}, QStringLiteral("Localitatea \"%1\" nu este in lista!").arg(SATUL.trimmed()), field};
    } catch (const Error &e) {
        return Refusal{{}, e.message(), {}};
    }
    return std::nullopt;
}

// The largest quantity a field of page 5 ("Alte taxe") takes.
Currency mostOnOtherTaxesPage()
{
    // Ten to the power of wholeDigits, less one: with 5 whole digits the loop reaches 100000 and
    // the result is 99999 lei.
    qint64 most = 1;
    for (int i = 0; i < RolePageFields::otherTaxes().wholeDigits; ++i)
        most *= 10;
    return Currency::fromLei(most - 1);
}

} // namespace

QString fixedQuantityQuestion(const QString &SATUL, const QString &tax, qint64 quantity)
{
    return QStringLiteral("\rPunem la toata localitatea ") + SATUL + QStringLiteral(" la taxa ") + tax + QStringLiteral("\r") +
           QStringLiteral(" cantitatea ") + QString::number(quantity) + QStringLiteral(" ?");
}

QString fixedQuantityDoneText() { return QStringLiteral("\rTaxa a fost stabilita la toata localitatea."); }

QString localityTaxQuestion(const QString &SATUL, const QString &tax, const QString &valueTyped)
{
    return QStringLiteral("\rAdaugam la toata localitatea ") + SATUL + QStringLiteral(" taxa ") + tax + QStringLiteral("\r") +
           QStringLiteral(" in valoare de ") + valueTyped + QStringLiteral(" lei ?");
}

QString localityTaxDoneText(const QString &SATUL, const QString &tax, const QString &valueTyped, size_t roles)
{
    return QStringLiteral("Taxa ") + tax + QStringLiteral(", in valoare de ") + valueTyped + QStringLiteral(" lei") +
           QStringLiteral("\r") + QStringLiteral("a fost adaugata la toata localitatea ") + SATUL + QStringLiteral(",") +
           QStringLiteral("\r") + QStringLiteral("respectiv la ") + QString::number(roles) + QStringLiteral(" roluri.");
}

QString areaWithoutLegalPersonsText()
{
    return QStringLiteral("\rAceasta taxa nu se va aplica la Pers.Juridice\rpentru ca nu avem suprafetele!");
}

Outcome<FixedQuantity> setLocalityQuantity(ServiceContext &ctx, const QString &SATUL, const QString &tax, Currency value)
{
    if (auto r = ctx.registerChangeRefusal(FixedQuantityTitle))
        return *r;
    if (auto r = localityRefusal(ctx, SATUL))
        return *r;
    // The tax's 1-based position in fixedQuantityTaxes, matched trimmed; a tax not found gives
    // indexOf -1, so k is 0 and is refused.
    const int k = int(fixedQuantityTaxes().indexOf(tax.trimmed())) + 1;
    if (k < 1)
        return Refusal{{}, QStringLiteral("Taxa \"%1\" nu este in lista!").arg(tax.trimmed()), QStringLiteral("Taxa")};
    // What page 5 holds: a larger quantity could no longer be assessed.
    if (value < Currency() || value.truncLei() > mostOnOtherTaxesPage())
        return Refusal{{}, QStringLiteral("Cantitatea este intre 0 si %1!").arg(mostOnOtherTaxesPage().toShortString()),
                       QStringLiteral("Cant")};
    // Only the whole lei of the checked value are stored as the quantity.
    const qint64 n = value.truncLei().wholeLei();
    return ctx.registerChange<FixedQuantity>(FixedQuantityTitle, [&](LogLine &log) -> Outcome<FixedQuantity> {
        // The store returns how many roles it set; the count goes into the log, which names no
        // role, and into the result.
        const int roles = setFixedQuantity(ctx.db, SATUL, k, n);
        log = {{}, QStringLiteral("Cantitate fixa %1 = %2 la localitatea %3 (%4 roluri)").arg(tax.trimmed()).arg(n).arg(SATUL).arg(roles)};
        return FixedQuantity{k, n, roles};
    });
}

Outcome<LocalityTax> addLocalityTax(ServiceContext &ctx, const QString &SATUL, const QString &group, Currency value, QDate date,
                                    const LocalityTaxOptions &options, const std::function<void(size_t, size_t)> &progress,
                                    const std::function<void(size_t)> &chosen)
{
    // Every check down to the date runs before the transaction opens, and the first one to refuse
    // answers.
    if (auto r = ctx.registerChangeRefusal(LocalityTaxTitle))
        return *r;
    if (auto r = localityRefusal(ctx, SATUL))
        return *r;
    if (auto r = localityDialogProblem(options, ctx.clock.today()))
        return *r;
    if (!date.isValid())
        return Refusal{{}, QStringLiteral("Data adaugarii lipseste!"), QStringLiteral("DinData")};
    return ctx.registerChange<LocalityTax>(LocalityTaxTitle, [&](LogLine &log) -> Outcome<LocalityTax> {
        // The group is checked inside the transaction, against feeGroups rather than the
        // manual-tax groups.
        if (!feeGroups(ctx.db).contains(group.trimmed(), Qt::CaseInsensitive))
            return Refusal{{}, QStringLiteral("Grupa \"%1\" nu este o taxa a nomenclatorului!").arg(group.trimmed()), QStringLiteral("Taxa")};
        // The locality's roles for the context's year are loaded and then narrowed by the options;
        // localityTaxRows may still refuse.
        const auto roles = selectLocalityRoles(loadLocalityRoles(ctx.db, SATUL, ctx.year), options);
        auto rows = localityTaxRows(roles, value, options, group.trimmed(), SATUL, date);
        if (!rows)
            return rows.refusal();
        // One RecordNumbers serves the whole batch of inserts.
        RecordNumbers numbers(ctx.db, ctx.settings);
        const size_t total = rows->size();
        // chosen receives the row count before any insert.
        if (chosen)
            chosen(total);
        // progress fires every 100 rows and on the last one: with 250 rows it is called at 100,
        // 200 and 250.
        insertManualTaxes(ctx.db, numbers, *rows, [&](size_t done) {
            if (progress && (done % 100 == 0 || done == total))
                progress(done, total);
        });
        log = {{}, QStringLiteral("Taxa %1 de %2 lei adaugata la localitatea %3 (%4 roluri)")
                       .arg(group.trimmed(), value.toShortString(), SATUL)
                       .arg(total)};
        // The built rows are moved into the result.
        return LocalityTax{std::move(*rows)};
    });
}

} // namespace valdora::roles
