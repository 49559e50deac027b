#include "AllWindows.h"
#include "MainWindowProbe.h"
#include "TranslationFiles.h"
#include "uTranslations.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

Q_DECLARE_METATYPE(TUiLanguage)

namespace {

// One text a window shows or a screen reader speaks, with where it is.
struct TShownText {
    QString Where;
    QString Text;
};

void AddText(QList<TShownText>& texts, const QString& where, const QString& text)
{
    if (!text.isEmpty())
        texts.append({where, text});
}

void AddActionTexts(QList<TShownText>& texts, const QString& where, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        const QString named = where + "/" + action->objectName();
        AddText(texts, named, action->text());
        AddText(texts, named,
                action->toolTip() == action->text().remove('&') ? QString() : action->toolTip());
        if (action->menu()) {
            AddText(texts, named, action->menu()->title());
            AddActionTexts(texts, named, action->menu()->actions());
        }
    }
}

QList<TShownText> TextsOf(QWidget* root)
{
    QList<TShownText> texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        const QString where = root->objectName() + "/" + widget->metaObject()->className() + "/" +
                              widget->objectName();
        AddText(texts, where, widget->windowTitle());
        AddText(texts, where, widget->toolTip());
        AddText(texts, where, widget->accessibleName());
        AddText(texts, where, widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget))
            AddText(texts, where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            AddText(texts, where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            AddText(texts, where, group->title());
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            AddText(texts, where, field->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                AddText(texts, where, combo->itemText(i));
        }
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                AddText(texts, where, tabs->tabToolTip(i));
        }
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                AddText(texts, where, list->item(i)->text());
        }
        AddActionTexts(texts, where, widget->actions());
    }
    return texts;
}

// Names that stay as they are in every language; the languages' own names among them.
QString WithoutNames(QString text)
{
    static const QRegularExpression names(
        "English|繁體中文|简体中文|VELMO|%removedrive%|autorun\\.(inf|sh)|\\*portable\\*\\.exe|"
        "Windows|Wine|AppImage|"
        "SQLite|udisks2|gdbus|FUSE|UTF-8|ISO 9660|\\*\\.\\*|\\*\\.\\w+|Ctrl|Alt|Shift|Del|Esc|"
        "F\\d+|URL");
    return text.remove(names);
}

// What is foreign to a language in a text: Chinese characters in English; in Chinese, the
// other script's characters and words in Latin letters.
QString Foreign(const QString& text, TUiLanguage language, const TChineseScripts& scripts)
{
    if (language == TUiLanguage::English) {
        QString foreign;
        for (const uint character : WithoutNames(text).toUcs4()) {
            if (IsCjk(character))
                foreign += CharacterText(character);
        }
        return foreign;
    }
    static const QRegularExpression word("[A-Za-z]{2,}");
    const QString latin = word.match(WithoutNames(text)).captured();
    return latin + CharactersIn(WithoutNames(text), language == TUiLanguage::TraditionalChinese
                                                        ? scripts.SimplifiedOnly
                                                        : scripts.TraditionalOnly);
}

// The width a widget's text needs: each line of a label; a push button's text within its
// margins; a field's placeholder; a tool button that shows text or a group box as its size hint
// says.
int NeededWidth(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || !label->pixmap().isNull())
            return 0;
        int widest = 0;
        for (const QString& line : QString(label->text()).remove('&').split('\n'))
            widest = qMax(widest, metrics.horizontalAdvance(line));
        return widest + label->width() - label->contentsRect().width();
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        const int margin = widget->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget);
        return button->text().isEmpty()
                   ? 0
                   : metrics.horizontalAdvance(QString(button->text()).remove('&')) + margin;
    }
    // A tool button that shows its picture alone shows no text to cut.
    if (auto* tool = qobject_cast<const QToolButton*>(widget);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return 0;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().isEmpty() ? 0 : widget->sizeHint().width();
    if (auto* field = qobject_cast<const QLineEdit*>(widget)) {
        // The frame and Qt's fixed margins around a field's text.
        constexpr int FieldMargins = 12;
        return field->placeholderText().isEmpty()
                   ? 0
                   : metrics.horizontalAdvance(field->placeholderText()) + FieldMargins;
    }
    if (qobject_cast<const QGroupBox*>(widget))
        return widget->minimumSizeHint().width();
    return 0;
}

QStringList CutWidgets(QWidget* root)
{
    QStringList cut;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QRect inWindow(widget->mapTo(root, QPoint(0, 0)), widget->size());
        if (widget->isVisible() && NeededWidth(widget) > 0 && !root->rect().contains(inWindow))
            cut.append(QString("%1/%2 reaches past the window's edge")
                           .arg(root->objectName(), widget->objectName()));
        if (widget->isVisible() && widget->width() < NeededWidth(widget))
            cut.append(QString("%1/%2/%3: %4 < %5")
                           .arg(root->objectName(), widget->metaObject()->className(),
                                widget->objectName())
                           .arg(widget->width())
                           .arg(NeededWidth(widget)));
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabRect(i).width() <
                    tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
                    cut.append(root->objectName() + " tab " + tabs->tabText(i));
            }
        }
    }
    // A tool bar too narrow for its buttons puts the rest behind an extension button.
    for (QToolBar* toolBar : root->findChildren<QToolBar*>()) {
        for (QToolButton* extension : toolBar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
            if (extension->isVisible())
                cut.append(toolBar->objectName() + " hides buttons behind its extension");
    }
    return cut;
}

// Every text the windows show, the tray's and the list's menus included.
QList<TShownText> TextsOf(const TAllWindows& windows)
{
    QList<TShownText> texts;
    for (QWidget* window : windows.Shown)
        texts += TextsOf(window);
    AddActionTexts(texts, "tray", TrayMenu(*windows.Main)->actions());
    AddActionTexts(texts, "list menu", ListMenu(*windows.Main)->actions());
    return texts;
}

// What the windows show that the user or the system named, in no language of VELMO's:
// the drive's path and name, a process's name, the folder the file chooser opens in.
QStringList UserData(const TAllWindows& windows)
{
    const QString drive = windows.Catalogue.Drive.Root();
    return {drive, QFileInfo(drive).fileName(), "wineserver", QDir::currentPath()};
}

} // namespace

// In each language every window, box, menu, tool tip and accessible name is in that language
// alone, Qt's own dialogs and buttons included, and no text is cut.
class TestShownLanguage : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { InstallTranslations(TUiLanguage::Untranslated); }

    void languages_data()
    {
        QTest::addColumn<TUiLanguage>("language");
        QTest::newRow("English") << TUiLanguage::English;
        QTest::newRow("Traditional Chinese") << TUiLanguage::TraditionalChinese;
        QTest::newRow("Simplified Chinese") << TUiLanguage::SimplifiedChinese;
    }

    void everyTextIsInTheLanguage_data() { languages_data(); }
    void everyTextIsInTheLanguage()
    {
        QFETCH(TUiLanguage, language);
        const auto scripts = ReadChineseScripts();
        if (!scripts)
            QSKIP("OpenCC's dictionaries (Debian opencc) are not installed");
        InstallTranslations(language);
        const TAllWindows windows;
        QStringList foreign;
        for (const TShownText& shown : TextsOf(windows)) {
            QString text = shown.Text;
            for (const QString& data : UserData(windows))
                text.remove(data);
            if (const QString found = Foreign(text, language, *scripts); !found.isEmpty())
                foreign.append(shown.Where + ": " + found + " in " + text);
        }
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join('\n')));
    }

    void noTextIsCut_data()
    {
        languages_data();
        QTest::newRow("no language") << TUiLanguage::Untranslated;
    }
    void noTextIsCut()
    {
        QFETCH(TUiLanguage, language);
        InstallTranslations(language);
        const TAllWindows windows;
        QStringList cut;
        for (QWidget* window : windows.Shown)
            cut += CutWidgets(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
};

QTEST_MAIN(TestShownLanguage)
#include "tst_shownlanguage.moc"
