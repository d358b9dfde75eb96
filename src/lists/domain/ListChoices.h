#pragma once
// The checks of the lists' selection dialogs, the same for a window and the command line.

#include "app/core/Refusal.h"

#include <QDate>
#include <optional>

namespace valdora::lists {

// The role dialog's "Listeaza": "Interval incorect!" at ROL0 when ROL1, as a whole
// number, is below ROL0.
std::optional<Refusal> roleRangeRefusal(double ROL0, double ROL1);

// The list-to-collect dialog's "Arata Lista", in its order: no locality, a date in
// the past, and, with the sum range shown and ticked, a maximum below the minimum.
struct CollectChoiceCheck {
    QString localityText;
    QDate date;
    QDate today;
    bool sumRangeShown = false;
    bool sumRangeTicked = false;
    double sumMin = 0;
    double sumMax = 0;
};
std::optional<Refusal> collectChoiceRefusal(const CollectChoiceCheck &check);

// The period dialog's "Arata": "Perioada incorecta!" at Data0 when Data1 is before Data0.
std::optional<Refusal> periodRefusal(QDate from, QDate to);

} // namespace valdora::lists
