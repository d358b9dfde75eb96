#pragma once
// "Initializare An Nou": what the new year takes over from the old one.

#include "yearend/domain/CarryOver.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace valdora::yearend {

class TImportSelect : public QDialog {
    Q_OBJECT
public:
    explicit TImportSelect(int oldYear, QWidget *parent = nullptr);

    QLabel *Titlu;
    QCheckBox *RamasiteOk;  // "Preia lista de ramasite calculata la 1.ian.a.c."
    QCheckBox *TaxeOk;      // "Preia taxele restante din anul trecut"
    QCheckBox *MatricolaOk; // the asset pages are carried whatever it says
    QPushButton *AmAles;
    QPushButton *Renunt;

    CarryOptions options() const;
};

// Shows the window modally; the options when confirmed.
std::optional<CarryOptions> chooseWhatToCarry(int oldYear, QWidget *parent = nullptr);

} // namespace valdora::yearend
