#!/bin/sh
# Runs a Windows program under wine with the screen at DPI dots per inch:
#     at_dpi.sh DPI PROGRAM.exe [ARGUMENTS...]
# Wine reads the resolution at each program's start; the prefix gets 96 back
# afterwards, so that the next program starts at the usual one.
dpi=$1
shift
key='HKCU\Control Panel\Desktop'
set_dpi() {
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}
set_dpi "$dpi"
wine "$@"
status=$?
set_dpi 96
exit $status
