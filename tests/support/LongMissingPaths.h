#pragma once

#include "TestSupport.h"

#include <QStringList>

// The catalogue of a stick that moved to another mount point, with paths as long as a file's may
// be: count programs "<old>/Programs/level001/.../level<depth>/p<n>/prog.exe", each path near
// 4000 bytes (PATH_MAX less the room a drive's own mount point takes). One in FoundEvery of
// them is on the drive below the same folders (written here), the others are nowhere.
struct TLongMissingPaths {
    static constexpr int FoundEvery = 100;
    static constexpr int PathLength = 4000;

    static QStringList Stored(const TTempDrive& drive, const QString& oldDrive, int count)
    {
        QStringList stored;
        stored.reserve(count);
        for (int n = 0; n < count; ++n) {
            const QString tail = Tail(oldDrive, n);
            if (n % FoundEvery == 0)
                drive.WriteFile(tail);
            stored.append(oldDrive + '/' + tail);
        }
        return stored;
    }

    static int Found(int count) { return (count + FoundEvery - 1) / FoundEvery; }

private:
    static QString Tail(const QString& oldDrive, int n)
    {
        const QString program = QString("/p%1/prog.exe").arg(n, 4, 10, QChar('0'));
        QString tail = "Programs";
        for (int level = 1; oldDrive.size() + tail.size() + 10 + program.size() <= PathLength;
             ++level)
            tail += QString("/level%1").arg(level, 3, 10, QChar('0'));
        return tail + program;
    }
};
