#pragma once
// "Certificat Fiscal" of the collection window: the dialog, the certificate of the
// role on the window's calculation date, what the user must be told, and the
// document shown as PDF (as RTF where LibreOffice is missing).

#include <QDate>
#include <QString>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

// Returns the document shown, empty when nothing was issued.
QString openFiscalCertificate(AppContext &ctx, qint64 IDGOS, const QString &locality, QDate calculationDate,
                              QWidget *parent = nullptr);

} // namespace valdora::collections
