#!/usr/bin/env bash
# tavolin-shot draws the window after a script into a PNG of the client
# area's size, and refuses a malformed script without drawing anything.
# Usage: shot_test.sh PATH-TO-tavolin-shot [RUNNER...]
# A RUNNER (the emulator of a cross build) runs the program.
set -euo pipefail
shot=$1
shift
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Width and height from the PNG header's IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }

printf 'page TabSheet1\ntype EditQuartz "12"\nstate\n' >"$work/ok.txt"
"${runner[@]}" "$shot" "$work/window.png" "$work/ok.txt" >"$work/state.json"
[[ $(head -c 8 "$work/window.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || { echo "not a PNG"; exit 1; }
size=$(png_size "$work/window.png")
[[ $size == 226x402 ]] || { echo "picture is $size, not 226x402"; exit 1; }
grep -q '"EditBaudBaudrate":{"text":"31,250"' "$work/state.json" ||
    { echo "state line lacks the result for 12 MHz:"; cat "$work/state.json"; exit 1; }

# Whatever style the desktop sets, the window draws with its own: the
# pictures are the same under Adwaita (adwaita-qt6), whose wider fields and
# indicators would cut the results at 100 MHz and 300 baud, the mode
# captions and the combo box's arrow. Where that style is missing Qt falls
# back to its own, and the pictures agree all the same.
printf 'page TabSheet2\ntype EditQuartz "100"\ntype EditDesiredBaud "300"\n' >"$work/long.txt"
printf 'page TabSheet1\ntype EditQuartz "12"\n' >"$work/modes.txt"
for script in long modes; do
    "${runner[@]}" "$shot" "$work/own.png" "$work/$script.txt" >/dev/null
    QT_STYLE_OVERRIDE=Adwaita-Dark "${runner[@]}" "$shot" "$work/desktop.png" "$work/$script.txt" >/dev/null
    cmp -s "$work/own.png" "$work/desktop.png" ||
        { echo "$script.txt: under Adwaita-Dark the window draws otherwise"; exit 1; }
done

printf 'type EditQuartz 12\n' >"$work/bad.txt"
status=0
"${runner[@]}" "$shot" "$work/bad.png" "$work/bad.txt" 2>"$work/err.txt" || status=$?
[[ $status == 2 ]] || { echo "malformed script: exit $status, not 2"; exit 1; }
[[ ! -e "$work/bad.png" ]] || { echo "malformed script still drew a picture"; exit 1; }
grep -q 'bad.txt:1:' "$work/err.txt" || { echo "no line number in: $(cat "$work/err.txt")"; exit 1; }
echo "tavolin-shot: ok"
