#include "collections/store/ReceiptPrintStore.h"

#include "admin/domain/AdminControls.h"
#include "app/core/SettingsFile.h"
#include "app/db/ColumnMap.h"
#include "app/db/Database.h"
#include "collections/domain/CollectionSettings.h"

namespace valdora::collections {
namespace {

// The columns both tables have (ChitAnul has no IDANUL, which printing does not need).
const ColumnMap<ChitanteRow> &documentColumns()
{
    using R = ChitanteRow;
    static const ColumnMap<R> map(QStringLiteral("ChitAnul"), {
        bind("IDCHIT", &R::IDCHIT),     bind("IDGOS", &R::IDGOS),       bind("SERIA", &R::SERIA),     bind("NR", &R::NR),
        bind("DATAI", &R::DATAI),       bind("SATUL", &R::SATUL),       bind("ROL", &R::ROL),         bind("GRUPA", &R::GRUPA),
        bind("DENUM", &R::DENUM),       bind("CODCLAS", &R::CODCLAS),   bind("NUMEP", &R::NUMEP),     bind("CNP", &R::CNP),
        bind("STRADA", &R::STRADA),     bind("ADRESA", &R::ADRESA),     bind("TIPF", &R::TIPF),       bind("PLATNUME", &R::PLATNUME),
        bind("INCANUME", &R::INCANUME), bind("LEGITIMA", &R::LEGITIMA), bindLei("RESTANTA", &R::RESTANTA),
        bindLei("MAJOREST", &R::MAJOREST), bindLei("DEPOZIT", &R::DEPOZIT), bindLei("CURENT", &R::CURENT),
        bindLei("MAJOR", &R::MAJOR),    bindLei("REDUCERE", &R::REDUCERE), bindLei("TOTAL", &R::TOTAL), bind("TIP", &R::TIP),
    });
    return map;
}

} // namespace

std::vector<ChitanteRow> loadDocumentRows(Database &db, qint64 IDCHIT, ReceiptTable table)
{
    const ColumnMap<ChitanteRow> &map = documentColumns();
    const QString from = table == ReceiptTable::Chitante ? QStringLiteral("Chitante") : QStringLiteral("ChitAnul");
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE IDCHIT=? ORDER BY GRUPA, DENUM, TIP").arg(map.selectList(), from),
                          {IDCHIT});
    return map.readAll(q);
}

ReceiptOffice receiptOffice(const admin::AdminValues &values)
{
    return {values.text(QStringLiteral("JudetulLab")), values.text(QStringLiteral("PrimariaLab")),
            values.text(QStringLiteral("CUILab"))};
}

ReceiptOutput receiptOutput(const SettingsFile &settings, const QString &userName)
{
    ReceiptOutput out;
    if (!userName.trimmed().isEmpty())
        out.formatPdf = isDa(settings.read(userName, QStringLiteral("FORMATPDF")));
    out.preview = isDa(settings.read(QStringLiteral("SERVER"), QStringLiteral("PREVIEWL")));
    return out;
}

} // namespace valdora::collections
