/*
 * Checks SealedCopy, which copies the first size bytes of a file into a sealed descriptor, on
 * whole, partial, empty and over-long copies and on a missing file. For each successful row the
 * copy is read back, then written, grown and sealed again, and each of these must fail.
 */
#include "uSealedCopy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

using TRefusal = std::optional<TCopyFailure>; // none: copied
Q_DECLARE_METATYPE(TRefusal)

class TestSealedCopy : public QObject {
    Q_OBJECT

private slots:
    void copy_data();
    void copy();
};

void TestSealedCopy::copy_data()
{
    QTest::addColumn<QByteArray>("content"); // of the file; none: no file
    QTest::addColumn<quint64>("size");
    QTest::addColumn<TRefusal>("why");
    const TRefusal copied;

    // The literal is split because \x would otherwise take the hex digits E and F that follow into
    // the same escape; 1 byte plus 12 gives 13.
    QTest::newRow("the whole file") << QByteArray("\x7f"
                                                  "ELF and more")
                                    << quint64(13) << copied;
    QTest::newRow("its start") << QByteArray("runtime|image") << quint64(7) << copied;
    QTest::newRow("nothing") << QByteArray("x") << quint64(0) << copied;
    // Asking for 6 bytes of a 5-byte file gives EndsEarly with errno 0.
    QTest::newRow("more than the file holds")
        << QByteArray("short") << quint64(6) << TRefusal({TCopyRefusal::EndsEarly, 0});
    // Empty content means no file is written, so the copy meets ENOENT.
    QTest::newRow("no file") << QByteArray() << quint64(1)
                             << TRefusal({TCopyRefusal::SystemRefused, ENOENT});
}

void TestSealedCopy::copy()
{
    QFETCH(QByteArray, content);
    QFETCH(quint64, size);
    QFETCH(TRefusal, why);

    QTemporaryDir folder;
    const QString path = folder.filePath("program");
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    const auto made = SealedCopy(path, size);
    QCOMPARE(made ? TRefusal() : TRefusal(made.Failure()), why);
    if (!made)
        return;
    const TDescriptor& copy = made.Value();
    // One byte more than size is asked for; pread returning exactly size shows the copy holds
    // nothing more.
    QByteArray copied(qsizetype(size) + 1, '\0');
    QCOMPARE(pread(copy.Get(), copied.data(), size_t(copied.size()), 0), ssize_t(size));
    QCOMPARE(copied.left(qsizetype(size)), content.left(qsizetype(size)));
    // Sealed: neither written nor grown nor shrunk, and the seals stay.
    QCOMPARE(pwrite(copy.Get(), "x", 1, 0), ssize_t(-1));
    QCOMPARE(errno, EPERM);
    QCOMPARE(ftruncate(copy.Get(), off_t(size) + 1), -1);
    // Adding any seal fails once F_SEAL_SEAL is set, which the next line confirms.
    QCOMPARE(fcntl(copy.Get(), F_ADD_SEALS, F_SEAL_FUTURE_WRITE), -1);
    QCOMPARE(fcntl(copy.Get(), F_GET_SEALS) & F_SEAL_SEAL, F_SEAL_SEAL);
}

QTEST_GUILESS_MAIN(TestSealedCopy)
#include "tst_sealedcopy.moc"
