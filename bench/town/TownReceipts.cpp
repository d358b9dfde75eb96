/*
 * Assesses every role of a town folder, then takes `perRole` counter payments for each role, and
 * returns how many receipts were saved or refused and how long each phase took. The cashier
 * account, its receipt series and the budget classification codes are written before the
 * administration values are loaded. Both service contexts share the one database, settings file,
 * values and action log. The assessment runs as ADMIN first, because the payments can only pay
 * debts that it has made. The same seed gives the same sequence of payment days.
 */
#include "town/TownReceipts.h"

#include "admin/store/AdminSettingsStore.h"
#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/core/Error.h"
#include "app/core/RegistryStore.h"
#include "app/db/Database.h"
#include "collections/service/PaymentService.h"
#include "register/service/AssessmentService.h"
#include "register/store/RoleStore.h"

#include <QElapsedTimer>

namespace valdora::bench {

ReceiptsSummary addReceipts(const QString &folder, int perRole, std::uint64_t seed)
{
    ReceiptsSummary out;
    Database db(folder);
    SettingsFile settings(folder + QStringLiteral("/Valdora.set"));
    UserFile users(folder + QStringLiteral("/s.mpg"));
    // A missing user file is made with its administrator before the cashier is added to it.
    if (!users.exists())
        users.createWithAdmin();
    users.add(QStringLiteral("CASA1"), Grade::Cashier, QStringLiteral("CI 100"));
    settings.write(QStringLiteral("CASA1"), QStringLiteral("SERIA"), QStringLiteral("VLD"));
    // Receipts need the budget classification codes of every group.
    db.exec(QStringLiteral("UPDATE CODCL SET CODCLF='21.02.' || IDCOD WHERE CODCLF=''"));
    db.exec(QStringLiteral("UPDATE CODCL SET CODCLJ='21.12.' || IDCOD WHERE CODCLJ=''"));

    AdminValues values;
    RegistryStore registry(106);
    admin::loadAdminValues(values, {db, settings, registry, QStringLiteral("CASA1")});
    const ActionLog log(folder);

    QElapsedTimer t;
    t.start();
    // The timer starts before the admin context is built, so `assessSeconds` covers the context
    // and the assessment of all roles. A refused assessment throws with the refusal's text, and no
    // payment is taken.
    ServiceContext admin(db, settings, appClock(), ServiceUser{QStringLiteral("ADMIN"), Grade::Admin, {}}, values, log, 2026);
    const auto assessed = roles::assessAllRoles(admin, QString());
    if (!assessed)
        throw Error(assessed.refusal().text);
    out.assessSeconds = double(t.nsecsElapsed()) / 1e9;

    t.restart();
    ServiceContext cashier(db, settings, appClock(), ServiceUser{QStringLiteral("CASA1"), Grade::Cashier, QStringLiteral("CI 100")},
                           values, log, 2026);
    // Each call to `next` advances `state` and mixes it into a new 64-bit value. The days
    // therefore depend only on `seed` and on the order of the calls.
    std::uint64_t state = seed ^ 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    for (qint64 id : roles::roleIds(db)) {
        for (int k = 0; k < perRole; ++k) {
            // The day is 2 January 2026 plus 0 to 329 days. A value of 0 gives 2 January, and 329
            // gives 27 November.
            const QDate day = QDate(2026, 1, 2).addDays(qint64(next() % 330));
            auto view = collections::loadCollectionView(cashier, id, day);
            // A role whose view cannot be loaded on that day is skipped, and it is not counted as
            // refused.
            if (!view)
                continue;
            // Part of the first amount the role owes, as people pay at the counter.
            bool typed = false;
            // Only the first Ti row with a positive amount is typed. It gets half of its whole
            // lei, and never less than 1 leu. For example, 57.80 owed becomes 57, and 28 lei are
            // typed; 0.60 owed becomes 0, and 1 leu is typed. An empty result from `typeAmount`
            // counts as accepted; otherwise the next row is tried.
            for (const auto &r : view->situation.Ti)
                if (!typed && r.DEPLATA > Currency()) {
                    const Currency part = Currency::fromLei(std::max<qint64>(1, r.DEPLATA.truncLei().wholeLei() / 2));
                    typed = !collections::typeAmount(*view, collections::Grid::Ti, r.IDRES, part).has_value();
                }
            // Tt rows are tried only when no Ti amount was accepted, and each is typed for its
            // full amount in whole lei.
            for (const auto &r : view->situation.Tt)
                if (!typed && r.DEPLATA > Currency())
                    typed = !collections::typeAmount(*view, collections::Grid::Tt, r.IDDAT, r.DEPLATA.truncLei()).has_value();
            // When nothing could be typed, no payment is attempted and neither counter changes.
            if (!typed)
                continue;
            auto prepared = collections::preparePayment(cashier, *view);
            if (!prepared) {
                // A payment that cannot be prepared counts as refused, the same as one that fails
                // to save.
                ++out.refused;
                continue;
            }
            // The receipt fields are proposed from the first entry of the prepared payment.
            const auto fields = collections::proposedFields(*view, prepared->document, prepared->entries.front());
            if (collections::savePayment(cashier, *view, prepared->document, fields))
                ++out.receipts;
            else
                ++out.refused;
        }
    }
    // `paySeconds` includes loading each view and typing the amounts, not only the saves.
    out.paySeconds = double(t.nsecsElapsed()) / 1e9;
    return out;
}

} // namespace valdora::bench
