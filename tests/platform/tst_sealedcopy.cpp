#include "uSealedCopy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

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
    QTest::addColumn<QString>("why"); // empty: copied

    QTest::newRow("the whole file") << QByteArray("\x7f"
                                                  "ELF and more")
                                    << quint64(13) << "";
    QTest::newRow("its start") << QByteArray("runtime|image") << quint64(7) << "";
    QTest::newRow("nothing") << QByteArray("x") << quint64(0) << "";
    QTest::newRow("more than the file holds")
        << QByteArray("short") << quint64(6) << "the file ends early";
    QTest::newRow("no file") << QByteArray() << quint64(1) << "No such file or directory";
}

void TestSealedCopy::copy()
{
    QFETCH(QByteArray, content);
    QFETCH(quint64, size);
    QFETCH(QString, why);

    QTemporaryDir folder;
    const QString path = folder.filePath("program");
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    QString reason;
    const TDescriptor copy = SealedCopy(path, size, &reason);
    QCOMPARE(reason, why);
    QCOMPARE(copy.Get() >= 0, why.isEmpty());
    if (copy.Get() < 0)
        return;
    QByteArray copied(qsizetype(size) + 1, '\0');
    QCOMPARE(pread(copy.Get(), copied.data(), size_t(copied.size()), 0), ssize_t(size));
    QCOMPARE(copied.left(qsizetype(size)), content.left(qsizetype(size)));
    // Sealed: neither written nor grown nor shrunk, and the seals stay.
    QCOMPARE(pwrite(copy.Get(), "x", 1, 0), ssize_t(-1));
    QCOMPARE(errno, EPERM);
    QCOMPARE(ftruncate(copy.Get(), off_t(size) + 1), -1);
    QCOMPARE(fcntl(copy.Get(), F_ADD_SEALS, F_SEAL_FUTURE_WRITE), -1);
    QCOMPARE(fcntl(copy.Get(), F_GET_SEALS) & F_SEAL_SEAL, F_SEAL_SEAL);
}

QTEST_GUILESS_MAIN(TestSealedCopy)
#include "tst_sealedcopy.moc"
