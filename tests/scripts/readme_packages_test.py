#!/usr/bin/env python3
"""The README's counts of the package lists are the lists' own: each "the N
packages of `scripts/debian-packages-SET.txt`" counts that list's packages.

    readme_packages_test.py PROJECT_DIR"""

import os
import re
import sys


def main():
    top = sys.argv[1]
    with open(os.path.join(top, "README.md")) as readme:
        text = " ".join(readme.read().split())
    claims = re.findall(r"the (\d+) packages of `(scripts/debian-packages-[\w-]+\.txt)`", text)
    problems = [] if claims else ["the README counts no package list"]
    for count, path in claims:
        with open(os.path.join(top, path)) as listing:
            packages = [line for line in listing
                        if line.strip() and not line.lstrip().startswith("#")]
        if int(count) != len(packages):
            problems.append(f"the README says {count} packages of {path}, it has {len(packages)}")
    for problem in problems:
        print(f"readme_packages: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
