/*
 * Checks which mount table entries UserVisibleDrives turns into drives, using made-up tables, and
 * then that LogicalDrives, reading the real table, lists a tmpfs that the test mounts itself. The
 * rows show that the choice rests on the mount point as well as the filesystem type: a tmpfs at
 * /mnt/ram is kept while /tmp and /run are dropped. Output keeps the table's order, with each
 * mount point listed once.
 */
#include "PrivateMount.h"
#include "uDriveList.h"
#include "uPlatform.h"

#include <QDir>
#include <QTest>

class TestDriveList : public QObject {
    Q_OBJECT
private slots:
    void listsUserVisibleDrives_data();
    void listsUserVisibleDrives();
    void realMountTableListsAMountedStick();
};

void TestDriveList::listsUserVisibleDrives_data()
{
    QTest::addColumn<QList<TMountEntry>>("mounts");
    QTest::addColumn<QStringList>("drives");

    // System, snap, container, cgroup and per-user runtime mounts are left out. Root, boot, home
    // and removable media, including a phone mounted over FUSE, stay in table order.
    QTest::newRow("desktop") << QList<TMountEntry>{
        {"/", "ext4", "/dev/nvme0n1p2"},
        {"/proc", "proc", "proc"},
        {"/sys", "sysfs", "sysfs"},
        {"/dev", "devtmpfs", "udev"},
        {"/run", "tmpfs", "tmpfs"},
        {"/sys/fs/cgroup", "cgroup2", "cgroup2"},
        {"/boot/efi", "vfat", "/dev/nvme0n1p1"},
        {"/home", "ext4", "/dev/nvme0n1p3"},
        {"/snap/core22/1033", "squashfs", "/dev/loop0"},
        {"/var/lib/snapd/hostfs", "ext4", "/dev/nvme0n1p2"},
        {"/tmp", "tmpfs", "tmpfs"},
        {"/run/user/1000", "tmpfs", "tmpfs"},
        {"/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse"},
        {"/media/alice/STICK", "vfat", "/dev/sdb1"},
        {"/media/alice/Phone", "fuse.jmtpfs", "jmtpfs"},
        {"/run/media/bob/CARD", "exfat", "/dev/mmcblk0p1"},
        {"/mnt/ram", "tmpfs", "tmpfs"},
        {"/var/lib/docker/overlay2/x/merged", "overlay", "overlay"},
    } << QStringList{"/",
                     "/boot/efi",
                     "/home",
                     "/media/alice/STICK",
                     "/media/alice/Phone",
                     "/run/media/bob/CARD",
                     "/mnt/ram"};

    // Remote filesystems count as drives, sshfs included, but a FUSE mount whose type is bare fuse
    // does not.
    QTest::newRow("network shares") << QList<TMountEntry>{
        {"/", "ext4", "/dev/vda1"},
        {"/srv/home", "nfs4", "server:/home"},
        {"/net/old", "nfs", "server:/old"},
        {"/srv/office", "cifs", "//office/share"},
        {"/srv/files", "smb3", "//files/share"},
        {"/srv/remote", "fuse.sshfs", "bob@host:"},
        {"/srv/fuse", "fuse", "somefs"},
    } << QStringList{"/", "/srv/home", "/net/old", "/srv/office", "/srv/files", "/srv/remote"};

    // Stacked mounts on one point, as after mounting a stick twice, show one drive.
    QTest::newRow("stacked mounts once") << QList<TMountEntry>{
        {"/", "ext4", "/dev/vda1"},
        {"/media/alice/STICK", "vfat", "/dev/sdb1"},
        {"/", "overlay", "overlay"},
        {"/media/alice/STICK", "vfat", "/dev/sdb1"},
    } << QStringList{"/", "/media/alice/STICK"};

    // An entry with an empty mount point is skipped rather than listed as an empty drive.
    QTest::newRow("no empty entry") << QList<TMountEntry>{
        {"", "ext4", "/dev/vda1"},
        {"/", "ext4", "/dev/vda1"},
        {"/media/alice/My Stick", "vfat", "/dev/sdb1"},
    } << QStringList{"/", "/media/alice/My Stick"};

    // An empty table gives an empty list, not even the root.
    QTest::newRow("no mounts") << QList<TMountEntry>{} << QStringList{};
}

void TestDriveList::listsUserVisibleDrives()
{
    QFETCH(QList<TMountEntry>, mounts);
    QFETCH(QStringList, drives);
    // Comparing QStringLists makes the order part of the expectation.
    QCOMPARE(UserVisibleDrives(mounts), drives);
}

// The real mount table, read through the platform, shows a stick mounted under /mnt with a
// blank in its name, and no kernel interface. The test mounts what it looks for itself: a
// chroot or a build root need not have any drive, not even "/".
void TestDriveList::realMountTableListsAMountedStick()
{
    const QString stick = "/mnt/My Stick";
    TPrivateMount mediaFolder("/mnt", "tmpfs"); // hides the host's own /mnt from this test only
    if (!mediaFolder.Mounted())
        QSKIP(qPrintable("this test mounts a stick, and cannot here: " + mediaFolder.Why()));
    // The stick's folder is made inside the private tmpfs, so nothing is created in the host's
    // /mnt.
    QVERIFY(QDir().mkpath(stick));
    // The blank in the name must come back as written for contains(stick) below to match.
    TPrivateMount mountedStick(stick, "tmpfs");
    QVERIFY2(mountedStick.Mounted(), qPrintable(mountedStick.Why()));

    // Called after both mounts are in place and before LogicalDrives reads the table.
    ResetPlatform();
    const QStringList drives = LogicalDrives();
    QVERIFY2(drives.contains(stick), qPrintable(drives.join(", ")));
    QVERIFY(!drives.contains(QString()));
    QVERIFY(!drives.contains("/proc"));
}

QTEST_GUILESS_MAIN(TestDriveList)
#include "tst_drivelist.moc"
