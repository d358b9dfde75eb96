#pragma once
// The printed receipt of a saved payment document, the same for the collection
// window after a save, the receipt history and the command line: the print
// model read from the document's Chitante rows, the user's receipt options, and
// the filled RTF template "CHITANTA" when the user wants receipts as PDF.

#include "context/ServiceContext.h"
#include "collections/domain/ReceiptPrint.h"

namespace valdora::collections {

// Refused when the document has no row.
Outcome<ReceiptPrintModel> receiptPrintModel(ServiceContext &ctx, qint64 IDCHIT);

// The logged-in user's FORMATPDF and the office's PREVIEWL.
ReceiptOutput receiptOutput(ServiceContext &ctx);

// Fills the built-in template "CHITANTA" into a new document of the temporary
// folder, one page of 8 lines after another, and converts it to PDF through
// LibreOffice. Returns the PDF, or the RTF when the conversion is not possible.
// Throws valdora::Error when the template or the document cannot be written.
QString writeReceiptDocument(const ReceiptPrintModel &model, const QString &tempFolder);

} // namespace valdora::collections
