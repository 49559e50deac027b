// The floor of a cold start: a plain Qt Widgets window with the kinds of widgets VELMO's first
// window shows (menus, a toolbar, a find box, 50 tabs, a list of 200 items, a status bar, Chinese
// text) and nothing else. The cold-start benchmark runs it with the bundle's own libraries.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int Tabs = 50;
constexpr int Items = 200;

void AddMenus(QMainWindow& window)
{
    for (const char* title : {"檔案(&F)", "編輯(&E)", "檢視(&V)", "工具(&T)", "說明(&H)"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (const char* action : {"新增捷徑", "修改捷徑", "刪除捷徑", "選項", "關於"})
            menu->addAction(QString::fromUtf8(action));
    }
    QToolBar* tools = window.addToolBar(QString::fromUtf8("工具列"));
    for (const char* action : {"新增", "修改", "刪除", "搜尋", "選項", "結束"})
        tools->addAction(QString::fromUtf8(action));
}

QWidget* Catalogue()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLineEdit);
    auto* tabs = new QTabBar;
    for (int tab = 0; tab < Tabs; ++tab)
        tabs->addTab(QString::fromUtf8("類別 %1").arg(tab + 1));
    layout->addWidget(tabs);
    auto* list = new QListWidget;
    list->setViewMode(QListView::IconMode);
    for (int item = 0; item < Items; ++item)
        list->addItem(QString::fromUtf8("程式 %1").arg(item + 1));
    layout->addWidget(list);
    return page;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("捷徑 VELMO"));
    AddMenus(window);
    window.setCentralWidget(Catalogue());
    window.statusBar()->showMessage(QString::fromUtf8("%1 個捷徑").arg(Items));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
