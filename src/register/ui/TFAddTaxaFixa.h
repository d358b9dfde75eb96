#pragma once
// The locality dialog of the register's two commands over a whole locality: a
// fixed quantity of one of the other taxes ("Alte taxe"), or a tax added to every
// role chosen by the options ("Adauga taxa la toti").

#include "register/domain/LocalityTax.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valdora {
struct AppContext;
}

namespace valdora::roles {

class TFAddTaxaFixa : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Quantity, Tax };

    // The birth period starts as today minus 110 years to today minus 18 years.
    explicit TFAddTaxaFixa(AppContext &ctx, QWidget *parent = nullptr);

    // Modal; true when "Adauga" accepted the fields.
    bool showFor(Mode mode, const QString &locality);
    Mode mode() const { return mode_; }

    QString tax() const;
    QString valueTyped() const;
    Currency value() const;
    QDate date() const;
    LocalityTaxOptions options() const;

    QLabel *Heading;   // "Stabilire cantitate" / "Definire taxa"
    QLabel *Localit;
    QComboBox *Taxa;
    QLabel *CantLabel; // "cantitatea" / "Valoare"
    QLineEdit *Cant;
    QDateEdit *DinData;
    QGroupBox *Optiuni;
    QCheckBox *CuCase;
    QCheckBox *PeMp;
    QCheckBox *CuMembri;
    QCheckBox *FaraMembri;
    QCheckBox *CuVarsta;
    QDateEdit *Varsta0;
    QDateEdit *Varsta1;
    QCheckBox *CuSex;
    QComboBox *Sex;
    QPushButton *Renunt;
    QPushButton *Adauga;

public slots:
    void AdaugaClick();

private:
    AppContext &ctx_;
    Mode mode_ = Mode::Tax;
};

} // namespace valdora::roles
