#pragma once
// A year of receipts for the synthetic town: every role is assessed, then paid at
// the counter through the payment service, as a cashier would take the payments.

#include <QString>
#include <cstdint>

namespace valdora::bench {

struct ReceiptsSummary {
    int receipts = 0;
    int refused = 0;
    double assessSeconds = 0;
    double paySeconds = 0;
};

// `perRole` payments for each role, on days spread over the year, each paying part of
// what the role owes then; the cashier "CASA1" (series "VLD") is added when missing.
ReceiptsSummary addReceipts(const QString &folder, int perRole, std::uint64_t seed);

} // namespace valdora::bench
