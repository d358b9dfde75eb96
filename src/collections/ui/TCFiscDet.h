#pragma once
// "Certificat Fiscal Persoana Fizica": the certificate's number and date, the request
// it answers, the identity document, the property it is about, its purpose and the
// fee receipt. Enter moves to the next field; Enter on the last date confirms.

#include "collections/service/FiscalCertificateService.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace valdora::collections {

class TCFiscDet : public QDialog {
    Q_OBJECT
public:
    explicit TCFiscDet(const FiscalCertificateForm &form, QWidget *parent = nullptr);

    // The fields as typed, for the role and the calculation date of the collection window.
    FiscalCertificateRequest request(qint64 IDGOS, QDate calculationDate) const;

    QLineEdit *CFNr;
    QDateEdit *CFData;
    QLineEdit *CereNr;
    QDateEdit *CereData;
    QLineEdit *NumeP;
    QComboBox *CITip;
    QLineEdit *CISeria;
    QLineEdit *CINr;
    QComboBox *TipSup;
    QLineEdit *SupPoz;
    QComboBox *Serveste;
    QLineEdit *TimbruVal;
    QLineEdit *TaxaChitNr;
    QDateEdit *TaxaChitData;
    QCheckBox *ImpRA;
    QPushButton *AmAles;
    QPushButton *Renunt;

public slots:
    // "Am ales": the number and the fee must be numbers; then the dialog is confirmed.
    void AmAlesClick();
};

} // namespace valdora::collections
