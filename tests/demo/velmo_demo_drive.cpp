// Fills a folder as a demo drive: VELMO's catalogue beside where the program will sit, with
// categories in Chinese and Latin, Windows programs that carry their own icons and one that
// has none, an AppImage, a native program and a script with their own pictures, a batch
// file, a .com program, a document and a program that is missing.
#include "AppImageFixture.h"
#include "OpenCatalogue.h"
#include "PngBytes.h"
#include "TestCatalogue.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uPlatform.h"
#include "uProgramIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

class TDemoProgramLocation : public IProgramLocation {
public:
    explicit TDemoProgramLocation(QString path)
        : m_path(std::move(path))
    {
    }
    QString FilePath() const override { return m_path; }

private:
    QString m_path;
};

QString WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QString CopyWindowsProgram(const QString& drive, const QString& name, const QString& folder)
{
    const QString source = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/" + name;
    const QString target = drive + '/' + folder + '/' + name;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(source, target))
        WriteFile(target, "MZ"); // without wine's programs: a file that has no icon
    return target;
}

// A round picture in the colour with a letter on it, as a PNG file's bytes.
QByteArray LetterIcon(const QColor& colour, const QString& letter)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 60, 60);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(36);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    painter.end();
    return PngBytes(image);
}

// An AppImage whose image holds a desktop entry naming it and its icon as .DirIcon.
QString WriteAppImageWithIcon(const QString& path)
{
    QTemporaryDir work;
    const QString appDir = work.filePath("AppDir");
    WriteFile(appDir + "/AppRun", "#!/bin/sh\n");
    WriteFile(appDir + "/paint.desktop",
              "[Desktop Entry]\nType=Application\nName=Paint Studio\nExec=AppRun\nIcon=paint\n");
    WriteFile(appDir + "/paint.png", LetterIcon(QColor(230, 120, 20), "P"));
    QFile::link("paint.png", appDir + "/.DirIcon");
    QString why;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!WriteAppImage(path, SquashFsImageOf(appDir, &why)))
        QTextStream(stderr) << "no demo AppImage: " << why << '\n';
    return path;
}

void Add(const QString& category, const QString& name, const QString& path,
         const QString& parameters = {})
{
    TQShortCut shortCut;
    shortCut.GroupName = category;
    shortCut.SCText = name;
    shortCut.FileName = path;
    shortCut.Parameters = parameters;
    TestCatalogue()->AddShortCut(shortCut);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: velmo_demo_drive <empty folder>\n";
        return 2;
    }
    const QString drive = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    Platform().Program = std::make_unique<TDemoProgramLocation>(drive + "/velmo");
    qputenv("removedrive", QFile::encodeName(drive));

    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    const QString tools = QString::fromUtf8("常用工具");
    const QString games = QString::fromUtf8("遊戲");
    data.AddShortCutGroup({tools, 6});
    data.AddShortCutGroup({games, 13});
    data.AddShortCutGroup({"Office", 14});
    data.AddShortCutGroup({QString::fromUtf8("網路"), 2});

    CopyWindowsProgram(drive, "notepad.exe", "Apps/Notepad");
    Add(tools, QString::fromUtf8("記事本"), "%removedrive%/Apps/Notepad/notepad.exe");
    Add(tools, "Registry", CopyWindowsProgram(drive, "regedit.exe", "Apps/Regedit"));
    Add(tools, QString::fromUtf8("控制台"),
        CopyWindowsProgram(drive, "control.exe", "Apps/Control"));
    const QString appImage = WriteAppImageWithIcon(drive + "/Apps/PaintStudio-x86_64.AppImage");
    Add(tools, ProposedProgramName(appImage), appImage);
    WriteFile(drive + "/Apps/Native/tool.png", LetterIcon(QColor(40, 90, 200), "T"));
    QFile::copy(RuntimeStubPath(), drive + "/Apps/Native/tool");
    Add(tools, "Native tool", drive + "/Apps/Native/tool");
    const QString script = WriteFile(drive + "/Apps/Sync/sync.sh", "#!/bin/sh\necho sync\n");
    WriteFile(drive + "/Apps/Sync/sync.desktop",
              "[Desktop Entry]\nType=Application\nName=Sync\nExec=./sync.sh\nIcon=sync-icon\n");
    WriteFile(drive + "/Apps/Sync/sync-icon.png", LetterIcon(QColor(30, 150, 70), "S"));
    Add(tools, "Sync script", script);
    Add(tools, "No icon", WriteFile(drive + "/Apps/Plain/plain.exe", "MZ"));
    Add(tools, "Backup", WriteFile(drive + "/Apps/Backup/backup.bat", "@echo off\r\n"));
    Add(tools, "Edit", WriteFile(drive + "/Apps/Edit/edit.com", "\xb4\x4c\xcd\x21"));
    Add(tools, QString::fromUtf8("說明文件"),
        WriteFile(drive + "/Docs/readme.txt", "VELMO demo\n"));
    Add(tools, "Missing", drive + "/Apps/Gone/gone.exe");
    Add(games, QString::fromUtf8("踩地雷"), CopyWindowsProgram(drive, "winemine.exe", "Games/Mine"),
        "-beginner");
    Add("Office", "Wordpad", CopyWindowsProgram(drive, "wordpad.exe", "Office/Wordpad"));
    return 0;
}
