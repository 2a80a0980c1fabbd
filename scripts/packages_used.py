#!/usr/bin/env python3
"""Checks a package set against what a run used, as strace saw it.

    scripts/packages_used.py SET_LIST OTHER_LIST TRACE...

SET_LIST is the package list of the set (scripts/debian-packages-run.txt),
OTHER_LIST the list installed besides it (no package may be in both), each
TRACE a log of `strace -f -z -e trace=execve,open,openat,clone,clone3,fork,vfork`:
the files that were run or opened, and which process started which. A fresh Debian machine has the packages of priority
"required" and git, with what they depend on. Over that base the set must be
exact:
  - nothing missing: every file the run could not do without belongs to the
    set or the base or to a package they depend on;
  - nothing more: without any one package of the set, some file the run
    used would belong to none of them.
A run cannot do without the programs it runs, the files they open and the
libraries the programs built start with (ldd), except what some programs
only look at, being content with whatever is there (LOOKS_AROUND), and what
the window's programs start: they only try it (Qt's D-Bus library starts a
session bus through dbus-launch where one is installed and none is set) and
go on without it. Those
count as used, so they show a package is needed, but never that one is
missing. What the window draws with is needed all the same, though its
programs look around for it: the font files they open, and the plugins
that tavolin loads (the icon's SVG engine). Dependencies are read from
dpkg's database (DPKG_ADMINDIR, as for dpkg, or /var/lib/dpkg): Depends
and Pre-Depends, of each alternative the first one installed, virtual
packages through Provides; Recommends are not followed, as
scripts/install-deps installs none. A package counts as installed while
dpkg has triggers of it pending or awaited, as after an interrupted
install: its files are all there.
"""

import glob
import os
import re
import subprocess
import sys

CALL = re.compile(r'^(\d+)\s+(execve|open|openat)\((?:AT_FDCWD, |\d+, )?"([^"]*)"')
# A new process or thread, with its id: "PID clone(...) = CHILD", also as the
# "<... clone resumed>" half of a call that other processes interrupted.
SPAWN = re.compile(r"^(\d+)\s+(?:<\.\.\. )?(?:clone3?|fork|vfork)\b.*= (\d+)$")
# Programs that look around: the programs built load the Qt plugins, fonts
# and cursor themes that are there; CMake asks pkg-config about optional
# libraries, and pkg-config reads every .pc file to answer; ar and ranlib
# load every plugin of bfd-plugins/ (LLVM's, with LLVM).
WINDOW_PROGRAMS = {"tavolin", "tavolin-shot"}
LOOKS_AROUND = WINDOW_PROGRAMS | {"pkg-config", "ar", "ranlib"}
# ld reads every file of ld.so.conf.d/.
LOOKED_AT = re.compile(r"^/etc/ld\.so\.conf\.d/")
# Fontconfig opens only the font files that are drawn with.
DRAWN_WITH = re.compile(r"^/usr/share/fonts/.*\.(ttf|otf)$")
# Qt opens each plugin of a folder once to read what it offers, and the one
# it chooses a second time to load it. (tavolin-shot loads every image
# format plugin there is, to write its PNG file.)
LOADS_PLUGINS = {"tavolin"}
PLUGIN = re.compile(r"/plugins/.*\.so$")


def read_list(path):
    with open(path) as lines:
        return [line.split(":")[0].strip() for line in lines
                if line.strip() and not line.lstrip().startswith("#")]


ADMINDIR = os.environ.get("DPKG_ADMINDIR", "/var/lib/dpkg")
# dpkg's states in which all of a package's files are in place.
INSTALLED = {"installed", "triggers-pending", "triggers-awaited"}


def installed_packages():
    """Name -> (list of dependency alternatives, priority), and provider map."""
    packages, provides = {}, {}
    with open(os.path.join(ADMINDIR, "status")) as status:
        for stanza in status.read().split("\n\n"):
            fields, key = {}, None
            for line in stanza.splitlines():
                if line.startswith((" ", "\t")) and key:
                    fields[key] += " " + line.strip()
                elif ":" in line:
                    key, _, value = line.partition(":")
                    fields[key] = value.strip()
            if fields.get("Status", "").split()[-1:] not in ([state] for state in INSTALLED):
                continue
            name = fields["Package"]
            clauses = []
            for field in ("Pre-Depends", "Depends"):
                for clause in filter(None, map(str.strip, fields.get(field, "").split(","))):
                    clauses.append([re.split(r"[\s(:]", alternative.strip())[0]
                                    for alternative in clause.split("|")])
            old = packages.get(name, ([], ""))
            packages[name] = (old[0] + clauses, fields.get("Priority", old[1]))
            for provided in filter(None, map(str.strip, fields.get("Provides", "").split(","))):
                provides.setdefault(re.split(r"[\s(:]", provided)[0], []).append(name)
    return packages, provides


def closure(names, packages, provides):
    seen, todo = set(), list(names)
    while todo:
        name = todo.pop()
        if name in seen or name not in packages:
            continue
        seen.add(name)
        for alternatives in packages[name][0]:
            for alternative in alternatives:
                chosen = [alternative] if alternative in packages else provides.get(alternative, [])
                if chosen:
                    todo.extend(chosen)
                    break
    return seen


def owners():
    """Path -> packages, from dpkg's file lists."""
    owned = {}
    for listing in glob.glob(os.path.join(ADMINDIR, "info", "*.list")):
        package = os.path.basename(listing)[: -len(".list")].split(":")[0]
        with open(listing, errors="replace") as paths:
            for path in paths:
                owned.setdefault(path.rstrip("\n"), set()).add(package)
    return owned


def aliases(path):
    """The names of one file: as used, resolved, and both sides of merged /usr."""
    names = {path, os.path.realpath(path)}
    for name in list(names):
        for top in ("/bin/", "/sbin/", "/lib/", "/lib32/", "/lib64/", "/libx32/"):
            if name.startswith(top):
                names.add("/usr" + name)
            elif name.startswith("/usr" + top):
                names.add(name[len("/usr"):])
    return names


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.splitlines()[2].strip())
    wanted, other = read_list(sys.argv[1]), read_list(sys.argv[2])
    problems = [f"{name} is in both {sys.argv[1]} and {sys.argv[2]}"
                for name in sorted(set(wanted) & set(other))]
    packages, provides = installed_packages()
    problems += [f"{name} of {sys.argv[1]} is not installed" for name in wanted
                 if name not in packages]

    needed, looked_at, built = set(), set(), set()
    for trace in sys.argv[3:]:
        program = {}  # process -> the program it runs; a new one runs its parent's
        tried = set()  # the processes a window program started, and theirs
        opened = set()  # (process, plugin) opened at least once
        with open(trace, errors="replace") as lines:
            for line in lines:
                spawn = SPAWN.match(line)
                if spawn:
                    parent, child = spawn.groups()
                    program[child] = program.get(parent)
                    if parent in tried:
                        tried.add(child)
                    continue
                match = CALL.match(line)
                if not match:
                    continue
                process, call, path = match.groups()
                if call == "execve":
                    if program.get(process) in WINDOW_PROGRAMS:
                        tried.add(process)
                    program[process] = os.path.basename(path)
                    if not path.startswith("/"):
                        built.add(path)
                if not path.startswith("/"):
                    continue
                runs = program.get(process)
                if process in tried:
                    looked_at.add(path)
                elif runs in WINDOW_PROGRAMS and DRAWN_WITH.search(path):
                    needed.add(path)
                elif runs in LOADS_PLUGINS and (process, path) in opened:
                    needed.add(path)
                elif runs in LOOKS_AROUND or LOOKED_AT.search(path):
                    looked_at.add(path)
                else:
                    needed.add(path)
                if PLUGIN.search(path):
                    opened.add((process, path))
    for path in built:
        with open(path, "rb") as program:
            if program.read(4) != b"\x7fELF":
                continue
        ldd = subprocess.run(["ldd", path], check=True, capture_output=True, text=True).stdout
        needed.update(re.findall(r"=> (/\S+)", ldd))
    owned = owners()

    def packages_of(paths):
        """Path -> the packages owning it, for the files of paths that some package has."""
        found = {}
        for path in paths:
            if os.path.isfile(path):
                owning = set().union(*(owned.get(name, set()) for name in aliases(path)))
                if owning:
                    found[path] = owning
        return found

    needs = packages_of(needed)
    used = needs | packages_of(looked_at)

    base_names = [name for name, (_, priority) in packages.items() if priority == "required"]
    base = closure(base_names + ["git"], packages, provides)
    given = closure(wanted, packages, provides) | base
    for path, found in sorted(needs.items()):
        if not found & given:
            problems.append(f"{path} ({', '.join(sorted(found))}) is needed, but neither the set "
                            "nor what it depends on installs it")
    for name in wanted:
        without = closure([other for other in wanted if other != name], packages, provides) | base
        if name in packages and not any(found & given and not found & without
                                        for found in used.values()):
            problems.append(f"{name} is not needed: the run used no file that only it, or what "
                            "it depends on, installs")

    for problem in problems:
        print(f"packages_used: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"packages_used: the {len(wanted)} packages of {sys.argv[1]} are each needed and give, "
          f"with those of the base, the {len(needs)} files needed of {len(used)} used")
    return 0


if __name__ == "__main__":
    sys.exit(main())
