#include "uWithoutExecuteBit.h"

#include "uElfFile.h"
#include "uFileBytes.h"
#include "uPath.h"
#include "uRegularFile.h"
#include "uSealedCopy.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// What a copy in memory may take: more than any runtime, more than most static programs.
constexpr std::uint64_t MaxCopyMiB = 256;
// The kernel reads no more of a script's "#!" line.
constexpr qint64 MaxFirstLine = 256;

bool MountedNoexec(const QString& file)
{
    struct statvfs drive {};
    return statvfs(QFile::encodeName(file).constData(), &drive) == 0 &&
           (drive.f_flag & ST_NOEXEC) != 0;
}

// A program of this computer: an absolute path, as text, to a file the system lets VELMO run.
std::optional<QString> HostProgram(const QByteArray& path)
{
    struct stat status {};
    if (!path.startsWith('/') || stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        access(path.constData(), X_OK) != 0)
        return {};
    const std::optional<TPath> program = TPath::FromBytes(path);
    if (!program)
        return {};
    return program->Text();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray TrimmedBlanks(QByteArray text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

// Read as the kernel reads it: the program up to the first blank, the rest as one argument.
TStartResult ScriptStart(const QString& file, const QStringList& arguments, QFile& script)
{
    const QByteArray head = script.read(MaxFirstLine);
    const qsizetype end = head.indexOf('\n');
    if (end < 0 && head.size() == MaxFirstLine)
        return StartRefused(TStartProblem::FirstLineTooLong, {},
                            static_cast<std::uint64_t>(MaxFirstLine));
    QByteArray line = head.left(end < 0 ? head.size() : end).mid(2);
    // As for the kernel, a NUL ends the line.
    if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
        line.truncate(nul);
    line = TrimmedBlanks(line);
    const qsizetype split = std::find_if(line.begin(), line.end(), IsBlank) - line.begin();
    const QByteArray interpreter = line.left(split);
    const QByteArray argument = TrimmedBlanks(line.mid(split));
    if (interpreter.isEmpty())
        return StartRefused(TStartProblem::FirstLineNamesNothing);
    const std::optional<TPath> text = TPath::FromBytes(argument);
    if (!text)
        return StartRefused(TStartProblem::FirstLineNotText);
    const std::optional<QString> program = HostProgram(interpreter);
    if (!program)
        return StartRefused(TStartProblem::InterpreterMissing, QFile::decodeName(interpreter));
    TProgramStart start;
    start.Order.Program = *program;
    if (!text->IsEmpty())
        start.Order.Arguments << text->Text();
    start.Order.Arguments << file << arguments;
    return start;
}

// The program's first `size` bytes run from a sealed copy in memory.
TStartResult CopyStart(const QString& file, const QStringList& arguments, std::uint64_t size,
                       const QStringList& environment = {})
{
    if (size > MaxCopyMiB * 1024 * 1024)
        return StartRefused(TStartProblem::TooLargeToCopy, {}, MaxCopyMiB);
    auto copy = SealedCopy(file, size);
    if (!copy) {
        TStartFailure failure;
        failure.Problem = TStartProblem::CannotCopy;
        failure.Copy = copy.Failure();
        return Failed(failure);
    }
    TProgramStart start;
    start.Image = std::move(copy).Value();
    start.Order.Program = file;
    start.Order.Arguments = arguments;
    start.Order.Environment = environment;
    start.Order.ImageFd = start.Image.Get();
    return start;
}

// Only the runtime of a SquashFS AppImage is told where its image is; the older ISO 9660 kind
// finds its image through the file it was started from.
TStartResult AppImageStart(const QString& file, const QStringList& arguments, IByteSource& bytes,
                           TAppImageType type)
{
    if (type == TAppImageType::Iso9660)
        return StartRefused(TStartProblem::OldAppImage);
    const auto imageOffset = SquashFsAppImageOffset(bytes);
    if (!imageOffset)
        return StartRefused(TStartProblem::DamagedAppImage);
    return CopyStart(file, arguments, *imageOffset, {"TARGET_APPIMAGE=" + file});
}

TStartResult ElfStart(const QString& file, const QStringList& arguments, QFile& program)
{
    TFileBytes bytes(program);
    const auto facts = ReadElfFacts(bytes);
    if (!facts)
        return StartRefused(TStartProblem::NotRunnable);
    if (facts->AppImage != TAppImageType::None)
        return AppImageStart(file, arguments, bytes, facts->AppImage);
    if (facts->Interpreter.empty())
        return CopyStart(file, arguments, std::uint64_t(program.size()));
    const QByteArray loader = QByteArray::fromStdString(facts->Interpreter);
    const std::optional<QString> loaderProgram = HostProgram(loader);
    if (!loaderProgram)
        return StartRefused(TStartProblem::LoaderMissing, QFile::decodeName(loader));
    TProgramStart start;
    start.Order.Program = *loaderProgram;
    start.Order.Arguments << file << arguments;
    return start;
}

} // namespace

TStartResult StartWithoutExecuteBit(const QString& file, const QStringList& arguments)
{
    if (MountedNoexec(file))
        return StartRefused(TStartProblem::Noexec);
    QFile program(file);
    if (!OpenRegularFile(program, TLinks::Followed))
        return StartRefused(TStartProblem::Unreadable);
    if (program.peek(2) == "#!")
        return ScriptStart(file, arguments, program);
    return ElfStart(file, arguments, program);
}
