#pragma once
// "Confirmare": the receipt of a somation: the person, "ROL unic", "Somatia Nr."
// and "din data"; "Data confirmarii" (the somation date + 2 days by default) and
// "Mod de confirmare" (POSTA or INTERNET). "&Memoreaza" saves through the service.

#include "enforcement/domain/Somation.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QDateEdit;
class QLabel;
class QPushButton;

namespace valdora {
struct AppContext;
}

namespace valdora::enforcement {

class TConfirmareF : public QDialog {
    Q_OBJECT
public:
    TConfirmareF(AppContext &ctx, const SomatiiRow &somation, QWidget *parent = nullptr);

    QLabel *NumeL, *RolL, *NrL, *DataL;
    QDateEdit *DataConf; // "Data confirmarii"
    QComboBox *TipConf;  // "Mod de confirmare"
    QPushButton *Memoreaza, *Renunt;

public slots:
    void MemoreazaClick();

private:
    AppContext &ctx_;
    SomatiiRow somation_;
};

// The identification both register dialogs show.
void addSomationIdentification(QDialog *dialog, QFormLayout *form, const SomatiiRow &s, QLabel **name, QLabel **rol,
                               QLabel **nr, QLabel **date);

} // namespace valdora::enforcement
