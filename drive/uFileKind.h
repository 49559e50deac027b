#pragma once

#include <QString>
#include <QStringList>

// What picks a shortcut's picture and how it is started, by the extension of its file name:
// from the last "." of the name, any letter case. The values of the fixed kinds are their
// places among the file-kind pictures; a program shows its own icon.
enum class TFileKind { Missing = 0, Batch = 1, Command = 2, Other = 3, Program };

// The kind by the name alone: Program for ".exe", Batch for ".bat", Command for ".com",
// Other for anything else. Never Missing.
TFileKind FileKindOfName(const QString& path);

// Missing when no file is at the expanded path; otherwise the kind of the given path's name.
TFileKind FileKindOf(bool exists, const QString& path);

// What a file's content says it is, where its name says nothing: an AppImage (of either
// type), another ELF file, damaged ones too, or a script starting with "#!" (Native), or none
// of these. Only a regular file is opened.
enum class TLinuxProgram { None, AppImage, Native };
TLinuxProgram LinuxProgramOf(const QString& path);

// A Windows program: started through wine.
bool IsWindowsProgramName(const QString& path);

// The file-name patterns of the Windows programs, for an open dialog: "*.exe *.com *.bat".
QString WindowsProgramPatterns();
