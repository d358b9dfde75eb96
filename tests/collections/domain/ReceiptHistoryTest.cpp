// The documents of the history as the grids show them: one per IDCHIT with the
// role's locality and holder, and the "Document justificativ" of the archive.

#include "collections/domain/ReceiptHistory.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::collections;

TEST(ReceiptHistory, JustifyingDocumentByKind)
{
    struct Case {
        const char *TIP, *SERIA;
        qint64 NR;
        const char *expected;
    };
    const Case cases[] = {
        {"C", "VLD", 100, "Chit.VLD nr.100 / 03.02.2026"},
        {"N", "", 4, "N.C. nr.4 / 03.02.2026"},
        {"O", "OP", 17, "O.P.OP nr.17 / 03.02.2026"},
        {"V", "CARD BANCA", 2, "VCARD BANCA nr.2 / 03.02.2026"}, // any other kind keeps its letter
        {"", " X ", 1, "X nr.1 / 03.02.2026"},
    };
    for (const Case &c : cases) {
        HistoryDocument d;
        d.TIP = c.TIP;
        d.SERIA = c.SERIA;
        d.NR = c.NR;
        d.DATAI = QDate(2026, 2, 3);
        EXPECT_EQ(justifyingDocument(d), c.expected) << c.TIP;
    }
}

TEST(ReceiptHistory, ADocumentCarriesItsLocalityAndHolder)
{
    ChitanteRow a;
    a.IDCHIT = 5;
    a.SATUL = "DEAL";
    a.NUMEP = "POP ION";
    a.DATAI = QDate(2026, 2, 1);
    a.TOTAL = Currency::fromLei(10);
    ChitanteRow b = a;
    b.DATAI = QDate(2026, 2, 4);
    b.TOTAL = Currency::fromLei(7);
    const auto docs = historyDocuments({a, b});
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].SATUL, "DEAL");
    EXPECT_EQ(docs[0].NUMEP, "POP ION");
    EXPECT_EQ(docs[0].DATAI, QDate(2026, 2, 4)); // the latest of its lines
    EXPECT_EQ(docs[0].TOTAL, Currency::fromLei(17));
}
