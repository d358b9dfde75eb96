/*
 * Builds the cancel dialog for one somation. On "Memoreaza" it passes the somation's IDSOM and the
 * reason text to cancelSomationWithReason. A refusal is shown and leaves the dialog open; success
 * closes it as accepted, so the caller can reload.
 */
#include "enforcement/ui/TSomAnul.h"

#include "context/AppContext.h"
#include "app/ui/Fields.h"
#include "app/ui/RefusalView.h"
#include "enforcement/service/SomationService.h"
#include "enforcement/ui/TConfirmareF.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::enforcement {

TSomAnul::TSomAnul(AppContext &ctx, const SomatiiRow &somation, QWidget *parent) : QDialog(parent), ctx_(ctx), somation_(somation)
{
    setObjectName(QStringLiteral("TSomAnul"));
    setWindowTitle(QStringLiteral("Anulare Somatie"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    addSomationIdentification(this, form, somation, &NumeL, &RolL, &NrL, &DataL);
    Motiv = new QComboBox(this);
    Motiv->setObjectName(QStringLiteral("Motiv"));
    Motiv->setEditable(true);
    // NoInsert keeps a typed reason out of the list, but the text still reaches the service
    // through currentText.
    Motiv->setInsertPolicy(QComboBox::NoInsert);
    Motiv->setMinimumWidth(280);
    ServiceContext service = ctx.service();
    Motiv->addItems(usedCancellationReasons(service));
    // Set after the items are added, so the current reason shows even when it is not among the
    // reasons already used.
    Motiv->setCurrentText(somation.OBS);
    form->addRow(QStringLiteral("Motivul anularii"), Motiv);
    outer->addLayout(form);
    const auto buttons = ui::addStoreButtons(this, outer);
    Memoreaza = buttons.save;
    Renunt = buttons.cancel;
    connect(Memoreaza, &QPushButton::clicked, this, &TSomAnul::MemoreazaClick);
    resize(460, 230);
}

void TSomAnul::MemoreazaClick()
{
    ServiceContext service = ctx_.service();
    const auto out = cancelSomationWithReason(service, somation_.IDSOM, Motiv->currentText());
    if (!out) {
        ui::showRefusal(out.refusal(), this);
        return;
    }
    accept();
}

} // namespace valdora::enforcement
