// F.2201: who is reported (per code the latest somation not cancelled, with its
// own number and date), who is left out and why, and the request identifier.

#include "app/core/Dates.h"
#include "enforcement/domain/F2201.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::enforcement;

namespace {

// Builds a somation with only the fields the selection reads. ROL is the id as text, so a skipped
// entry points back to its somation (som 2 is role "2").
SomatiiRow som(qint64 id, qint64 NR, QDate date, const char *CNP, const char *TIP = "FIZICA", const char *ANULAT = "NU",
               const char *NUMEP = "X")
{
    SomatiiRow s;
    s.IDSOM = id;
    s.NR = NR;
    s.DINDATA = date;
    s.CNP = QString::fromLatin1(CNP);
    s.TIP = QString::fromLatin1(TIP);
    s.ANULAT = QString::fromLatin1(ANULAT);
    s.NUMEP = QString::fromLatin1(NUMEP);
    s.ROL = QString::number(id);
    return s;
}

// Prints a reported person as "cif NR date F/J", so each case gives its expected persons as plain
// strings.
QString line(const F2201Person &p)
{
    return QStringLiteral("%1 %2 %3 %4").arg(p.cif).arg(p.NR).arg(formatDate(p.DINDATA)).arg(p.legalPerson ? "J" : "F");
}

} // namespace

TEST(F2201, ThePersonsLatestSomationWithItsOwnNumberAndDate)
{
    const QDate mar1(2026, 3, 1), mar10(2026, 3, 10), mar20(2026, 3, 20);
    struct Case {
        const char *what;
        std::vector<SomatiiRow> somations;
        QStringList persons;
    } cases[] = {
        // The higher number is the older one: the later somation is reported with
        // its own number 5, never 9 with the date of 10.03.
        {"later date, lower number",
         {som(1, 9, mar1, "1800101221144"), som(2, 5, mar10, "1800101221144")},
         {"1800101221144 5 10.03.2026 F"}},
        {"same day: the higher number", {som(1, 3, mar10, "1800101221144"), som(2, 4, mar10, "1800101221144")},
         {"1800101221144 4 10.03.2026 F"}},
        // A cancelled somation is not reported, even the latest.
        {"latest cancelled", {som(1, 3, mar1, "1800101221144"), som(2, 4, mar20, "1800101221144", "FIZICA", "DA")},
         {"1800101221144 3 01.03.2026 F"}},
        {"only cancelled", {som(1, 3, mar1, "1800101221144", "FIZICA", "DA")}, {}},
        // The code trimmed is the person, whatever the type written on each somation.
        {"blanks and type", {som(1, 3, mar1, " 18547290", "JURIDICA"), som(2, 8, mar10, "18547290 ", "FIZICA")},
         {"18547290 8 10.03.2026 F"}},
        // A CUI with "RO" is reported by its digits; persons by number.
        {"order by number", {som(1, 7, mar1, "RO18547290", "JURIDICA"), som(2, 2, mar20, "2850315123457")},
         {"2850315123457 2 20.03.2026 F", "18547290 7 01.03.2026 J"}},
    };
    // Each case runs the selection on its own, and the order of the persons is compared as well as
    // who is reported.
    for (const Case &c : cases) {
        QStringList got;
        for (const F2201Person &p : f2201Selection(c.somations).persons)
            got << line(p);
        EXPECT_EQ(got, c.persons) << c.what;
    }
}

TEST(F2201, MissingOrInvalidCodesAreLeftOutAndListed)
{
    const QDate d(2026, 3, 2);
    // Four somations on one day: one with no code, one whose CNP differs from the valid one only
    // in its last digit, a CUI the check refuses, and one good CNP. Only the last is reported.
    const auto s = f2201Selection({som(1, 1, d, "", "FIZICA", "NU", "FARA COD"), som(2, 2, d, "1800101221145", "FIZICA", "NU", "CNP GRESIT"),
                                   som(3, 3, d, "RO184", "JURIDICA", "NU", "AGRO SRL"), som(4, 4, d, "1800101221144", "FIZICA", "NU", "BUN")});
    ASSERT_EQ(s.persons.size(), 1u);
    EXPECT_EQ(s.persons[0].NUMEP, "BUN");
    // Skipped entries keep the somations' order and carry name, role, the code as written and the
    // reason. A missing code gets a reason of its own, apart from an invalid one.
    EXPECT_EQ(s.skipped, (std::vector<F2201Skipped>{{"FARA COD", "1", "", "lipseste CNP/CUI"},
                                                    {"CNP GRESIT", "2", "1800101221145", "CNP/CUI invalid"},
                                                    {"AGRO SRL", "3", "RO184", "CNP/CUI invalid"}}));
}

TEST(F2201, RequestIdentifierFromTheDayCountLessTheYear)
{
    struct Case {
        QDateTime now;
        qint64 id;
    } cases[] = {
        // 02.03.2026 is day 46083: (46083 - 2026) x 10^7 + 0.5 x 10^7 at noon.
        {QDateTime(QDate(2026, 3, 2), QTime(12, 0)), 440575000000},
        {QDateTime(QDate(2026, 3, 2), QTime(0, 0)), 440570000000},
        // 18:00 is 0.75 of the day.
        {QDateTime(QDate(2026, 3, 2), QTime(18, 0)), 440577500000},
        // 00:01 is 1/1440 of a day: 6944.44.. truncated.
        {QDateTime(QDate(2026, 3, 2), QTime(0, 1)), 440570006944},
    };
    // The exact integer is compared, so rounding instead of truncating would fail the 00:01 case.
    for (const Case &c : cases)
        EXPECT_EQ(f2201RequestId(c.now), c.id) << c.now.toString().toStdString();
}

TEST(F2201, TheDocumentsAttributesInTheirOrder)
{
    // Two persons, the second a legal person. The folder and the town hall's code go into the
    // root's attributes.
    const QByteArray xml = f2201Document({"/tmp/anaf", "4231237", QDateTime(QDate(2026, 3, 2), QTime(9, 5))},
                                         {{"1800101221144", 5, QDate(2026, 3, 1), false, "A"}, {"18547290", 7, QDate(2026, 3, 2), true, "B"}});
    // The declaration is checked byte for byte, quotes and lower-case encoding included.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << xml.left(60).toStdString();
    QXmlStreamReader r(xml);
    QStringList seen;
    // Reads the root's attributes, then each child's. Attributes are joined in document order, so
    // their order is part of the check.
    while (r.readNextStartElement()) {
        QStringList attrs;
        for (const QXmlStreamAttribute &a : r.attributes())
            attrs << a.qualifiedName().toString() + "=" + a.value().toString();
        seen << r.name().toString() + "(" + r.namespaceUri().toString() + ") " + attrs.join(' ');
        // Only the root is entered, and every child is skipped whole once its attributes are read.
        if (r.name() != QLatin1String("F2201"))
            r.skipCurrentElement();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    // Req_id follows from 09:05: 545/1440 of a day x 10^7 is 3784722.2, truncated and added to
    // 440570000000. Per person, only venituri_fara_sume differs: 1 for the legal person, 0
    // otherwise.
    EXPECT_EQ(seen, (QStringList{
                        "F2201(mfp:anaf:dgti:primarii:formulare:v1) xsi:schemaLocation=mfp:anaf:dgti:primarii:formulare:v1 "
                        "file://tmp/anaf/F2201_1.xsd Req_id=440573784722 Cui_primarie=4231237 Data_creare_mesaj=202603020905",
                        "persoane(mfp:anaf:dgti:primarii:formulare:v1) cif=1800101221144 motiv=1 nr_dosar=5 data_dosar=01.03.2026 "
                        "banci=1 venituri_cu_sume=0 venituri_fara_sume=0 bunuri=1",
                        "persoane(mfp:anaf:dgti:primarii:formulare:v1) cif=18547290 motiv=1 nr_dosar=7 data_dosar=02.03.2026 "
                        "banci=1 venituri_cu_sume=0 venituri_fara_sume=1 bunuri=1"}));
}
