/*
 * Builds a saved payment document's receipt: the print model from the document's rows and the
 * office's receipt setting, the user's output options, and an RTF filled page by page from the
 * built-in template and then offered for PDF conversion.
 */
#include "collections/service/ReceiptPrintService.h"

#include "app/core/TempNames.h"
#include "app/docs/TRTFReplace.h"
#include "app/docs/TemplateCatalogue.h"
#include "collections/store/ReceiptPrintStore.h"

#include <QDir>

namespace valdora::collections {

namespace {
const QString Title = QStringLiteral("Listare chitanta");
}

Outcome<ReceiptPrintModel> receiptPrintModel(ServiceContext &ctx, qint64 IDCHIT)
{
    // Only valdora::Error becomes a refusal here; any other exception leaves this function.
    try {
        const std::vector<ChitanteRow> rows = loadDocumentRows(ctx.db, IDCHIT);
        if (rows.empty())
            return Refusal{Title, QStringLiteral("Documentul cu IDCHIT %1 nu exista.").arg(IDCHIT), {}};
        return ReceiptPrintModel::fromRows(rows, receiptOffice(ctx.admin));
    } catch (const Error &e) {
        return Refusal{Title, e.message(), {}};
    }
}

ReceiptOutput receiptOutput(ServiceContext &ctx) { return receiptOutput(ctx.settings, ctx.user.name); }

QString writeReceiptDocument(const ReceiptPrintModel &model, const QString &tempFolder)
{
    docs::TRTFReplace rtf;
    rtf.RTFSursa = docs::writeBuiltInTemplate(QStringLiteral("CHITANTA"), tempFolder);
    rtf.RTFDest = TempNames(tempFolder).temporaryFile(QStringLiteral("Chitanta"), QStringLiteral(".rtf"));
    if (rtf.RTFDest.isEmpty() || !rtf.Prepare())
        throw Error(QStringLiteral("Nu pot scrie documentul in ") + QDir::toNativeSeparators(tempFolder) + u'!');
    bool first = true;
    for (const ReceiptPage &page : model.pages()) {
        // A page break goes before every page except the first, so N pages give N-1 breaks.
        if (!first)
            rtf.NewPage();
        first = false;
        for (const auto &[placeholder, value] : model.templateValues(page))
            rtf.AddValue(placeholder, value);
        rtf.WriteBody(1);
    }
    rtf.Finish();
    rtf.SaveAsPdf(); // without LibreOffice the RTF itself is shown
    // RTFDest is read after SaveAsPdf, so the caller gets whichever file that call leaves named
    // there.
    return rtf.RTFDest;
}

} // namespace valdora::collections
