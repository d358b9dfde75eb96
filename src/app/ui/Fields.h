#pragma once
// Small behaviours the office's dialogs share.

#include "app/core/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace valdora::ui {

// Keeps the text of a field in upper case as it is typed.
void upperCaseAsTyped(QLineEdit *edit);
// The "Memoreaza" (or `caption`, named `name`) / "Renunt" row at the foot of a dialog,
// right-aligned, neither pressed by Enter; "Renunt" rejects the dialog.
struct StoreButtons {
    QPushButton *save;
    QPushButton *cancel;
};
StoreButtons addStoreButtons(QDialog *dialog, QBoxLayout *into, const QString &caption = QStringLiteral("&Memoreaza"),
                             const QString &name = QStringLiteral("Memoreaza"));
// A confirming button (the default one, named `name`) and "&Renunt", which rejects
// the dialog, right-aligned at its foot.
StoreButtons addConfirmButtons(QDialog *dialog, QBoxLayout *into, const QString &caption, const QString &name);

// A dialog's heading ("Titlu"): bold, larger, centred.
QLabel *headingLabel(const QString &text, QWidget *parent);

// Enter moves to the next field of `order`; on the last one it presses `confirm`.
void enterMovesToNext(const QList<QWidget *> &order, QPushButton *confirm);


// Field factories, each field named for tests and for focusing the field a check refuses.
QComboBox *fixedCombo(QWidget *parent, const char *name, const QStringList &items);
// Free text with suggestions; nothing typed is added to the list.
QComboBox *editableCombo(QWidget *parent, const char *name, int maxLength, const QStringList &suggestions = {});
QDateEdit *dateEdit(QWidget *parent, const char *name);
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength);
// Digits only, at most `digits` of them.
QLineEdit *wholeEdit(QWidget *parent, const char *name, int digits);
// An amount of a DECIMAL(10,2) column: eight digits and two decimals at most.
QLineEdit *amountEdit(QWidget *parent, const char *name);
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption);

// The amount typed ("," taken as "."), 0 when empty.
Currency amountOf(const QLineEdit *edit);
// The whole number typed, 0 when empty.
qint64 wholeOf(const QLineEdit *edit);
// Selects `index` when the combo has it, else the first item.
void selectIndex(QComboBox *combo, int index);

} // namespace valdora::ui
