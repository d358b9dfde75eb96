/*
 * Maps each of the three vehicle documents to its RTF template and output prefix, gathers the
 * placeholder values of one vehicle and its role, and fills a copy of the template with them.
 * vehicleDocumentValues builds the list without touching files; writeVehicleDocument takes such a
 * list, finds the template through the office catalogue, registers each pair with TRTFReplace and
 * writes a new file in the temporary folder. Callers build the values first and then write.
 */
#include "register/service/VehicleDocumentValues.h"

#include "context/AdminValues.h"
#include "app/core/Dates.h"
#include "app/core/Error.h"
#include "app/core/TempNames.h"
#include "app/core/Text.h"
#include "app/docs/TRTFReplace.h"
#include "app/docs/TemplateCatalogue.h"

#include <QDir>
#include <QFileInfo>

namespace valdora::roles {

// An enum value outside the three cases falls through to an empty name.
QString vehicleDocumentTemplate(VehicleDocument document)
{
    switch (document) {
    case VehicleDocument::EntryProtocol: return QStringLiteral("PVAutoIn.rtf");
    case VehicleDocument::ExitProtocol: return QStringLiteral("PVAutoOut.rtf");
    case VehicleDocument::Deregistration: return QStringLiteral("ITL016.rtf");
    }
    return {};
}

QString vehicleDocumentPrefix(VehicleDocument document)
{
    switch (document) {
    case VehicleDocument::EntryProtocol: return QStringLiteral("PVAutoIn");
    case VehicleDocument::ExitProtocol: return QStringLiteral("PVAutoOut");
    case VehicleDocument::Deregistration: return QStringLiteral("ITL016_");
    }
    return {};
}

// An unset date leaves its placeholder blank, where listDate shows a dash.
QString documentDate(qint64 day) { return !register_domain::isDateDay(day) ? QString() : formatDate(dateFromDayNumber(day)); }

PlaceholderValues vehicleDocumentValues(VehicleDocument document, const AdminValues &office,
                                        const RoleRecord &role, const VehicleRecord &v, QDate today)
{
    // Only the entry protocol reads the In number and date; the exit protocol and the
    // deregistration both take PVOutNr and DataOut, and the deregistration then replaces the date
    // with today, so it prints the exit number beside the current date.
    const bool entry = document == VehicleDocument::EntryProtocol;
    const qint64 number = entry ? v.PVInNr : v.PVOutNr;
    QString date = documentDate(entry ? v.DataIn : v.DataOut);
    if (document == VehicleDocument::Deregistration)
        date = formatDate(today);
    // The shared placeholders come first and the branches below append the rest, so each
    // document's list keeps one fixed order.
    PlaceholderValues out{
        {QStringLiteral("[UAT]"), office.text(QStringLiteral("PrimariaLab"))},
        {QStringLiteral("[CUI]"), office.text(QStringLiteral("CUILab"))},
        {QStringLiteral("[NR]"), number ? QString::number(number) : QString()}, // no number yet: left blank
        {QStringLiteral("[DATA]"), date},
        {QStringLiteral("[NUMEP]"), role.NUMEP},
        {QStringLiteral("[JUDET]"), office.text(QStringLiteral("JudetulLab"))},
        {QStringLiteral("[LOCALITATEA]"), office.text(QStringLiteral("LocalitateaLab"))},
        {QStringLiteral("[SATUL]"), role.SATUL},
        {QStringLiteral("[ADRESA]"), streetAddress(role.STRADA, role.ADRESA)},
        {QStringLiteral("[CNP]"), role.CNP},
        {QStringLiteral("[ROL]"), role.ROL},
        {QStringLiteral("[MARCA]"), v.Marca},
        {QStringLiteral("[COMBUS]"), v.Combus},
        {QStringLiteral("[SERIEM]"), v.SerieM},
        {QStringLiteral("[SERIE]"), v.Serie},
    };
    // Year of manufacture, ActD and NrActD are registered only for the entry protocol.
    if (entry)
        out.append({QStringLiteral("[ANULF]"), QString::number(v.AnulF)});
    out.append({QStringLiteral("[CAPACIT]"), QString::number(v.Capacit)});
    out.append({QStringLiteral("[TONAJ]"), QString::number(v.Tonaj)});
    out.append({QStringLiteral("[DATADOB]"), documentDate(v.DataDob)});
    if (entry) {
        out.append({QStringLiteral("[ACTD]"), v.ActD});
        out.append({QStringLiteral("[NRACTD]"), v.NrActD});
    }
    out.append({QStringLiteral("[NRDOS]"), v.NrDos});
    // Exit protocol and deregistration share this block: the deregistration certificate and the
    // new owner's data.
    if (!entry) {
        out.append({QStringLiteral("[DATAINSTR]"), documentDate(v.DataInstr)});
        out.append({QStringLiteral("[ACTV]"), v.ActV});
        out.append({QStringLiteral("[NRACTV]"), v.NrActV});
        out.append({QStringLiteral("[CERTRAD]"), v.CertRad});
        out.append({QStringLiteral("[CERTRADD]"), documentDate(v.CertRadD)});
        out.append({QStringLiteral("[NUMENOU]"), v.NumeNou});
        out.append({QStringLiteral("[JUDNOU]"), v.JudNou});
        out.append({QStringLiteral("[LOCNOU]"), v.LocNou});
        out.append({QStringLiteral("[ADRNOU]"), v.AdrNou});
    }
    return out;
}

QString writeVehicleDocument(VehicleDocument document, const QString &databaseFolder, const QString &tempFolder,
                             const PlaceholderValues &values)
{
    docs::TRTFReplace rtf;
    // The template path is resolved from the database folder and checked to be a file before
    // anything is written.
    rtf.RTFSursa = docs::officeTemplate(databaseFolder, vehicleDocumentTemplate(document), tempFolder);
    if (!QFileInfo(rtf.RTFSursa).isFile())
        throw Error(QStringLiteral("Nu gasesc modelul ") + QDir::toNativeSeparators(rtf.RTFSursa) + u'!');
    rtf.RTFDest = TempNames(tempFolder).temporaryFile(vehicleDocumentPrefix(document), QStringLiteral(".rtf"));
    // An empty temporary name and a failed Prepare both stop with the same error about the
    // temporary folder.
    if (rtf.RTFDest.isEmpty() || !rtf.Prepare())
        throw Error(QStringLiteral("Nu pot scrie documentul in ") + QDir::toNativeSeparators(tempFolder) + u'!');
    // Every pair is registered before either writing path runs.
    for (const auto &[placeholder, value] : values)
        rtf.AddValue(placeholder, value);
    // The declaration is written in one FillFrom pass from the "ROM" marker; the protocols write
    // one body and then Finish.
    if (document == VehicleDocument::Deregistration) {
        rtf.FillFrom(QStringLiteral("ROM"));
    } else {
        rtf.WriteBody(1);
        rtf.Finish();
    }
    return rtf.RTFDest;
}

} // namespace valdora::roles
