#!/usr/bin/env python3
"""scripts/packages_used.py over a small dpkg database of its own.

The base is one required package; the set is "window" (the program's
library). Each case gives the trace of a run and the dpkg state, and whether
the check must pass."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "packages_used.py")


class PackagesUsed(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.TemporaryDirectory()
        self.addCleanup(self.top.cleanup)
        self.root = self.top.name
        self.files = {}
        for package, name in [("base", "bin/sh"), ("window", "lib/libwindow.so"),
                              ("dbus-x11", "bin/dbus-launch"),
                              ("dbus-daemon", "share/dbus-1/session.conf"),
                              ("tool", "bin/tool")]:
            path = os.path.join(self.root, "fs", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            open(path, "w").close()
            self.files[package] = path
        os.makedirs(os.path.join(self.root, "dpkg", "info"))
        with open(os.path.join(self.root, "set.txt"), "w") as listing:
            listing.write("# the set\nwindow\n")
        with open(os.path.join(self.root, "other.txt"), "w") as listing:
            listing.write("tool\n")

    def database(self, states):
        stanzas = []
        for package, path in self.files.items():
            priority = "required" if package == "base" else "optional"
            state = states.get(package, "installed")
            stanzas.append(f"Package: {package}\nStatus: install ok {state}\n"
                           f"Priority: {priority}\nArchitecture: amd64\n")
            with open(os.path.join(self.root, "dpkg", "info", f"{package}.list"), "w") as files:
                files.write(path + "\n")
        with open(os.path.join(self.root, "dpkg", "status"), "w") as status:
            status.write("\n".join(stanzas))

    def check(self, trace, states=None):
        self.database(states or {})
        path = os.path.join(self.root, "run.trace")
        with open(path, "w") as lines:
            lines.write(textwrap.dedent(trace.format(**self.files)))
        return subprocess.run(
            [sys.executable, SCRIPT, os.path.join(self.root, "set.txt"),
             os.path.join(self.root, "other.txt"), path],
            env=dict(os.environ, DPKG_ADMINDIR=os.path.join(self.root, "dpkg")),
            capture_output=True, text=True)

    # tavolin (100) opens its library and starts a thread (101) and a child (102)
    # that runs dbus-launch, which starts dbus-daemon (103).
    WINDOW_TRIES_A_BUS = """\
        100 execve("/usr/bin/tavolin", ["tavolin"], 0x0 /* 3 vars */) = 0
        100 openat(AT_FDCWD, "{window}", O_RDONLY|O_CLOEXEC) = 3
        100 clone3({{flags=CLONE_VM|CLONE_THREAD, exit_signal=0}}, 88) = 101
        101 openat(AT_FDCWD, "{base}", O_RDONLY) = 4
        100 clone(child_stack=NULL, flags=SIGCHLD) = 102
        102 execve("{dbus-x11}", ["dbus-launch"], 0x0 /* 3 vars */) = 0
        102 <... clone resumed>, flags=SIGCHLD) = 103
        103 execve("/usr/bin/dbus-daemon", ["dbus-daemon"], 0x0 /* 3 vars */) = 0
        103 openat(AT_FDCWD, "{dbus-daemon}", O_RDONLY) = 3
        """

    def test_what_the_window_only_tries_is_not_needed(self):
        result = self.check(self.WINDOW_TRIES_A_BUS)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_what_the_build_runs_is_needed(self):
        # The same bus started by a build step, not by the window: it is needed.
        result = self.check(self.WINDOW_TRIES_A_BUS.replace("/usr/bin/tavolin", "/usr/bin/make"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("session.conf (dbus-daemon) is needed", result.stderr)

    def test_a_package_with_pending_triggers_is_installed(self):
        for state in ["triggers-pending", "triggers-awaited"]:
            with self.subTest(state=state):
                result = self.check(self.WINDOW_TRIES_A_BUS, {"base": state, "window": state})
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_package_half_installed_is_not(self):
        result = self.check(self.WINDOW_TRIES_A_BUS, {"window": "half-installed"})
        self.assertEqual(result.returncode, 1)
        self.assertIn("window of", result.stderr)


if __name__ == "__main__":
    unittest.main()
