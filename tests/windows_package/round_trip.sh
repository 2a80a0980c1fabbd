#!/bin/sh
# The Windows packages under wine, on a display (the program shows its window).
#   round_trip.sh zip ZIP WIDTH OBJDUMP LAUNCHER DRIVER MUTEX VERSION SOURCE
#       the zip holds exactly the program, README.txt and LICENSE.txt in one
#       folder, dated with the date of the sources in SOURCE; README.txt is
#       the plain-text one for a Windows user; the program imports system
#       DLLs only; unpacked, it starts; two copies run side by side, each
#       holding the mutex, which goes when they are closed.
#   round_trip.sh installer SETUP WIDTH LAUNCHER DRIVER MUTEX VERSION ICO PICTURE
#       the installer carries the version and every image of the program's
#       icon; a silent install puts the program, the texts and the uninstaller
#       in Program Files, the Start-menu entry and the uninstall entry; the
#       entry starts the program. While the program runs, the installer and
#       the uninstaller change nothing: silently they fail, and asked, they
#       stop on Cancel and go on with Retry once it is closed; the installer's
#       finish page shows PICTURE. Nor does the uninstaller while tavolin.exe
#       is in use otherwise. An uninstall in place (_?=) leaves only itself
#       and the folder, which del and rmdir remove; one without _?= leaves
#       nothing behind.
# WIDTH is win64 or win32; LAUNCHER is the launch_and_close program and
# DRIVER the setup_driver program.
set -u
mode=$1
package=$2
width=$3
prefix=${WINEPREFIX:-$HOME/.wine}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    printf 'FAIL: %s\n' "$*"
    status=1
}
# A Windows path of a host file, for the programs under wine.
windows_path() { winepath -w "$1" 2>/dev/null; }

case $mode in
zip)
    objdump=$4
    launcher=$5
    driver=$6
    mutex=$7
    version=$8
    source=$9
    name=$(basename "$package" .zip)
    unzip -Z1 "$package" | grep -v '/$' | LC_ALL=C sort >"$work/listed"
    printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/tavolin-calc.exe" "$name/tavolin.exe" |
        LC_ALL=C sort >"$work/expected"
    cmp -s "$work/listed" "$work/expected" || fail "the zip holds: $(tr '\n' ' ' <"$work/listed")"

    # The date of the sources: the commit's in a git work tree of their own,
    # the newest changelog entry's in a tarball.
    if [ -n "${SOURCE_DATE_EPOCH-}" ]; then
        epoch=$SOURCE_DATE_EPOCH
    elif top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) &&
        [ "$(realpath "$top")" = "$(realpath "$source")" ]; then
        epoch=$(git -C "$source" log -1 --format=%ct)
    else
        epoch=$(date -d "$(sed -n 's/^ -- .*>  //p' "$source/data/changelog" | head -n 1)" +%s)
    fi
    # The exact time in each entry's extra field, and the DOS time, which
    # Windows shows and which counts in steps of two seconds, in UTC.
    expected=$(TZ=UTC date -d "@$epoch" +%Y%m%d.%H%M%S)
    TZ=UTC unzip -Z -T "$package" | awk '$1 ~ /^-/ { print $7 }' | sort -u >"$work/dates"
    [ "$(cat "$work/dates")" = "$expected" ] ||
        fail "the zip's entries are dated $(tr '\n' ' ' <"$work/dates"), the sources $expected"
    expected=$(LC_ALL=C TZ=UTC date -d "@$((epoch - epoch % 2))" '+%Y %b %-d %H:%M:%S')
    zipinfo -v "$package" | sed -n 's/^ *file last modified on (DOS date\/time): *//p' | sort -u >"$work/dates"
    [ "$(cat "$work/dates")" = "$expected" ] ||
        fail "the zip's DOS dates are $(tr '\n' ' ' <"$work/dates"), the sources' $expected"

    unzip -q "$package" -d "$work" || fail "the zip does not unpack"
    program=$work/$name/tavolin.exe
    # System DLLs are the ones in the system folder of the program's width.
    [ "$width" = win64 ] && system=system32 || system=syswow64
    for exe in "$program" "$work/$name/tavolin-calc.exe"; do
        dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
        [ -n "$dlls" ] || fail "no imports read from $exe"
        for dll in $dlls; do
            ls "$prefix/drive_c/windows/$system" | grep -qix "$dll" || fail "$exe imports $dll"
        done
    done
    # The calculator on the command line runs from the zip and answers.
    wine "$work/$name/tavolin-calc.exe" reload 11.0592 9600 2>/dev/null |
        grep -q "TH1 253 (0xFD): 9,600 baud, deviation 0.00%" || fail "tavolin-calc.exe from the zip"

    # README.txt is for the person who runs the program: plain text with
    # Windows line ends, the version, the pages and the licence file, and
    # nothing of the developer's README (Markdown, pictures, building).
    readme=$work/$name/README.txt
    [ "$(tr -cd '\n' <"$readme" | wc -c)" -gt 0 ] &&
        [ "$(tr -cd '\n' <"$readme" | wc -c)" = "$(grep -c "$(printf '\r')\$" "$readme")" ] ||
        fail "README.txt has lines without Windows line ends"
    [ "$width" = win64 ] && bits=64 || bits=32
    head -n 1 "$readme" | grep -q "Tavolin $version for $bits-bit Windows" ||
        fail "README.txt begins: $(head -n 1 "$readme")"
    for text in "Calculate Baud rate" "Calculate parameters" "Calculate Quartz frequency" \
        LICENSE.txt Gleitkommaüberlauf. "Ungültige Gleitkommaoperation." Ctrl+Tab; do
        grep -qF "$text" "$readme" || fail "README.txt does not name $text"
    done
    grep -qiE '\]\(|^#|```|linux|cmake|apt-get' "$readme" && fail "README.txt is the developer's"

    wine "$launcher" "$(windows_path "$program")" || fail "the unpacked program"
    # No rule of a single copy: a second one starts beside the first.
    wine "$driver" start "$(windows_path "$program")" "$mutex" || fail "the first copy"
    wine "$driver" start "$(windows_path "$program")" "$mutex" || fail "the second copy"
    wine "$driver" close "$mutex" || fail "closing the two copies"
    ;;
installer)
    launcher=$4
    driver=$5
    mutex=$6
    version=$7
    ico=$8
    picture=$9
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
        printf '%s\n' "FAIL: Tavolin is installed before the test; uninstall it first"
        exit 1
    fi
    setup=$(windows_path "$package")
    # Without _?= the uninstaller copies itself away, starts the copy and
    # returns at once. With it, it runs in place and returns when done; the
    # driver passes the folder unquoted, as the uninstaller reads it to the
    # end of the line. Running in place, it cannot delete itself: that is
    # left to its caller, as the NSIS manual says.
    uninstaller=$(windows_path "$installed/uninstall.exe")
    in_place="_?=$(windows_path "$installed")"
    # setup_driver run ANSWER [--picture BMP] [--hold FILE] COMMAND ARG...
    # with the exit code it must end with first.
    expect() {
        code=$1
        shift
        wine "$driver" run "$@"
        got=$?
        [ "$got" = "$code" ] || fail "$* ended with exit code $got, not $code"
    }
    # The installation as files with their sizes and times, the Start-menu
    # entry and the uninstall entry.
    state() {
        (cd "$installed" 2>/dev/null && find . -type f -printf '%p %s %T@\n' | sort)
        [ -e "$shortcut" ] && echo "Start-menu entry"
        wine reg query "$key" $view 2>/dev/null | tr -d '\r'
    }
    unchanged() {
        state >"$work/after"
        cmp -s "$work/before" "$work/after" || fail "$1 changed the installation"
    }

    expect 0 none "$setup" /S
    (cd "$installed" 2>/dev/null && ls) >"$work/listed"
    printf '%s\n' LICENSE.txt README.txt tavolin-calc.exe tavolin.exe uninstall.exe >"$work/expected"
    cmp -s "$work/listed" "$work/expected" || fail "installed: $(tr '\n' ' ' <"$work/listed")"
    [ -f "$shortcut" ] || fail "no Start-menu entry"
    wine reg query "$key" /v DisplayVersion $view >"$work/reg" 2>&1 || fail "no uninstall entry"
    grep -q "$version" "$work/reg" || fail "the uninstall entry's version: $(cat "$work/reg")"
    wine "$launcher" "$(windows_path "$shortcut")" || fail "the Start-menu entry"

    # Installing over the running program.
    wine "$driver" start "$(windows_path "$installed/tavolin.exe")" "$mutex" || fail "the installed program"
    state >"$work/before"
    expect 2 none "$setup" /S
    unchanged "a silent install over the running program"
    expect 1 cancel "$setup"
    unchanged "an install cancelled while the program runs"
    expect 0 retry --picture "$(windows_path "$picture")" "$setup"
    (cd "$installed" 2>/dev/null && ls) >"$work/listed"
    cmp -s "$work/listed" "$work/expected" || fail "installed again: $(tr '\n' ' ' <"$work/listed")"

    # Uninstalling the running program.
    wine "$driver" start "$(windows_path "$installed/tavolin.exe")" "$mutex" || fail "the installed program"
    state >"$work/before"
    expect 2 none "$uninstaller" /S "$in_place"
    unchanged "a silent uninstall of the running program"
    expect 1 cancel "$uninstaller" "$in_place"
    unchanged "an uninstall cancelled while the program runs"
    expect 0 retry "$uninstaller" "$in_place"
    # Run in place, the uninstaller leaves itself and the folder, which the
    # README's del and rmdir remove.
    gone() {
        (cd "$installed" 2>/dev/null && ls) >"$work/left"
        [ "$(cat "$work/left")" = uninstall.exe ] ||
            fail "left after $1: $(tr '\n' ' ' <"$work/left")"
        wine cmd /c del "$uninstaller" </dev/null >/dev/null 2>&1
        wine cmd /c rmdir "$(windows_path "$installed")" </dev/null >/dev/null 2>&1
        [ -e "$installed" ] && fail "del and rmdir leave the folder after $1: $(ls -A "$installed")"
        rm -rf "$installed"
        [ -e "$shortcut" ] && fail "the Start-menu entry is left after $1"
        wine reg query "$key" $view >/dev/null 2>&1 && fail "the uninstall entry is left after $1"
    }
    gone "the uninstall once the program was closed"

    # With tavolin.exe in use by something that holds no mutex (a copy from
    # before the mutex, a scanner): the uninstaller removes nothing while it
    # cannot remove the program.
    expect 0 none "$setup" /S
    program=$(windows_path "$installed/tavolin.exe")
    state >"$work/before"
    expect 2 none --hold "$program" "$uninstaller" /S "$in_place"
    unchanged "a silent uninstall while tavolin.exe is in use"
    expect 0 retry --hold "$program" "$uninstaller" "$in_place"
    gone "the uninstall once tavolin.exe was free"

    # And with the program closed from the start.
    expect 0 none "$setup" /S
    expect 0 none "$uninstaller" /S "$in_place"
    gone "a silent uninstall"

    # Without _?= the copy removes everything, itself and the folder too,
    # after the command has returned.
    expect 0 none "$setup" /S
    expect 0 none "$uninstaller" /S
    for _ in $(seq 300); do
        [ -e "$installed" ] || break
        sleep 0.1
    done
    [ -e "$installed" ] && fail "a silent uninstall without _?= leaves $(ls -A "$installed")"
    [ -e "$shortcut" ] && fail "the Start-menu entry is left after an uninstall without _?="
    wine reg query "$key" $view >/dev/null 2>&1 &&
        fail "the uninstall entry is left after an uninstall without _?="
    rm -rf "$installed"
    ;;
*)
    echo "usage: round_trip.sh zip|installer PACKAGE WIDTH ..." >&2
    exit 2
    ;;
esac
exit $status
