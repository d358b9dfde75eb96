#pragma once
// "Impozite": a debit or credit bordereau of one of the four main taxes, with the
// detail page of the tax chosen (land category, area and zone; vehicle category,
// capacity and pieces). Prepare, fill when editing, show with a title, then read
// the checked entry.

#include "register/domain/Bordereau.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::roles {

class TAddImpozit : public QDialog {
    Q_OBJECT
public:
    explicit TAddImpozit(AppContext &ctx, QWidget *parent = nullptr);

    // Amount "0", no document, today, areas "0", both zones on the office's default
    // zone, capacity and pieces "0"; the number keeps what it had.
    void prepare();
    void fill(const BordereauEntry &entry);
    bool showWith(const QString &title);
    const BordereauEntry &entry() const { return entry_; }
    BordereauEntry typed() const;

    QLabel *TitlulL;
    QDateEdit *DINDATA;
    QComboBox *ImpozitBox; // "Denumire impozit"
    QComboBox *CategBox;   // "Categoria"
    QLabel *NrLabel;       // "BD" or "BS"
    QLineEdit *Nr;
    QComboBox *DOCJUS;     // "Doc. justificativ"
    QLineEdit *SUMA;       // "Valoare debit"
    QStackedWidget *Detalii;
    QLabel *CladiriText;   // the buildings page's explanation
    QComboBox *TICategBox; // intravilan
    QLineEdit *Supraf3;
    QLabel *Supraf3Unit;
    QComboBox *Zona3;
    QComboBox *TECategBox; // extravilan
    QLineEdit *Supraf4;
    QComboBox *Zona4;
    QComboBox *ITMCategBox; // vehicles
    QLabel *CapacLabel;
    QLineEdit *Capac;
    QLabel *CapacUnit;
    QLabel *BucLabel;
    QLineEdit *BucE;
    QPushButton *CoduriClas;
    QPushButton *Memoreaza;
    QPushButton *Renunt;

public slots:
    void MemoreazaClick();
    void CoduriClasClick();

private:
    void syncDetails();

    AppContext &ctx_;
    BordereauEntry entry_;
};

} // namespace valdora::roles
