/*
 * Serves payments that settle no debt: the accounts offered, the series and number proposed for
 * each kind, and the save. Proposals only peek at the settings counters. The save runs its checks
 * first, then takes the write transaction and the counters' file lock and reads one settings
 * snapshot. Inside changeInOpenYear it picks free numbers against the database, writes the rows
 * and sets the log line. After the commit, and still under the lock, it moves the counters
 * forward, so the settings file and the database stay in step.
 */
#include "collections/service/NoDebtPaymentService.h"

#include "app/core/Dates.h"
#include "app/core/FileLock.h"
#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/Transaction.h"
#include "collections/domain/ReceiptDocument.h"
#include "collections/store/CollectionStore.h"
#include "collections/store/NoDebtPaymentStore.h"

namespace valdora::collections {
namespace {

// The shared settings section: the document id counter and the payment-order counter live here,
// while the receipt counter lives in each user's own section.
const QString Server = QStringLiteral("SERVER");
const QString OrderCounter = QStringLiteral("OP");
const QString ReceiptCounter = QStringLiteral("CHIT");

// Only an administrator, role operator or cashier passes; any other grade gets the refusal.
std::optional<Refusal> gradeRefusal(const ServiceContext &ctx)
{
    return ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, NoDebtPayment::title());
}

} // namespace

// A store error comes back as a refusal under the payment's title, with no field to focus.
Outcome<std::vector<ClassificationCode>> noDebtAccounts(ServiceContext &ctx)
{
    try {
        return loadNoDebtAccounts(ctx.db);
    } catch (const Error &e) {
        return Refusal{NoDebtPayment::title(), e.message(), {}};
    }
}

// Nothing is reserved here, so two windows may be offered the same number; the save picks the
// number actually used.
Outcome<NoDebtNumbering> proposedNoDebtNumbering(ServiceContext &ctx, NoDebtKind kind)
{
    try {
        switch (kind) {
        case NoDebtKind::Cash:
            // For cash the user's series and receipt counter are shown, and the number is not
            // editable because the save assigns it.
            return NoDebtNumbering{ctx.settings.read(ctx.user.name, QStringLiteral("SERIA")).trimmed(),
                                   ctx.settings.peekNumber(ctx.user.name, ReceiptCounter), false};
        case NoDebtKind::Transfer:
            return NoDebtNumbering{{}, 0, true};
        case NoDebtKind::PaymentOut:
            return NoDebtNumbering{{}, ctx.settings.peekNumber(Server, OrderCounter), true};
        }
    } catch (const Error &e) {
        return Refusal{NoDebtPayment::title(), e.message(), {}};
    }
    // Reached only for a kind outside the three cases, giving an empty, non-editable numbering.
    return NoDebtNumbering{};
}

Outcome<SavedPayment> payWithoutDebt(ServiceContext &ctx, const NoDebtPayment &payment)
{
    if (auto r = gradeRefusal(ctx))
        return *r;
    if (auto r = ctx.yearLockRefusal(NoDebtPayment::title()))
        return *r;
    // Zero passes this check: for a payment out it means "take the counter", and a transfer keeps
    // whatever number was typed.
    if (payment.NR < 0)
        return Refusal{NoDebtPayment::title(), QStringLiteral("Numar incorect!"), QStringLiteral("NumarE")};
    if (auto outside = outsideWorkingYear(payment.DATAI, ctx.year))
        return Refusal{NoDebtPayment::title(), *outside, QStringLiteral("DinData")};
    try {
        // The closed year is judged by the document's own date, not by the working year.
        if (auto closed = closedYearRefusal(closedYear(ctx.settings), payment.DATAI))
            return *closed;
        // The write lock, then the counters' lock, held from reading the numbers to
        // storing the next ones, so two workstations never issue the same number. Every
        // writer takes them in this order: none waits on the database holding the counters.
        Transaction writeLock(ctx.db);
        FileLock counters(ctx.settings.lockPath());
        // The snapshot is read after both locks are held, so the counter values used below cannot
        // change before the counters are advanced.
        const IniFile ini = ctx.settings.snapshot();
        const QString userSection = ctx.user.name;
        auto saved = ctx.changeInOpenYear<SavedPayment>(NoDebtPayment::title(), [&](LogLine &log) -> Outcome<SavedPayment> {
            const auto accounts = loadNoDebtAccounts(ctx.db);
            if (auto r = payment.check(accounts))
                return *r;
            // The stamp starts from the next document id and the typed number; the cash and
            // payment-out cases below replace the number.
            NoDebtStamp stamp{nextDocumentId(ctx.db, ini), {}, payment.NR, ctx.user.name, ctx.user.identityCard};
            switch (payment.kind) {
            case NoDebtKind::Cash:
                stamp.SERIA = ini.value(userSection, QStringLiteral("SERIA")).trimmed();
                if (stamp.SERIA.isEmpty())
                    return Refusal{NoDebtPayment::title(), noReceiptSeriesText(), {}};
                // The receipt number comes from freeReceiptNumber, starting at the user's receipt
                // counter and checking the numbers already on receipts of this series.
                stamp.NR = freeReceiptNumber(ctx.db, stamp.SERIA,
                                             parseCounter(userSection, ReceiptCounter, ini.value(userSection, ReceiptCounter)));
                break;
            case NoDebtKind::PaymentOut:
                if (payment.NR > 0) {
                    // A number typed over the proposed one: taken as typed, never twice.
                    if (freeOrderNumber(ctx.db, payment.NR) != payment.NR)
                        return Refusal{NoDebtPayment::title(),
                                       QStringLiteral("Numarul %1 este deja pe un ordin de plata!").arg(payment.NR),
                                       QStringLiteral("NumarE")};
                    break;
                }
                // With no number typed, the office's counter is the starting point for the free
                // order number.
                stamp.NR = freeOrderNumber(ctx.db, parseCounter(Server, OrderCounter, ini.value(Server, OrderCounter)));
                break;
            case NoDebtKind::Transfer:
                break;
            }
            SavedPayment s;
            s.IDCHIT = stamp.IDCHIT;
            s.IDANUL = -1;
            s.NR = stamp.NR;
            s.TIP = payment.TIP();
            // Only a cash receipt is marked as printed.
            s.printed = payment.kind == NoDebtKind::Cash;
            s.rows = payment.chitanteRows(stamp, accounts);
            writeNoDebtRows(ctx.db, s.rows);
            // "FARA" stands where a role number would go in the log.
            log = {QStringLiteral("FARA"), payment.logText(stamp.NR)};
            return s;
        });
        // A refusal returns before commit, so the write transaction is never committed.
        if (!saved)
            return saved;
        // The commit comes before the counters move: if advancing them fails, the document is
        // already stored.
        writeLock.commit();
        // Still under the lock: the numbers used move on. The document is saved
        // whatever happens here; the next save skips numbers already in use.
        try {
            // A counter only moves forward: a number typed below it leaves it where it is.
            const auto advance = [](IniFile &file, const QString &section, const QString &key, qint64 used) {
                // Example: with the counter at 57 and 57 used, it becomes 58; a typed order number
                // 40 leaves the counter at 57.
                if (parseCounter(section, key, file.value(section, key)) <= used)
                    file.setValue(section, key, QString::number(used + 1));
            };
            ctx.settings.update([&](IniFile &file) {
                // The document id counter moves for every kind; a transfer moves no number
                // counter.
                advance(file, Server, QStringLiteral("IDCHIT"), saved->IDCHIT);
                if (payment.kind == NoDebtKind::Cash)
                    advance(file, userSection, ReceiptCounter, saved->NR);
                else if (payment.kind == NoDebtKind::PaymentOut)
                    advance(file, Server, OrderCounter, saved->NR);
            });
        } catch (const Error &) {
        }
        return saved;
    } catch (const Error &e) {
        // Errors from the locks, the snapshot or the store become a refusal; one thrown before the
        // commit leaves nothing committed.
        return Refusal{NoDebtPayment::title(), e.message(), {}};
    }
}

} // namespace valdora::collections
