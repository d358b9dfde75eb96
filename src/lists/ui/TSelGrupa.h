#pragma once
// "Alegeti Grupa": a group, a person kind and "Doar rolurile cu sold". Opened for the
// fines list with the groups of taxes and fines, or for the analytic situation with
// " * indiferent *" and the groups the caller found (the check box hidden then).

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace valdora::lists {

class TSelGrupa : public QDialog {
    Q_OBJECT
public:
    explicit TSelGrupa(QWidget *parent = nullptr);

    // `title` is the window caption; the list starts on its first group.
    bool chooseTaxGroup(const QString &title, const QStringList &taxAndFineGroups);
    // "Situatia analitica": " * indiferent *" then `groups`.
    bool chooseForAnalytic(const QStringList &groups);

    QString group() const;      // empty for " * indiferent *"
    QString personKind() const; // "FIZICA", "JURIDICA" or empty
    bool onlyWithBalance() const; // false while hidden

    QComboBox *Grupa;
    QComboBox *TipPers;
    QCheckBox *DoarCuSold; // "Doar rolurile cu sold"
    QPushButton *Raporteaza, *Renunt;
};

} // namespace valdora::lists
