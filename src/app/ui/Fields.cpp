/*
 * Builds the small parts that dialogs share. These are named field factories with length limits
 * and digit validators, the save/cancel row at a dialog's foot, a bold heading, upper-casing as
 * the user types, and Enter-to-next-field navigation done by an event filter. It also has readers
 * that turn a field's text back into an amount, a whole number or a combo selection. Each factory
 * sets an object name so that callers can find the field again.
 */
#include "app/ui/Fields.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace valdora::ui {

void upperCaseAsTyped(QLineEdit *e)
{
    // textEdited fires only for user edits, not for setText, so the upper-casing below does not
    // trigger itself again. The cursor is put back because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

namespace {

// Both public row builders share this. The stretch pushes the buttons to the right, and "Renunt"
// rejects the dialog. The save button is left unconnected for the caller to wire.
StoreButtons buttonRow(QDialog *dialog, QBoxLayout *into, const QString &caption, const QString &name)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    StoreButtons b{new QPushButton(caption, dialog), new QPushButton(QStringLiteral("&Renunt"), dialog)};
    b.save->setObjectName(name);
    b.cancel->setObjectName(QStringLiteral("Renunt"));
    row->addWidget(b.save);
    row->addWidget(b.cancel);
    into->addLayout(row);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

} // namespace

StoreButtons addStoreButtons(QDialog *dialog, QBoxLayout *into, const QString &caption, const QString &name)
{
    StoreButtons b = buttonRow(dialog, into, caption, name);
    // With auto-default off on both buttons, pressing Enter in a field of the dialog presses
    // neither of them.
    b.save->setAutoDefault(false);
    b.cancel->setAutoDefault(false);
    return b;
}

StoreButtons addConfirmButtons(QDialog *dialog, QBoxLayout *into, const QString &caption, const QString &name)
{
    StoreButtons b = buttonRow(dialog, into, caption, name);
    // As the dialog's default button, the confirming button is the one Enter presses.
    b.save->setDefault(true);
    return b;
}

QLabel *headingLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    l->setObjectName(QStringLiteral("Titlu"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

namespace {
class EnterFilter : public QObject {
public:
    EnterFilter(QList<QWidget *> order, QPushButton *confirm, QObject *parent)
        : QObject(parent), order_(std::move(order)), confirm_(confirm)
    {
    }
    // This only handles Enter and Return on a widget listed in the order; any other event passes
    // through untouched. Returning true consumes the key, so the widget itself never sees it.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const int i = int(order_.indexOf(static_cast<QWidget *>(o)));
        if (i < 0)
            return false;
        // Hidden or disabled widgets are skipped. For example, with the order [a, b, c] and b
        // disabled, Enter on a focuses c.
        for (int k = i + 1; k < order_.size(); ++k)
            if (order_[k]->isVisible() && order_[k]->isEnabled()) {
                order_[k]->setFocus();
                return true;
            }
        // Even with no confirm button, Enter on the last usable field is consumed.
        if (confirm_)
            confirm_->click();
        return true;
    }

private:
    QList<QWidget *> order_;
    QPushButton *confirm_;
};
} // namespace

void enterMovesToNext(const QList<QWidget *> &order, QPushButton *confirm)
{
    if (order.isEmpty())
        return;
    // The filter is owned by the first widget and is deleted with it, which is why an empty list
    // returns early: there is nothing to own it.
    auto *f = new EnterFilter(order, confirm, order.first());
    for (QWidget *w : order)
        w->installEventFilter(f);
}

QComboBox *fixedCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}

QComboBox *editableCombo(QWidget *parent, const char *name, int maxLength, const QStringList &suggestions)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // With NoInsert, text the user types is never added to the suggestion list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
    c->addItems(suggestions);
    return c;
}

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1100, 1, 1));
    d->setMaximumWidth(140);
    return d;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

QLineEdit *wholeEdit(QWidget *parent, const char *name, int digits)
{
    auto *e = lineEdit(parent, name, digits);
    // The pattern accepts zero up to `digits` digits, so an empty field is allowed. The width is
    // max(70, 14·digits): 4 digits give 70, 10 digits give 140.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
    e->setMaximumWidth(std::max(70, 14 * digits));
    return e;
}

QLineEdit *amountEdit(QWidget *parent, const char *name)
{
    auto *e = lineEdit(parent, name, 11);
    // The pattern allows up to 8 integer digits, then optionally "." or "," with up to 2 decimals.
    // The limit of 11 is 8 + 1 + 2, as in "12345678,99".
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}([.,][0-9]{0,2})?")), e));
    e->setMaximumWidth(140);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

Currency amountOf(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    t.replace(u',', u'.');
    // A failed parse yields a default-constructed Currency.
    return Currency::parse(t).value_or(Currency());
}

// toLongLong gives 0 for empty or non-numeric text.
qint64 wholeOf(const QLineEdit *e) { return e->text().trimmed().toLongLong(); }

// Any out-of-range index, including -1, falls back to the first item.
void selectIndex(QComboBox *c, int index) { c->setCurrentIndex(index >= 0 && index < c->count() ? index : 0); }


} // namespace valdora::ui
