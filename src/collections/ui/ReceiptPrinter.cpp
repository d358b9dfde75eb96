/*
 * Prints a saved document's receipt. The print model is read first, then the output options
 * decide: the template is filled into a document that is opened, or the form is written as a PDF
 * that is opened or printed. Refusals and failures are told to the user, and nothing is returned.
 */
#include "collections/ui/ReceiptPrinter.h"

#include "context/AppContext.h"
#include "app/core/Error.h"
#include "app/core/TempNames.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/service/ReceiptPrintService.h"

#include <QCursor>
#include <QGuiApplication>

namespace valdora::collections {
namespace {

const QString Title = QStringLiteral("Listare chitanta");

void printerFailed()
{
    ui::message(Title,
                QStringLiteral("Imprimanta nu este pregatita sau nu este instalata!") + u'\r' +
                    QStringLiteral("Intrati la istoric chitante si listati din nou!"),
                ui::Ok, ui::Error);
}

// Filling the template runs LibreOffice for about a second.
struct WaitCursor {
    // The destructor undoes the override, also when writeReceiptDocument throws.
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void printReceipt(AppContext &ctx, qint64 IDCHIT, QWidget *parent)
{
    ServiceContext service = ctx.service();
    const Outcome<ReceiptPrintModel> model = receiptPrintModel(service, IDCHIT);
    if (!model) {
        ui::showRefusal(model.refusal(), parent);
        return;
    }
    // A document the model marks as not printed ends here without a message.
    if (!model->printed)
        return;
    const ReceiptOutput output = receiptOutput(service);

    if (output.formatPdf) {
        QString document;
        try {
            WaitCursor wait;
            document = writeReceiptDocument(*model, ctx.folders().temp);
        } catch (const Error &e) {
            // An Error raised while filling the template becomes a refusal titled "Listare
            // chitanta", and nothing is opened.
            ui::showRefusal(Refusal{Title, e.message(), {}}, parent);
            return;
        }
        ui::interaction().openDocument(document);
        return;
    }

    // An empty name means no temporary file was had. The chain below then stops at once and the
    // printer message is shown.
    const QString pdf = TempNames(ctx.folders().temp).temporaryFile(QStringLiteral("Chitanta"), QStringLiteral(".pdf"));
    // The preview is the PDF itself, printed from its viewer; without a preview it goes to the printer.
    const bool done = !pdf.isEmpty() && writeReceiptPdf(*model, pdf) &&
                      (output.preview ? ui::interaction().openDocument(pdf) : ui::interaction().print(pdf));
    if (!done)
        printerFailed();
}

} // namespace valdora::collections
