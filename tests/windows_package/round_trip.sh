#!/bin/sh
# The Windows packages under wine, on a display (the program shows its window).
#   round_trip.sh zip ZIP WIDTH OBJDUMP LAUNCHER
#       the zip holds exactly the program, README.txt and LICENSE.txt in one
#       folder; the program imports system DLLs only; unpacked, it starts.
#   round_trip.sh installer SETUP WIDTH VERSION LAUNCHER ICO
#       the installer carries the version and every image of the program's
#       icon; a silent install puts the program, the texts and the uninstaller in
#       Program Files, the Start-menu entry and the uninstall entry; the entry
#       starts the program; a silent uninstall leaves nothing behind.
# WIDTH is win64 or win32; LAUNCHER is the launch_and_close program.
set -u
mode=$1
package=$2
width=$3
launcher=$5
prefix=${WINEPREFIX:-$HOME/.wine}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
# A Windows path of a host file, for the programs under wine.
windows_path() { winepath -w "$1" 2>/dev/null; }

case $mode in
zip)
    objdump=$4
    name=$(basename "$package" .zip)
    unzip -Z1 "$package" | grep -v '/$' | sort >"$work/listed"
    printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/tavolin.exe" >"$work/expected"
    cmp -s "$work/listed" "$work/expected" || fail "the zip holds: $(tr '\n' ' ' <"$work/listed")"

    unzip -q "$package" -d "$work" || fail "the zip does not unpack"
    program=$work/$name/tavolin.exe
    # System DLLs are the ones in the system folder of the program's width.
    [ "$width" = win64 ] && system=system32 || system=syswow64
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
    [ -n "$dlls" ] || fail "no imports read from the program"
    for dll in $dlls; do
        ls "$prefix/drive_c/windows/$system" | grep -qix "$dll" || fail "the program imports $dll"
    done
    grep -q "$(printf '\r')" "$work/$name/README.txt" || fail "README.txt has no Windows line ends"
    wine "$launcher" "$(windows_path "$program")" || fail "the unpacked program"
    ;;
installer)
    version=$4
    ico=$6
    wrestool -x --raw --type=16 "$package" | strings -el | grep -qx "$version" ||
        fail "the installer's version resource does not give $version"
    [ "$(wrestool -l --type=3 "$package" | wc -l)" -eq "$(icotool -l "$ico" | wc -l)" ] ||
        fail "the installer's icon is not the program's $(icotool -l "$ico" | wc -l) images"
    key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavolin'
    if [ "$width" = win64 ]; then
        folder='Program Files'
        view=/reg:64
    else
        folder='Program Files (x86)'
        view=/reg:32
    fi
    installed=$prefix/drive_c/$folder/Tavolin
    shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavolin.lnk"
    if [ -e "$installed" ] || [ -e "$shortcut" ]; then
        echo "FAIL: Tavolin is installed before the test; uninstall it first"
        exit 1
    fi

    wine "$package" /S || fail "the silent install exits with $?"
    (cd "$installed" 2>/dev/null && ls) >"$work/listed"
    printf '%s\n' LICENSE.txt README.txt tavolin.exe uninstall.exe >"$work/expected"
    cmp -s "$work/listed" "$work/expected" || fail "installed: $(tr '\n' ' ' <"$work/listed")"
    [ -f "$shortcut" ] || fail "no Start-menu entry"
    wine reg query "$key" /v DisplayVersion $view >"$work/reg" 2>&1 || fail "no uninstall entry"
    grep -q "$version" "$work/reg" || fail "the uninstall entry's version: $(cat "$work/reg")"
    wine "$launcher" "$(windows_path "$shortcut")" || fail "the Start-menu entry"

    # Without _?= the uninstaller copies itself away, starts the copy and
    # returns at once. With it, it runs in place and returns when done; the
    # folder argument goes unquoted (wine would keep quotes), in words wine
    # joins with single blanks. Running in place, it cannot delete itself:
    # that is left to its caller, as the NSIS manual says.
    windows_folder=$(windows_path "$installed")
    set -f
    # shellcheck disable=SC2086
    wine "$installed/uninstall.exe" /S _?=$windows_folder || fail "the silent uninstall exits with $?"
    set +f
    (cd "$installed" 2>/dev/null && ls) >"$work/left"
    [ "$(cat "$work/left")" = uninstall.exe ] || fail "left after uninstalling: $(tr '\n' ' ' <"$work/left")"
    rm -f "$installed/uninstall.exe"
    rmdir "$installed" 2>/dev/null
    [ -e "$shortcut" ] && fail "the Start-menu entry is left"
    wine reg query "$key" $view >/dev/null 2>&1 && fail "the uninstall entry is left"
    ;;
*)
    echo "usage: round_trip.sh zip|installer PACKAGE WIDTH ..." >&2
    exit 2
    ;;
esac
exit $status
