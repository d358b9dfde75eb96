#pragma once
// "Adaugare operatiune": a receipt or a payment of the cash register entered by
// hand. The window prepares it (empty, or filled from a stored row), shows it under
// "Adaugare Operatiune" or "Modificare Operatiune", and hands "&Memoreaza" the
// checked operation to save; a refusal keeps the dialog open.

#include "collections/domain/CashRegister.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valdora::collections {

class TFAddOper : public QDialog {
    Q_OBJECT
public:
    // `workingYear` bounds "din data"; `descriptions` are offered under "Explicatii".
    TFAddOper(int workingYear, const QStringList &descriptions, QWidget *parent = nullptr);

    // Empty fields, "INCASARE", the day given.
    void prepare(QDate day);
    void fill(const CashOperationEntry &entry);
    // Modal: true when the operation was saved. `save` gets the checked entry and
    // answers with a refusal, or nothing when it saved.
    bool showWith(const QString &title, std::function<std::optional<Refusal>(const CashOperationEntry &)> save);
    CashOperationEntry typed() const;

    QLabel *TitlulL;
    QLineEdit *Nr;       // "Numar act"
    QComboBox *DOCJUS;   // "Explicatii"
    QComboBox *Tip;      // "Tipul operatiunii"
    QLineEdit *Suma;     // "Suma (lei)"
    QDateEdit *DinData;  // "din data"
    QPushButton *Memoreaza;
    QPushButton *Renunt;

public slots:
    void MemoreazaClick();

private:
    int year_;
    std::function<std::optional<Refusal>(const CashOperationEntry &)> save_;
};

} // namespace valdora::collections
