/*
 * Tests for ReceiptDocument, which turns the PaymentAllocation from PaymentOperation::operate into
 * receipt lines. ReceiptDocument::prepare builds the lines from the allocation plus
 * PreparationInputs (series, proposed number, classification codes), and checkOperare validates
 * the operator's fields against an OperareContext. editLine changes one line's parts and
 * recomputes that group's soldCalc, and finalize repeats the checks before yielding a
 * PaymentSavePlan. The plan's receipt number is assigned once at save time; only after that can
 * chitanteRows combine it with a ChitanteHeader into rows. Role situations come from the
 * CollectionsFixtures helpers, all dated 15 October with settings2026.
 */
#include "collections/domain/ReceiptDocument.h"

#include "CollectionsFixtures.h"

#include <gtest/gtest.h>

using namespace valdora::collections;
using namespace valdora::collections::testing;
using valdora::Currency;

namespace {

// Group name of a non-tax charge; it gets a classification code here and is used as an other-tax
// item in the editing test.
const QString TaxaSalubrizare = QStringLiteral("Taxa salubrizare");

// Each entry holds a group, then the code used for natural persons, then the one for legal
// persons; the tests at 102 and 297 show which is which. Entry order matters: the test at 285
// erases index 2 to drop the vehicle code.
std::vector<ClassificationCode> codes()
{
    return {{Cladiri, QStringLiteral("21.A.07.01.00"), QStringLiteral("21.A.07.01.01")},
            {TerenIntravilan, QStringLiteral("21.A.07.02.00"), QStringLiteral("21.A.07.02.01")},
            {Auto, QStringLiteral("21.A.16.02.02"), QStringLiteral("21.A.16.02.03")},
            {TaxaSalubrizare, QStringLiteral("21.A.36.06.00"), QStringLiteral("21.A.36.06.01")}};
}

// Series AB and proposed number 17 appear on prepared receipt lines; assignReceiptNumber replaces
// the number at save time.
PreparationInputs inputs()
{
    PreparationInputs in;
    in.userSeries = QStringLiteral("AB");
    in.proposedReceiptNumber = 17;
    in.codes = codes();
    return in;
}

// 15 October: buildings with arrears paid in full plus credit (four parts), land and
// vehicle tax in part.
PaymentAllocation threeGroupPayment()
{
    // Paying 2000 on buildings fills arrears 200, arrears penalty 30, current 1000 and penalty 60,
    // and leaves 710 as credit (200+30+1000+60+710 = 2000). Land gets 50 and the vehicle 40, so
    // the document total is 2090.
    RoleSituation s = window(role(d(15, 10),
                                  {sold({.SUMA = 1000, .REST = 1000, .DATOR = 200, .MAJOR = 30, .IDRES = 1}),
                                   sold({.GRUPA = TerenIntravilan, .SUMA = 100, .REST = 100, .IDRES = 2}),
                                   sold({.GRUPA = Auto, .SUMA = 40, .REST = 40, .IDRES = 3})}));
    // Ti follows the order of the sold list given to role: buildings, land, vehicle.
    s.Ti[0].ACHITAT = lei(2000);
    s.Ti[1].ACHITAT = lei(50);
    s.Ti[2].ACHITAT = lei(40);
    // EXPECT_TRUE only records a failure, so the allocation is returned even when the operation is
    // refused.
    const OperationResult r = PaymentOperation::operate(s, settings2026());
    EXPECT_TRUE(r.ok());
    return r.allocation;
}

// Buildings paid in two parts; with `creditOut`, the vehicle tax's credit pays them (a note).
PaymentAllocation buildingsTwoParts(bool creditOut)
{
    // 300 on buildings covers arrears 200 and their penalty 30; the remaining 70 splits into
    // current 47 and penalty 23 (see 184-185). The vehicle row only holds a 300 credit.
    RoleSituation s = window(role(d(15, 10), {sold({.SUMA = 1000, .REST = 1000, .DATOR = 200, .MAJOR = 30, .IDRES = 1}),
                                              sold({.GRUPA = Auto, .DEPOZ = 300, .IDRES = 3})}));
    s.Ti[0].ACHITAT = lei(300);
    // Taking the vehicle's 300 credit out pays the buildings, which makes the document a
    // compensation note instead of a payment.
    if (creditOut)
        s.Ti[1].ACHITAT = lei(-300);
    const OperationResult r = PaymentOperation::operate(s, settings2026());
    EXPECT_TRUE(r.ok());
    return r.allocation;
}

OperareFields fields(DocumentEntry entry, qint64 NR)
{
    return OperareFields{entry, NR, d(15, 10), QStringLiteral("  POP   ION ")};
}

ChitanteHeader header()
{
    ChitanteHeader h;
    h.IDCHIT = 900;
    h.IDANUL = 800;
    h.IDGOS = 7;
    h.SATUL = QStringLiteral("VALEA MARE");
    h.ROL = QStringLiteral("12");
    h.NUMEP = QStringLiteral("POP ION");
    h.CNP = QStringLiteral("1800101123456");
    h.STRADA = QStringLiteral("Unirii");
    h.ADRESA = QStringLiteral("12");
    h.TIPF = QStringLiteral("F");
    h.INCANUME = QStringLiteral("casier1");
    h.LEGITIMA = QStringLiteral("XB 123456");
    return h;
}

} // namespace

TEST(ReceiptDocument, OneReceiptNumberForThreeGroups)
{
    // Every line of a payment receipt carries DOCJUS CHITANTA, the user series, the proposed
    // number and TIP C.
    const auto prepared = ReceiptDocument::prepare(threeGroupPayment(), inputs());
    ASSERT_TRUE(prepared.ok());
    const ReceiptDocument &doc = prepared.document;
    // One line per group, ordered by group; the buildings' four parts merged.
    ASSERT_EQ(doc.lines().size(), 3u);
    // The groups come out as buildings, vehicle, land, which is not the order of the sold rows.
    const QString groups[] = {Cladiri, Auto, TerenIntravilan};
    const char *codesF[] = {"21.A.07.01.00", "21.A.16.02.02", "21.A.07.02.00"};
    for (std::size_t i = 0; i < 3; ++i) {
        const ChitanteLine &l = doc.lines()[i];
        EXPECT_EQ(l.GRUPA, groups[i]);
        EXPECT_EQ(l.DOCJUS, QStringLiteral("CHITANTA"));
        EXPECT_EQ(l.SERIA, QStringLiteral("AB"));
        EXPECT_EQ(l.NR, 17);
        // Natural-person codes are used because the allocation's naturalPerson is left at its
        // default here.
        EXPECT_EQ(l.CODCLAS, QString::fromLatin1(codesF[i]));
        EXPECT_EQ(l.TIP, QStringLiteral("C"));
        EXPECT_EQ(l.TOTAL, l.partsTotal());
    }
    const ChitanteLine &b = doc.lines()[0];
    EXPECT_EQ(b.RESTANTA, lei(200));
    EXPECT_EQ(b.MAJOREST, lei(30));
    EXPECT_EQ(b.CURENT, lei(1000));
    EXPECT_EQ(b.MAJOR, lei(60));
    EXPECT_EQ(b.DEPOZIT, lei(710));
    EXPECT_EQ(b.TOTAL, lei(2000));
    // Adds the three line totals: 2000 + 40 + 50.
    EXPECT_EQ(doc.total(), lei(2090));
    // A payment offers four entries; only Chitanta receives the proposed number, and its number is
    // not editable.
    EXPECT_EQ(doc.entries(), (std::vector<DocumentEntry>{DocumentEntry::Chitanta, DocumentEntry::Virament,
                                                          DocumentEntry::CardBancar, DocumentEntry::Online}));
    EXPECT_EQ(doc.proposedNumber(DocumentEntry::Chitanta), 17);
    EXPECT_EQ(doc.proposedNumber(DocumentEntry::Virament), 0);
    EXPECT_FALSE(ReceiptDocument::numberEditable(DocumentEntry::Chitanta));

    auto f = doc.finalize(fields(DocumentEntry::Chitanta, 17), {});
    ASSERT_TRUE(f.ok());
    PaymentSavePlan &plan = f.plan;
    // A Chitanta plan needs a receipt number and is printed.
    EXPECT_TRUE(plan.needsReceiptNumber);
    EXPECT_TRUE(plan.printed);
    EXPECT_EQ(plan.TIP, QStringLiteral("C"));
    EXPECT_EQ(plan.PLATNUME, QStringLiteral("POP ION"));
    // Before assignReceiptNumber the plan has no number yet, so building rows throws.
    EXPECT_THROW(plan.chitanteRows(header()), std::logic_error);
    // The counter is taken once when saving; every line gets that one number.
    plan.assignReceiptNumber(18);
    EXPECT_EQ(plan.logText(), QStringLiteral("Operat Chitanta nr.18"));
    const auto rows = plan.chitanteRows(header());
    ASSERT_EQ(rows.size(), 3u);
    for (const auto &r : rows) {
        EXPECT_EQ(r.NR, 18);
        EXPECT_EQ(r.SERIA, QStringLiteral("AB"));
        EXPECT_EQ(r.IDCHIT, 900);
        EXPECT_EQ(r.IDANUL, 800);
        EXPECT_EQ(r.DATAI, d(15, 10));
        EXPECT_EQ(r.PLATNUME, QStringLiteral("POP ION"));
        EXPECT_EQ(r.INCANUME, QStringLiteral("casier1"));
        EXPECT_EQ(r.LEGITIMA, QStringLiteral("XB 123456"));
        EXPECT_EQ(r.TIPF, QStringLiteral("F"));
        EXPECT_EQ(r.TIP, QStringLiteral("C"));
    }
    EXPECT_EQ(rows[0].TOTAL, lei(2000));
    // There is one soldCalc entry per group. The buildings' credit of 710 ends up in DEPOZ after
    // the operation.
    ASSERT_EQ(plan.soldCalc.size(), 3u);
    EXPECT_EQ(plan.soldCalc[0].after.DEPOZ, lei(710));
}

TEST(ReceiptDocument, NoteKeepsEveryPartAndTakesNoReceiptNumber)
{
    // With the credit taken out, prepare yields DocumentKind::CompensationNote, which offers only
    // NotaContabila.
    const auto note = ReceiptDocument::prepare(buildingsTwoParts(true), inputs());
    ASSERT_TRUE(note.ok());
    EXPECT_EQ(note.document.kind(), DocumentKind::CompensationNote);
    // Unlike a payment, a note keeps each part as its own line: arrears with their penalty, the
    // first installment, and the credit going out.
    ASSERT_EQ(note.document.lines().size(), 3u); // arrears block, first installment, credit out
    for (const auto &l : note.document.lines()) {
        EXPECT_EQ(l.DOCJUS, QStringLiteral("N.C."));
        // Prepared note lines have no series and number 0; finalize sets the number from the typed
        // fields and the series to " - ".
        EXPECT_EQ(l.SERIA, QString());
        EXPECT_EQ(l.NR, 0);
        EXPECT_EQ(l.TIP, QStringLiteral("N"));
    }
    EXPECT_EQ(note.document.entries(), std::vector<DocumentEntry>{DocumentEntry::NotaContabila});
    EXPECT_EQ(note.document.caption(DocumentEntry::NotaContabila), QStringLiteral("Nota contabila"));

    auto f = note.document.finalize(fields(DocumentEntry::NotaContabila, 5), {});
    ASSERT_TRUE(f.ok());
    EXPECT_FALSE(f.plan.needsReceiptNumber);
    EXPECT_FALSE(f.plan.printed);
    // A note needs no receipt number, so assigning one throws, and its log text uses TIP N with
    // the typed 5.
    EXPECT_THROW(f.plan.assignReceiptNumber(18), std::logic_error);
    EXPECT_EQ(f.plan.logText(), QStringLiteral("Operat N nr.5"));
    for (const auto &l : f.plan.lines) {
        EXPECT_EQ(l.NR, 5);
        EXPECT_EQ(l.SERIA, QStringLiteral(" - "));
    }
    // No receipt number is needed, so rows can be built straight away.
    EXPECT_NO_THROW(f.plan.chitanteRows(header()));

    // The same two parts in a payment are merged into one line.
    const auto pay = ReceiptDocument::prepare(buildingsTwoParts(false), inputs());
    ASSERT_TRUE(pay.ok());
    ASSERT_EQ(pay.document.lines().size(), 1u);
    const ChitanteLine &l = pay.document.lines()[0];
    EXPECT_EQ(l.RESTANTA, lei(200));
    EXPECT_EQ(l.MAJOREST, lei(30));
    EXPECT_EQ(l.CURENT, lei(47));
    EXPECT_EQ(l.MAJOR, lei(23));
    EXPECT_EQ(l.TOTAL, lei(300));
}

TEST(ReceiptDocument, CardIsPrintedTransferIsNot)
{
    const auto prepared = ReceiptDocument::prepare(threeGroupPayment(), inputs());
    // Each case gives the entry, typed number, expected series and TIP, and whether the plan is
    // printed.
    struct Case {
        DocumentEntry entry;
        qint64 NR;
        const char *SERIA;
        const char *TIP;
        bool printed;
    };
    // Only Chitanta keeps the user series and TIP C. The other entries get a fixed series text,
    // TIP V, DOCJUS VIRAMENT and the typed number. Chitanta and card payments are printed;
    // transfers and online payments are not.
    const Case cases[] = {
        {DocumentEntry::Chitanta, 17, "AB", "C", true},
        {DocumentEntry::CardBancar, 0, "CARD BANCA", "V", true},
        {DocumentEntry::Virament, 0, "O.P.", "V", false}, // a transfer may carry number 0
        {DocumentEntry::Online, 4455, "GHISEUL.RO", "V", false},
    };
    for (const auto &k : cases) {
        const auto f = prepared.document.finalize(fields(k.entry, k.NR), {});
        ASSERT_TRUE(f.ok()) << k.SERIA;
        EXPECT_EQ(f.plan.printed, k.printed) << k.SERIA;
        EXPECT_EQ(f.plan.TIP, QString::fromLatin1(k.TIP));
        // Only a Chitanta takes a number from the receipt counter.
        EXPECT_EQ(f.plan.needsReceiptNumber, k.entry == DocumentEntry::Chitanta);
        for (const auto &l : f.plan.lines) {
            EXPECT_EQ(l.SERIA, QString::fromLatin1(k.SERIA));
            EXPECT_EQ(l.TIP, QString::fromLatin1(k.TIP));
            if (k.entry != DocumentEntry::Chitanta) {
                EXPECT_EQ(l.DOCJUS, QStringLiteral("VIRAMENT"));
                EXPECT_EQ(l.NR, k.NR);
            }
        }
        if (k.entry != DocumentEntry::Chitanta) {
            EXPECT_EQ(f.plan.logText(), QStringLiteral("Operat V nr.") + QString::number(k.NR));
        }
    }
}

TEST(ReceiptDocument, ChecksOfOpereazaInOrder)
{
    auto prepared = ReceiptDocument::prepare(threeGroupPayment(), inputs());
    ASSERT_TRUE(prepared.ok());
    ReceiptDocument &doc = prepared.document;
    std::vector<std::pair<QString, qint64>> asked;
    OperareContext ctx;
    // The callback records every series and number it is asked about. It reports number 17 as
    // already used on role 123, which produces the duplicate refusal.
    ctx.receiptOwner = [&](const QString &seria, qint64 nr) -> std::optional<QString> {
        asked.emplace_back(seria, nr);
        if (nr == 17)
            return QStringLiteral("123");
        return std::nullopt;
    };

    struct Case {
        const char *what;
        OperareFields fields;
        std::optional<int> closedYear;
        const char *title;
        const char *text;
        const char *field;
    };
    // Each case trips exactly one check and reveals the order. The first case also has number 0
    // and no payer, but the closed year wins. A date of 31.12.2025 is refused when 2025 is closed.
    // With 2025 closed and a 2026 date, number 0 is refused before the missing payer. A transfer
    // with number 0 passes the number check but fails on the blank payer. Number 17 then hits the
    // duplicate.
    const Case cases[] = {
        {"closed year first", {DocumentEntry::Chitanta, 0, d(15, 10), QString()}, 2026, "Memorare chitanta",
         "Anul 2026 este inchis!\rNu mai puteti lucra in el! Adios...", ""},
        {"document in an earlier year", {DocumentEntry::Chitanta, 18, d(31, 12, 2025), QStringLiteral("X")}, 2025,
         "Memorare chitanta", "Anul 2025 este inchis!\rNu mai puteti lucra in el! Adios...", ""},
        {"receipt number 0", {DocumentEntry::Chitanta, 0, d(15, 10), QString()}, 2025, "", "Numar incorect!", "NumarC"},
        {"no payer", {DocumentEntry::Virament, 0, d(15, 10), QStringLiteral("   ")}, std::nullopt, "",
         "Nu ati scris Platitorul!", "PlatitorE"},
        {"duplicate receipt", {DocumentEntry::Chitanta, 17, d(15, 10), QStringLiteral("POP")}, 2025,
         "Verificare de dubluri",
         "Mai exista chitanta aceasta la  ROL 123 !\rContactati Operatorul de ROL sau Administratorul sa va modifice "
         "numarul chitantei!",
         ""},
    };
    for (const auto &k : cases) {
        // std::nullopt means no year is closed.
        ctx.closedYear = k.closedYear;
        const auto refusal = doc.checkOperare(k.fields, ctx);
        ASSERT_TRUE(refusal.has_value()) << k.what;
        EXPECT_EQ(refusal->title, QString::fromLatin1(k.title)) << k.what;
        EXPECT_EQ(refusal->text, QString::fromLatin1(k.text)) << k.what;
        EXPECT_EQ(refusal->field, QString::fromLatin1(k.field)) << k.what;
        // A refused check leaves nothing to save.
        EXPECT_FALSE(doc.finalize(k.fields, ctx).ok()) << k.what;
    }
    ASSERT_FALSE(asked.empty());
    // The last lookup came from the duplicate case with the user's series.
    EXPECT_EQ(asked.back(), (std::pair<QString, qint64>{QStringLiteral("AB"), 17}));

    ctx.closedYear = 2025;
    // Number 18 passes because the callback reports no owner for it.
    EXPECT_FALSE(doc.checkOperare(fields(DocumentEntry::Chitanta, 18), ctx).has_value());
    // A transfer is never checked against the receipts.
    asked.clear();
    // A transfer skips the duplicate lookup, so the callback is never called.
    EXPECT_FALSE(doc.checkOperare(fields(DocumentEntry::Virament, 17), ctx).has_value());
    EXPECT_TRUE(asked.empty());
    // An entry the kind list does not offer is a caller's mistake.
    EXPECT_THROW(doc.checkOperare(fields(DocumentEntry::NotaContabila, 1), ctx), std::invalid_argument);

    // A group without a classification code, until the codes are filled in.
    auto missing = inputs();
    // Removing the vehicle entry still lets prepare produce a document. checkOperare then refuses
    // and names the vehicle tax until refillClassificationCodes supplies the codes again.
    missing.codes.erase(missing.codes.begin() + 2);
    auto uncoded = ReceiptDocument::prepare(threeGroupPayment(), missing);
    const auto refusal = uncoded.document.checkOperare(fields(DocumentEntry::Chitanta, 18), ctx);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, QStringLiteral("Nu aveti Contul la Impozit pe mijloace de transport!\r"
                                            "Apasati pe butonul Coduri clasificare si adaugati-l!"));
    uncoded.document.refillClassificationCodes(codes());
    EXPECT_FALSE(uncoded.document.checkOperare(fields(DocumentEntry::Chitanta, 18), ctx).has_value());

    // A legal person's lines carry the legal-person codes.
    PaymentAllocation legal = threeGroupPayment();
    // With naturalPerson false, prepare takes the third string of the code entry.
    legal.naturalPerson = false;
    EXPECT_EQ(ReceiptDocument::prepare(legal, inputs()).document.lines()[0].CODCLAS, QStringLiteral("21.A.07.01.01"));

    // An order's number must be typed.
    RoleSituation s = window(role(d(15, 10), {sold({.DEPOZ = 300})}));
    s.Ti[0].ACHITAT = lei(-300);
    const auto order = ReceiptDocument::prepare(PaymentOperation::operate(s, settings2026()).allocation, inputs());
    ASSERT_TRUE(order.ok());
    EXPECT_EQ(order.document.entries(), std::vector<DocumentEntry>{DocumentEntry::OrdinDePlata});
    EXPECT_EQ(order.document.lines()[0].DOCJUS, QStringLiteral("O.P."));
    // An order's number must be typed, so 0 is refused even with a default context.
    EXPECT_EQ(order.document.checkOperare(fields(DocumentEntry::OrdinDePlata, 0), {})->text,
              QStringLiteral("Numar incorect!"));
    // The order's plan has TIP O, is not printed, takes no counter number, and carries the typed
    // 31 and the negative credit.
    const auto f = order.document.finalize(fields(DocumentEntry::OrdinDePlata, 31), {});
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.plan.TIP, QStringLiteral("O"));
    EXPECT_FALSE(f.plan.printed);
    EXPECT_FALSE(f.plan.needsReceiptNumber);
    EXPECT_EQ(f.plan.lines[0].NR, 31);
    EXPECT_EQ(f.plan.lines[0].DEPOZIT, lei(-300));
}

TEST(ReceiptDocument, EditingALineRecomputesTheGroupsBalance)
{
    auto prepared = ReceiptDocument::prepare(threeGroupPayment(), inputs());
    ReceiptDocument &doc = prepared.document;

    // The amounts must still make the line's total.
    auto refusal = doc.editLine(0, {lei(200), lei(30), lei(700), lei(1000), lei(60), lei(0)});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->title, QStringLiteral("Detalii / Modificari"));
    EXPECT_EQ(refusal->text,
              QStringLiteral("Suma totala incasata trebuie sa fie 2000!\rAcum aveti suma 1990. Mai studiati problema..."));

    // A credit cannot be taken below nothing.
    refusal = doc.editLine(0, {lei(200), lei(30), lei(-10), lei(1000), lei(780), lei(0)});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, QStringLiteral("Plusul de la Impozit pe cladiri nu poate deveni negativ!"));
    EXPECT_EQ(doc.lines()[0].DEPOZIT, lei(710)); // unchanged

    // Accepted: typed amounts are truncated to lei; the balance starts again from the
    // values before the operation.
    const LineAmounts moved{lei(150), lei(30), lei(760), *Currency::parse(u"1000.7"), lei(60), lei(0)};
    ASSERT_FALSE(doc.editLine(0, moved).has_value());
    EXPECT_EQ(doc.lines()[0].CURENT, lei(1000));
    EXPECT_EQ(doc.lines()[0].TOTAL, lei(2000));
    const SoldCalcValues &after = doc.soldCalc()[0].after;
    EXPECT_EQ(after.REST, lei(0));
    EXPECT_EQ(after.DATOR, lei(50));
    EXPECT_EQ(after.DEPOZ, lei(760));
    EXPECT_EQ(after.MAJOR, lei(0));
    EXPECT_EQ(after.SUMA, lei(1000));
    const auto f = doc.finalize(fields(DocumentEntry::Chitanta, 17), {});
    ASSERT_TRUE(f.ok());
    // finalize builds its plan from the edited balance.
    EXPECT_EQ(f.plan.soldCalc[0].after.DATOR, lei(50));

    // Index 99 is past the three lines, so there is nothing to edit.
    EXPECT_EQ(doc.canEditLine(99)->text, QStringLiteral("Nu aveti ce modifica!"));

    // Other taxes are changed elsewhere.
    RoleSituation s = window(role(d(15, 10), {}, {item(1, TaxaSalubrizare, 100, 0, 0)}));
    s.Tt[0].ACHITAT = lei(100);
    auto other = ReceiptDocument::prepare(PaymentOperation::operate(s, settings2026()).allocation, inputs());
    refusal = other.document.editLine(0, {lei(0), lei(0), lei(0), lei(100), lei(0), lei(0)});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, QStringLiteral("De aici puteti modifica numai impozitele!\r"
                                            "Pentru alte taxe si amenzi, folositi butonul \"Modificare taxa / amenda\"\r"
                                            "sau verificati daca ati trecut conturile la impozite !"));
    EXPECT_EQ(other.document.lines()[0].DENUM, QStringLiteral("HCL 1"));
}

TEST(ReceiptDocument, RoleWithoutPenaltiesStoresNoPenaltyAndStaysBalanced)
{
    CollectionSettings st = settings2026();
    // With exemptions allowed and NOTAX "DA", paying DEPLATA on 500 arrears plus 80 penalty stores
    // only the arrears: RESTANTA 500, TOTAL 500.
    st.penaltyExemptionsAllowed = true;
    RoleSituationInput in = role(d(15, 10), {sold({.DATOR = 500, .MAJOR = 80})});
    in.NOTAX = QStringLiteral("DA");
    RoleSituation s = window(in, st);
    s.Ti[0].ACHITAT = s.Ti[0].DEPLATA;
    auto prepared = ReceiptDocument::prepare(PaymentOperation::operate(s, st).allocation, inputs());
    ASSERT_TRUE(prepared.ok());
    auto f = prepared.document.finalize(fields(DocumentEntry::Chitanta, 17), {});
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.plan.lines[0].RESTANTA, lei(500));
    EXPECT_EQ(f.plan.lines[0].TOTAL, lei(500));

    // A penalty typed by hand would be stored as 0 and break the total: refused whole.
    ASSERT_FALSE(prepared.document.editLine(0, {lei(490), lei(10), lei(0), lei(0), lei(0), lei(0)}).has_value());
    f = prepared.document.finalize(fields(DocumentEntry::Chitanta, 17), {});
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(f.refusal->text, QStringLiteral("Suma repartizata nu este egala cu suma operata!\rNu am operat nimic."));
    EXPECT_TRUE(f.plan.lines.empty());
    EXPECT_TRUE(f.plan.soldCalc.empty());
}

TEST(ReceiptDocument, NothingToOperate)
{
    // An allocation with nothing in it is refused at prepare.
    PaymentAllocation empty;
    const auto p = ReceiptDocument::prepare(empty, inputs());
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.refusal->title, QStringLiteral("Operare"));
    EXPECT_EQ(p.refusal->text, QStringLiteral("Nu ati facut nici o operatiune!\rNu aveti ce opera..."));
}

TEST(ReceiptDocument, ACorrectionKeepsEveryPartWithinWhatTheRowOwes)
{
    // After both terms: 50 paid on a building tax of 100 with no arrears and no
    // discount go to the first installment and its penalty.
    RoleSituation s = window(role(d(15, 10), {sold({.SUMA = 100, .REST = 100})}));
    s.Ti[0].ACHITAT = lei(50);
    auto prepared = ReceiptDocument::prepare(PaymentOperation::operate(s, settings2026()).allocation, inputs());
    ASSERT_TRUE(prepared.ok());
    ReceiptDocument &doc = prepared.document;
    const ChitanteLine operated = doc.lines()[0];
    ASSERT_GT(operated.MAJOR, lei(0));
    const Currency penalty = operated.MAJOR;
    const Currency owedPenalty = s.Ti[0].firstPenalty + s.Ti[0].secondPenalty;

    struct Case {
        const char *what;
        LineAmounts typed;
        // Each refused case puts one part outside the range from 0 to what the row owes; the
        // refusal text names the part and its bounds.
        const char *refusal; // the start of the text, nullptr when accepted
    };
    // The last case waives the penalty into the current amount. That is accepted, and REST after
    // becomes 100 - 50 = 50.
    const Case cases[] = {
        // The payment would vanish into arrears that are not there.
        {"current moved to arrears", {lei(50) - penalty, {}, {}, {}, penalty, {}}, "Ramasita la Impozit pe cladiri poate fi intre 0 si 0 lei"},
        {"more current than owed", {{}, {}, {}, lei(150), {}, lei(100)}, "Suma curenta la Impozit pe cladiri poate fi intre 0 si 100 lei"},
        {"penalties beyond those accrued", {{}, {}, {}, lei(50) - owedPenalty - lei(1), owedPenalty + lei(1), {}},
         "Majorarile de acum la Impozit pe cladiri poate fi intre 0 si"},
        {"a discount the row does not give", {{}, {}, {}, lei(50) - penalty + lei(5), penalty, lei(5)},
         "Reducerea la Impozit pe cladiri poate fi intre 0 si 0 lei"},
        {"a negative part", {{}, {}, {}, lei(50) + lei(1), lei(-1), {}}, "Majorarile de acum la Impozit pe cladiri poate fi intre 0 si"},
        {"penalty waived into the current amount", {{}, {}, {}, lei(50), {}, {}}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so an accepted edit cannot change the document seen by
        // later cases.
        ReceiptDocument copy = doc;
        const auto refusal = copy.editLine(0, c.typed);
        if (!c.refusal) {
            EXPECT_FALSE(refusal.has_value()) << refusal->text.toStdString();
            EXPECT_EQ(copy.soldCalc()[0].after.REST, lei(50));
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->title, QStringLiteral("Detalii / Modificari"));
        EXPECT_TRUE(refusal->text.startsWith(QString::fromLatin1(c.refusal))) << refusal->text.toStdString();
        // A refused edit leaves the line's amounts as they were.
        EXPECT_EQ(copy.lines()[0].CURENT, operated.CURENT); // nothing changed
    }
}
