#pragma once

#include "TestSupport.h"

#include <QStringList>

// The catalogue of a stick that moved to another mount point, with paths as long as a file's may
// be: count programs "<old>/Programs/level001/.../level<depth>/p<n>/prog.exe", each path near
// 4000 bytes (PATH_MAX less the room a drive's own mount point takes). One in FoundEvery of
// them is on the drive below the same folders (written here), the others are nowhere. With
// folders of their own, "level<depth>" reads "p<n>-level<depth>" and none is on the drive.
struct TLongMissingPaths {
    static constexpr int FoundEvery = 100;
    static constexpr int PathLength = 4000;

    enum class TFolders { Shared, OwnEach };

    static QStringList Stored(const TTempDrive& drive, const QString& oldDrive, int count,
                              TFolders folders = TFolders::Shared)
    {
        QStringList stored;
        stored.reserve(count);
        for (int n = 0; n < count; ++n) {
            const QString tail = Tail(oldDrive, n, folders);
            if (folders == TFolders::Shared && n % FoundEvery == 0)
                drive.WriteFile(tail);
            stored.append(oldDrive + '/' + tail);
        }
        return stored;
    }

    static int Found(int count, TFolders folders = TFolders::Shared)
    {
        return folders == TFolders::Shared ? (count + FoundEvery - 1) / FoundEvery : 0;
    }

private:
    static QString Tail(const QString& oldDrive, int n, TFolders folders)
    {
        const QString program = QString("p%1").arg(n, 4, 10, QChar('0'));
        const QString folder = folders == TFolders::Shared ? "/level" : '/' + program + "-level";
        QString tail = "Programs";
        for (int level = 1; oldDrive.size() + tail.size() + 2 * folder.size() + 14 <= PathLength;
             ++level)
            tail += folder + QString("%1").arg(level, 3, 10, QChar('0'));
        return tail + '/' + program + "/prog.exe";
    }
};
