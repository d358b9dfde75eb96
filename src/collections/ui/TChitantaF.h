#pragma once
// "Operare": the lines of a payment document before it is saved — the kind, series,
// number and date, who pays, the lines with their bands, a line's amounts corrected
// by hand, the classification codes refilled — and "&OPEREAZA", which saves it
// through the payment service.

#include "collections/service/PaymentService.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::ui {
template <class Row>
class GridModel;
}

namespace valdora::collections {

class TChitantaF : public QDialog {
    Q_OBJECT
public:
    TChitantaF(AppContext &ctx, const CollectionView &view, PreparedPayment prepared, QWidget *parent = nullptr);

    const ReceiptDocument &document() const { return prepared_.document; }
    DocumentEntry entry() const;
    OperareFields fields() const;
    // The document as saved, once "&OPEREAZA" went through.
    const std::optional<SavedPayment> &saved() const { return saved_; }

    QLabel *SeriaL;
    QLineEdit *NumarC;
    QDateEdit *DinData;
    QComboBox *TipDoc;
    QLabel *Titular, *Localitatea, *Strada, *Adresa, *NrRol, *CnpCui;
    QLineEdit *PlatitorE;
    QLabel *TotalL;
    QLabel *StatusL;
    QTableView *Grid;
    QPushButton *Opereaza;
    QPushButton *Modificari; // "Detalii / &Modificari"
    QPushButton *CoduriClas;
    QPushButton *Renunt;

public slots:
    void OpereazaClick();
    void ModificariClick();
    void CoduriClasClick();

private:
    void showLines();
    void entryChanged();

    AppContext &ctx_;
    const CollectionView &view_;
    PreparedPayment prepared_;
    ui::GridModel<ChitanteLine> *lines_;
    std::optional<SavedPayment> saved_;
};

} // namespace valdora::collections
