/*
 * Edits the date, series and number of one saved document, prefilled from the HistoryDocument
 * given; only its IDCHIT is kept after construction. ModificaClick sends the fields to
 * modifyDocument and accepts the dialog only on success, which is the signal TFIstoric uses to
 * read its history again.
 */
#include "collections/ui/TFModiChit.h"

#include "context/AppContext.h"
#include "app/ui/Fields.h"
#include "app/ui/RefusalView.h"
#include "collections/service/ReceiptHistoryService.h"
#include "app/ui/Fields.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace valdora::collections {

TFModiChit::TFModiChit(AppContext &ctx, const HistoryDocument &document, QWidget *parent)
    : QDialog(parent), ctx_(ctx), IDCHIT_(document.IDCHIT)
{
    setObjectName(QStringLiteral("TFModiChit"));
    setWindowTitle(QStringLiteral("Modificare"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    DinData = ui::dateEdit(this, "DinData");
    DinData->setDate(document.DATAI);
    // At most 10 characters, turned to upper case while typed.
    Seria = ui::lineEdit(this, "Seria", 10);
    ui::upperCaseAsTyped(Seria);
    Seria->setText(document.SERIA.trimmed());
    Numarul = ui::lineEdit(this, "Numarul", 15);
    // Up to 10 digits with an optional fraction of up to 4 digits after a dot or comma; an empty
    // field also passes.
    Numarul->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}([.,][0-9]{0,4})?")), Numarul));
    Numarul->setText(QString::number(document.NR));
    form->addRow(QStringLiteral("Din data de"), DinData);
    form->addRow(QStringLiteral("Seria"), Seria);
    form->addRow(QStringLiteral("Numarul"), Numarul);
    outer->addLayout(form);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    ModificaB = new QPushButton(QStringLiteral("Modifica"), this);
    ModificaB->setObjectName(QStringLiteral("ModificaB"));
    ModificaB->setDefault(true);
    foot->addWidget(ModificaB);
    outer->addLayout(foot);
    ui::enterMovesToNext({DinData, Seria, Numarul}, ModificaB);
    connect(ModificaB, &QPushButton::clicked, this, &TFModiChit::ModificaClick);
}

void TFModiChit::ModificaClick()
{
    // The number is kept whole: "12.7" is number 12.
    const qint64 number = ui::amountOf(Numarul).truncLei().wholeLei();
    ServiceContext service = ctx_.service();
    const auto done = modifyDocument(service, IDCHIT_, DinData->date(), Seria->text().trimmed(), number);
    // On a refusal the dialog stays open with the values typed.
    if (!done) {
        ui::showRefusal(done.refusal(), this);
        return;
    }
    accept();
}

} // namespace valdora::collections
