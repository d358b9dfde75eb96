/*
 * Runs the fiscal certificate steps in order: the form for the role, the dialog, the issue, its
 * warnings, then the document shown, as PDF when the conversion works.
 */
#include "collections/ui/FiscalCertificateActions.h"

#include "context/AppContext.h"
#include "app/docs/PdfConversion.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/service/FiscalCertificateService.h"
#include "collections/ui/TCFiscDet.h"

#include <QFile>
#include <QFileInfo>

namespace valdora::collections {

QString openFiscalCertificate(AppContext &ctx, qint64 IDGOS, const QString &locality, QDate calculationDate, QWidget *parent)
{
    ServiceContext service = ctx.service();
    const auto form = fiscalCertificateForm(service, IDGOS, locality, registerAssets);
    if (!form) {
        ui::showRefusal(form.refusal(), parent);
        return {};
    }
    TCFiscDet dialog(*form, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const auto cert = issueFiscalCertificate(service, dialog.request(IDGOS, calculationDate), ctx.folders().temp, registerAssets);
    if (!cert) {
        // An issue that is refused is shown over the dialog, which is still open at this point.
        ui::showRefusal(cert.refusal(), &dialog);
        return {};
    }
    // Each notice is a separate warning the user must confirm before the document opens.
    for (const QString &notice : cert->notices)
        ui::message(FiscalCertificateTitle, notice, ui::Ok, ui::Warning);
    QString shown = cert->document;
    // Same folder and complete base name with a .pdf suffix: "c/cert.2.rtf" becomes
    // "c/cert.2.pdf".
    const QString pdf = QFileInfo(cert->document).path() + u'/' + QFileInfo(cert->document).completeBaseName() + QStringLiteral(".pdf");
    // When the conversion fails, the written document is kept and shown instead.
    if (docs::convertToPdf(cert->document, pdf)) {
        QFile::remove(cert->document);
        shown = pdf;
    }
    ui::interaction().openDocument(shown);
    return shown;
}

} // namespace valdora::collections
