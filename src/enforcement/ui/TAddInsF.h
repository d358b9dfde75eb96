#pragma once
// The number dialog of a document: "Numarul" and "din data". For a payment note
// ("Nota de plata", "Date despre Nota de plata", "Adauga Nota de plata") and, with
// the document's own title and "Listeaza", for the notice of payment and the
// simple documents of enforcement. The number proposed is the operator's.

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valdora::enforcement {

class TAddInsF : public QDialog {
    Q_OBJECT
public:
    explicit TAddInsF(QWidget *parent = nullptr);

    // The date is checked against today and the working year.
    void prepareNote(qint64 proposed, QDate today, int workingYear);
    void prepareDocument(const QString &title, qint64 proposed, QDate today, int workingYear);
    // prepare..., then the dialog: whether it was confirmed.
    bool chooseNote(qint64 proposed, QDate today, int workingYear);
    bool chooseDocument(const QString &title, qint64 proposed, QDate today, int workingYear);
    // The somation's mode: "Somatie/Titlu executoriu", "Date despre Somatie", "Adauga Somatie".
    void prepareSomation(qint64 proposed, QDate today, int workingYear);
    bool chooseSomation(qint64 proposed, QDate today, int workingYear);

    qint64 number() const; // 0 for a text that is not a whole number
    QDate date() const;

    QLabel *TitluL;
    QLineEdit *NR;     // "Numarul"
    QDateEdit *DinData; // "din data"
    QPushButton *Adauga;

public slots:
    void AdaugaClick();

private:
    void prepare(const QString &title, const QString &button, qint64 proposed, QDate today, int workingYear);
    QDate today_;
    int workingYear_ = 0;
};

} // namespace valdora::enforcement
