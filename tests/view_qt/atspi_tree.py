#!/usr/bin/env python3
"""Reads the program's window as a screen reader does, through AT-SPI, and
checks the roles and names it finds and what it hears as keys are pressed:
the program runs with accessibility on, on the accessibility bus whose
address is the first argument; the second is the file where atspi_events
writes the events it hears."""

import re
import subprocess
import sys
import time

from xkeys import Keyboard

ADDRESS = sys.argv[1]
EVENTS = sys.argv[2]
ROOT = "/org/a11y/atspi/accessible/root"
FOCUSED = 12  # ATSPI_STATE_FOCUSED


def heard():
    with open(EVENTS, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() != "listening"]


def focus_events(since):
    """The focus and selection events after the first `since`, for a report."""
    return [e for e in heard()[since:]
            if e.startswith(("focus", "state-changed:focused", "state-changed:selected"))]


def wait_to_hear(line, since):
    """Whether `line` comes among the events after the first `since`."""
    for _ in range(50):
        if line in heard()[since:]:
            return True
        time.sleep(0.1)
    return False


def call(bus, path, method, *args):
    done = subprocess.run(
        ["gdbus", "call", "--address", ADDRESS, "--dest", bus, "--object-path", path,
         "--method", method, *args],
        capture_output=True, text=True, timeout=20)
    return done.stdout.strip()


def children(bus, path):
    return re.findall(r"'(/org/a11y/atspi/accessible/[^']+)'",
                      call(bus, path, "org.a11y.atspi.Accessible.GetChildren"))


def name(bus, path):
    out = call(bus, path, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name")
    found = re.match(r"^\(<'(.*)'>,\)$", out)
    return found.group(1) if found else ""


def role(bus, path):
    return call(bus, path, "org.a11y.atspi.Accessible.GetRoleName")[2:-3]


def focused(bus, path):
    state = call(bus, path, "org.a11y.atspi.Accessible.GetState").replace("uint32", "")
    words = [int(w) for w in re.findall(r"\d+", state)]
    return len(words) == 2 and bool(words[FOCUSED // 32] & (1 << (FOCUSED % 32)))


def focused_objects(bus, path):
    """(role, name) of every object below `path` that reports the focus,
    inside tables and lists too."""
    found = []
    for child in children(bus, path):
        if focused(bus, child):
            found.append((role(bus, child), name(bus, child)))
        found += focused_objects(bus, child)
    return found


def tree(bus, path, parent=""):
    """(role, name, parent's name, path) of every object below `path`, not
    descending into tables and lists."""
    found = []
    for child in children(bus, path):
        entry = (role(bus, child), name(bus, child), parent, child)
        found.append(entry)
        if entry[0] not in ("table", "list"):
            found += tree(bus, child, entry[1])
    return found


def main():
    application = None
    for _ in range(100):
        apps = re.findall(r"\('(:[0-9.]+)'",
                          call("org.a11y.atspi.Registry", ROOT, "org.a11y.atspi.Accessible.GetChildren"))
        if apps:
            application = apps[0]
            break
        time.sleep(0.1)
    if application is None:
        print("the program never joined the accessibility bus")
        return 1

    failures = []
    keyboard = Keyboard()

    def expect_one_focused(where, expected):
        found = focused_objects(application, ROOT)
        if found != [expected]:
            failures.append(f"{where}: the objects that report the focus are {found}")

    # The keys of the tab row change the page as a tab bar does: the new tab
    # is selected and has the focus. The first event comes once the window
    # has the focus.
    if not wait_to_hear("focus page tab 'Calculate Quartz frequency'", 0):
        failures.append(f"at start the focus is not heard on the tab: {focus_events(0)}")
    for keys, page in [("Left", "Calculate parameters"),
                       ("Control_L+Tab", "Calculate Quartz frequency"),
                       ("Control_L+Tab", "Calculate Baud rate")]:
        since = len(heard())
        keyboard.press(keys)
        for event in [f"state-changed:selected 1 page tab '{page}'", f"focus page tab '{page}'"]:
            if not wait_to_hear(event, since):
                failures.append(f"{keys} to {page}: not heard: {event}; heard {focus_events(since)}")
        expect_one_focused(f"{keys} to {page}", ("page tab", page))
    since = len(heard())
    keyboard.press("Shift_L+Tab")
    if not wait_to_hear("focus combo box 'Common values'", since):
        failures.append(f"Shift+Tab to Common values: heard {focus_events(since)}")
    expect_one_focused("on Common values", ("combo box", "Common values"))
    # The open list carries the box's name.
    since = len(heard())
    keyboard.press("Alt_L+Down")
    if not wait_to_hear("focus list 'Common values'", since):
        failures.append(f"the open list of Common values: heard {focus_events(since)}")
    keyboard.press("Escape")

    # A screen reader's press on the first page's tab shows its controls.
    objects = []
    for _ in range(100):
        objects = tree(application, ROOT)
        if any(r == "page tab" and n == "Calculate Baud rate" for r, n, _, _ in objects):
            break
        time.sleep(0.1)
    tab = [p for r, n, _, p in objects if r == "page tab" and n == "Calculate Baud rate"]
    if not tab:
        print("no page tab 'Calculate Baud rate'")
        return 1
    call(application, tab[0], "org.a11y.atspi.Action.DoAction", "0")
    time.sleep(0.5)
    objects = tree(application, ROOT)
    seen = {(r, n, parent) for r, n, parent, _ in objects}

    expected = [
        ("radio button", "Mode 0", "Mode"),
        ("radio button", "Mode 1 / 3", "Mode"),
        ("radio button", "Mode 2", "Mode"),
        ("check box", "Parameters SMOD", "Parameters"),
        ("frame", "Tavolin", ""),
        ("combo box", "Common values", "Tavolin"),
        ("text", "Common values", "Common values"),
        ("page tab list", "Pages", ""),
        ("text", "Quartz frequency", "Tavolin"),
    ]
    for role_name, object_name, parent in expected:
        if not any(r == role_name and n == object_name and (not parent or p == parent)
                   for r, n, p in seen):
            failures.append(f"no {role_name} '{object_name}'" + (f" in '{parent}'" if parent else ""))
    tables = [p for r, n, _, p in objects if r == "table"]
    if tables:
        # The table of the quartz page is built at start.
        description = call(application, tables[0], "org.a11y.atspi.Table.GetRowDescription", "2")
        if description != "('3',)":
            failures.append(f"the table's third row is described as {description}")
    else:
        failures.append("no table")
    for failure in failures:
        print(failure)
    if failures:
        print("found:")
        for r, n, parent, _ in objects:
            print(f"  {r} '{n}' in '{parent}'")
    return 1 if failures else 0


sys.exit(main())
