#!/usr/bin/env bash
# What a screen reader reads of the window: the program on X11 (Xvfb) with
# accessibility on, its tree read over AT-SPI by atspi_tree.py.
#     atspi_test.sh PROGRAM
# Exits 77 (skipped) where the accessibility bus or its tools are missing.
set -u
program=$1
here=$(dirname "$0")
for tool in xvfb-run dbus-run-session gdbus python3; do
    command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || { echo "no accessibility bus"; exit 77; }

if [ "${1:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" --inside "$program"
fi
program=$2
address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
              --method org.a11y.Bus.GetAddress | sed "s/^('\(.*\)',)$/\1/")
[ -n "$address" ] || { echo "no accessibility bus address"; exit 77; }
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
python3 "$here/atspi_tree.py" "$address"
