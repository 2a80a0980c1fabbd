#!/bin/sh
# The driver's command line: a script file, standard input, and exit status 2
# with the line on standard error for a script that cannot run.
# Usage: command_line_test.sh PATH-TO-tavolin-script [RUNNER...]
# A RUNNER (wine for a Windows build) runs the driver of a cross build.
driver=$1
shift
runner=$*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

printf 'page TabSheet1\npick ComboCommon 40\nstate\n' >"$work/pick.tvs"
out=$($runner "$driver" "$work/pick.tvs") || fail "a good script file exits with $?"
case $out in
*'"EditBaudBaudrate":{"text":"31,250"'*) ;;
*) fail "the state line of a script file: $out" ;;
esac

out=$(printf 'state\nstate\n' | $runner "$driver") || fail "a good script on standard input exits with $?"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 2 ] || fail "two state lines give: $out"

out=$(printf 'state\n' | $runner "$driver" -) || fail "a script read from - exits with $?"
[ -n "$out" ] || fail "a script read from - prints nothing"

err=$(printf 'state\nbogus\n' | $runner "$driver" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 2 ] || fail "a malformed line exits with $code"
[ "$err" = '<stdin>:2: unknown command "bogus"' ] || fail "a malformed line reports: $err"

err=$($runner "$driver" "$work/missing.tvs" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 2 ] || fail "a missing script file exits with $code"
case $err in
*"cannot open"*) ;;
*) fail "a missing script file reports: $err" ;;
esac

# The script's bytes are read as they are and the output's lines end in LF
# alone: a 0x1A byte (end of file to a text-mode stream on Windows) in a
# comment ends nothing, from a file or from standard input.
printf '# \032\nstate\n' >"$work/eof.tvs"
for from in file stdin; do
    if [ $from = file ]; then
        $runner "$driver" "$work/eof.tvs" >"$work/out" || fail "a 0x1A byte from $from exits with $?"
    else
        $runner "$driver" <"$work/eof.tvs" >"$work/out" || fail "a 0x1A byte from $from exits with $?"
    fi
    [ "$(wc -l <"$work/out")" -eq 1 ] || fail "a 0x1A byte from $from: $(wc -l <"$work/out") state lines"
    [ "$(tr -d '\r' <"$work/out" | wc -c)" -eq "$(wc -c <"$work/out")" ] || fail "output lines from $from end in CR LF"
done

$runner "$driver" a b >/dev/null 2>&1
code=$?
[ "$code" -eq 2 ] || fail "two arguments exit with $code"

exit $status
