#include "ModalAnswer.h"
#include "ShownText.h"
#include "uMessages.h"

#include <QMessageBox>
#include <QtTest>

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void boxesShowNamesAsTyped_data();
    void boxesShowNamesAsTyped();
};

void TestMessages::boxesShowNamesAsTyped_data()
{
    QTest::addColumn<TMessageKind>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("bold category name") << TMessageKind::Error << "<b>x</b>";
    QTest::newRow("folder name hiding its end")
        << TMessageKind::Confirmation
        << R"(Game<span style="color:#efefef"> and everything beside it</span>)";
    QTest::newRow("entity") << TMessageKind::Warning << "a &amp; b";
    QTest::newRow("line break tag") << TMessageKind::Information << "first<br>second";
    QTest::newRow("plain box") << TMessageKind::Plain << "<i>x</i>";
}

void TestMessages::boxesShowNamesAsTyped()
{
    QFETCH(TMessageKind, kind);
    QFETCH(QString, text);
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    AnswerNextDialog([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        format = box->textFormat();
        shown = ShownText(box->findChild<QLabel*>("qt_msgbox_label"));
        QAbstractButton* accept = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)
                                                                : box->button(QMessageBox::Ok);
        accept->click();
    });

    QVERIFY(Messenger().Show(kind, "VELMO", text));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
