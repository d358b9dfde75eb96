/*
 * Runs the "Situatie" period dialog. Both dates start at the `today` given to the constructor.
 * `choose()` does not reset them, so they keep what was entered across openings. `choose()` only
 * shows or hides the person kind. "Arata" accepts only after `periodRefusal` finds nothing wrong
 * with the two dates. Since TipPF has no placeholder entry, a visible combo always yields "FIZICA"
 * or "JURIDICA", and a hidden one yields an empty string.
 */
#include "lists/ui/TSelPerPF.h"

#include "app/ui/Fields.h"
#include "app/ui/RefusalView.h"
#include "lists/domain/ListChoices.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::lists {
namespace {

QDateEdit *dateField(QWidget *parent, const char *name, QDate today)
{
    // The field starts on `today`, with a calendar popup.
    auto *d = new QDateEdit(today, parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

TSelPerPF::TSelPerPF(QDate today, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelPerPF"));
    setWindowTitle(QStringLiteral("Situatie"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::headingLabel(QStringLiteral("Alegeti perioada"), this));
    auto *form = new QFormLayout;
    Data0 = dateField(this, "Data0", today);
    Data1 = dateField(this, "Data1", today);
    form->addRow(QStringLiteral("Incepand cu data"), Data0);
    form->addRow(QStringLiteral("terminand cu data"), Data1);
    TipPFL = new QLabel(QStringLiteral("Tip persoana"), this);
    TipPF = new QComboBox(this);
    TipPF->setObjectName(QStringLiteral("TipPF"));
    TipPF->addItems({QStringLiteral("FIZICA"), QStringLiteral("JURIDICA")});
    form->addRow(TipPFL, TipPF);
    outer->addLayout(form);
    const auto buttons = ui::addConfirmButtons(this, outer, QStringLiteral("Arata"), QStringLiteral("Arata"));
    Arata = buttons.save;
    Renunt = buttons.cancel;
    connect(Arata, &QPushButton::clicked, this, &TSelPerPF::ArataClick);
    ui::enterMovesToNext({Data0, Data1, TipPF}, Arata);
}

bool TSelPerPF::choose(bool personKind)
{
    // Only the person kind changes per opening. The dates are left as they were.
    TipPFL->setVisible(personKind);
    TipPF->setVisible(personKind);
    adjustSize();
    return exec() == QDialog::Accepted;
}

QDate TSelPerPF::from() const { return Data0->date(); }
QDate TSelPerPF::to() const { return Data1->date(); }
// A visible combo always gives one of its two items, because there is no "indiferent" entry.
QString TSelPerPF::personKind() const { return TipPF->isHidden() ? QString() : TipPF->currentText(); }

void TSelPerPF::ArataClick()
{
    // Both dates go to `periodRefusal`. On a refusal the dialog stays open with the dates as
    // typed.
    if (auto refused = periodRefusal(Data0->date(), Data1->date())) {
        ui::showRefusal(*refused, this);
        return;
    }
    accept();
}

} // namespace valdora::lists
