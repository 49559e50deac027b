// Stands for VELMO run from the stick: started from a copy on the stick, with a file there
// open, it hands the stick's removal over as VELMO does:
//   removefromstick <mount point> <block device>
// Exits 3 when it does not run from the stick, 4 when udisks2 does not know the device and
// 5 when the hand-off fails; otherwise it has become the hand-off.
#include "uRemovalHandOff.h"
#include "uRemovalWords.h"
#include "uStickHolders.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <fcntl.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const TMountEntry mount{QFile::decodeName(argv[1]), {}, QFile::decodeName(argv[2])};
    if (!RunsFromStick(mount))
        return 3;
    // Open, as VELMO's files are, and not close-on-exec: the hand-off must not pass it on.
    if (open(QFile::encodeName(mount.MountPoint + "/data.bin").constData(), O_RDONLY) < 0)
        return 2;
    const std::optional<TUdisksStick> stick = TUdisks().StickOf(mount.Source);
    if (!stick)
        return 4;
    const TRemovalError error = HandOffStickRemoval(mount, *stick, TRemovalWords::HandOff());
    std::fputs(qPrintable(TRemovalWords::Failure(error, mount.MountPoint)), stderr);
    return 5;
}
