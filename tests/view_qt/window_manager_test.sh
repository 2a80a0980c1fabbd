#!/usr/bin/env bash
# What a window manager makes of the window: the program on X11 (Xvfb) under
# openbox, read through what each side publishes on the window: the buttons
# Qt asks for (_MOTIF_WM_HINTS), the actions openbox offers for them
# (_NET_WM_ALLOWED_ACTIONS), its frame (_NET_FRAME_EXTENTS), and what becomes
# of a request to maximise the window or make it full screen; and what it
# offers for the fault report, brought up by keys typed into the window.
#     window_manager_test.sh PROGRAM
# Exits 77 (skipped) where Xvfb, openbox or the X tools are missing.
set -u
program=$1
here=$(dirname "$0")
for tool in xvfb-run openbox wmctrl xprop xwininfo python3; do
    command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done

if [ "${1:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$program"
fi
program=$2
failures=0
pids=()
# Openbox's settings are its defaults, whatever the user's own.
config=$(mktemp -d)
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$config"' EXIT

check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

# Polls COMMAND for up to SECONDS.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 20))); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

property() { xprop -id "$wid" "$1" 2>/dev/null; }
has_property() { property "$1" | grep -q " = "; }
# The client area's place and size on the screen, and the frame around it.
geometry() {
    xwininfo -id "$wid" | awk '/Absolute upper-left [XY]:|Width:|Height:/ { printf "%s ", $NF }'
    property _NET_FRAME_EXTENTS | sed 's/.* = //; s/,//g'
}
state() { property _NET_WM_STATE; }
has_state() { state | grep -q "$1"; }
lacks_state() { ! has_state "$1"; }
allows() { property _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$1\b"; }
refuses() { ! allows "$1"; }

XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# Openbox may take long to start on a loaded machine.
wait_for 60 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id #"' ||
    { echo "FAIL: openbox did not start"; exit 1; }

QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
window_of_program() {
    wid=$(wmctrl -lp | awk -v pid="$pid" '$3 == pid { print $1; exit }')
    [ -n "$wid" ]
}
wait_for 20 window_of_program || { echo "FAIL: openbox manages no window of the program"; exit 1; }
wait_for 10 has_property _NET_FRAME_EXTENTS || { echo "FAIL: openbox gave the window no frame"; exit 1; }
wait_for 10 sh -c "xwininfo -id $wid | grep -q IsViewable" || { echo "FAIL: the window is not shown"; exit 1; }

# The buttons Qt asks for, in Motif's bits: the functions and the decorations
# each given (flags 1 and 2) as the list of those wanted, not of those left
# out (bit 1 clear); minimise and close, the system menu and the minimise
# button, neither the function nor the button to maximise.
motif_asks_for_the_buttons() {
    local hints flags functions decorations
    hints=$(property _MOTIF_WM_HINTS | sed 's/.* = //; s/,//g')
    read -r flags functions decorations _ <<<"$hints"
    echo "  _MOTIF_WM_HINTS: flags $flags, functions $functions, decorations $decorations"
    local given=0x3 all=0x1
    local minimise=0x8 maximise=0x10 close=0x20
    local menu_button=0x10 minimise_button=0x20 maximise_button=0x40
    (((flags & given) == given)) && ! ((functions & all || decorations & all)) &&
        (((functions & (minimise | close)) == (minimise | close))) && ! ((functions & maximise)) &&
        (((decorations & (menu_button | minimise_button)) == (menu_button | minimise_button))) &&
        ! ((decorations & maximise_button))
}
check "Qt asks for minimise, close and the system menu, not maximise" motif_asks_for_the_buttons
echo "  $(property _NET_WM_ALLOWED_ACTIONS)"
for action in MINIMIZE CLOSE MOVE; do
    check "openbox offers $action" allows "$action"
done
# Openbox offers full screen to every normal window whatever its hints; the
# window refuses it, below.
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    check "openbox does not offer $action" refuses "$action"
done

framed() {
    local extents
    extents=$(property _NET_FRAME_EXTENTS | sed 's/.* = //; s/,//g')
    read -r _ _ top _ <<<"$extents"
    ((top > 0))
}
check "openbox frames the window with a title bar" framed

# Openbox answers the requests sent to it in order: once it has answered this
# one, it has answered the request before it, and published what came of it.
answered() {
    wmctrl -i -r "$wid" -b add,above
    wait_for 10 has_state _NET_WM_STATE_ABOVE &&
        wmctrl -i -r "$wid" -b remove,above &&
        wait_for 10 lacks_state _NET_WM_STATE_ABOVE
}
normal=$(geometry)
as_before() { [ "$(geometry)" = "$normal" ] && lacks_state "$1"; }
for request in "maximized_vert,maximized_horz _NET_WM_STATE_MAXIMIZED" \
               "fullscreen _NET_WM_STATE_FULLSCREEN"; do
    read -r states atom <<<"$request"
    wmctrl -i -r "$wid" -b "add,$states"
    answered || { echo "FAIL: openbox does not answer"; exit 1; }
    # Where openbox did as asked, the window takes itself back.
    check "a request for $states leaves the window at its place and size, framed" \
        wait_for 5 as_before "$atom"
    echo "  before: $normal; after: $(geometry); $(state)"
done

# The fault report is modal: openbox offers to minimise it all the same, and
# minimises its whole group, the window with it; the report refuses it and
# comes straight back, its window with it. To the quartz field of the first
# page (Ctrl+Tab from the tabs, Shift+Tab past "Common values:"), and a
# quartz beyond the arithmetic's range.
python3 "$here/xkeys.py" Control_L+Tab Shift_L+Tab Shift_L+Tab 1 e 4 0 0
report_of_program() {
    report=$(wmctrl -lp | awk -v pid="$pid" -v main="$wid" '$3 == pid && $1 != main { print $1; exit }')
    [ -n "$report" ]
}
if wait_for 10 report_of_program && wait_for 10 sh -c "xwininfo -id $report | grep -q IsViewable"; then
    shown() { xwininfo -id "$1" | grep -q IsViewable && ! xprop -id "$1" _NET_WM_STATE | grep -q HIDDEN; }
    python3 "$here/xkeys.py" --iconify "$report"
    # Long enough for openbox to have hidden the group.
    sleep 1
    check "a minimised report comes back" wait_for 5 shown "$report"
    check "a minimised report brings its window back" wait_for 5 shown "$wid"
    echo "  window: $(xprop -id "$wid" _NET_WM_STATE); report: $(xprop -id "$report" _NET_WM_STATE)"
else
    check "the keys bring up the fault report" false
fi

((failures == 0))
