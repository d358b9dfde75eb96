#pragma once
// "Taxe / Amenzi": a tax or fine of a role, entered by hand. The register's page of
// the year's operations and the collection window both open it: prepare, fill when
// editing, show with a title, then read the checked entry.

#include "register/domain/ManualTax.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valdora {
struct AppContext;
}

namespace valdora::roles {

class TFTaxe : public QDialog {
    Q_OBJECT
public:
    explicit TFTaxe(AppContext &ctx, QWidget *parent = nullptr);

    // Today, no document, the three amounts "0", the groups read again and the first
    // chosen; the number keeps what it had.
    void prepare();
    // The fields of a stored row; a group no longer among the codes stays offered.
    void fill(const ManualTaxEntry &entry);
    // Modal; true when "Memoreaza" accepted the fields.
    bool showWith(const QString &title);
    // The entry as "Memoreaza" checked it.
    const ManualTaxEntry &entry() const { return entry_; }
    ManualTaxEntry typed() const;

    QLabel *TitlulL;
    QComboBox *CreantaBox; // "Denumirea creantei"
    QDateEdit *DINDATA;    // "Din data de"
    QLineEdit *Nr;         // "Numarul"
    QLineEdit *DOCJUS;     // "Doc. justificativ" / "Explicatii"
    QLineEdit *Suma;       // "Suma curenta"
    QLineEdit *Rest;       // "Restanta"
    QLineEdit *Reduc;      // "Reducere"
    QPushButton *CoduriClas;
    QPushButton *Memoreaza;
    QPushButton *Renunt;

public slots:
    void MemoreazaClick();
    void CoduriClasClick();

private:
    void fillGroups(const QString &keep);

    AppContext &ctx_;
    ManualTaxEntry entry_;
};

} // namespace valdora::roles
