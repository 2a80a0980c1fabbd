#!/usr/bin/env python3
"""The C set-up of `tavolin-calc reload ... --code c` on the 8051 itself.

Each case's uart_init is compiled with SDCC after its register header
(8051.h for Timer 1, 8052.h for Timer 2), run in SDCC's simulator s51 at the
case's quartz, and the SFRs are read back and compared with the setting the
program's JSON names. A program that sends characters one after another also
measures the UART's bit rate: its ticks per character, less the few machine
cycles of the sending loop, must be those of the reached rate.

    sdcc_test.py [--require] TAVOLIN-CALC [RUNNER...]

Without sdcc or s51 the test is skipped (77), unless --require says this
build must have them.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

# (what it checks, the arguments of reload)
CASES = [
    ("Timer 1, SMOD 0", ["11.0592", "9600", "--smod", "0"]),
    ("Timer 1, SMOD 1", ["11.0592", "19200"]),
    ("Timer 1 at the end of its range", ["22.1184", "115200"]),
    ("Timer 1, a rate not exact", ["12", "4800", "--smod", "1"]),
    ("Timer 2", ["11.0592", "9600", "--timer", "2"]),
    ("Timer 2, a rate not exact", ["24", "115200", "--timer", "2"]),
    ("Timer 2, a slow rate", ["20", "300", "--timer", "2"]),
]

# Characters sent per run; two runs, so that start-up cancels out.
SHORT, LONG = 20, 40
# The sending loop's machine cycles per character (JNB TI, CLR TI, MOV
# SBUF, the loop's count) are at most this many, of 12 clocks; a character
# can also start up to two cycles early, where the simulator's timer steps
# end between two cycles.
LOOP_CYCLES = 12
EARLY_CYCLES = 2

MAIN = """\
#include <{header}>
#include "uart.c"
void done(void)
{{
    for (;;)
        ;
}}
void main(void)
{{
    unsigned char i;
    uart_init();
    for (i = 0; i < {count}; ++i) {{
        TI = 0;
        SBUF = 0x55;
        while (!TI)
            ;
    }}
    done();
}}
"""

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=60, **kwargs)


def simulate(work, name, header, count, cpu, quartz_hz):
    """Builds the program, runs it in s51 up to done(): the SFRs and the ticks."""
    source = os.path.join(work, name + ".c")
    with open(source, "w") as f:
        f.write(MAIN.format(header=header, count=count))
    built = run(["sdcc", "-mmcs51", name + ".c"], cwd=work)
    if built.returncode != 0:
        raise RuntimeError("sdcc: " + built.stdout + built.stderr)
    with open(os.path.join(work, name + ".map")) as f:
        done = next(line.split()[1] for line in f if re.search(r"\s_done\s+" + name + r"\s*$", line))
    sfrs = "0x98 0x89 0x8d 0x8b 0x87 0x88 0xc8 0xca 0xcb 0xcc 0xcd"
    commands = "break 0x{}\nrun\nget sfr {}\nquit\n".format(done[-4:], sfrs)
    simulated = run(["s51", "-b", "-t", cpu, "-X", str(quartz_hz), name + ".ihx"],
                    input=commands, cwd=work)
    out = simulated.stdout
    ticks = re.search(r"Simulated (\d+) ticks", out)
    if "Breakpoint" not in out or ticks is None:
        raise RuntimeError("s51 did not reach done():\n" + out + simulated.stderr)
    values = {}
    for match in re.finditer(r"^0x([0-9a-f]{2}) \S*\s+0b[01]{8} 0x([0-9a-f]{2})", out, re.M):
        values[int(match.group(1), 16)] = int(match.group(2), 16)
    return values, int(ticks.group(1))


def check_case(calc, what, arguments, work):
    answer = json.loads(run(calc + ["reload"] + arguments + ["--json"]).stdout)
    best = answer["result"]["best"]
    timer, smod, reload = answer["timer"], answer["result"]["smod"], best["reload"]
    code = run(calc + ["reload"] + arguments + ["--code", "c"])
    with open(os.path.join(work, "uart.c"), "w") as f:
        f.write(code.stdout)
    quartz_hz = round(answer["quartz_hz"])
    header, cpu = ("8051.h", "51") if timer == 1 else ("8052.h", "C52")
    sfr, short_ticks = simulate(work, "short", header, SHORT, cpu, quartz_hz)
    _, long_ticks = simulate(work, "long", header, LONG, cpu, quartz_hz)

    def expect(name, got, wanted):
        if got != wanted:
            fail("{}: {} is 0x{:02X}, the program says 0x{:02X}".format(what, name, got, wanted))

    # SCON: mode 1, REN; TI is set by the last character sent.
    expect("SCON & 0xFC", sfr[0x98] & 0xFC, 0x50)
    if timer == 1:
        expect("TMOD & 0xF0", sfr[0x89] & 0xF0, 0x20)
        expect("TH1", sfr[0x8D], reload)
        if sfr[0x8B] < reload:
            fail("{}: TL1 0x{:02X} below the reload value".format(what, sfr[0x8B]))
        expect("PCON & 0x80", sfr[0x87] & 0x80, smod << 7)
        expect("TCON's TR1", sfr[0x88] & 0x40, 0x40)
    else:
        expect("T2CON", sfr[0xC8], 0x34)  # RCLK, TCLK, TR2
        expect("RCAP2H", sfr[0xCB], reload >> 8)
        expect("RCAP2L", sfr[0xCA], reload & 0xFF)
        if (sfr[0xCD] << 8 | sfr[0xCC]) < reload:
            fail("{}: TH2:TL2 below the reload value".format(what))

    # s51 0.6.4 does not halve Timer 1's UART rate for SMOD 0 (PCON 0x00):
    # the rate shows only with SMOD 1.
    if timer == 1 and smod == 0:
        return
    per_character = (long_ticks - short_ticks) / (LONG - SHORT)
    bit_ticks = quartz_hz / best["reached_rate"]
    overhead = per_character - 10 * bit_ticks
    if not -EARLY_CYCLES * 12 <= overhead <= LOOP_CYCLES * 12:
        fail("{}: {:.1f} clocks a character in s51, {:.1f} at the reached rate {}".format(
            what, per_character, 10 * bit_ticks, best["reached_rate_text"]))


def main():
    arguments = sys.argv[1:]
    require = arguments[:1] == ["--require"]
    if require:
        arguments = arguments[1:]
    calc = arguments[1:] + [arguments[0]]  # RUNNER... TAVOLIN-CALC
    if shutil.which("sdcc") is None or shutil.which("s51") is None:
        if require:
            print("FAIL: sdcc and s51 (Debian's sdcc, sdcc-ucsim) are needed here")
            return 1
        print("sdcc or s51 missing: skipped")
        return SKIP
    for what, case in CASES:
        with tempfile.TemporaryDirectory() as work:
            try:
                check_case(calc, what, case, work)
            except (RuntimeError, subprocess.TimeoutExpired, StopIteration) as error:
                fail("{}: {}".format(what, error))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
