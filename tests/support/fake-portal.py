#!/usr/bin/python3
"""A stand-in for the desktop's GlobalShortcuts portal (org.freedesktop.portal.Desktop), on the
bus of DBUS_SESSION_BUS_ADDRESS, for desktops this machine does not run (KDE's portal asks the
user to confirm a key in a window of its own).

    fake-portal.py [--decline]

Sessions are made as asked; shortcuts are bound, or declined as by a user with --decline.
org.velmo.FakePortal.Calls() returns the calls so far ("BindShortcuts <id> <trigger>
<description>"); Press() sends Activated for every shortcut bound in a session still open.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"

calls = []
bound = {}  # session path: shortcut ids


def sender_part(sender):
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.path = path

    @dbus.service.method("org.freedesktop.portal.Session")
    def Close(self):
        calls.append("Close")
        bound.pop(self.path, None)
        self.remove_from_connection()


def answer(bus, sender, token, response, results):
    """The request's object; its Response goes out once the call's reply has."""
    path = PORTAL_PATH + "/request/" + sender_part(sender) + "/" + token
    request = Request(bus, path)

    def respond():
        request.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
        request.remove_from_connection()
        return False

    GLib.idle_add(respond)
    return dbus.ObjectPath(path)


class Portal(dbus.service.Object):
    def __init__(self, bus, decline):
        super().__init__(bus, PORTAL_PATH)
        self.bus = bus
        self.decline = decline

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if (interface, name) != (SHORTCUTS, "version"):
            raise dbus.exceptions.DBusException(
                "no such property", name="org.freedesktop.DBus.Error.InvalidArgs")
        return dbus.UInt32(1)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        calls.append("CreateSession")
        path = (PORTAL_PATH + "/session/" + sender_part(sender) + "/" +
                str(options["session_handle_token"]))
        Session(self.bus, path)
        bound[path] = []
        return answer(self.bus, sender, str(options["handle_token"]), 0,
                      {"session_handle": dbus.String(path)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender):
        for shortcut_id, properties in shortcuts:
            calls.append("BindShortcuts %s %s %s" % (shortcut_id, properties["preferred_trigger"],
                                                     properties["description"]))
            if not self.decline and str(session) in bound:
                bound[str(session)].append(str(shortcut_id))
        return answer(self.bus, sender, str(options["handle_token"]), 1 if self.decline else 0,
                      {})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session_handle, shortcut_id, timestamp, options):
        pass


class Record(dbus.service.Object):
    def __init__(self, bus, portal):
        super().__init__(bus, "/org/velmo/FakePortal")
        self.portal = portal

    @dbus.service.method("org.velmo.FakePortal", out_signature="as")
    def Calls(self):
        return calls

    @dbus.service.method("org.velmo.FakePortal")
    def Press(self):
        for session, ids in bound.items():
            for shortcut_id in ids:
                self.portal.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(0),
                                      dbus.Dictionary({}, signature="sv"))


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, "--decline" in sys.argv[1:])
    Record(bus, portal)
    # Taken last: a client that sees the name finds every object in place.
    name = dbus.service.BusName(PORTAL, bus)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name


if __name__ == "__main__":
    main()
