#pragma once
// "Modificare": the date, series and number of a saved document; its amounts
// stay as they are.

#include "collections/domain/ReceiptHistory.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

class TFModiChit : public QDialog {
    Q_OBJECT
public:
    TFModiChit(AppContext &ctx, const HistoryDocument &document, QWidget *parent = nullptr);

    QDateEdit *DinData; // "Din data de"
    QLineEdit *Seria;   // "Seria"
    QLineEdit *Numarul; // "Numarul"; a fraction is cut to the whole number
    QPushButton *ModificaB;

public slots:
    // Saves through the service; a refusal keeps the dialog open, on its field when it names one.
    void ModificaClick();

private:
    AppContext &ctx_;
    qint64 IDCHIT_;
};

} // namespace valdora::collections
