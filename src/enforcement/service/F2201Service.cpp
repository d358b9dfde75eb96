/*
 * Runs the F.2201 export. f2201Persons checks the user's grade and the period, reads the somations
 * dated within it, and splits them into reportable persons and skipped ones. writeF2201 reuses
 * that selection and writes the XML into the chosen folder.
 */
#include "enforcement/service/F2201Service.h"

#include "enforcement/store/SomationStore.h"

#include <QDir>
#include <QSaveFile>

namespace valdora::enforcement {

Outcome<F2201Selection> f2201Persons(ServiceContext &ctx, QDate from, QDate to)
{
    // Only Admin, RoleOperator and Cashier may run this, and any other grade gets the refusal.
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, F2201Title))
        return *r;
    if (!from.isValid() || !to.isValid() || to < from)
        return Refusal{F2201Title, QStringLiteral("Perioada incorecta!"), {}};
    try {
        F2201Selection s = f2201Selection(somationsDated(ctx.db, from, to));
        // This refuses only when nothing was found at all. A period whose somations were all
        // skipped still returns, so the caller can show what was left out.
        if (s.persons.empty() && s.skipped.empty())
            return Refusal{F2201Title, QStringLiteral("\rNu aveti nicio somatie in perioada aleasa!"), {}};
        return s;
    } catch (const Error &e) {
        return Refusal{F2201Title, e.message(), {}};
    }
}

Outcome<F2201File> writeF2201(ServiceContext &ctx, QDate from, QDate to, const QString &folder, const QDateTime &now)
{
    auto selection = f2201Persons(ctx, from, to);
    if (!selection)
        return selection.refusal();
    // A selection that has only skipped somations is refused here, before any folder check.
    if (selection->persons.empty())
        return Refusal{F2201Title, QStringLiteral("\rNici o somatie din perioada aleasa nu are CNP/CUI valid!"), {}};
    const QString dir = QDir::cleanPath(folder);
    if (dir.isEmpty() || !QDir(dir).exists())
        return Refusal{F2201Title, QStringLiteral("Folderul %1 nu exista!").arg(QDir::toNativeSeparators(folder)), {}};
    F2201File out;
    out.path = QDir(dir).filePath(QStringLiteral("F2201.xml"));
    out.selection = std::move(*selection);
    const QString cui = ctx.admin.text(QStringLiteral("CUILab"));
    // Written whole or not at all.
    QSaveFile file(out.path);
    // QSaveFile writes to a temporary file and replaces F2201.xml only on commit. A failed open,
    // write or commit leaves an earlier file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(f2201Document({dir, cui, now}, out.selection.persons)) < 0 || !file.commit())
        return Refusal{F2201Title, QStringLiteral("Nu pot scrie fisierul %1!").arg(QDir::toNativeSeparators(out.path)), {}};
    return out;
}

} // namespace valdora::enforcement
