#!/usr/bin/env bash
# Checks of the installed program, run by CTest on a tree staged the way the
# Debian package lays it out (prefix /usr under a DESTDIR).
#
#   installed_tree.sh stage    STAGE BUILD CMAKE install the build into STAGE
#   installed_tree.sh contents STAGE EXPECTED    the tree holds exactly EXPECTED
#   installed_tree.sh desktop  STAGE             the desktop entry validates
#   installed_tree.sh metainfo STAGE             the metadata validates
#   installed_tree.sh version  STAGE VERSION     release notes name VERSION
#   installed_tree.sh calc     STAGE VERSION [RUNNER...]
#                                                tavolin-calc runs, its completion
#                                                completes, its manual page reads
#   installed_tree.sh launch   STAGE [RUNNER...] the menu entry starts the program
#                                                (through RUNNER, a cross build's emulator)
set -euo pipefail

id=org.tavolin.Tavolin
command=$1
stage=$2
usr=$stage/usr
entry=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The value of KEY in the [Desktop Entry] group of the installed entry.
entry_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$entry"
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

case $command in
stage)
    rm -rf "$stage"
    DESTDIR=$stage "$4" --install "$3" --prefix /usr
    ;;

contents)
    diff -u <(grep -v "^#" "$3") <(cd "$stage" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) ||
        fail "the installed files differ from $3 (- expected, + installed)"
    for program in tavolin tavolin-calc; do
        [[ -x $usr/bin/$program ]] || fail "usr/bin/$program is not executable"
        # The build folder's run path must not survive installation.
        if readelf -d "$usr/bin/$program" | grep -E 'R(UN)?PATH'; then
            fail "usr/bin/$program keeps a run path"
        fi
    done
    for png in "$usr"/share/icons/hicolor/*/apps/$id.png; do
        folder=$(basename "$(dirname "$(dirname "$png")")")
        [[ $(png_size "$png") == "$folder" ]] ||
            fail "$png is $(png_size "$png"), not $folder"
    done
    ;;

desktop)
    # The validator exits 0 on warnings and hints, so any output is a failure.
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    [[ -z $report ]] || fail "desktop-file-validate: $report"
    [[ $(entry_value Icon) == "$id" ]] || fail "Icon is '$(entry_value Icon)', not $id"
    [[ -f $usr/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon $id"
    ;;

metainfo)
    appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
    # Across the tree: the desktop entry that the metadata names as its launchable.
    appstreamcli validate-tree --no-net --strict "$usr" || fail "appstreamcli validate-tree"
    ;;

version)
    # Both lists of releases start with the newest, which is this build's.
    newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
    [[ $newest == "$3" ]] || fail "the metadata's newest release is '$newest', the project is $3"
    newest=$(zcat "$usr/share/doc/tavolin/changelog.gz" | sed -n '1s/^tavolin (\([^)]*\)).*/\1/p')
    [[ $newest == "$3" ]] || fail "the changelog's newest entry is '$newest', the project is $3"
    ;;

calc)
    runner=("${@:4}")
    version=$("${runner[@]}" "$usr/bin/tavolin-calc" --version) || fail "tavolin-calc --version fails"
    [[ $version == "tavolin-calc $3" ]] || fail "tavolin-calc --version prints '$version'"
    # The completion as bash loads it: the commands after the name, the
    # clockings after --clocks.
    completion=$usr/share/bash-completion/completions/tavolin-calc
    words=$(bash -c '. "$1"; COMP_WORDS=(tavolin-calc r); COMP_CWORD=1; _tavolin_calc
        echo "${COMPREPLY[*]}"; COMP_WORDS=(tavolin-calc rates 12 --clocks ""); COMP_CWORD=4
        _tavolin_calc; echo "${COMPREPLY[*]}"' _ "$completion") || fail "the completion does not load"
    [[ $words == $'rates reload\n12 6 4 1' ]] || fail "the completion offers: $words"
    page=$(zcat "$usr/share/man/man1/tavolin-calc.1.gz" | MANWIDTH=80 man -l - 2>&1) || fail "man: $page"
    [[ $page == *"tavolin-calc rates QUARTZ"* ]] || fail "the manual page reads: $page"
    ;;

launch)
    # Run the Exec line as the menu would, finding the program on PATH; a
    # program still running after the timeout has started (timeout gives 124).
    exec_line=$(entry_value Exec)
    read -r -a argv <<<"${exec_line//%[a-zA-Z]/}"
    [[ ${#argv[@]} -gt 0 ]] || fail "the entry has no Exec line"
    program=$(PATH=$usr/bin:$PATH command -v "${argv[0]}") || fail "'${argv[0]}' is not on PATH"
    [[ $program == "$usr/bin/"* ]] || fail "'${argv[0]}' is $program, not the installed program"
    status=0
    runner=("${@:3}")
    (cd "$stage" && PATH=$usr/bin:$PATH QT_QPA_PLATFORM=offscreen timeout 3 "${runner[@]}" "$program" "${argv[@]:1}") ||
        status=$?
    [[ $status -eq 124 ]] || fail "'$exec_line' ended with status $status instead of running"
    ;;

*)
    fail "unknown check '$command'"
    ;;
esac
