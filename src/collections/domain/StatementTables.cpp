/*
 * Turns a period's receipt lines and cash-register operations into StatementTable grids for
 * printed statements. Every statement first drops lines of cancelled documents through counted().
 * It then either gathers lines into documents by IDCHIT and sorts them by series and number or by
 * date and number, giving one row per document, or sums them in a std::map keyed by group and
 * other fields. groupBefore puts main groups first in those keys. Columns are declared before any
 * row is built, and add() accumulates amounts into row cells so that several lines landing on one
 * cell add up.
 */
#include "collections/domain/StatementTables.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace valdora::collections {
namespace {

using Type = StatementColumn::Type;
using Lines = std::vector<const ChitanteRow *>;

// Stores the amount as a Currency inside the QVariant, which add() later reads back.
QVariant amount(Currency c) { return QVariant::fromValue(c); }

// Reads the cell as Currency, adds c and writes the sum back.
void add(QVariantList &row, int column, Currency c) { row[column] = amount(row[column].value<Currency>() + c); }

// The lines that count: a cancelled document counts for nothing.
Lines counted(const std::vector<ChitanteRow> &lines)
{
    // The result points into the caller's vector and stays valid only while that vector is neither
    // destroyed nor resized.
    Lines out;
    out.reserve(lines.size());
    for (const ChitanteRow &l : lines)
        if (!isCancelledLine(l))
            out.push_back(&l);
    return out;
}

// Main groups first, in their order, then the others by name.
bool groupBefore(const QString &a, const QString &b)
{
    // Different groupIndex values decide first, then trimmed names ignoring case. The raw strings
    // break a remaining tie so the order stays strict for map keys.
    const int ia = groupIndex(a);
    const int ib = groupIndex(b);
    if (ia != ib)
        return ia < ib;
    const int c = a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QString codeOf(const ChitanteRow &l)
{
    // A line with no classification code is reported under "-" so it still gets an account.
    const QString c = l.CODCLAS.trimmed();
    return c.isEmpty() ? QStringLiteral("-") : c;
}

// A line belongs to a legal person when its trimmed TIPF is J in either case.
bool legal(const ChitanteRow &l) { return l.TIPF.trimmed().compare(u"J", Qt::CaseInsensitive) == 0; }

// The documents of the lines, each with its lines, in the order `before` gives.
struct Document {
    // The first line met for the document; its fields fill the document's row.
    const ChitanteRow *head = nullptr;
    Lines lines;
};

// Keeps first-seen order of documents and of each document's lines. stable_sort leaves documents
// that compare equal under before in that order.
template <class Before>
std::vector<Document> documents(const Lines &lines, Before before)
{
    std::vector<Document> docs;
    QHash<qint64, size_t> at;
    for (const ChitanteRow *l : lines) {
        auto it = at.constFind(l->IDCHIT);
        if (it == at.constEnd()) {
            it = at.insert(l->IDCHIT, docs.size());
            docs.push_back({l, {}});
        }
        docs[*it].lines.push_back(l);
    }
    std::stable_sort(docs.begin(), docs.end(), [&](const Document &a, const Document &b) { return before(*a.head, *b.head); });
    return docs;
}

// Documents have distinct IDCHIT, so ending both keys with it makes the order total.
bool bySeriesAndNumber(const ChitanteRow &a, const ChitanteRow &b)
{
    return std::forward_as_tuple(a.SERIA, a.NR, a.ROL, a.IDCHIT) < std::forward_as_tuple(b.SERIA, b.NR, b.ROL, b.IDCHIT);
}

bool byDateAndNumber(const ChitanteRow &a, const ChitanteRow &b)
{
    return std::forward_as_tuple(a.DATAI, a.TIP, a.SERIA, a.NR, a.IDCHIT) < std::forward_as_tuple(b.DATAI, b.TIP, b.SERIA, b.NR, b.IDCHIT);
}

QVariant text(const QString &s) { return s.trimmed(); }

} // namespace

// Each other group gets three columns: k = 4 gives C41 to C43 and k = 5 starts at C44.
int otherGroupColumn(int k) { return 3 * k + 29; }

// Produces one row per document with a non-negative NR, ordered by date. C1 to C40 hold the four
// main groups, ten columns each: five for natural persons and five for legal persons. Three
// columns per other group follow.
DenumireContStatement denumireCont(const std::vector<ChitanteRow> &all, const std::vector<ClassificationCode> &codes)
{
    Lines lines;
    // Lines with a negative NR are left out of this statement.
    for (const ChitanteRow *l : counted(all))
        if (l->NR >= 0)
            lines.push_back(l);
    DenumireContStatement out;
    StatementTable &t = out.table;
    for (const char *c : {"ROL", "NUMEP", "TIP", "SERIA"})
        t.addColumn(QString::fromLatin1(c), Type::Text);
    t.addColumn(QStringLiteral("NR"), Type::Whole);
    t.addColumn(QStringLiteral("DATAI"), Type::Date);
    t.addColumn(QStringLiteral("TOTAL"), Type::Amount);
    // Seven header columns come first, so first is 7.
    const int first = t.columns.size(); // the column of C1
    for (int n = 1; n <= 40; ++n)
        t.addColumn(QStringLiteral("C%1").arg(n), Type::Amount);

    auto codeRow = [&codes](const QString &group) -> const ClassificationCode * {
        for (const ClassificationCode &c : codes)
            if (c.GRUPA.trimmed().compare(group.trimmed(), Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    // mainCodes gets two entries per main group, the CODCLF then the CODCLJ, each empty when no
    // code row matches.
    for (int i = 1; i <= 4; ++i) {
        const ClassificationCode *c = codeRow(mainGroupName(i));
        out.mainCodes << (c ? c->CODCLF.trimmed() : QString()) << (c ? c->CODCLJ.trimmed() : QString());
    }
    QStringList others;
    // Other groups are those groupIndex puts at 5; each distinct trimmed name is collected once.
    for (const ChitanteRow *l : lines)
        if (groupIndex(l->GRUPA.trimmed()) == 5 && !others.contains(l->GRUPA.trimmed()))
            others << l->GRUPA.trimmed();
    std::sort(others.begin(), others.end(), groupBefore);
    QHash<QString, int> otherAt; // group -> k
    // Columns are appended in the same order their C names count, so C41 lands at first + 40 and
    // the name of each column matches its position.
    for (int i = 0; i < others.size(); ++i) {
        const int k = i + 4;
        otherAt.insert(others[i], k);
        const ClassificationCode *c = codeRow(others[i]);
        // An other group without a CODCLF shows "-" as its code.
        const QString code = c && !c->CODCLF.trimmed().isEmpty() ? c->CODCLF.trimmed() : QStringLiteral("-");
        out.otherGroups.push_back({others[i], code, {}});
        for (int n = otherGroupColumn(k); n < otherGroupColumn(k) + 3; ++n)
            t.addColumn(QStringLiteral("C%1").arg(n), Type::Amount);
    }

    for (const Document &d : documents(lines, byDateAndNumber)) {
        QVariantList row = t.emptyRow();
        const ChitanteRow &h = *d.head;
        row[0] = text(h.ROL);
        row[1] = text(h.NUMEP);
        row[2] = text(h.TIP);
        row[3] = text(h.SERIA);
        row[4] = h.NR;
        row[5] = h.DATAI;
        for (const ChitanteRow *l : d.lines) {
            add(row, 6, l->TOTAL);
            const int main = groupIndex(l->GRUPA.trimmed());
            if (main <= 4) {
                // For example, a legal person's line of group 2 starts at first + 15, the column
                // C16.
                const int c = first + 10 * (main - 1) + (legal(*l) ? 5 : 0); // C(10i+1) or C(10i+6)
                add(row, c, l->RESTANTA);
                add(row, c + 1, l->MAJOREST);
                add(row, c + 2, l->CURENT + l->DEPOZIT);
                // Reductions are written negative here, as in compensari and numarCont, while
                // conturiTotaluri sums them positive.
                add(row, c + 3, -l->REDUCERE);
                add(row, c + 4, l->MAJOR);
            } else {
                // otherAt was built from these same lines, so every other group found here has its
                // k.
                const int k = otherAt.value(l->GRUPA.trimmed());
                const int c = first + 40 + 3 * (k - 4);
                add(row, c, l->RESTANTA);
                add(row, c + 1, l->CURENT + l->DEPOZIT);
                add(row, c + 2, l->TOTAL);
            }
        }
        t.rows.push_back(row);
    }
    return out;
}

QString receiptNumberText(const ChitanteRow &l)
{
    // The kind decides: the series of an order is only " - ", and the store trims it.
    const QString number = l.TIP.trimmed() == u"O" ? QStringLiteral("O.P. ") + QString::number(l.NR)
                                                   : (l.SERIA.trimmed() + u' ' + QString::number(l.NR)).trimmed();
    // Series AB and number 12 give "AB 12 /" followed by the date, while an order gives "O.P. 12
    // /" and the date.
    return number + QStringLiteral(" /") + formatDate(l.DATAI);
}

// Produces one row per document ordered by series and number. Accounts are ordered by code, with
// six columns for a main-tax account and one for any other, plus a grand TOTAL.
NumarContStatement numarCont(const std::vector<ChitanteRow> &all)
{
    const Lines lines = counted(all);
    NumarContStatement out;
    std::map<QString, bool> accounts; // code -> main tax
    for (const ChitanteRow *l : lines)
        accounts[codeOf(*l)] |= groupIndex(l->GRUPA.trimmed()) <= 4;
    StatementTable &t = out.table;
    t.addColumn(QStringLiteral("ROL"), Type::Text, QStringLiteral("R.O.L."));
    t.addColumn(QStringLiteral("NUMEP"), Type::Text, QStringLiteral("Titular"));
    t.addColumn(QStringLiteral("NRCHIT"), Type::Text, QStringLiteral("Nr.chit."));
    for (const auto &[code, main] : accounts) {
        out.accounts.push_back({code, main});
        if (main) {
            // TOTAL comes last among the six, so the others are reached below by stepping back
            // from it.
            const std::pair<const char *, const char *> six[] = {{"CURENT", "Curent"},     {"REDUCERE", "Bonif."}, {"MAJOR", "Major."},
                                                                 {"RESTANTA", "Ram."},     {"MAJOREST", "Major."}, {"TOTAL", "Total."}};
            for (const auto &[name, caption] : six)
                t.addColumn(code + u':' + QString::fromLatin1(name), Type::Amount, QString::fromLatin1(caption));
        } else {
            t.addColumn(code + QStringLiteral(":TOTAL"), Type::Amount, QStringLiteral("F.Debit"));
        }
    }
    t.addColumn(QStringLiteral("TOTAL"), Type::Amount, QStringLiteral("TOTAL"));
    const int total = t.columns.size() - 1;
    for (const Document &d : documents(lines, bySeriesAndNumber)) {
        QVariantList row = t.emptyRow();
        row[0] = text(d.head->ROL);
        row[1] = text(d.head->NUMEP);
        row[2] = receiptNumberText(*d.head);
        for (const ChitanteRow *l : d.lines) {
            const QString code = codeOf(*l);
            // For a main account, CURENT sits five columns before this TOTAL, as declared above.
            const int c = t.column(QString(code + QStringLiteral(":TOTAL")));
            add(row, c, l->TOTAL);
            add(row, total, l->TOTAL);
            // Other accounts only have their TOTAL column.
            if (!accounts[code])
                continue;
            add(row, c - 5, l->CURENT + l->DEPOZIT);
            add(row, c - 4, -l->REDUCERE);
            add(row, c - 3, l->MAJOR);
            add(row, c - 2, l->RESTANTA);
            add(row, c - 1, l->MAJOREST);
        }
        t.rows.push_back(row);
    }
    return out;
}

// Produces one row per document ordered by series and number, with the collector of its first line
// and the sum of its lines' TOTAL.
StatementTable incasator(const std::vector<ChitanteRow> &all)
{
    StatementTable t;
    t.addColumn(QStringLiteral("SERIA"), Type::Text, QStringLiteral("Seria"));
    t.addColumn(QStringLiteral("NR"), Type::Whole, QStringLiteral("Numar"));
    t.addColumn(QStringLiteral("DATAI"), Type::Date, QStringLiteral("Data"));
    t.addColumn(QStringLiteral("INCANUME"), Type::Text, QStringLiteral("Incasator"));
    t.addColumn(QStringLiteral("TOTAL"), Type::Amount, QStringLiteral("Total"));
    for (const Document &d : documents(counted(all), bySeriesAndNumber)) {
        QVariantList row{text(d.head->SERIA), d.head->NR, d.head->DATAI, text(d.head->INCANUME), amount({})};
        for (const ChitanteRow *l : d.lines)
            add(row, 4, l->TOTAL);
        t.rows.push_back(row);
    }
    return t;
}

// Sums TOTAL per group, code, person kind and collector; map order gives rows by group through
// groupBefore, then by the other fields.
StatementTable incasatoriTotal(const std::vector<ChitanteRow> &all)
{
    struct Key {
        QString GRUPA, CODCLAS, TIPF, INCANUME;
        bool operator<(const Key &o) const
        {
            if (GRUPA != o.GRUPA)
                return groupBefore(GRUPA, o.GRUPA);
            return std::tie(CODCLAS, TIPF, INCANUME) < std::tie(o.CODCLAS, o.TIPF, o.INCANUME);
        }
    };
    std::map<Key, Currency> sums;
    for (const ChitanteRow *l : counted(all))
        sums[{l->GRUPA.trimmed(), codeOf(*l), l->TIPF.trimmed(), l->INCANUME.trimmed()}] += l->TOTAL;
    StatementTable t;
    for (const char *c : {"GRUPA", "CODCLAS", "TIPF", "INCANUME"})
        t.addColumn(QString::fromLatin1(c), Type::Text);
    t.addColumn(QStringLiteral("TOTAL"), Type::Amount);
    for (const auto &[k, sum] : sums)
        t.rows.push_back({k.GRUPA, k.CODCLAS, k.TIPF, k.INCANUME, amount(sum)});
    return t;
}

// Produces one row per code in code order. REDUCERE is summed positive here, MAJORR takes MAJOREST
// and MAJORC takes MAJOR.
StatementTable conturiTotaluri(const std::vector<ChitanteRow> &all)
{
    StatementTable t;
    t.addColumn(QStringLiteral("CODCLAS"), Type::Text);
    for (const char *c : {"CURENT", "BONIF", "RESTANT", "MAJORR", "MAJORC", "TOTAL"})
        t.addColumn(QString::fromLatin1(c), Type::Amount);
    std::map<QString, QVariantList> byCode;
    for (const ChitanteRow *l : counted(all)) {
        const QString code = codeOf(*l);
        auto it = byCode.find(code);
        if (it == byCode.end()) {
            QVariantList row = t.emptyRow();
            row[0] = code;
            it = byCode.emplace(code, row).first;
        }
        QVariantList &row = it->second;
        add(row, 1, l->CURENT + l->DEPOZIT);
        add(row, 2, l->REDUCERE);
        add(row, 3, l->RESTANTA);
        add(row, 4, l->MAJOREST);
        add(row, 5, l->MAJOR);
        add(row, 6, l->TOTAL);
    }
    for (const auto &[code, row] : byCode)
        t.rows.push_back(row);
    return t;
}

// Only operations with a positive PLATIT are listed, by date then IDRC.
StatementTable listaPlati(const std::vector<RegCasaRow> &operations)
{
    std::vector<const RegCasaRow *> paid;
    for (const RegCasaRow &o : operations)
        if (o.PLATIT > Currency())
            paid.push_back(&o);
    std::stable_sort(paid.begin(), paid.end(), [](const RegCasaRow *a, const RegCasaRow *b) {
        return std::tie(a->DATAI, a->IDRC) < std::tie(b->DATAI, b->IDRC);
    });
    StatementTable t;
    t.addColumn(QStringLiteral("DATAI"), Type::Date, QStringLiteral("Data"));
    t.addColumn(QStringLiteral("NR"), Type::Whole, QStringLiteral("Nr. act."));
    t.addColumn(QStringLiteral("DOCJUS"), Type::Text, QStringLiteral("Explicatii"));
    t.addColumn(QStringLiteral("PLATIT"), Type::Amount, QStringLiteral("Platit"));
    for (const RegCasaRow *o : paid)
        t.rows.push_back({o->DATAI, o->NR, o->DOCJUS.trimmed(), amount(o->PLATIT)});
    return t;
}

// Any other kind, empty included, is shown as a receipt.
QString documentKindText(const QString &TIP)
{
    const QString k = TIP.trimmed();
    if (k == u"N")
        return QStringLiteral("Nota contab.");
    if (k == u"O")
        return QStringLiteral("O.P.");
    if (k == u"V")
        return QStringLiteral("Virament");
    return QStringLiteral("Chitanta");
}

// Sums arrears and their penalties per document and group. It skips N documents and lines with
// neither a positive RESTANTA nor a positive MAJOREST.
StatementTable ramasite(const std::vector<ChitanteRow> &all)
{
    struct Key {
        QString GRUPA, TIPF, SATUL, ROL;
        QDate DATAI;
        QString TIP, SERIA;
        qint64 NR;
        bool operator<(const Key &o) const
        {
            if (GRUPA != o.GRUPA)
                return groupBefore(GRUPA, o.GRUPA);
            return std::tie(TIPF, SATUL, ROL, DATAI, TIP, SERIA, NR) < std::tie(o.TIPF, o.SATUL, o.ROL, o.DATAI, o.TIP, o.SERIA, o.NR);
        }
    };
    StatementTable t;
    for (const char *c : {"DOCJUS", "SERIA"})
        t.addColumn(QString::fromLatin1(c), Type::Text);
    t.addColumn(QStringLiteral("NR"), Type::Whole);
    t.addColumn(QStringLiteral("DATAI"), Type::Date);
    for (const char *c : {"SATUL", "ROL", "NUMEP", "GRUPA", "TIPF"})
        t.addColumn(QString::fromLatin1(c), Type::Text);
    for (const char *c : {"RESTANTA", "MAJOREST", "TOTAL"})
        t.addColumn(QString::fromLatin1(c), Type::Amount);
    std::map<Key, QVariantList> sums;
    for (const ChitanteRow *l : counted(all)) {
        if (l->TIP.trimmed() == u"N" || (l->RESTANTA <= Currency() && l->MAJOREST <= Currency()))
            continue;
        // The key holds the document's fields and its group, so a document spread over several
        // groups gives one row per group.
        const Key k{l->GRUPA.trimmed(), l->TIPF.trimmed(), l->SATUL.trimmed(), l->ROL.trimmed(), l->DATAI, l->TIP.trimmed(), l->SERIA.trimmed(), l->NR};
        auto it = sums.find(k);
        // NUMEP comes from the first line met for the key.
        if (it == sums.end())
            it = sums.emplace(k, QVariantList{documentKindText(k.TIP), k.SERIA, k.NR, k.DATAI, k.SATUL, k.ROL, text(l->NUMEP), k.GRUPA, k.TIPF,
                                              amount({}), amount({}), amount({})})
                     .first;
        add(it->second, 9, l->RESTANTA);
        add(it->second, 10, l->MAJOREST);
        add(it->second, 11, l->RESTANTA + l->MAJOREST);
    }
    for (const auto &[k, row] : sums)
        t.rows.push_back(row);
    return t;
}

// Produces a single summary row: the current amount net of reduction plus deposits, arrears, all
// penalties, the number of distinct receipts, and their sum.
StatementTable notaServiciu(const std::vector<ChitanteRow> &all)
{
    StatementTable t;
    for (const char *c : {"CURENT", "RESTANTA", "PENAL"})
        t.addColumn(QString::fromLatin1(c), Type::Amount);
    t.addColumn(QStringLiteral("NRCHIT"), Type::Whole);
    t.addColumn(QStringLiteral("TOTAL"), Type::Amount);
    Currency current, arrears, penalties;
    std::set<qint64> receipts;
    for (const ChitanteRow *l : counted(all)) {
        current += l->DEPOZIT + l->CURENT - l->REDUCERE;
        arrears += l->RESTANTA;
        penalties += l->MAJOREST + l->MAJOR;
        // The set counts each IDCHIT once, however many lines it has.
        receipts.insert(l->IDCHIT);
    }
    t.rows.push_back({amount(current), amount(arrears), amount(penalties), qint64(receipts.size()), amount(current + arrears + penalties)});
    return t;
}

// Each distinct group, code and person kind is numbered from 1 in map order and gets six columns
// suffixed with that number. One row per document, ordered by date, adds each line into its
// combination's columns.
CompensariStatement compensari(const std::vector<ChitanteRow> &all)
{
    const Lines lines = counted(all);
    struct Key {
        QString GRUPA, CODCLAS, TIPF;
        bool operator<(const Key &o) const
        {
            if (GRUPA != o.GRUPA)
                return groupBefore(GRUPA, o.GRUPA);
            return std::tie(CODCLAS, TIPF) < std::tie(o.CODCLAS, o.TIPF);
        }
    };
    std::map<Key, int> combination;
    for (const ChitanteRow *l : lines)
        combination[{l->GRUPA.trimmed(), codeOf(*l), l->TIPF.trimmed()}] = 0;
    CompensariStatement out;
    StatementTable &t = out.table;
    for (const char *c : {"ROL", "NUMEP"})
        t.addColumn(QString::fromLatin1(c), Type::Text);
    t.addColumn(QStringLiteral("NR"), Type::Whole);
    t.addColumn(QStringLiteral("DATAI"), Type::Date);
    const int first = t.columns.size();
    int n = 0;
    for (auto &[k, number] : combination) {
        // Numbers follow the map's order, so REST1 belongs to the first entry of out.combinations.
        number = ++n;
        out.combinations.push_back({k.GRUPA, k.CODCLAS, k.TIPF});
        for (const char *c : {"REST", "MAJR", "DEP", "CURENT", "MAJOR", "RED"})
            t.addColumn(QString::fromLatin1(c) + QString::number(n), Type::Amount);
    }
    for (const Document &d : documents(lines, byDateAndNumber)) {
        QVariantList row = t.emptyRow();
        row[0] = text(d.head->ROL);
        row[1] = text(d.head->NUMEP);
        row[2] = d.head->NR;
        row[3] = d.head->DATAI;
        for (const ChitanteRow *l : d.lines) {
            // Every key was numbered above, so this lookup finds a number and never inserts a
            // zero.
            const int c = first + 6 * (combination[{l->GRUPA.trimmed(), codeOf(*l), l->TIPF.trimmed()}] - 1);
            add(row, c, l->RESTANTA);
            add(row, c + 1, l->MAJOREST);
            // DEPOZIT and REDUCERE enter with their sign flipped, while CURENT and the penalties
            // enter as stored.
            add(row, c + 2, -l->DEPOZIT);
            add(row, c + 3, l->CURENT);
            add(row, c + 4, l->MAJOR);
            add(row, c + 5, -l->REDUCERE);
        }
        t.rows.push_back(row);
    }
    return out;
}

} // namespace valdora::collections
