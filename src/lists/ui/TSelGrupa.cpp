/*
 * Runs the "Alegeti Grupa" dialog, built once with its group list, person kind and "Doar rolurile
 * cu sold". Each opener sets the caption, refills the groups and shows or hides the check box
 * before running the dialog modally. Only the fines list offers the check box, and only the
 * analytic list has the " * indiferent *" entry. The person kind keeps its choice between
 * openings. The three accessors read the result, mapping the placeholder entries and a hidden
 * check box to empty or false.
 */
#include "lists/ui/TSelGrupa.h"

#include "app/ui/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::lists {
namespace {
const QString AnyGroup = QStringLiteral(" * indiferent *");
}

TSelGrupa::TSelGrupa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelGrupa"));
    setWindowTitle(QStringLiteral("Alegeti Grupa"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Grupa = new QComboBox(this);
    Grupa->setObjectName(QStringLiteral("Grupa"));
    Grupa->setMinimumWidth(260);
    form->addRow(QStringLiteral("Grupa"), Grupa);
    TipPers = new QComboBox(this);
    TipPers->setObjectName(QStringLiteral("TipPers"));
    TipPers->addItems({QStringLiteral("* indiferent *"), QStringLiteral("FIZICA"), QStringLiteral("JURIDICA")});
    form->addRow(QStringLiteral("Tip persoana"), TipPers);
    outer->addLayout(form);
    DoarCuSold = new QCheckBox(QStringLiteral("Doar rolurile cu sold"), this);
    DoarCuSold->setObjectName(QStringLiteral("DoarCuSold"));
    outer->addWidget(DoarCuSold);
    const auto buttons = ui::addConfirmButtons(this, outer, QStringLiteral("Raporteaza"), QStringLiteral("Raporteaza"));
    Raporteaza = buttons.save;
    Renunt = buttons.cancel;
    // "Raporteaza" accepts with no check of the fields.
    connect(Raporteaza, &QPushButton::clicked, this, &QDialog::accept);
}

bool TSelGrupa::chooseTaxGroup(const QString &title, const QStringList &taxAndFineGroups)
{
    setWindowTitle(title);
    Grupa->clear();
    // No placeholder is added here, so the first tax or fine group starts selected.
    Grupa->addItems(taxAndFineGroups);
    Grupa->setCurrentIndex(0);
    DoarCuSold->show();
    adjustSize();
    return exec() == QDialog::Accepted;
}

bool TSelGrupa::chooseForAnalytic(const QStringList &groups)
{
    setWindowTitle(QStringLiteral("Situatia analitica"));
    Grupa->clear();
    Grupa->addItem(AnyGroup);
    Grupa->addItems(groups);
    Grupa->setCurrentIndex(0);
    DoarCuSold->hide();
    adjustSize();
    return exec() == QDialog::Accepted;
}

// Only the placeholder added by `chooseForAnalytic` gives an empty group.
QString TSelGrupa::group() const { return Grupa->currentText() == AnyGroup ? QString() : Grupa->currentText(); }
// Index 0 is "* indiferent *" and gives an empty person kind.
QString TSelGrupa::personKind() const { return TipPers->currentIndex() > 0 ? TipPers->currentText() : QString(); }
bool TSelGrupa::onlyWithBalance() const { return !DoarCuSold->isHidden() && DoarCuSold->isChecked(); }

} // namespace valdora::lists
