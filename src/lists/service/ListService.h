#pragma once
// The balance lists: the role calculation of the lists over many roles, and
// "Lista cu Ramasite" / "Lista cu Plusuri". Nothing is stored.

#include "context/ServiceContext.h"
#include "collections/domain/RoleSituation.h"
#include "lists/domain/AccountsList.h"
#include "lists/domain/ArrearsList.h"
#include "lists/domain/CollectList.h"
#include "lists/domain/CollectSummary.h"

#include <functional>

namespace valdora::lists {

// What a long list is told and tells while it runs: the roles chosen, a step every
// `every` roles, and "Opreste" asked between roles.
struct ListRun {
    std::function<void(int roles)> started;
    std::function<void()> step;
    std::function<bool()> stopped;
    int every = 50;
};

// Tells a run that it started, steps every `every` roles, and asks after each role
// whether to go on.
class RunCounter {
public:
    RunCounter(const ListRun &run, int roles);
    bool next(); // false once "Opreste" was asked

private:
    const ListRun &run_;
    int done_ = 0;
};

// The answer of a list stopped with "Opreste": nothing was produced.
inline const QString ListStoppedText = QStringLiteral("Lista a fost oprita.");

// The role calculation of the lists at `date` for every role given, in increasing
// IDGOS: the three tables are read once, side by side (see streamSituationInputs).
// False when the run was stopped before the last role.
bool forEachListSituation(ServiceContext &ctx, const std::vector<RoleHeader> &roles, QDate date,
                          const std::function<void(const RoleHeader &, const collections::RoleSituation &)> &each,
                          const ListRun &run = {});

// "Lista cu Ramasite" or "Lista cu Plusuri" ...
inline QString arrearsListTitle(BalanceKind kind, bool byAddress = false)
{
    if (byAddress)
        return QStringLiteral("Lista cu Ramasite - Adresa");
    return kind == BalanceKind::Arrears ? QStringLiteral("Lista cu Ramasite") : QStringLiteral("Lista cu Plusuri");
}

struct ArrearsSelection {
    BalanceKind kind = BalanceKind::Arrears;
    RoleChoice roles;
    bool excludeEmpty = false; // "Excludem ROL-urile fara Ramasite" (or "Plusuri")
    bool byLocality = false;   // "Ordonare dupa adresa"
    bool byAddress = false;    // "Lista Ramasite - Adresa": runs of equal addresses with their totals
};

// The list with its rows in ascending role number (by locality first when asked),
// refused when no role matches the choice.
Outcome<ArrearsList> arrearsList(ServiceContext &ctx, const ArrearsSelection &selection, const ListRun &run = {});

// The same list written on the MODELRAM template at `path` (the template is written
// to `tempFolder` first).
Outcome<ArrearsList> arrearsListWorkbook(ServiceContext &ctx, const ArrearsSelection &selection, const QString &path,
                                         const QString &tempFolder, const ListRun &run = {});

inline const QString CollectListTitle = QStringLiteral("Lista de incasat");

// The list-to-collect dialog without the sum range.
struct SummarySelection {
    QString locality;                            // empty: " * indiferent *"
    QString personKind;                          // "FIZICA", "JURIDICA" or empty
    QString operatorTag = QStringLiteral("* TOATE *"); // "Indicativ operator"
    QDate date;                                  // the calculation date; today when invalid
};

// "Rezumat": the lines of every chosen role at the date, summed by group and person
// kind; refused when no role matches.
Outcome<CollectSummary> collectSummary(ServiceContext &ctx, const SummarySelection &selection, const ListRun &run = {});

// The same summary filled into the CENRES template and saved at `path`.
Outcome<CollectSummary> collectSummaryWorkbook(ServiceContext &ctx, const SummarySelection &selection, const QString &path,
                                               const QString &tempFolder, const ListRun &run = {});

// The list-to-collect dialog with the sum range.
struct CollectSelection {
    SummarySelection roles;
    CollectFilter filter;
};

// "Detaliata": the first sheet and "Lista de incasat - Ramasite".
struct CollectSheets {
    CollectList detailed;
    CollectList arrears;
};

// The detailed list over the chosen roles in the order of localities and numbers;
// refused when no role matches.
Outcome<CollectSheets> collectList(ServiceContext &ctx, const CollectSelection &selection, const ListRun &run = {});

// The same two sheets on the DEINCASAT template, saved at `path`.
Outcome<CollectSheets> collectListWorkbook(ServiceContext &ctx, const CollectSelection &selection, const QString &path,
                                           const QString &tempFolder, const ListRun &run = {});

// What the selection dialogs offer.
struct ListChoiceData {
    QStringList localities;
    QStringList operatorTags;
    QStringList taxGroups; // "Lista Amenzi / Taxe"
};
ListChoiceData listChoiceData(ServiceContext &ctx);

// "Pe conturi la 01.01." + the working year: no choice, nothing stored.
Outcome<std::vector<AccountLine>> accountsList(ServiceContext &ctx);

// The same rows on the LISTADEINC template, saved at `path`.
Outcome<std::vector<AccountLine>> accountsListWorkbook(ServiceContext &ctx, const QString &path, const QString &tempFolder);

} // namespace valdora::lists
