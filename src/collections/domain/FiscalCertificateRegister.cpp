/*
 * Links a role to its entry in the agricultural register and lays out that entry's parcels as
 * table rows. registerEntryOf picks the entry by role number, and locality when needed.
 * registerLandRows then filters the parcels of that entry for a year and formats each one, using
 * registerCategoryName for the category and areaText for the area.
 */
#include "collections/domain/FiscalCertificateRegister.h"

#include "app/core/Cp1250.h"
#include "collections/domain/FiscalCertificateTexts.h"

#include <algorithm>

namespace valdora::collections {
namespace {

// "007" and "7" are one role number; a text that is not a number is compared as text.
bool sameRoleNumber(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const qint64 na = a.trimmed().toLongLong(&okA);
    const qint64 nb = b.trimmed().toLongLong(&okB);
    if (okA && okB)
        return na == nb;
    // If either side is not a number, both are compared as trimmed text, ignoring case.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// An empty role number matches nothing. Entries whose ANULAT is "DA" in any case are skipped. A
// single match is returned without checking its locality. Otherwise the matches are narrowed to
// those whose volume lies in the locality, and zero or several results give nullopt.
std::optional<qint64> registerEntryOf(const RegisterTables &t, const QString &ROL, const QString &locality)
{
    if (ROL.trimmed().isEmpty())
        return std::nullopt;
    std::vector<const RegisterIdentification *> found;
    for (const auto &i : t.identifications)
        if (i.ANULAT.trimmed().compare(u"DA", Qt::CaseInsensitive) != 0 && sameRoleNumber(i.ROL, ROL))
            found.push_back(&i);
    if (found.size() == 1)
        return found.front()->IDID;
    std::vector<qint64> inLocality;
    for (const auto *i : found)
        for (const auto &v : t.volumes)
            if (v.IDVOL == i->IDVOL && sameRomanianText(v.LOCALIT.trimmed(), locality.trimmed(), Qt::CaseInsensitive)) {
                inLocality.push_back(i->IDID);
                // break counts an entry only once, even if several volumes match.
                break;
            }
    if (inLocality.size() == 1)
        return inLocality.front();
    return std::nullopt;
}

QString registerCategoryName(const QString &CATEG)
{
    // Indexed by code minus one.
    static const char *const names[11] = {"arabil", "pasuni",  "fanete",      "vii",         "livezi", "gradini",
                                          "paduri", "drumuri", "constructii", "neproductiv", "ape"};
    bool ok = false;
    const int code = CATEG.trimmed().toInt(&ok);
    // Example: "3" gives "fanete"; "12" or "x" come back trimmed, unchanged.
    if (ok && code >= 1 && code <= 11)
        return QLatin1String(names[code - 1]);
    return CATEG.trimmed();
}

QStringList registerLandColumns()
{
    return {QStringLiteral("Denumire tarla"), QStringLiteral("Tarla numar"),  QStringLiteral("Parcela numar"),
            QStringLiteral("Numar cadastral"), QStringLiteral("Bloc fizic"),  QStringLiteral("Categoria"),
            QStringLiteral("Suprafata (ha)"), QStringLiteral("Incadrare")};
}

std::vector<QStringList> registerLandRows(const RegisterTables &t, qint64 IDID, int year)
{
    std::vector<const RegisterParcel *> parcels;
    for (const auto &p : t.parcels)
        if (p.IDID == IDID && p.ANUL == year)
            parcels.push_back(&p);
    // stable_sort keeps the table's order among parcels with the same RAND.
    std::stable_sort(parcels.begin(), parcels.end(), [](const auto *a, const auto *b) { return a->RAND < b->RAND; });
    std::vector<QStringList> rows;
    // The area shown is inside plus outside area. Any inside area marks the parcel "intravilan":
    // 0.5 ha inside and 1.2 ha outside show as 1.7 ha, "intravilan".
    for (const auto *p : parcels)
        rows.push_back({p->TARLA.trimmed(), p->NRTARLA.trimmed(), p->NRPARC.trimmed(), p->NRCAD.trimmed(), p->BLOCF.trimmed(),
                        registerCategoryName(p->CATEG), areaText(p->SUPIN + p->SUPEX),
                        p->SUPIN > Currency() ? QStringLiteral("intravilan") : QStringLiteral("extravilan")});
    return rows;
}

} // namespace valdora::collections
