/*
 * The "Salvare - Restaurare" window: three buttons made by one local lambda, each with its own
 * click handler. Every handler hides the window, runs one action (archiveDatabase, restoreDatabase
 * or the remote hook), then closes it. ctx_ and remote_ serve the handlers, and restored_ records
 * whether the database was replaced. showBackupWindow reads restored_ after exec returns.
 */
#include "yearend/ui/TForm21.h"

#include "app/core/Edition.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "yearend/domain/BackupNames.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::yearend {

TForm21::TForm21(AppContext &ctx, RemoteCopy remote, QWidget *parent)
    : QDialog(parent), ctx_(ctx), remote_(std::move(remote))
{
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(QStringLiteral("Salvare - Restaurare"));
    auto *layout = new QVBoxLayout(this);
    auto button = [this, layout](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Turning off auto-default stops Enter from pressing whichever button has focus.
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        layout->addWidget(b);
        return b;
    };
    SalvBut = button("SalvBut", QStringLiteral("Salveaza baza de date"));
    RestBut = button("RestBut", QStringLiteral("Restaureaza baza de date"));
    DistBut = button("DistBut", QStringLiteral("Copie / Recupereaza date la Distanta"));
    // The button is disabled without an open hook, and DistButClick checks the hook again before
    // calling it.
    DistBut->setEnabled(bool(remote_.open));
    connect(SalvBut, &QPushButton::clicked, this, &TForm21::SalvButClick);
    connect(RestBut, &QPushButton::clicked, this, &TForm21::RestButClick);
    connect(DistBut, &QPushButton::clicked, this, &TForm21::DistButClick);
    setMinimumWidth(320);
}

void TForm21::SalvButClick()
{
    // A cancelled dialog or a blank name ends the click with no message.
    const auto chosen = ui::interaction().saveFileName(QStringLiteral("Unde salvam arhiva ?"), archiveFilter(), QString());
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    // backupTarget yields either the file to write from the chosen name or a refusal, which is
    // shown as an error.
    const auto file = backupTarget(backupContext(ctx_), *chosen);
    if (!file) {
        ui::message(file.refusal().title, file.refusal().text, ui::Ok, ui::Error);
        return;
    }
    // Only an existing file asks first, and any answer but Da abandons the backup. A new file goes
    // straight ahead.
    if (QFileInfo::exists(*file) &&
        ui::message(QStringLiteral("Atentionare"),
                    QStringLiteral("\rVreti sa inlocuiti salvarea ") + QDir::toNativeSeparators(*file) + u'?', ui::DaNu,
                    ui::Warning) != ui::ResultDa)
        return;

    // The window is hidden while the progress window runs and closed before the success message,
    // so the message stands alone.
    hide();
    const auto done = archiveDatabase(ctx_, *file);
    close();
    if (!done) {
        ui::message(done.refusal().title, done.refusal().text, ui::Ok, ui::Error);
        return;
    }
    ui::message(QStringLiteral("Informatie"), QStringLiteral("\rSalvare incheiata cu succes !"), ui::Ok, ui::Information);
    // The copy sent is the file just written, and only after the user answers Da.
    if (remote_.send &&
        ui::message(QStringLiteral("Copie la Distanta"), QStringLiteral("\rDoriti sa transmiteti salvarea si pe Server?"),
                    ui::DaNu, ui::Confirmation) == ui::ResultDa)
        remote_.send(*file);
}

void TForm21::RestButClick()
{
    // The warning comes before the file dialog, so a No ends the click without asking for a file.
    if (ui::message(QStringLiteral("Incarcare date"),
                    QStringLiteral("Prin preluarea datelor dintr-o salvare anterioara,\rse sterg datele curente si sunt "
                                   "inlocuite cu cele din salvare!\rContinuam operatiunea?"),
                    ui::DaNu, ui::Warning) != ui::ResultDa)
        return;
    const auto chosen = ui::interaction().openFileName(
        QStringLiteral("Indicati salvarea precedenta Valdora ") + QString::fromLatin1(edition::FiscalYearText),
        archiveFilter(), QString());
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    hide();
    // A failed restore sets restored_ back to false; restoreDatabase has already shown why.
    restored_ = restoreDatabase(ctx_, *chosen);
    close();
}

void TForm21::DistButClick()
{
    if (!remote_.open)
        return;
    hide();
    // The remote hook always runs. Its result is ORed with the earlier value, so a previous true
    // is never lost.
    restored_ = remote_.open() || restored_;
    close();
}

} // namespace valdora::yearend
