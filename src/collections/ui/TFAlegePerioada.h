#pragma once
// "Alegeti perioada": the period of a statement ("Incepand cu data", "terminand cu
// data"), the check box "Inclusiv platile prin virament" where the statement uses
// it, and "Listeaza", which refuses an end before the start. Opened from the main
// menu, where no cash register window chose a cashier, it also offers "Operator".

#include <QDate>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace valdora::collections {

class TFAlegePerioada : public QDialog {
    Q_OBJECT
public:
    explicit TFAlegePerioada(QWidget *parent = nullptr);

    // Both dates become `proposed`; the check box is shown only with `transfers`
    // (and starts unticked); the operator list only when `operators` is not empty.
    void prepare(QDate proposed, bool transfers, const QStringList &operators = {});
    // prepare, then the dialog: whether "Listeaza" confirmed it.
    bool choose(QDate proposed, bool transfers, const QStringList &operators = {});

    QDate from() const;
    QDate to() const;
    bool withTransfers() const; // false while the box is hidden
    QString chosenOperator() const;

    QDateEdit *Data0;     // "Incepand cu data"
    QDateEdit *Data1;     // "terminand cu data"
    QCheckBox *Virament;  // "Inclusiv platile prin virament"
    QLabel *OperatorL;
    QComboBox *Operator;  // "Operator"
    QPushButton *Listeaza;

public slots:
    void ListeazaClick();
};

} // namespace valdora::collections
