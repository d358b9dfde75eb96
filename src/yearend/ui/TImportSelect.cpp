/*
 * The "Initializare An Nou" choice window. Its three boxes all start checked, and MatricolaOk is
 * disabled because the pages are always carried. AmAles accepts the dialog and Renunt rejects it.
 * options() turns the two live boxes into CarryOptions, and chooseWhatToCarry returns them only
 * when the dialog was accepted.
 */
#include "yearend/ui/TImportSelect.h"

#include "yearend/service/NewYearService.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::yearend {

TImportSelect::TImportSelect(int oldYear, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TImportSelect"));
    setWindowTitle(NewYearTitle);
    auto *layout = new QVBoxLayout(this);
    Titlu = new QLabel(QStringLiteral("Alegeti datele de preluat din ") + QString::number(oldYear), this);
    QFont bold = Titlu->font();
    bold.setBold(true);
    Titlu->setFont(bold);
    layout->addWidget(Titlu);
    auto option = [this, layout](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        // Every box starts checked, so confirming at once carries both arrears and other taxes.
        c->setChecked(true);
        layout->addWidget(c);
        return c;
    };
    RamasiteOk = option("RamasiteOk", QStringLiteral("Preia lista de ramasite calculata la 1.ian.a.c."));
    TaxeOk = option("TaxeOk", QStringLiteral("Preia taxele restante din anul trecut"));
    MatricolaOk = option("MatricolaOk", QStringLiteral("Preia Matricola actualizata de anul trecut"));
    // The pages are always carried: the box says so rather than offering a choice it would ignore.
    MatricolaOk->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    AmAles = new QPushButton(QStringLiteral("Am ales"), this);
    AmAles->setObjectName(QStringLiteral("AmAles"));
    // AmAles is the default and Renunt is not auto-default, so Enter confirms the choice.
    AmAles->setDefault(true);
    Renunt = new QPushButton(QStringLiteral("Renunt"), this);
    Renunt->setObjectName(QStringLiteral("Renunt"));
    Renunt->setAutoDefault(false);
    buttons->addWidget(AmAles);
    buttons->addWidget(Renunt);
    layout->addLayout(buttons);
    connect(AmAles, &QPushButton::clicked, this, &QDialog::accept);
    connect(Renunt, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
}

CarryOptions TImportSelect::options() const
{
    // MatricolaOk is not read; whatever else CarryOptions holds keeps its defaults.
    CarryOptions o;
    o.arrears = RamasiteOk->isChecked();
    o.otherTaxes = TaxeOk->isChecked();
    return o;
}

std::optional<CarryOptions> chooseWhatToCarry(int oldYear, QWidget *parent)
{
    TImportSelect w(oldYear, parent);
    // Renunt, Escape or closing the window all give no options, and runNewYear then stops without
    // touching the database.
    if (w.exec() != QDialog::Accepted)
        return std::nullopt;
    return w.options();
}

} // namespace valdora::yearend
