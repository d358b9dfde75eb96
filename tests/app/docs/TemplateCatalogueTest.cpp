/*
 * Checks the template catalogue against the compiled-in resources and against the files it writes
 * into an office folder. Resource lookups are compared byte for byte with the source-tree
 * templates, and names and types are matched without regard to case. SaveResource either replaces
 * the target file or throws Error. WriteTemplates is run on fresh, partly filled, edited, locked
 * and missing folders, and each test reads its returned list as the files it wrote. The last test
 * ties removeDocument and fileInUse to the office lock file kept next to a document.
 */
#include "app/core/Error.h"
#include "app/docs/DocumentFiles.h"
#include "app/docs/Resources.h"
#include "app/docs/TemplateCatalogue.h"
#include "support/TempDir.h"
#include "DocsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::docs;
using valdora::test::TempDir;
using valdora::test::readFile;
using valdora::test::writeFile;

namespace {

// The templates folder of the source tree.
QString sourceTemplates(const QString &sub)
{
    // VALDORA_SOURCE_DIR is joined to the literal by the preprocessor, so it must be defined at
    // build time as a quoted path. sub follows the fixed templates/ folder, e.g. "rtf/Aviz.rtf".
    return QStringLiteral(VALDORA_SOURCE_DIR "/templates/") + sub;
}

// Keeps catalogue order and only the Rtf entries. The order matters because the result is compared
// as a whole QStringList with what WriteTemplates returns.
QStringList editableRtfFiles()
{
    QStringList files;
    for (const EditableTemplate &t : editableTemplates())
        if (t.kind == TemplateKind::Rtf)
            files << t.file;
    return files;
}

} // namespace

// Editable entries are either workbooks, which must not exist as resources, or RTF resources equal
// to their source file. Built-in entries are PDF or RTF, and their workbooks are skipped. The rtf
// counter adds up both loops, so the expected 15 and 3 change whenever either table gains or loses
// an entry.
TEST(TemplateResources, EveryRtfAndPdfOfTheCatalogueIsCompiledIn)
{
    int rtf = 0, pdf = 0;
    for (const EditableTemplate &t : editableTemplates()) {
        if (t.kind == TemplateKind::Excel) {
            EXPECT_FALSE(hasResource(t.resource, t.type)) << "workbooks are carried by the workbook engine, not as MODEL resources";
            continue;
        }
        const auto bytes = resourceBytes(t.resource, t.type);
        // ASSERT ends the test at the first missing resource, so the dereference below never meets
        // an empty optional.
        ASSERT_TRUE(bytes) << t.resource.toStdString();
        EXPECT_EQ(*bytes, readFile(sourceTemplates("rtf/" + t.file))) << t.resource.toStdString();
        // Besides matching the source file, the bytes must begin with the RTF header. A source
        // file that is not RTF therefore fails too.
        EXPECT_TRUE(bytes->startsWith("{\\rtf1")) << t.resource.toStdString();
        ++rtf;
    }
    for (const BuiltInTemplate &t : builtInTemplates()) {
        if (t.kind == TemplateKind::Excel)
            continue;
        const auto bytes = resourceBytes(t.resource);
        ASSERT_TRUE(bytes) << t.resource.toStdString();
        // PDF built-ins are found in the pdf folder by resource name plus ".pdf", not by a file
        // field as the editable RTFs are.
        if (t.kind == TemplateKind::Pdf) {
            EXPECT_TRUE(bytes->startsWith("%PDF")) << t.resource.toStdString();
            EXPECT_EQ(*bytes, readFile(sourceTemplates("pdf/" + t.resource + ".pdf")));
            ++pdf;
        } else {
            EXPECT_TRUE(bytes->startsWith("{\\rtf1")) << t.resource.toStdString();
            ++rtf;
        }
    }
    EXPECT_EQ(rtf, 15);
    EXPECT_EQ(pdf, 3);
}

// The reference is fetched with the default type. The other spellings are fetched with the
// lower-case type "model", so both the name and the type are matched without regard to case.
TEST(TemplateResources, NamesAreMatchedWithoutRegardToCase)
{
    const auto upper = resourceBytes("TITLU");
    ASSERT_TRUE(upper);
    for (const char *name : {"Titlu", "titlu", "TiTlU"}) {
        const auto b = resourceBytes(name, "model");
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(*b, *upper);
    }
    EXPECT_TRUE(hasResource("cod2016"));
    // A known name under another type is not found. The empty name matches nothing.
    EXPECT_FALSE(hasResource("TITLU", "XLS"));
    EXPECT_FALSE(hasResource("NOSUCH"));
    EXPECT_FALSE(hasResource(""));
}

// The target already holds other bytes, so the equality shows SaveResource overwrites it. An
// unknown name throws before any file is created. A target inside a missing folder throws instead
// of creating the folders.
TEST(TemplateResources, SaveResourceReplacesTheFileOrThrows)
{
    TempDir dir;
    const QString target = writeFile(dir.file("Aviz.rtf"), "edited");
    SaveResource("aviz", "MODEL", target);
    EXPECT_EQ(readFile(target), *resourceBytes("AVIZ"));

    EXPECT_THROW(SaveResource("NOSUCH", "MODEL", dir.file("x.rtf")), Error);
    EXPECT_FALSE(QFile::exists(dir.file("x.rtf")));
    EXPECT_THROW(SaveResource("AVIZ", "MODEL", dir.file("no/such/folder/Aviz.rtf")), Error);
}

// Three old files are planted. The two garnishment files are deleted once their replacements are
// written. The notice stays, as the comment below explains. A second run on the now complete
// folder writes nothing.
TEST(WriteTemplates, WritesEveryMissingTemplateWithItsDeletions)
{
    TempDir dir;
    writeFile(dir.file("PopAngaj.rtf"), "old version");
    writeFile(dir.file("PopBanca.rtf"), "old version");
    writeFile(dir.file("Instiintare.rtf"), "old notice");
    const QStringList written = WriteTemplates(dir.path());
    EXPECT_EQ(written, editableRtfFiles());
    for (const EditableTemplate &t : editableTemplates()) {
        if (t.kind == TemplateKind::Rtf) {
            EXPECT_EQ(readFile(dir.file(t.file)), *resourceBytes(t.resource)) << t.file.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(dir.file("PopAngaj.rtf")));
    EXPECT_FALSE(QFile::exists(dir.file("PopBanca.rtf")));
    // The payment note is a workbook not carried yet: it is not written, so the
    // notice it replaces stays.
    EXPECT_FALSE(QFile::exists(dir.file("NotaPlata.xls")));
    EXPECT_TRUE(QFile::exists(dir.file("Instiintare.rtf")));

    EXPECT_TRUE(WriteTemplates(dir.path()).isEmpty());
}

// After a full write, one RTF and the workbook are edited and one template is removed. Only the
// removed one is written again, so whether a file exists, not what it holds, decides whether it is
// written.
TEST(WriteTemplates, NeverOverwritesAnEditedTemplate)
{
    TempDir dir;
    WriteTemplates(dir.path());
    writeFile(dir.file("Titlu.rtf"), "{\\rtf1 edited by the office}");
    writeFile(dir.file("NotaPlata.xls"), "edited workbook");
    QFile::remove(dir.file("Aviz.rtf"));
    EXPECT_EQ(WriteTemplates(dir.path()), QStringList{"Aviz.rtf"});
    EXPECT_EQ(readFile(dir.file("Titlu.rtf")), "{\\rtf1 edited by the office}");
    EXPECT_EQ(readFile(dir.file("NotaPlata.xls")), "edited workbook");
}

// The two certificates go together. While both exist nothing is written, even though both are
// edited. Removing only CFiscalPJ.rtf rewrites both, so the edited CFiscal4.rtf is replaced by the
// CFISCAL resource. The expected list also fixes the order, with the missing file first.
TEST(WriteTemplates, MissingLegalPersonCertificateRewritesBothCertificates)
{
    TempDir dir;
    WriteTemplates(dir.path());
    writeFile(dir.file("CFiscal4.rtf"), "{\\rtf1 edited natural-person certificate}");
    writeFile(dir.file("CFiscalPJ.rtf"), "{\\rtf1 edited legal-person certificate}");
    EXPECT_TRUE(WriteTemplates(dir.path()).isEmpty());

    QFile::remove(dir.file("CFiscalPJ.rtf"));
    EXPECT_EQ(WriteTemplates(dir.path()), (QStringList{"CFiscalPJ.rtf", "CFiscal4.rtf"}));
    EXPECT_EQ(readFile(dir.file("CFiscalPJ.rtf")), *resourceBytes("CFISCALPJ"));
    EXPECT_EQ(readFile(dir.file("CFiscal4.rtf")), *resourceBytes("CFISCAL"));
}

// With a lock file beside the old PopAngaj.rtf, the new template is still written, but the old
// file is kept. In the earlier test the same old file is deleted.
TEST(WriteTemplates, AnOlderFileStillOpenIsLeftAlone)
{
    TempDir dir;
    writeFile(dir.file("PopAngaj.rtf"), "old version");
    writeFile(officeLockFile(dir.file("PopAngaj.rtf")), "lock");
    WriteTemplates(dir.path());
    EXPECT_TRUE(QFile::exists(dir.file("PopAngaj2.rtf")));
    EXPECT_EQ(readFile(dir.file("PopAngaj.rtf")), "old version");
}

TEST(WriteTemplates, AFailedWriteReachesTheCaller)
{
    TempDir dir;
    // The folder does not exist, and WriteTemplates throws Error rather than returning an empty
    // list.
    EXPECT_THROW(WriteTemplates(dir.file("no/such/folder")), Error);
}

TEST(BuiltInTemplates, WrittenAfreshToAUniqueTemporaryFile)
{
    TempDir dir;
    const QString temp = dir.file("Temp");
    const QString first = writeBuiltInTemplate("Chitanta", temp);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(temp).absoluteFilePath());
    EXPECT_TRUE(first.endsWith(".rtf"));
    EXPECT_EQ(readFile(first), *resourceBytes("CHITANTA"));
    writeFile(first, "filled last time");
    const QString second = writeBuiltInTemplate("CHITANTA", temp);
    EXPECT_EQ(readFile(second), *resourceBytes("CHITANTA"));
    EXPECT_THROW(writeBuiltInTemplate("NOSUCH", temp), Error);
}

// removeDocument gives Missing for an absent file and InUse while the lock exists, leaving the
// document in place. It gives Removed once the lock is gone. The lock path checked here is the
// document's folder plus ".~lock." plus the file name plus "#".
TEST(DocumentFiles, MissingIsToldApartFromInUse)
{
    TempDir dir;
    EXPECT_EQ(removeDocument(dir.file("a.rtf")), Removal::Missing);
    writeFile(dir.file("a.rtf"), "x");
    writeFile(officeLockFile(dir.file("a.rtf")), "lock");
    EXPECT_EQ(officeLockFile(dir.file("a.rtf")), dir.file(".~lock.a.rtf#"));
    EXPECT_TRUE(fileInUse(dir.file("a.rtf")));
    EXPECT_EQ(removeDocument(dir.file("a.rtf")), Removal::InUse);
    EXPECT_TRUE(QFile::exists(dir.file("a.rtf")));
    QFile::remove(officeLockFile(dir.file("a.rtf")));
    EXPECT_EQ(removeDocument(dir.file("a.rtf")), Removal::Removed);
    EXPECT_FALSE(QFile::exists(dir.file("a.rtf")));
}
