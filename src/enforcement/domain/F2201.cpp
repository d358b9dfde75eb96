/*
 * Builds the F.2201 declaration from the period's somations. f2201Selection keeps, for each
 * trimmed code, the latest somation that is not cancelled, and uses declaredCode to split those
 * into reported and skipped persons. f2201Document writes each reported person as an element of
 * attributes under a root that carries f2201RequestId and the creation time.
 */
#include "enforcement/domain/F2201.h"

#include "app/core/Dates.h"
#include "app/core/Validation.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>
#include <tuple>

namespace valdora::enforcement {
namespace {

const QString XsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

bool later(const SomatiiRow &a, const SomatiiRow &b)
{
    // Tuples compare member by member: the later date wins, equal dates fall to the higher number,
    // then to the higher identifier.
    return std::tuple(a.DINDATA, a.NR, a.IDSOM) > std::tuple(b.DINDATA, b.NR, b.IDSOM);
}

} // namespace

std::optional<QString> declaredCode(const QString &CNP)
{
    QString code = CNP.trimmed();
    // A valid CNP is returned as it is; only a code that fails that check loses a leading RO, in
    // any case, before the fiscal code check, so "ro 1234" is checked as "1234".
    if (CnpCheck::isValid(code))
        return code;
    if (code.startsWith(QLatin1String("RO"), Qt::CaseInsensitive))
        code = code.mid(2).trimmed();
    if (isValidFiscalCode(code))
        return code;
    return std::nullopt;
}

F2201Selection f2201Selection(const std::vector<SomatiiRow> &somations)
{
    // Grouped by the trimmed code alone: the same person under two types is one person.
    std::map<QString, SomatiiRow> latest;
    for (const SomatiiRow &s : somations) {
        if (s.cancelled())
            continue;
        const QString key = s.CNP.trimmed();
        auto it = latest.find(key);
        if (it == latest.end())
            latest.emplace(key, s);
        else if (later(s, it->second))
            it->second = s;
    }
    F2201Selection out;
    for (const auto &[key, s] : latest) {
        const auto code = declaredCode(key);
        if (!code) {
            // Keys are trimmed, so an empty key means the code held only blanks.
            out.skipped.push_back({s.NUMEP.trimmed(), s.ROL.trimmed(), key,
                                   key.isEmpty() ? QStringLiteral("lipseste CNP/CUI") : QStringLiteral("CNP/CUI invalid")});
            continue;
        }
        out.persons.push_back({*code, s.NR, s.DINDATA, s.legalPerson(), s.NUMEP.trimmed()});
    }
    // stable_sort keeps the map's key order among persons with the same number and code, as when
    // the keys "RO1234" and "1234" both yield "1234".
    std::stable_sort(out.persons.begin(), out.persons.end(),
                     [](const F2201Person &a, const F2201Person &b) { return std::tie(a.NR, a.cif) < std::tie(b.NR, b.cif); });
    return out;
}

qint64 f2201RequestId(const QDateTime &now)
{
    constexpr qint64 Scale = 10000000;
    constexpr qint64 MsPerDay = 86400000;
    const qint64 days = dayNumber(now.date()) - now.date().year();
    // Example: at 12:00, ms is 43200000 and 43200000 x 10^7 / 86400000 adds 5000000; multiplying
    // before dividing keeps seven digits, and the largest product, 8.64 x 10^14, fits a qint64.
    const qint64 ms = now.time().msecsSinceStartOfDay();
    // Whole days and the fraction kept in integers: no rounding of a double on the way.
    return days * Scale + ms * Scale / MsPerDay;
}

QByteArray f2201Document(const F2201Header &h, const std::vector<F2201Person> &persons)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    // The declaration in the agency's spelling ("utf-8"), first in the file: the
    // indentation starts after it.
    w.writeProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\""));
    w.setAutoFormatting(true);
    // Namespaces declared before writeStartElement attach to the next element, so both
    // declarations land on the root F2201 element.
    w.writeDefaultNamespace(F2201Namespace);
    w.writeNamespace(XsiNamespace, QStringLiteral("xsi"));
    w.writeStartElement(F2201Namespace, QStringLiteral("F2201"));
    // The schema location is the namespace, a space, then a file: reference to F2201_1.xsd in the
    // output folder.
    w.writeAttribute(XsiNamespace, QStringLiteral("schemaLocation"),
                     F2201Namespace + QStringLiteral(" file:/") + h.folder + QStringLiteral("/F2201_1.xsd"));
    w.writeAttribute(QStringLiteral("Req_id"), QString::number(f2201RequestId(h.now)));
    w.writeAttribute(QStringLiteral("Cui_primarie"), h.cui.trimmed());
    // The creation time as year, month, day, hour and minute digits, with no separators.
    w.writeAttribute(QStringLiteral("Data_creare_mesaj"), h.now.toString(QStringLiteral("yyyyMMddHHmm")));
    for (const F2201Person &p : persons) {
        w.writeStartElement(F2201Namespace, QStringLiteral("persoane"));
        w.writeAttribute(QStringLiteral("cif"), p.cif);
        // Motive, banks, income with sums and goods are fixed values; only income without sums
        // follows the legal-person flag.
        w.writeAttribute(QStringLiteral("motiv"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("nr_dosar"), QString::number(p.NR));
        w.writeAttribute(QStringLiteral("data_dosar"), formatDate(p.DINDATA));
        w.writeAttribute(QStringLiteral("banci"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("venituri_cu_sume"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("venituri_fara_sume"), p.legalPerson ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("bunuri"), QStringLiteral("1"));
        w.writeEndElement();
    }
    w.writeEndElement();
    // Closes any element still open and flushes into the buffer whose bytes are returned.
    w.writeEndDocument();
    return bytes;
}

} // namespace valdora::enforcement
