#pragma once
// Small behaviours the office's dialogs share.

#include <QList>
#include <QString>

class QBoxLayout;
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

// A dialog's heading: bold, larger, centred.
QLabel *headingLabel(const QString &text, QWidget *parent);

// Enter moves to the next field of `order`; on the last one it presses `confirm`.
void enterMovesToNext(const QList<QWidget *> &order, QPushButton *confirm);

} // namespace valdora::ui
