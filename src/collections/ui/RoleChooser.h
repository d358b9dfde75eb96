#pragma once
// "Alegere ROL": the counter's role search, the step before the collection window.
// The search table is read once (build), then the window is shown for each role
// the cashier takes (choose); a role's arrears are updated when its collection
// window closes (setArrears).

#include "app/core/Currency.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

class RoleSearchModel;

struct ChosenRole {
    qint64 IDGOS = 0;
    QString SATUL; // the locality chosen in the search, else the role's own
};

class RoleChooser : public QDialog {
    Q_OBJECT
public:
    explicit RoleChooser(AppContext &ctx, QWidget *parent = nullptr);
    ~RoleChooser() override;

    // Reads the search table under "Calculez Restantele..."; false on a refusal, shown.
    bool build();
    // Shows the search modally: the role taken, or nothing when the search was closed.
    // Unless "Pastreaza ultima cautare" is ticked the search fields start empty; the
    // role chosen last is the current row when it is still listed.
    std::optional<ChosenRole> choose();
    // A role's TDATOR once its collection window closed (arrearsAfterWindow of its situation).
    void setArrears(qint64 IDGOS, Currency TDATOR);

    qint64 currentId() const;
    int shownRoles() const;
    // Orders the list by a column of the grid (a click on its title).
    void sortByColumn(int section);

    QComboBox *Localitate;      // "Localitate", item 0 " * indiferent *"
    QComboBox *Strada;          // "Strada", the streets of the table
    QLineEdit *Nume;            // "Nume si prenume"
    QLineEdit *CNP;             // "CNP"
    QLineEdit *ROL;             // "ROL"
    QLineEdit *Adresa;          // "Adresa"
    QCheckBox *AdresaExacta;    // "Adresa este exacta"
    QComboBox *FormaJuridica;   // "Forma jurid."
    QCheckBox *PastreazaCautarea; // "Pastreaza ultima cautare"
    QTableView *Grid;
    QPushButton *AlegeB;        // "&Am ales ROL-ul"
    QPushButton *FaraDebitB;    // "Incasari fara debit"
    RoleSearchModel *model;

private:
    void applyFilter();
    void clearFilters();
    void fillChoices();
    void restoreCurrent(qint64 IDGOS);
    void chooseCurrent();

    AppContext &ctx_;
    qint64 lastChosen_ = 0;
    std::optional<ChosenRole> chosen_;
};

} // namespace valdora::collections
