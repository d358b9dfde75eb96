#pragma once
// The receipt form: both copies of one page of a payment document on an A4
// sheet, drawn with QPainter, and the whole document written as a PDF. Drawing
// needs the fonts of a QGuiApplication (offscreen is enough).

#include "collections/domain/ReceiptPrint.h"

#include <QString>

class QPainter;

namespace valdora::collections {

// Draws copy 1 on the upper half and copy 2 on the lower half of the painter's
// page, which is taken to be an A4 sheet without margins.
void drawReceiptPage(QPainter &painter, const ReceiptPrintModel &model, const ReceiptPage &page);

// Writes the receipt as an A4 PDF, a sheet per page of the model. False when
// the file cannot be written.
bool writeReceiptPdf(const ReceiptPrintModel &model, const QString &path);

} // namespace valdora::collections
