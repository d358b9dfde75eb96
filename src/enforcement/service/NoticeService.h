#pragma once
// The notice of payment of a role ("Instiintare de plata", Formular1) and the
// bordereau of an operator's payment notes over a period (BordInstiintari).

#include "context/ServiceContext.h"
#include "enforcement/domain/PaymentNote.h"
#include "enforcement/store/NotesStore.h"

namespace valdora::enforcement {

inline const QString NoticeTitle = QStringLiteral("Instiintare de plata");

struct NoticeOfPayment {
    RoleHeader role;
    qint64 NR = 0;
    QDate date;
    Currency total;
    std::vector<NoteLine> lines; // every line of the note; the sheet lists those with something owed
    QString sheet;               // the filled workbook
    QString message;             // for the user when the office's own template could not be used
};

// The number dialog's checks, the role calculated on `date`, the notice filled;
// then the operator's key "Instiintare de plata" becomes NR + 1. Refused when the
// role owes nothing on that day. Not registered in Instiintari.
Outcome<NoticeOfPayment> noticeOfPayment(ServiceContext &ctx, qint64 IDGOS, qint64 NR, QDate date, const QString &tempFolder,
                                         const QString &sheetPath = {});

struct NotesBordereau {
    std::vector<InstiintariRow> notes; // the operator's, by date and number
    QString sheet;                     // the "Rap" workbook of the output folder
    QString message;
};

// "Listare Borderou note de plata": the notes the logged-in operator issued from
// `from` to `to`, written to outputFolder (the program folder).
Outcome<NotesBordereau> notesBordereau(ServiceContext &ctx, QDate from, QDate to, const QString &outputFolder,
                                       const QString &tempFolder);

} // namespace valdora::enforcement
