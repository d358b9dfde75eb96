#pragma once
// "Rapoarte": the selection of a batch of documents over a locality (the payment
// notes, later the somations and lists): the locality, the range of role numbers,
// the calculation date, the first number and the registration date, the sum
// range and the operator indicator. "&Arata" plays the checks in order and
// closes only when they pass.

#include "enforcement/domain/NoteSelection.h"
#include "enforcement/service/NotesService.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valdora::enforcement {

class TSelectPer : public QDialog {
    Q_OBJECT
public:
    explicit TSelectPer(QWidget *parent = nullptr);

    // Lists reloaded and the fields at their defaults: both dates today, the first
    // number the operator's; the sum range as it was left the last time.
    void prepare(const QString &title, const SelectionChoices &choices, QDate today);
    // prepare, then the dialog: whether "&Arata" confirmed it.
    bool choose(const QString &title, const SelectionChoices &choices, QDate today);
    NoteSelection selection() const;

    // The sum range of the last selection confirmed, when its box was ticked (the
    // single note of a role takes it without showing the dialog).
    static std::optional<SumRange> lastSums();

    QLabel *TitluL;
    QComboBox *SATUL;      // "Localitatea"
    QLineEdit *ROL0, *ROL1; // "Numerele de ROL de la" .. "pana la"
    QDateEdit *DataAzi;    // "Situatia se va calcula la data de"
    QLineEdit *NrInreg;    // "incepand cu nr."
    QDateEdit *DataInreg;  // "din data"
    QCheckBox *SumLim;     // "Doar cu datorii de la"
    QLineEdit *SumMin, *SumMax;
    QComboBox *IndOp;      // "Indicativ operator"
    QPushButton *Arata, *Renunt;

public slots:
    void ArataClick();

private:
    bool usesSpreadsheetProgram_ = false;
};

} // namespace valdora::enforcement
