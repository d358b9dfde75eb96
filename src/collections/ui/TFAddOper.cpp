/*
 * Runs the hand-entry window for one cash operation: act number, explanation, kind, sum and date.
 * prepare clears the fields or fill copies a stored operation into them. showWith then keeps the
 * save callback and runs the dialog modally. MemoreazaClick reads the fields through typed, checks
 * them against the working year, then calls the callback, and accepts only when neither step
 * refuses; a refusal is shown and the dialog stays open.
 */
#include "collections/ui/TFAddOper.h"

#include "app/ui/Fields.h"
#include "app/ui/RefusalView.h"
#include "app/ui/Fields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace valdora::collections {

using namespace valdora::ui;

TFAddOper::TFAddOper(int workingYear, const QStringList &descriptions, QWidget *parent) : QDialog(parent), year_(workingYear)
{
    setObjectName(QStringLiteral("TFAddOper"));
    setWindowTitle(QStringLiteral("Adaugare operatiune"));
    auto *outer = new QVBoxLayout(this);
    TitlulL = ui::headingLabel(QStringLiteral("Adaugare Operatiune"), this);
    TitlulL->setObjectName(QStringLiteral("TitlulL"));
    outer->addWidget(TitlulL);

    auto *grid = new QGridLayout;
    Nr = ui::wholeEdit(this, "Nr", 10);
    DOCJUS = ui::editableCombo(this, "DOCJUS", 50, descriptions);
    DOCJUS->setMinimumWidth(360);
    Tip = ui::fixedCombo(this, "Tip", {cashOperationKindName(CashOperationKind::Receipt), cashOperationKindName(CashOperationKind::Payment)});
    // A fraction can be typed, so that it is refused rather than dropped.
    Suma = ui::lineEdit(this, "Suma", 12);
    // Allows at most nine whole digits and, after a dot or a comma, at most two decimals, e.g.
    // "1250,50" or "7."; the text goes on unchanged to checkedCashOperation.
    Suma->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}([.,][0-9]{0,2})?")), Suma));
    Suma->setAlignment(Qt::AlignRight);
    Suma->setMaximumWidth(140);
    DinData = ui::dateEdit(this, "DinData");
    int row = 0;
    // Puts the caption in column 0 and the field in column 1, then moves down a row, so the order
    // of the calls below is the order on screen.
    auto add = [&](const QString &caption, QWidget *w) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    add(QStringLiteral("Numar act"), Nr);
    add(QStringLiteral("Explicatii"), DOCJUS);
    add(QStringLiteral("Tipul operatiunii"), Tip);
    add(QStringLiteral("Suma (lei)"), Suma);
    add(QStringLiteral("din data"), DinData);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    const ui::StoreButtons store = ui::addStoreButtons(this, outer);
    Memoreaza = store.save;
    Renunt = store.cancel;
    Memoreaza->setText(QStringLiteral("&Memoreaza"));
    Renunt->setText(QStringLiteral("&Renunt"));
    connect(Memoreaza, &QPushButton::clicked, this, &TFAddOper::MemoreazaClick);
    ui::enterMovesToNext({Nr, DOCJUS, Tip, Suma}, Memoreaza);
}

void TFAddOper::prepare(QDate day)
{
    Nr->clear();
    // Both the chosen item and the typed text are cleared, so nothing from an earlier use of the
    // window remains.
    DOCJUS->setCurrentIndex(-1);
    DOCJUS->setEditText({});
    // Index 0 is the receipt kind, the first of the two names the constructor put in the list.
    Tip->setCurrentIndex(0);
    Suma->clear();
    DinData->setDate(day);
}

void TFAddOper::fill(const CashOperationEntry &e)
{
    Nr->setText(e.NR);
    DOCJUS->setEditText(e.DOCJUS);
    Tip->setCurrentText(cashOperationKindName(e.kind));
    Suma->setText(e.sum);
    DinData->setDate(e.DATAI);
}

bool TFAddOper::showWith(const QString &title, std::function<std::optional<Refusal>(const CashOperationEntry &)> save)
{
    setWindowTitle(title);
    TitlulL->setText(title);
    // Kept for MemoreazaClick; an empty callback means the dialog accepts after the check alone.
    save_ = std::move(save);
    Nr->setFocus();
    return exec() == QDialog::Accepted;
}

CashOperationEntry TFAddOper::typed() const
{
    return {DinData->date(), Nr->text(), DOCJUS->currentText(),
            cashOperationKindOf(Tip->currentText()).value_or(CashOperationKind::Receipt), Suma->text()};
}

void TFAddOper::MemoreazaClick()
{
    const CashOperationEntry entry = typed();
    const auto checked = checkedCashOperation(entry, year_);
    if (!checked) {
        ui::showRefusal(checked.refusal(), this);
        return;
    }
    // The explanation as checkedCashOperation returned it is written back before saving, so the
    // field shows that form even when the save is then refused.
    DOCJUS->setEditText(checked->DOCJUS);
    if (save_) {
        if (const auto refused = save_(entry)) {
            ui::showRefusal(*refused, this);
            return;
        }
    }
    accept();
}

} // namespace valdora::collections
