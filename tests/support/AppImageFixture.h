#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Test AppImages made from Debian's tools only: a small runtime of our own (RuntimeStub.cpp,
// which records how it was started) marked "AI\2" at offset 8, followed by a SquashFS image
// that mksquashfs makes of a folder.

// The runtime stub's file.
QString RuntimeStubPath();

// The runtime's bytes as an AppImage's runtime: up to the end of its section header table,
// with the AppImage mark of the given type (1 or 2). The runtime stub's, unless another
// runtime's file is given.
QByteArray AppImageRuntime(char type = 2, const QString& runtimeFile = RuntimeStubPath());

// A SquashFS image of the folder, made by mksquashfs with its default compression and any
// further options given; empty with the reason in `why` when mksquashfs is missing or fails.
QByteArray SquashFsImageOf(const QString& folder, QString* why, const QStringList& options = {});

// Writes runtime + image to `path` and makes it executable or not; false when it cannot.
bool WriteAppImage(const QString& path, const QByteArray& image, bool executable = true,
                   const QByteArray& runtime = AppImageRuntime());
