/*
 * Loads a role's debt details for the window and the command line. It checks the grade and
 * confirms the role exists, then passes the role's stored debt data, with the working year taken
 * from the context, to the debtDetails calculation. Store errors become a refusal under the same
 * title.
 */
#include "collections/service/DebtDetailsService.h"

#include "collections/store/CollectionStore.h"
#include "collections/store/DebtDetailsStore.h"

namespace valdora::collections {

QString debtDetailsTitle(const QString &NUMEP) { return NUMEP.trimmed() + QStringLiteral(" - detalii debite"); }

Outcome<DebtDetails> debtDetailsOf(ServiceContext &ctx, qint64 IDGOS)
{
    const QString title = QStringLiteral("Detalii debite");
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title))
        return *r;
    try {
        const auto role = loadRole(ctx.db, IDGOS);
        if (!role)
            return Refusal{title, QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(IDGOS), {}};
        DebtDetailsInput in = loadDebtDetailsInput(ctx.db, IDGOS);
        in.workingYear = ctx.year;
        return DebtDetails{role->NUMEP, debtDetails(in)};
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }
}

} // namespace valdora::collections
