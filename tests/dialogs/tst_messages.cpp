/*
 * Checks the message layer on its own. It covers box titles per kind with and without a loaded
 * language, text shown as plain text with markup left literal, and Guarded turning each kind of
 * thrown failure into one error box. Most tests record boxes through a TMessengerScope.
 * boxesShowNamesAsTyped instead lets a real QMessageBox open and answers it through
 * AnswerNextDialog.
 */
#include "ModalAnswer.h"
#include "ShownText.h"
#include "TestMessenger.h"
#include "uCatalogueFailure.h"
#include "uError.h"
#include "uMessages.h"

#include <QMessageBox>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <stdexcept>

using TCommand = std::function<void()>;
// Registers the command type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(TCommand)

namespace {

// A language whose every text of the message frame reads "«source»".
class TMarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Texts outside this context get an empty answer, which leaves them untranslated, so only
        // the message frame's own words are marked.
        if (QLatin1StringView(context) != "TMessageWords")
            return {};
        return "«" + QString::fromUtf8(sourceText) + "»";
    }

    // A QTranslator with nothing loaded reports itself empty; this one reports otherwise although
    // it loads no file.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void boxesAreTitledAfterTheirKind_data();
    void boxesAreTitledAfterTheirKind();
    void boxesShowNamesAsTyped_data();
    void boxesShowNamesAsTyped();
    void commandFailuresReachTheErrorBoxInWords_data();
    void commandFailuresReachTheErrorBoxInWords();
};

void TestMessages::boxesAreTitledAfterTheirKind_data()
{
    QTest::addColumn<TMessageKind>("kind");
    QTest::addColumn<QString>("title");      // with no language loaded
    QTest::addColumn<QString>("translated"); // with a language loaded

    QTest::newRow("error") << TMessageKind::Error << "Error"
                           << "«Error»";
    QTest::newRow("warning") << TMessageKind::Warning << "Warning"
                             << "«Warning»";
    QTest::newRow("information") << TMessageKind::Information << "資訊"
                                 << "«資訊»";
    QTest::newRow("confirmation") << TMessageKind::Confirmation << "Confirm"
                                  << "«Confirm»";
    // Neither column is marked, so a loaded language leaves the plain box's title unchanged.
    QTest::newRow("plain box: the product's name") << TMessageKind::Plain << "VELMO"
                                                   << "VELMO";
}

void TestMessages::boxesAreTitledAfterTheirKind()
{
    QFETCH(TMessageKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, translated);
    TMessengerScope messages;

    ShowMessage(kind, "x");
    {
        TMarkingTranslator language;
        QCoreApplication::installTranslator(&language);
        // Three boxes in all: one with no language, one with the marking language, and one
        // standard error with that language.
        ShowMessage(kind, "x");
        ShowStandardError("y");
        QCoreApplication::removeTranslator(&language);
    }

    QCOMPARE(messages.Messenger->Shown.size(), 3);
    QCOMPARE(messages.Messenger->Shown[0].Title, title);
    QCOMPARE(messages.Messenger->Shown[1].Title, translated);
    QCOMPARE(messages.Messenger->Shown[2].Title, QString("VELMO"));
    // The standard error carries the plain title. Its text gains a final full stop and is
    // translated too, hence «y.» for "y".
    QCOMPARE(messages.Messenger->Shown[2].Text, QString("«y.»"));
}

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
    // Runs when the next dialog opens and records the label's format and shown text. It then
    // accepts with Yes where the box has one and Ok otherwise, so Show returns true.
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
    // PlainText, not AutoText, keeps tags and entities such as <b> or &amp; from being rendered.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

void TestMessages::commandFailuresReachTheErrorBoxInWords_data()
{
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<QString>("shown");

    QTest::newRow("catalogue change that found no row") << TCommand([] {
        throw ECatalogueFailure(TCatalogueFailure(TCatalogueProblem::NotOneRow));
    }) << "Update failed.";
    QTest::newRow("catalogue that cannot be created") << TCommand([] {
        throw ECatalogueFailure(TCatalogueFailure(TCatalogueProblem::CannotCreateFolder,
                                                  {"/s/data/velmo.db", "/s/data", "/s"}));
    }) << "Cannot create /s/data.";
    QTest::newRow("file operation")
        << TCommand([] { throw EVelmoError("Cannot lock /x"); }) << "Cannot lock /x.";
    QTest::newRow("any other error")
        << TCommand([] { throw std::runtime_error("out of range"); }) << "out of range.";
}

void TestMessages::commandFailuresReachTheErrorBoxInWords()
{
    QFETCH(TCommand, command);
    QFETCH(QString, shown);
    TMessengerScope messages;

    // Guarded runs the command and catches what it throws, so the exception never reaches the test
    // body.
    Guarded(command);

    QCOMPARE(messages.Messenger->Shown.size(), 1);
    QCOMPARE(messages.Messenger->Shown[0].Kind, TMessageKind::Error);
    QCOMPARE(messages.Messenger->Shown[0].Title, QString("VELMO"));
    QCOMPARE(messages.Messenger->Shown[0].Text, shown);
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
