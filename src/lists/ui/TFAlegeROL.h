#pragma once
// "Listare": the role dialog of the registers and balance lists. The caller gives
// the title, the caption of the check box and which fields show; "Listeaza" refuses
// a range whose end is below its start. The fields keep the last choices.

#include "lists/domain/ListRoles.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace valdora::lists {

class TFAlegeROL : public QDialog {
    Q_OBJECT
public:
    explicit TFAlegeROL(QWidget *parent = nullptr);

    struct Shape {
        QString title = QStringLiteral("Alegeti ROL-urile");
        QString checkCaption;
        bool sortBox = false;
        bool personKind = true;
        bool checkBox = false;
        bool calculationDate = false;
    };
    // Whether "Listeaza" confirmed it; `localities` are those of Gospodar.
    bool choose(const Shape &shape, const QStringList &localities, int workingYear);

    RoleChoice choice() const;
    bool checked() const;      // SiZero, false while hidden
    bool sortByAddress() const; // AdresaSort, false while hidden
    QDate calculationDate() const;

    QLabel *Titlu;
    QComboBox *SatulX;   // "Localitatea"
    QLabel *TipPersL;
    QComboBox *TipPers;  // "Tip persoana"
    QDoubleSpinBox *ROL0; // "incepand cu numarul de ROL"
    QDoubleSpinBox *ROL1; // "pana la numarul de ROL"
    QCheckBox *SiZero;
    QCheckBox *AdresaSort; // "Ordonare dupa adresa"
    QLabel *DataCL;
    QDateEdit *DataC;    // "Data calcularii"
    QPushButton *Listeaza, *Renunt;

    static const QString AnyLocality; // " * toate *"

public slots:
    void ListeazaClick();
};

} // namespace valdora::lists
