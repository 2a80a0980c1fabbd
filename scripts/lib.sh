# What the project's scripts share, sourced by them, never run:
#     . "$(dirname "$0")/lib.sh"        (from scripts/; ../scripts/lib.sh elsewhere)
# Sourcing moves to the project folder. It gives:
#   root              the project folder
#   say, fail         a line, or a failure, under the script's name
#   as_root CMD...    CMD as root: itself when root, through sudo otherwise
#   on_exit CMD       CMD when the script ends, the last registered first
#   start_display WxH an Xvfb display of that size for the script's programs
#   wine_prefix DIR   wine in its own prefix DIR, set up as a Windows to test in
# and the job counts of builds and tests, CMAKE_BUILD_PARALLEL_LEVEL and
# CTEST_PARALLEL_LEVEL, one per core unless set.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$CMAKE_BUILD_PARALLEL_LEVEL}

say() { echo "${0##*/}: $*"; }
fail() {
    echo "${0##*/}: FAIL: $*" >&2
    exit 1
}

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        fail "need root or sudo for: $*"
    fi
}

exit_commands=()
on_exit() {
    exit_commands=("$*" "${exit_commands[@]}")
    trap 'for command in "${exit_commands[@]}"; do eval "$command" || true; done' EXIT
}

# Xvfb without a window manager: the keyboard focus follows the pointer, and
# whoever draws a window's frame draws it without one.
start_display() {
    local size=$1 display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
    on_exit "kill $! 2>/dev/null; rm -f '$display_file'"
    for _ in $(seq 100); do
        [[ -s $display_file ]] && break
        sleep 0.1
    done
    [[ -s $display_file ]] || fail "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$display_file")
}

# Wine in the prefix DIR with a server of its own, kept until the script ends:
# a server or one of wine's services started from inside a test would inherit
# the test's output, and ctest would wait for it. Debian's wine does not find
# its own fonts (fonts-wine), so the prefix gets a copy: the window's MS Sans
# Serif, Marlett for the caption buttons, Tahoma, as on Windows.
#   wine_prefix DIR [--wine-draws-frames]
# --wine-draws-frames: wine manages the windows itself and draws their frames,
# as there is no window manager (start_display runs none): for pictures, and
# for tests, where a window wine leaves to a manager waits two seconds for
# one each time it is hidden.
wine_prefix() {
    local prefix=$1 frames=${2-}
    export WINEPREFIX=$prefix WINEDEBUG=-all
    # No menu entries on the host for an installer's shortcuts, no offers to
    # install wine's .NET and browser engine.
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
    mkdir -p "$prefix"
    wineserver -p </dev/null >/dev/null 2>&1 || true
    on_exit "WINEPREFIX='$prefix' wineserver -k >/dev/null 2>&1"
    wineboot --init </dev/null >/dev/null 2>&1
    [[ -d /usr/share/wine/fonts ]] || fail "wine's fonts are missing (Debian's fonts-wine)"
    cp -u /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    if [[ $frames == --wine-draws-frames ]]; then
        local key='HKCU\Software\Wine\X11 Driver'
        wine reg add "$key" /v Decorated /d N /f </dev/null >/dev/null 2>&1
        wine reg add "$key" /v Managed /d N /f </dev/null >/dev/null 2>&1
    fi
}
