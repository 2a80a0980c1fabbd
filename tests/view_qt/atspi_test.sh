#!/usr/bin/env bash
# What a screen reader reads of the window: the program on X11 (Xvfb, under
# openbox, which gives it the focus) with accessibility on, its tree and the
# events it sends read over AT-SPI by atspi_tree.py, the events heard by
# atspi_events.
#     atspi_test.sh PROGRAM ATSPI_EVENTS
# Exits 77 (skipped) where the accessibility bus or its tools are missing.
set -u
program=$1
here=$(dirname "$0")
for tool in xvfb-run dbus-run-session gdbus python3 openbox xprop; do
    command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || { echo "no accessibility bus"; exit 77; }

if [ "${1:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" --inside "$program" "$2"
fi
program=$2
listener=$3
address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
              --method org.a11y.Bus.GetAddress | sed "s/^('\(.*\)',)$/\1/")
[ -n "$address" ] || { echo "no accessibility bus address"; exit 77; }
pid=""
events=$(mktemp)
# Openbox's settings are its defaults, whatever the user's own.
config=$(mktemp -d)
XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$listener" "$address" >"$events" 2>/dev/null &
heard=$!
trap 'kill "$pid" "$heard" "$wm" 2>/dev/null; rm -rf "$events" "$config"' EXIT
# The program comes once openbox manages the display (it gives the window
# the focus) and the listener has registered, so that it sends its events
# from the start.
# Both may take long on a loaded machine (the listener built with the
# sanitizers most): a program started before them would send events nobody
# hears, so the test waits up to a minute for each and fails plainly after.
waited() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
waited sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id #"' ||
    { echo "openbox did not start"; exit 1; }
waited grep -q listening "$events" || { echo "the event listener did not register"; exit 1; }
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
pid=$!
python3 "$here/atspi_tree.py" "$address" "$events"
