#pragma once
// "Registrul de casa" (main window, "Registru de Casa"): the day chosen and the
// cashier, the balance carried in, the day's lines and totals, the balance to carry
// forward; the operations entered by hand; the printed register. The statements
// ("Centralizatoare") are buttons installed from outside, which read the day and
// the cashier chosen here.

#include "collections/service/CashRegisterService.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

class CashRegisterModel;
class TFRegCasa;

// Adds the statements' buttons to a window about to open.
using CashRegisterInstaller = std::function<void(TFRegCasa &)>;
// The window, once its view is built (a refusal is shown instead when it cannot be).
void openCashRegister(AppContext &ctx, QWidget *parent = nullptr, const CashRegisterInstaller &install = {});

class TFRegCasa : public QDialog {
    Q_OBJECT
public:
    explicit TFRegCasa(AppContext &ctx, QWidget *parent = nullptr);
    ~TFRegCasa() override;

    // Builds the register view and shows today; false, with the refusal shown, when it cannot.
    bool load();
    // A button under "Centralizatoare".
    QPushButton *addStatement(const QString &caption, const std::function<void()> &action);
    QDate chosenDay() const;
    // "" for " * indiferent *".
    QString chosenCashier() const;
    const CashRegisterDay &day() const { return day_; }
    // The grid's line, nullptr when the grid is empty.
    const RegCasaRow *currentLine() const;

    QDateEdit *DinData;  // "Din data"
    QComboBox *Operator; // "Operator"
    QLabel *SoldPrecedentL;
    QTableView *Grid;
    CashRegisterModel *Model;
    QLabel *TotalIncasatL;
    QLabel *TotalPlatitL;
    QLabel *DeReportatL;
    QPushButton *Adauga;   // "Adauga incasare/plata"
    QPushButton *Modifica; // "Modifica incasare/plata"
    QPushButton *Sterge;   // "Sterge incasare/plata"
    QPushButton *Listeaza; // "Listeaza Registru de casa"
    QGroupBox *Centralizatoare;

public slots:
    void showDay();
    void AdaugaClick();
    void ModificaClick();
    void StergeClick();
    void ListeazaClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillOperators();
    void replaceLine(qint64 IDRC, const std::optional<RegCasaRow> &row);
    void select(qint64 IDRC);

    AppContext &ctx_;
    CashRegisterBook book_;
    CashRegisterDay day_;
};

} // namespace valdora::collections
