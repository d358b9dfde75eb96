#pragma once
// Printing the receipt of a saved payment document, after the save in the
// collection window and again from the receipt history. Only a cash receipt or a
// card payment is printed; any other document is left alone.
//
// By the user's options: "Arata chitanta in format PDF" fills the template
// "CHITANTA" and opens it; otherwise the form is written as a PDF and shown
// ("Arata chitanta inainte de listare") or sent to the printer. A print that
// fails says so and leaves the saved document as it is.

#include "collections/print/ReceiptForm.h" // writeReceiptPdf

#include <QtGlobal>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

// `parent` is the window the message of a refusal or a failed print belongs to.
void printReceipt(AppContext &ctx, qint64 IDCHIT, QWidget *parent);

} // namespace valdora::collections
