#pragma once
// What the printed somation and enforcement title (Titlu.rtf) show: the header,
// one line per detail row on the title page, one line per category on the
// somation page, the totals, and "  -" in every slot left empty.

#include "collections/domain/ReceiptDocument.h"
#include "enforcement/domain/Somation.h"

#include <QString>
#include <utility>
#include <vector>

namespace valdora::enforcement {

// The administration's values the header names.
struct SomationOffice {
    QString county;     // "Judetul"
    QString locality;   // "Localitatea"
    QString cui;        // "C.U.I."
    QString mayor;      // "Primar"
    QString accountant; // "Contabil"
};

// A category line of the somation page: the group and its sums.
struct SomationCategory {
    QString GRUPA;
    Currency RAMASITA, CURENT, ACCESORII;
    Currency total() const { return RAMASITA + CURENT + ACCESORII; }
    bool operator==(const SomationCategory &) const = default;
};

// The categories by group name, as the detail rows are ordered.
std::vector<SomationCategory> somationCategories(const std::vector<SomDetRow> &rows);

// Slots are filled up to this number (the template holds fewer; the rest never print).
constexpr int FilledSlots = 300;

// Placeholder -> value, in the order they are registered. The role's current
// locality and type (natural person: CODCLF, otherwise CODCLJ) come from Gospodar.
std::vector<std::pair<QString, QString>> somationValues(const SomationOffice &office, const SomatiiRow &somation,
                                                        const std::vector<SomDetRow> &rows,
                                                        const std::vector<collections::ClassificationCode> &codes,
                                                        const QString &roleLocality, bool naturalPerson);

} // namespace valdora::enforcement
