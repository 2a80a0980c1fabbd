#!/usr/bin/env python3
"""Every test has a time limit, so that a hang fails that test by name
instead of holding the whole run: each test preset gives one to the tests
without their own, and no test sets a limit of its own that is none.

    time_limits_test.py PRESETS_FILE BUILD_DIR"""

import json
import subprocess
import sys

LONGEST = 1800  # seconds: more than the longest test needs, far below CI's run


def main():
    presets, build = sys.argv[1], sys.argv[2]
    with open(presets) as file:
        tests = {preset["name"]: preset for preset in json.load(file)["testPresets"]}

    def timeout(preset):
        own = preset.get("execution", {}).get("timeout")
        if own is not None:
            return own
        parents = preset.get("inherits", [])
        for parent in [parents] if isinstance(parents, str) else parents:
            found = timeout(tests[parent])
            if found is not None:
                return found
        return None

    problems = [f"test preset {name} gives the tests no time limit"
                for name, preset in tests.items()
                if not preset.get("hidden") and not 0 < (timeout(preset) or 0) <= LONGEST]
    listing = json.loads(subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                                        check=True, capture_output=True, text=True).stdout)
    for test in listing["tests"]:
        for prop in test.get("properties", []):
            if prop["name"] == "TIMEOUT" and not 0 < float(prop["value"]) <= LONGEST:
                problems.append(f"{test['name']} has the time limit {prop['value']}")
    for problem in problems:
        print(f"time_limits: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
