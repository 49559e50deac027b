// The ELF facts VELMO starts programs by: the dynamic loader, and an AppImage's image offset.
// The programs are this test program itself, changed as a damaged or hostile file would be.
#include "AppImageFixture.h"
#include "uElfFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each way the test program's own bytes are changed before their facts are read; None keeps them
// as they are.
enum class TChange { None, AppImage2, AppImage2WithoutImage, AppImage1, Truncated, Script };

QByteArray OwnProgram()
{
    QFile file(QCoreApplication::applicationFilePath());
    // An unreadable file gives empty bytes, which FactsOf then rejects, failing the first QVERIFY
    // in factsOfProgramFiles.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<TElfFacts> FactsOf(const QByteArray& bytes)
{
    // The span views the array's bytes without copying them, so bytes must outlive the call.
    TByteSpan source(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    return ReadElfFacts(source);
}

std::optional<std::uint64_t> ImageOffsetOf(const QByteArray& bytes)
{
    TByteSpan source(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    return SquashFsAppImageOffset(source);
}

// The program's bytes up to its section header table's end, marked as an AppImage runtime.
QByteArray Runtime(const QByteArray& program, char type)
{
    // Cutting at SectionTableEnd puts whatever is appended next right at the offset where the
    // image is looked for. The optional is dereferenced unchecked, so program must read as ELF.
    QByteArray runtime = program.left(qsizetype(FactsOf(program)->SectionTableEnd));
    // Offsets 8 to 10 of the ELF identification hold the AppImage magic and its type byte, as the
    // AppImage format places them.
    runtime[8] = 'A';
    runtime[9] = 'I';
    runtime[10] = type;
    return runtime;
}

QByteArray Changed(const QByteArray& program, TChange change)
{
    switch (change) {
    case TChange::None:
        return program;
    case TChange::AppImage2:
        // hsqs is the SquashFS magic, with zero bytes after it, so the image offset should land on
        // the hsqs.
        return Runtime(program, 2) + "hsqs" + QByteArray(60, '\0');
    case TChange::AppImage2WithoutImage:
        // Type 2 with no SquashFS magic after the runtime: the type is still read, but no image
        // offset is found.
        return Runtime(program, 2) + "junk";
    case TChange::AppImage1:
        // A type 1 runtime carries an ISO 9660 image, for which no SquashFS offset is expected.
        return Runtime(program, 1) + QByteArray(64, '\0');
    case TChange::Truncated:
        // Half the file, which the rows expect ReadElfFacts to reject.
        return program.left(program.size() / 2);
    case TChange::Script:
        return "#!/bin/sh\necho hello\n";
    }
    return {};
}

} // namespace

class TElfFileTest : public QObject {
    Q_OBJECT

private slots:
    void factsOfProgramFiles_data()
    {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<bool>("isElf");
        QTest::addColumn<TAppImageType>("appImage");
        QTest::addColumn<bool>("hasImage");

        QTest::newRow("a dynamic program") << TChange::None << true << TAppImageType::None << false;
        QTest::newRow("a SquashFS AppImage")
            << TChange::AppImage2 << true << TAppImageType::SquashFs << true;
        QTest::newRow("an AppImage runtime without its image")
            << TChange::AppImage2WithoutImage << true << TAppImageType::SquashFs << false;
        QTest::newRow("an ISO 9660 AppImage")
            << TChange::AppImage1 << true << TAppImageType::Iso9660 << false;
        QTest::newRow("a truncated program")
            << TChange::Truncated << false << TAppImageType::None << false;
        QTest::newRow("a script") << TChange::Script << false << TAppImageType::None << false;
    }

    void factsOfProgramFiles()
    {
        QFETCH(TChange, change);
        QFETCH(bool, isElf);
        QFETCH(TAppImageType, appImage);
        QFETCH(bool, hasImage);
        const QByteArray program = OwnProgram();
        // The unchanged program must read as ELF first, since Runtime and the interpreter
        // comparison dereference its facts.
        QVERIFY(FactsOf(program));
        const QByteArray bytes = Changed(program, change);

        const auto facts = FactsOf(bytes);
        QCOMPARE(facts.has_value(), isElf);
        if (facts) {
            QCOMPARE(facts->AppImage, appImage);
            // The AppImage changes keep the bytes up to the section table's end, so the loader
            // read must match the original's and name an existing file.
            QCOMPARE(facts->Interpreter, FactsOf(program)->Interpreter);
            QVERIFY(QFile::exists(QString::fromStdString(facts->Interpreter)));
        }
        const auto imageOffset = ImageOffsetOf(bytes);
        QCOMPARE(imageOffset.has_value(), hasImage);
        if (imageOffset)
            QCOMPARE(bytes.mid(qsizetype(*imageOffset), 4), QByteArray("hsqs"));
    }

    void imageOfAnAppImageMadeByMksquashfs()
    {
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("AppDir")));
        QString why;
        // An empty AppDir is enough for a real image. An empty result means the tool failed, and
        // why says how.
        const QByteArray image = SquashFsImageOf(work.filePath(QStringLiteral("AppDir")), &why);
        QVERIFY2(!image.isEmpty(), qPrintable(why));
        const QString path = work.filePath(QStringLiteral("Tool.AppImage"));
        QVERIFY(WriteAppImage(path, image));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto offset = ImageOffsetOf(bytes);
        QVERIFY(offset);
        // Everything from the offset to the end must equal the image, so the offset is the image's
        // exact start and nothing follows it.
        QCOMPARE(bytes.mid(qsizetype(*offset)), image);
    }
};

QTEST_GUILESS_MAIN(TElfFileTest)
#include "tst_elffile.moc"
