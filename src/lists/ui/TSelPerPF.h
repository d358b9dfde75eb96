#pragma once
// "Situatie": a period ("Incepand cu data", "terminand cu data", both today when the
// window is made) and, when the caller asks, the person kind. "Arata" refuses an end
// before the start.

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace valdora::lists {

class TSelPerPF : public QDialog {
    Q_OBJECT
public:
    TSelPerPF(QDate today, QWidget *parent = nullptr);

    bool choose(bool personKind);

    QDate from() const;
    QDate to() const;
    QString personKind() const; // "FIZICA" or "JURIDICA"; empty while hidden

    QDateEdit *Data0, *Data1;
    QLabel *TipPFL;
    QComboBox *TipPF;
    QPushButton *Arata, *Renunt;

public slots:
    void ArataClick();
};

} // namespace valdora::lists
