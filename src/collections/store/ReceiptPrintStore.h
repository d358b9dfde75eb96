#pragma once
// Reading what the printed receipt needs: the stored lines of a document (from
// Chitante, or from ChitAnul once the document is cancelled), the office's
// identity and the user's receipt options.

#include "collections/domain/ReceiptPrint.h"

#include <vector>

namespace valdora {
class Database;
class SettingsFile;
class AdminValues;
}

namespace valdora::collections {

enum class ReceiptTable {
    Chitante, // saved documents
    ChitAnul  // cancelled documents (no IDANUL column)
};

// Every row of document IDCHIT in `table`; empty when there is none.
std::vector<ChitanteRow> loadDocumentRows(Database &db, qint64 IDCHIT, ReceiptTable table = ReceiptTable::Chitante);

// County, town hall and fiscal code from the administration values.
ReceiptOffice receiptOffice(const AdminValues &values);

// FORMATPDF from the user's own section of the settings file, PREVIEWL from
// section SERVER; "DA" in any case turns an option on.
ReceiptOutput receiptOutput(const SettingsFile &settings, const QString &userName);

} // namespace valdora::collections
