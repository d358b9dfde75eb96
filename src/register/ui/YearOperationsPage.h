#pragma once
// Page 7 of the role register ("Operatiuni in timpul anului"): the role's taxes
// and fines entered by hand ("Amenzi si taxe") and its bordereaux of the year
// ("Debite in timpul anului"), each list with its add, edit and delete buttons.

#include "app/ui/GridModel.h"
#include "register/domain/Bordereau.h"
#include "register/domain/ManualTax.h"

#include <QWidget>
#include <optional>
#include <vector>

class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::roles {

class TAddImpozit;
class TFTaxe;
class TGospodarii;

class YearOperationsPage : public QWidget {
    Q_OBJECT
public:
    explicit YearOperationsPage(AppContext &ctx, QWidget *parent = nullptr);
    ~YearOperationsPage() override;

    // Reads both lists of the role anew (IDGOS -2: no role, empty lists).
    void load(qint64 IDGOS);
    qint64 roleId() const { return idgos_; }
    const std::vector<DatoriiRow> &taxes() const { return taxModel_->rows(); }
    const std::vector<DebitRow> &debits() const { return debitModel_->rows(); }
    std::optional<DatoriiRow> currentTax() const;
    std::optional<DebitRow> currentDebit() const;
    bool selectTax(qint64 IDDAT);
    bool selectDebit(qint64 IDDEB);

    TFTaxe *taxDialog() const { return taxDialog_; }
    TAddImpozit *debitDialog() const { return debitDialog_; }

    QTableView *SMDBGrid1; // "Amenzi si taxe"
    QTableView *SMDBGrid2; // "Debite in timpul anului"
    QPushButton *AddTaxaB;
    QPushButton *EditTaxaB;
    QPushButton *DelTaxaB;
    QPushButton *AddDebB;
    QPushButton *EditDebB;
    QPushButton *DelDebB;

public slots:
    void AddTaxaClick();
    void EditTaxaClick();
    void DelTaxaClick();
    void AddDebClick();
    void EditDebClick();
    void DelDebClick();

private:
    void DxAfterOpen(qint64 keep);
    void IxAfterOpen(qint64 keep);
    bool refusedUpfront(const QString &title);

    AppContext &ctx_;
    qint64 idgos_ = -2;
    ui::GridModel<DatoriiRow> *taxModel_;
    ui::GridModel<DebitRow> *debitModel_;
    TFTaxe *taxDialog_;
    TAddImpozit *debitDialog_;
};

// Puts the page in place of page 7 of the register; returns it.
YearOperationsPage *installYearOperationsPage(TGospodarii &window, AppContext &ctx);

} // namespace valdora::roles
