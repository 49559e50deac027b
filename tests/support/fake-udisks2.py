#!/usr/bin/python3
"""A stand-in for udisks2 and the desktop's notifications, on the bus of DBUS_SESSION_BUS_ADDRESS,
for the one step a loop device cannot take: a drive's successful power-off (which needs USB).

    fake-udisks2.py [--no-drive] [--no-power-off] [--busy]

Any device path resolves to one block device. Its drive offers PowerOff unless --no-power-off;
--no-drive gives it none; --busy makes Unmount refuse as udisks2 does for a busy filesystem.
org.velmo.FakeUdisks2.Calls() returns the methods called so far, notifications included.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

UDISKS = "org.freedesktop.UDisks2"
BLOCK_PATH = "/org/freedesktop/UDisks2/block_devices/sdz1"
DRIVE_PATH = "/org/freedesktop/UDisks2/drives/Fake_Stick"
PROPERTIES = "org.freedesktop.DBus.Properties"

calls = []


class Manager(dbus.service.Object):
    @dbus.service.method(UDISKS + ".Manager", in_signature="a{sv}a{sv}", out_signature="ao")
    def ResolveDevice(self, devspec, options):
        return [dbus.ObjectPath(BLOCK_PATH)]


class Block(dbus.service.Object):
    def __init__(self, bus, has_drive, busy):
        super().__init__(bus, BLOCK_PATH)
        self.drive = DRIVE_PATH if has_drive else "/"
        self.busy = busy

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if (interface, name) != (UDISKS + ".Block", "Drive"):
            raise dbus.exceptions.DBusException("no such property", name=UDISKS + ".Error.Failed")
        return dbus.ObjectPath(self.drive)

    @dbus.service.method(UDISKS + ".Filesystem", in_signature="a{sv}")
    def Unmount(self, options):
        calls.append("Unmount")
        if self.busy:
            raise dbus.exceptions.DBusException(
                "Error unmounting /dev/sdz1: target is busy", name=UDISKS + ".Error.DeviceBusy")


class Drive(dbus.service.Object):
    def __init__(self, bus, can_power_off):
        super().__init__(bus, DRIVE_PATH)
        self.can_power_off = can_power_off

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = {"Removable": True, "CanPowerOff": self.can_power_off}
        return dbus.Boolean(values.get(name, False))

    @dbus.service.method(UDISKS + ".Drive", in_signature="a{sv}")
    def PowerOff(self, options):
        calls.append("PowerOff")

    @dbus.service.method(UDISKS + ".Drive", in_signature="a{sv}")
    def Eject(self, options):
        calls.append("Eject")


class Notifications(dbus.service.Object):
    @dbus.service.method("org.freedesktop.Notifications", in_signature="susssasa{sv}i",
                         out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        calls.append("Notify " + body)
        return 1


class Record(dbus.service.Object):
    @dbus.service.method("org.velmo.FakeUdisks2", out_signature="as")
    def Calls(self):
        return calls


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    Manager(bus, "/org/freedesktop/UDisks2/Manager")
    Block(bus, "--no-drive" not in sys.argv, "--busy" in sys.argv)
    Drive(bus, "--no-power-off" not in sys.argv)
    Notifications(bus, "/org/freedesktop/Notifications")
    Record(bus, "/org/velmo/FakeUdisks2")
    names = [dbus.service.BusName(name, bus) for name in
             (UDISKS, "org.freedesktop.Notifications", "org.velmo.FakeUdisks2")]
    print("ready", flush=True)
    GLib.MainLoop().run()
    del names


if __name__ == "__main__":
    main()
