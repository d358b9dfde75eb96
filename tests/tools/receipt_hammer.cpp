// receipt_hammer LOCATION PROGRAM_FOLDER USER IDGOS IDDAT COUNT: COUNT payments of one leu
// on the fee IDDAT of the role IDGOS, each through the payment service as the command
// line's `pay` makes it (again when the other workstation changed the role meanwhile);
// prints the number of each receipt taken, one per line.
#include "context/AdminValues.h"
#include "context/ServiceContext.h"
#include "app/core/Clock.h"
#include "app/core/Edition.h"
#include "app/db/Database.h"
#include "collections/service/PaymentService.h"

#include <QCoreApplication>
#include <cstdio>

using namespace valdora;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 7) {
        std::fprintf(stderr, "receipt_hammer LOCATION PROGRAM_FOLDER USER IDGOS IDDAT COUNT\n");
        return 2;
    }
    const QString location = QString::fromLocal8Bit(argv[1]);
    Database db(location);
    AdminValues values;
    const FixedClock clock(QDate(2026, 3, 2));
    ServiceContext ctx(db, SettingsFile(location + QStringLiteral("/Valdora.set")), clock,
                       ServiceUser{QString::fromLocal8Bit(argv[3]), Grade::Cashier, QStringLiteral("CI 1")}, values,
                       ActionLog(QString::fromLocal8Bit(argv[2])), edition::FiscalYear);
    const qint64 role = QByteArray(argv[4]).toLongLong();
    const qint64 fee = QByteArray(argv[5]).toLongLong();
    const int count = std::atoi(argv[6]);
    for (int i = 0; i < count; ++i) {
        collections::PaymentRequest r;
        r.IDGOS = role;
        r.date = QDate(2026, 3, 2);
        r.amounts.push_back({collections::Grid::Tt, fee, Currency::fromLei(1)});
        auto saved = collections::pay(ctx, r);
        // The other workstation paid on the role between the reading and the save: the
        // cashier reloads and operates again, as the refusal asks.
        for (int retry = 0; !saved && saved.refusal().text.contains(QStringLiteral("intre timp")) && retry < 1000; ++retry)
            saved = collections::pay(ctx, r);
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.refusal().text));
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(saved->NR));
    }
    return 0;
}
