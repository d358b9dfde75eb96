/*
 * Records when and how a somation was received. The dialog shows the somation's identification,
 * proposes a date and a mode, and on Memoreaza sends them to confirmSomationReceipt with the
 * somation's IDSOM. It closes only when the service accepts.
 */
#include "enforcement/ui/TConfirmareF.h"

#include "context/AppContext.h"
#include "app/ui/Fields.h"
#include "app/core/Dates.h"
#include "app/ui/RefusalView.h"
#include "enforcement/service/SomationService.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::enforcement {

// The four labels are created as children of the dialog and handed back through the
// out-parameters, so each dialog can keep them as members.
void addSomationIdentification(QDialog *dialog, QFormLayout *form, const SomatiiRow &s, QLabel **name, QLabel **rol, QLabel **nr,
                               QLabel **date)
{
    auto bold = [dialog](const QString &text, const char *objectName) {
        auto *l = new QLabel(text, dialog);
        l->setObjectName(QLatin1String(objectName));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    *name = bold(s.NUMEP, "NumeL");
    *rol = bold(s.ROL, "RolL");
    *nr = bold(QString::number(s.NR), "NrL");
    *date = bold(formatDate(s.DINDATA), "DataL");
    form->addRow(QStringLiteral("Nume si prenume"), *name);
    form->addRow(QStringLiteral("ROL unic"), *rol);
    form->addRow(QStringLiteral("Somatia Nr."), *nr);
    form->addRow(QStringLiteral("din data"), *date);
}

TConfirmareF::TConfirmareF(AppContext &ctx, const SomatiiRow &somation, QWidget *parent)
    : QDialog(parent), ctx_(ctx), somation_(somation)
{
    setObjectName(QStringLiteral("TConfirmareF"));
    setWindowTitle(QStringLiteral("Confirmare"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    addSomationIdentification(this, form, somation, &NumeL, &RolL, &NrL, &DataL);
    DataConf = new QDateEdit(this);
    DataConf->setObjectName(QStringLiteral("DataConf"));
    DataConf->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DataConf->setCalendarPopup(true);
    // A confirmed somation shows its stored date, which is held as a day number. Otherwise the
    // default derived from the somation is proposed.
    DataConf->setDate(somation.confirmed() ? dateFromDayNumber(somation.DATACONF) : defaultConfirmationDate(somation));
    TipConf = new QComboBox(this);
    TipConf->setObjectName(QStringLiteral("TipConf"));
    TipConf->addItems({ConfirmByPost, ConfirmByInternet});
    // On a non-editable combo box, setCurrentText changes nothing for a text that is not in the
    // list. An unknown stored mode therefore leaves the first item, ConfirmByPost, selected.
    TipConf->setCurrentText(somation.TIPCONF.isEmpty() ? ConfirmByPost : somation.TIPCONF);
    form->addRow(QStringLiteral("Data confirmarii"), DataConf);
    form->addRow(QStringLiteral("Mod de confirmare"), TipConf);
    outer->addLayout(form);
    const auto buttons = ui::addStoreButtons(this, outer);
    Memoreaza = buttons.save;
    Renunt = buttons.cancel;
    connect(Memoreaza, &QPushButton::clicked, this, &TConfirmareF::MemoreazaClick);
    resize(420, 240);
}

void TConfirmareF::MemoreazaClick()
{
    ServiceContext service = ctx_.service();
    const auto out = confirmSomationReceipt(service, somation_.IDSOM, DataConf->date(), TipConf->currentText());
    // A refusal keeps the dialog open with the entered values, so the operator can correct them.
    if (!out) {
        ui::showRefusal(out.refusal(), this);
        return;
    }
    accept();
}

} // namespace valdora::enforcement
