#pragma once
// "Anulare Somatie": the somation's identification and "Motivul anularii", an
// editable list of the reasons already used, starting at the current reason.

#include "enforcement/domain/Somation.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace valdora {
struct AppContext;
}

namespace valdora::enforcement {

class TSomAnul : public QDialog {
    Q_OBJECT
public:
    TSomAnul(AppContext &ctx, const SomatiiRow &somation, QWidget *parent = nullptr);

    QLabel *NumeL, *RolL, *NrL, *DataL;
    QComboBox *Motiv; // "Motivul anularii"
    QPushButton *Memoreaza, *Renunt;

public slots:
    void MemoreazaClick();

private:
    AppContext &ctx_;
    SomatiiRow somation_;
};

} // namespace valdora::enforcement
