#!/usr/bin/env python3
"""The README's examples of tavolin-calc print what the README shows.

In every ```console block of the README, a line "$ tavolin-calc ARGS" runs
the program (its standard error after its standard output when the line ends
in 2>&1), and the lines up to the next "$ " or the block's end are what it
must print; "$ echo $?" prints the exit status of the command before. What
--json prints must also be JSON.

    readme_examples_test.py README TAVOLIN-CALC [RUNNER...]
"""
import json
import shlex
import subprocess
import sys


def examples(readme):
    """(line number, command, expected output) of each example, in order."""
    found = []
    in_console = False
    current = None
    for number, line in enumerate(open(readme, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not in_console:
            in_console = line.strip() == "```console"
            continue
        if line.strip() == "```" or line.startswith("$ "):
            if current:
                found.append(current)
            current = None
            if line.strip() == "```":
                in_console = False
                continue
            current = (number, line[2:], [])
        elif current:
            current[2].append(line)
    return found


def main():
    readme, program, runner = sys.argv[1], sys.argv[2], sys.argv[3:]
    failures = 0
    status = None
    cases = examples(readme)
    if not any(command.startswith("tavolin-calc ") for _, command, _ in cases):
        print("FAIL: no example of tavolin-calc in " + readme)
        return 1
    for number, command, expected in cases:
        words = shlex.split(command)
        if words == ["echo", "$?"]:
            got = "{}\n".format(status)
        elif words[0] == "tavolin-calc":
            merged = words[-1] == "2>&1"
            arguments = words[1:-1] if merged else words[1:]
            done = subprocess.run(runner + [program] + arguments, capture_output=True, timeout=60)
            status = done.returncode
            got = (done.stdout + (done.stderr if merged else b"")).decode("utf-8")
            if "--json" in arguments:
                try:
                    json.loads(got)
                except ValueError as error:
                    print("FAIL: README line {}: not JSON: {}".format(number, error))
                    failures += 1
        else:
            print("FAIL: README line {}: no example: {}".format(number, command))
            failures += 1
            continue
        wanted = "".join(line + "\n" for line in expected)
        if got != wanted:
            failures += 1
            print("FAIL: README line {}: {}".format(number, command))
            print("--- the README\n" + wanted + "--- the program\n" + got)
    print("{} examples, {} differ".format(len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
