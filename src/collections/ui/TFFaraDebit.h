#pragma once
// "Operatiuni fara debit": cash or a transfer received on an account chosen freely,
// or a payment out, not tied to a role's debts. The kind with its series and number,
// who pays, up to 8 lines, and "&Opereaza", which saves the document through the
// service; a cash receipt is then printed.

#include "collections/service/NoDebtPaymentService.h"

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

// What the caller knows of the payer (the role of the collection window), or nothing.
struct NoDebtPrefill {
    QString name;
    QString code; // personal or fiscal code
    bool naturalPerson = true;
    QString street;
    QString address;
};

class TFFaraDebit : public QDialog {
    Q_OBJECT
public:
    TFFaraDebit(AppContext &ctx, const NoDebtPrefill &prefill, QWidget *parent = nullptr);

    // Reads the accounts and proposes the series and number; false, with the
    // refusal shown, when they cannot be read.
    bool prepare();
    // The document as the fields and the lines give it now.
    NoDebtPayment payment() const;
    NoDebtKind kind() const;
    const std::optional<SavedPayment> &saved() const { return saved_; }

    QComboBox *TipOper; // "Tipul operatiunii"
    QDateEdit *DinData;
    QLabel *SeriaCaption; // "Chitanta seria", "Ordin de plata", "O.P. seria"
    QLabel *SeriaL;
    QLineEdit *NumarE;
    QLineEdit *NumeE; // "Titular"
    QLineEdit *CnpE;  // "C.N.P. / C.F."
    QComboBox *TipPersC;
    QLineEdit *StradaE, *AdresaE, *PlatitorE;
    QComboBox *GrupaC; // "Contul"
    QLineEdit *DetaliiE, *SumaE;
    QTableView *Grid; // "  Continut chitanta"
    QLabel *TotalL;
    QPushButton *AdaugaB, *StergeB, *CoduriB, *OpereazaB;

public slots:
    void AdaugaClick();
    void StergeClick();
    void CoduriClick();
    void OpereazaClick();

private:
    void kindChanged();
    bool loadAccounts();
    void showLines();

    AppContext &ctx_;
    std::vector<NoDebtLine> lines_;
    std::optional<SavedPayment> saved_;
    qint64 proposedNR_ = 0; // the counter's number shown; left as it is, the counter gives it when saving
    ui::GridModel<NoDebtLine> *model_;
};

// Shows the window; the IDCHIT of the document saved, or nothing.
std::optional<qint64> openNoDebtPayment(AppContext &ctx, const NoDebtPrefill &prefill, QWidget *parent);

} // namespace valdora::collections
