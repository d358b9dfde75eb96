/*
 * Edits one hand-entered tax or fine: the creditor group, date, number, supporting document and
 * three amounts. Callers run prepare for a new entry or fill to edit a stored one, then showWith.
 * Memoreaza runs the typed fields through checkedManualTax, and only on success keeps the result
 * in entry_ and accepts. The group combo is rebuilt from the service by prepare, by fill and after
 * the classification-codes dialog. Each rebuild keeps a requested group selected even when the
 * service no longer returns it.
 */
#include "register/ui/TFTaxe.h"

#include "admin/ui/TFClasificare.h"
#include "context/AppContext.h"
#include "app/core/Error.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "register/service/YearDebtService.h"
#include "app/ui/Fields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace valdora::roles {
namespace {

// Whole lei of at most ten digits; a fraction typed is dropped when stored.
QLineEdit *leiEdit(QWidget *parent, const char *name)
{
    auto *e = ui::lineEdit(parent, name, 13);
    // Up to ten digits, then an optional dot or comma with up to two decimals: "1234567890.99"
    // passes, while eleven digits are refused.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}([.,][0-9]{0,2})?")), e));
    e->setMaximumWidth(140);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TFTaxe::TFTaxe(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TFTaxe"));
    setWindowTitle(QStringLiteral("Taxe / Amenzi"));
    auto *outer = new QVBoxLayout(this);
    TitlulL = ui::headingLabel(QStringLiteral("Taxe / Amenzi"), this);
    TitlulL->setObjectName(QStringLiteral("TitlulL"));
    outer->addWidget(TitlulL);

    auto *grid = new QGridLayout;
    CreantaBox = ui::fixedCombo(this, "CreantaBox", {});
    CreantaBox->setMinimumWidth(340);
    CoduriClas = new QPushButton(QStringLiteral("Coduri clasificare"), this);
    CoduriClas->setObjectName(QStringLiteral("CoduriClas"));
    CoduriClas->setAutoDefault(false);
    DINDATA = ui::dateEdit(this, "DINDATA");
    Nr = ui::wholeEdit(this, "Nr", 10);
    DOCJUS = ui::lineEdit(this, "DOCJUS", 50);
    DOCJUS->setMinimumWidth(340);
    Suma = leiEdit(this, "Suma");
    Rest = leiEdit(this, "Rest");
    Reduc = leiEdit(this, "Reduc");
    int row = 0;
    // Puts the caption in column 0, the field in column 1 and an optional companion widget in
    // column 2, then moves down one row. The order of the calls below therefore fixes the order of
    // the rows.
    auto add = [&](const QString &caption, QWidget *w, QWidget *beside = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    add(QStringLiteral("Denumirea creantei"), CreantaBox, CoduriClas);
    add(QStringLiteral("Din data de"), DINDATA);
    add(QStringLiteral("Numarul"), Nr);
    add(QStringLiteral("Doc. justificativ / Explicatii"), DOCJUS);
    add(QStringLiteral("Suma curenta"), Suma);
    add(QStringLiteral("Restanta"), Rest);
    add(QStringLiteral("Reducere"), Reduc);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    // Only the save button is connected here, so the check runs before accepting.
    const ui::StoreButtons store = ui::addStoreButtons(this, outer);
    Memoreaza = store.save;
    Renunt = store.cancel;
    Memoreaza->setText(QStringLiteral("&Memoreaza"));
    Renunt->setText(QStringLiteral("&Renunt"));
    connect(Memoreaza, &QPushButton::clicked, this, &TFTaxe::MemoreazaClick);
    connect(CoduriClas, &QPushButton::clicked, this, &TFTaxe::CoduriClasClick);
    ui::enterMovesToNext({CreantaBox, DINDATA, Nr, DOCJUS, Suma, Rest, Reduc}, Memoreaza);
}

void TFTaxe::fillGroups(const QString &keep)
{
    // The combo is cleared first, so after a failed read it holds only the kept group, if there is
    // one.
    CreantaBox->clear();
    QStringList groups;
    try {
        ServiceContext service = ctx_.service();
        groups = manualTaxGroups(service);
    } catch (const Error &e) {
        ui::message(windowTitle(), e.message(), ui::Ok, ui::Error);
    }
    CreantaBox->addItems(groups);
    // A kept group missing from the service's list is appended, so findText then finds it and
    // selects it. For example, groups "A" and "B" with keep "C" give A, B, C with index 2
    // selected. With nothing to keep, the first group is chosen when any exist.
    if (!keep.isEmpty()) {
        if (CreantaBox->findText(keep) < 0)
            CreantaBox->addItem(keep);
        CreantaBox->setCurrentIndex(CreantaBox->findText(keep));
    } else if (CreantaBox->count() > 0) {
        CreantaBox->setCurrentIndex(0);
    }
}

void TFTaxe::prepare()
{
    // Sets up a new entry: today's date, an empty document, zero amounts and a fresh group list
    // with the first group chosen.
    DINDATA->setDate(ctx_.clock->today());
    DOCJUS->clear();
    Suma->setText(QStringLiteral("0"));
    Rest->setText(QStringLiteral("0"));
    Reduc->setText(QStringLiteral("0"));
    CreantaBox->setEnabled(true);
    fillGroups({});
}

void TFTaxe::fill(const ManualTaxEntry &e)
{
    DINDATA->setDate(e.date);
    // The groups are rebuilt around the stored group, so a row whose group has since left the
    // codes still shows it.
    fillGroups(e.group);
    DOCJUS->setText(e.docjus);
    Suma->setText(e.current.toShortString());
    Rest->setText(e.arrears.toShortString());
    Reduc->setText(e.discount.toShortString());
    Nr->setText(e.number);
}

bool TFTaxe::showWith(const QString &title)
{
    TitlulL->setText(title);
    CreantaBox->setFocus();
    return exec() == QDialog::Accepted;
}

ManualTaxEntry TFTaxe::typed() const
{
    // Builds the entry straight from the fields, parsing the amounts through ui::amountOf without
    // any checking; MemoreazaClick does the checking.
    return {DINDATA->date(), CreantaBox->currentText(), Nr->text(), DOCJUS->text(), ui::amountOf(Suma), ui::amountOf(Rest), ui::amountOf(Reduc)};
}

void TFTaxe::MemoreazaClick()
{
    // The checked entry can differ from what was typed. Its number and document are written back
    // into the fields, so the screen shows what entry() hands to the caller.
    const Outcome<ManualTaxEntry> checked = checkedManualTax(typed());
    // A refusal is shown and the dialog stays open for correction.
    if (!checked) {
        ui::showRefusal(checked.refusal(), this);
        return;
    }
    entry_ = *checked;
    Nr->setText(entry_.number);
    DOCJUS->setText(entry_.docjus);
    accept();
}

void TFTaxe::CoduriClasClick()
{
    // The current text is saved because fillGroups clears the combo. Re-reading the groups after
    // the codes dialog closes shows any added or changed codes, with the previous choice still
    // selected.
    const QString kept = CreantaBox->currentText();
    admin::TFClasificare codes(ctx_, this);
    codes.run();
    fillGroups(kept);
}

} // namespace valdora::roles
