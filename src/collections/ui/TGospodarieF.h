#pragma once
// "Incasari": what one role owes on the calculation date, in three grids (main
// taxes, other taxes and fines, debts of the year), the amounts the cashier types
// in "ACHITA", and "&OPEREAZA", which turns them into one document.

#include "collections/service/PaymentService.h"

#include <QDialog>
#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

class SituationModel;

class TGospodarieF : public QDialog {
    Q_OBJECT
public:
    explicit TGospodarieF(AppContext &ctx, QWidget *parent = nullptr);
    ~TGospodarieF() override;

    // Reads the role and calculates it on today (never after 31 December of the
    // working year); false, with the refusal shown, when the role cannot be shown.
    bool load(qint64 IDGOS, const QString &locality);
    // load(), then modal; returns the role's arrears for the search list, or nothing
    // when the role could not be shown.
    std::optional<Currency> openFor(qint64 IDGOS, const QString &locality);
    // What the search list shows for the role once the window closes.
    Currency arrears() const;
    const CollectionView *view() const { return view_ ? &*view_ : nullptr; }
    qint64 role() const { return idgos_; }
    QString locality() const { return locality_; }

    // Enables the entry of a menu button ("Note de plata" of ExecutareSilita) with
    // the action another subsystem gives it.
    void setMenuEntry(QToolButton *menu, const QString &entry, std::function<void()> action);
    // The same for a button ("Pagina de ROL"), disabled until it is given one.
    void setButtonAction(QPushButton *button, std::function<void()> action);

    // Called after a document is saved (the printed receipt); the default prints nothing.
    std::function<void(const SavedPayment &)> afterSave;

    QLabel *RolL, *NumeL, *LocalitateL, *CnpL, *TipL, *AdresaL, *StradaL, *ObsL, *FaraMajL, *FaraMajV;
    QLabel *ScCladL, *ScCCL, *ScTIL, *ScTEL, *ScAutoL, *IndOpL, *NrPersL, *MostL;
    QDateEdit *LaData; // "Data calcularii"
    QTableView *GridTi, *GridTt, *GridTd;
    SituationModel *Ti, *Tt, *Td;
    QLabel *TotPlata1;     // "Total datorie"
    QLabel *TotalAchitatL; // "Valoare chitanta"
    QLabel *StatusL;
    QPushButton *Opereaza, *AdaugaTaxa, *FaraDebit, *IstoricFaraDebit, *Istoric, *DetaliiDebite, *DetaliiAuto, *PaginaRol,
        *CertificatFiscal;
    QToolButton *ExecutareSilita, *AlteFormulare;

public slots:
    // Recalculates the three grids for the role and the calculation date.
    void CalcOm();
    void OpereazaClick();
    void AdaugaTaxaClick();
    void DetaliiAutoClick();

private:
    void showHeader();
    void showTotals();
    void applyAmount(Grid grid, qint64 rowId, Currency amount);
    void toggleAmount(Grid grid, int row);
    void applyYearLock();

    AppContext &ctx_;
    qint64 idgos_ = 0;
    QString locality_;
    std::optional<CollectionView> view_;
    bool recalculating_ = false;
};

} // namespace valdora::collections
