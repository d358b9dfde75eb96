#pragma once
// "Lista de incasat": what the list to collect includes. The localities and tags
// are read again and the calculation date set to today on every opening; the other
// fields keep the last choices. "Arata Lista" checks the locality, the date and the
// sum range.

#include "lists/service/ListService.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QWidget;

namespace valdora::lists {

class TAddListDeInc : public QDialog {
    Q_OBJECT
public:
    explicit TAddListDeInc(QWidget *parent = nullptr);

    bool choose(bool personKind, bool sumRange, const ListChoiceData &data, QDate today);

    CollectSelection selection() const;

    QComboBox *SatulX;   // "Localitatea"
    QLabel *TipPersL;
    QComboBox *TipPers;  // "Tip persoana"
    QComboBox *IndOp;    // "Indicativ operator"
    QCheckBox *SiPlusuri; // "Include si plusurile"
    QCheckBox *SiZero;    // "Include si gospodariile fara debite"
    QWidget *SumPanel;
    QCheckBox *SumLim;    // "Doar datoriile de la"
    QDoubleSpinBox *SumMin, *SumMax;
    QDateEdit *DataC;     // hidden: today
    QPushButton *ArataLista, *Renunt;

public slots:
    void ArataListaClick();

private:
    QDate today_;
};

} // namespace valdora::lists
