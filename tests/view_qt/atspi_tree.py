#!/usr/bin/env python3
"""Reads the program's window as a screen reader does, through AT-SPI, and
checks the roles and names it finds: the program runs with accessibility on,
on the accessibility bus whose address is the first argument."""

import re
import subprocess
import sys
import time

ADDRESS = sys.argv[1]
ROOT = "/org/a11y/atspi/accessible/root"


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
        ("combo box", "Common values", "Tavolin"),
        ("page tab list", "Pages", ""),
        ("text", "Quartz frequency", "Tavolin"),
    ]
    failures = []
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
