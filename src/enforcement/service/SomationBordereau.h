#pragma once
// "Listare Borderou somatii": the somations the logged-in operator issued in a
// period, cancelled ones too, in the workbook BordSomatii.

#include "context/ServiceContext.h"
#include "enforcement/domain/Somation.h"

namespace valdora::enforcement {

struct SomationsBordereau {
    std::vector<SomatiiRow> somations; // by date and number
    QString sheet;                     // the "Rap" workbook of the output folder
    QString message;                   // when the office's own template could not be used
};

Outcome<SomationsBordereau> somationsBordereau(ServiceContext &ctx, QDate from, QDate to, const QString &outputFolder,
                                               const QString &tempFolder);

// "Export in Excel" of the register: its columns and rows in the order shown,
// written to a new workbook of the temporary folder; its path.
Outcome<QString> exportSomationRegister(const std::vector<SomatiiRow> &rows, const QString &tempFolder);

} // namespace valdora::enforcement
