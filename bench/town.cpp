// A synthetic town for the benchmarks: a database folder made as
// `valdora-cli init` makes it, filled from a seed with roles, page rows,
// buildings, land and vehicles. Prints a JSON summary.
//
//   bench_town --out DIR [--roles N] [--seed S] [--receipts-per-role R]
//
// --receipts-per-role R (default 0): every role is then assessed and paid R times at the
// counter through the payment service, on days spread over the year.

#include "app/core/Error.h"
#include "town/Town.h"
#include "town/TownReceipts.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

using namespace valdora;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: bench_town --out DIR [--roles N] [--seed S] [--receipts-per-role R]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bench::TownOptions o;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size())
            return usage();
        const QString v = args[++i];
        bool ok = true;
        if (a == u"--out")
            o.out = v;
        else if (a == u"--roles")
            o.roles = v.toInt(&ok);
        else if (a == u"--seed")
            o.seed = v.toULongLong(&ok);
        else if (a == u"--receipts-per-role")
            o.receiptsPerRole = v.toInt(&ok);
        else
            return usage();
        if (!ok)
            return usage();
    }
    if (o.out.isEmpty())
        return usage();
    try {
        const int receipts = o.receiptsPerRole;
        o.receiptsPerRole = 0;
        const bench::TownSummary s = bench::generateTown(o);
        bench::ReceiptsSummary r;
        if (receipts > 0)
            r = bench::addReceipts(s.folder, receipts, o.seed);
        const QJsonObject json{
            {QStringLiteral("receipts"), r.receipts},
            {QStringLiteral("paymentsRefused"), r.refused},
            {QStringLiteral("assessSeconds"), r.assessSeconds},
            {QStringLiteral("paySeconds"), r.paySeconds},
            {QStringLiteral("folder"), s.folder},
            {QStringLiteral("seed"), QString::number(o.seed)},
            {QStringLiteral("roles"), s.roles},
            {QStringLiteral("naturalPersons"), s.naturalPersons},
            {QStringLiteral("legalPersons"), s.legalPersons},
            {QStringLiteral("exemptRoles"), s.exemptRoles},
            {QStringLiteral("noTaxRoles"), s.noTaxRoles},
            {QStringLiteral("buildings"), s.buildings},
            {QStringLiteral("vehicles"), s.vehicles},
            {QStringLiteral("extravilanRoles"), s.extravilanRoles},
            {QStringLiteral("intravilanRoles"), s.intravilanRoles},
            {QStringLiteral("landEntries"), s.landEntries},
            {QStringLiteral("otherTaxRoles"), s.otherTaxRoles},
            {QStringLiteral("arrearsRoles"), s.arrearsRoles},
            {QStringLiteral("fillSeconds"), s.fillSeconds},
            {QStringLiteral("seconds"), s.seconds},
        };
        std::printf("%s", QJsonDocument(json).toJson().constData());
        return 0;
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
