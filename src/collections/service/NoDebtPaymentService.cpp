#include "collections/service/NoDebtPaymentService.h"

#include "app/core/FileLock.h"
#include "app/core/IniFile.h"
#include "app/db/Transaction.h"
#include "collections/store/NoDebtPaymentStore.h"

namespace valdora::collections {
namespace {

const QString Server = QStringLiteral("SERVER");
const QString OrderCounter = QStringLiteral("OP");
const QString ReceiptCounter = QStringLiteral("CHIT");

std::optional<Refusal> gradeRefusal(const ServiceContext &ctx)
{
    return ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, NoDebtPayment::title());
}

} // namespace

Outcome<std::vector<ClassificationCode>> noDebtAccounts(ServiceContext &ctx)
{
    try {
        return loadNoDebtAccounts(ctx.db);
    } catch (const Error &e) {
        return Refusal{NoDebtPayment::title(), e.message(), {}};
    }
}

Outcome<NoDebtNumbering> proposedNoDebtNumbering(ServiceContext &ctx, NoDebtKind kind)
{
    try {
        switch (kind) {
        case NoDebtKind::Cash:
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
    return NoDebtNumbering{};
}

Outcome<SavedPayment> payWithoutDebt(ServiceContext &ctx, const NoDebtPayment &payment)
{
    if (auto r = gradeRefusal(ctx))
        return *r;
    if (auto r = ctx.yearLockRefusal(NoDebtPayment::title()))
        return *r;
    try {
        // The write lock, then the counters' lock, held from reading the numbers to
        // storing the next ones, so two workstations never issue the same number. Every
        // writer takes them in this order: none waits on the database holding the counters.
        Transaction writeLock(ctx.db);
        FileLock counters(ctx.settings.lockPath());
        const IniFile ini = ctx.settings.snapshot();
        const QString userSection = ctx.user.name;
        auto saved = ctx.changeInOpenYear<SavedPayment>(NoDebtPayment::title(), [&](LogLine &log) -> Outcome<SavedPayment> {
            const auto accounts = loadNoDebtAccounts(ctx.db);
            if (auto r = payment.check(accounts))
                return *r;
            NoDebtStamp stamp{nextDocumentId(ctx.db, ini), {}, payment.NR, ctx.user.name, ctx.user.identityCard};
            switch (payment.kind) {
            case NoDebtKind::Cash:
                stamp.SERIA = ini.value(userSection, QStringLiteral("SERIA")).trimmed();
                stamp.NR = freeReceiptNumber(ctx.db, stamp.SERIA,
                                             parseCounter(userSection, ReceiptCounter, ini.value(userSection, ReceiptCounter)));
                break;
            case NoDebtKind::PaymentOut:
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
            s.printed = payment.kind == NoDebtKind::Cash;
            s.rows = payment.chitanteRows(stamp, accounts);
            writeNoDebtRows(ctx.db, s.rows);
            log = {QStringLiteral("FARA"), payment.logText(stamp.NR)};
            return s;
        });
        if (!saved)
            return saved;
        writeLock.commit();
        // Still under the lock: the numbers used move on. The document is saved
        // whatever happens here; the next save skips numbers already in use.
        try {
            ctx.settings.update([&](IniFile &file) {
                file.setValue(Server, QStringLiteral("IDCHIT"), QString::number(saved->IDCHIT + 1));
                if (payment.kind == NoDebtKind::Cash)
                    file.setValue(userSection, ReceiptCounter, QString::number(saved->NR + 1));
                else if (payment.kind == NoDebtKind::PaymentOut)
                    file.setValue(Server, OrderCounter, QString::number(saved->NR + 1));
            });
        } catch (const Error &) {
        }
        return saved;
    } catch (const Error &e) {
        return Refusal{NoDebtPayment::title(), e.message(), {}};
    }
}

} // namespace valdora::collections
