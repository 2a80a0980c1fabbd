#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpus: corpus/<target>/seed-*.

Each seed spells out, in the byte encoding that fuzz_numbers.cpp,
fuzz_form.cpp and fuzz_calc.cpp decode, one situation worth starting from. Run it again after
changing a decoder; the fuzzers' own finds (the other corpus files) are kept.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# --- fuzz_numbers: byte 0 even = a text for both readings, odd = a value recipe.


def reading(text):
    return b"\x00" + text


def recipe(kind, payload, ulps=0, negative=False, decimal_text=0):
    return (b"\x01" + bytes([kind, ulps + 4, 1 if negative else 0]) + payload +
            struct.pack("<i", decimal_text))


NUMBER_SEEDS = {
    # Texts whose readings sit on the rules' borders.
    "hex-and-signs": reading(b"-$FF"),
    "zero-x-prefix": reading(b"0x1F"),
    "hex-wraps": reading(b"$FFFFFFFF"),
    "hex-stops": reading(b"$100000000"),
    "decimal-wraps": reading(b"2147483648"),
    "negative-wraps": reading(b"-2147483649"),
    "decimal-stops": reading(b"9999999999"),
    "decimal-limit": reading(b"2147483650"),
    "decimal-limit-negative": reading(b"-2147483659"),
    "hex-limit": reading(b"$FFFFFFF0"),
    "hex-limit-stops": reading(b"0x100000000"),
    "blank-sign": reading(b"- 9600"),
    "trailing-blank": reading(b"11.0592 "),
    "malformed-fraction": reading(b"11.05x"),
    "second-point": reading(b"1.2.3"),
    "dangling-exponent": reading(b"1.5e"),
    "empty-mantissa": reading(b"e5"),
    "exponent-overflows": reading(b"1e5000"),
    "exponent-infinite": reading(b"1e9999"),
    "zero-infinite": reading(b"0e9999"),
    "exponent-vanishes": reading(b"1e-9999"),
    "denormal": reading(b"1e-4950"),
    "largest": reading(b"1.18973149535723176502e4932"),
    "exponent-of-ten-digits": reading(b"1e4294967297"),
    "fraction-against-exponent": reading(b"0.00000000000000000001e5139"),
    "mantissa-overflows": reading(b"9" * 4940),
    "nul-byte": reading(b"96\x0000"),
    # Values: raw bits, denormals, doubles, ties, 10^18, powers of ten.
    "bits-largest": recipe(0, struct.pack("<QH", 0xFFFFFFFFFFFFFFFF, 0x7FFE)),
    "bits-infinity": recipe(0, struct.pack("<QH", 0x8000000000000000, 0xFFFF)),
    "denormal-smallest": recipe(1, struct.pack("<QH", 1, 0)),
    "double-1.005": recipe(2, struct.pack("<d", 1.005)),
    "megahertz-below-half-unit": recipe(2, struct.pack("<d", 4.9e-6)),
    # (k + 1/2) / 10^place
    "tie-1853.125": recipe(3, struct.pack("<Q", 185312) + bytes([2])),
    "tie-negative-12.345": recipe(3, struct.pack("<Q", 1234) + bytes([2]), negative=True),
    "tie-999.5": recipe(3, struct.pack("<Q", 999) + bytes([0])),
    "near-1e18": recipe(4, struct.pack("<H", 32767), ulps=0),
    "power-1e-5-minus-half": recipe(5, struct.pack("<H", 4950 - 5) + b"\x01\x05"),
    "power-1e17": recipe(5, struct.pack("<H", 4950 + 17) + b"\x00", decimal_text=-2147483648),
}

# --- fuzz_form: a sequence of user actions.
FIELDS = {"quartz": 0, "common": 1, "reload": 2, "desired": 3, "rate": 4, "baudrate": 5,
          "parm-tlth": 6, "mode0-freq": 7}
BUTTONS = {"baud-smod": 0, "parm-smod1": 1, "parm-smod2": 2, "mode0": 3, "mode1": 4, "mode2": 5}
PAGES = {"baud": 0, "parameters": 1, "quartz": 2}
KEYS = ["Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End", "CtrlHome",
        "CtrlEnd", "WheelUp", "WheelDown"]
# The controls that take the focus, in the window's tab order.
FOCUSABLE = ["PageControl1", "RadioButtonBaudMode0", "RadioButtonBaudMode1",
             "RadioButtonBaudMode2", "CheckBoxBaudSMOD", "EditBaudTLTH", "EditBaudBaudrate",
             "EditDesiredBaud", "EditParmMode0ReachedBaud", "EditParmMode0Deviation",
             "EditParmMode1TLTH", "EditParmMode1ReachedBaud", "EditParmMode1Deviation",
             "CheckBoxParmMode1SMOD", "CheckBoxParmMode2SMOD", "EditParmMode2ReachedBaud",
             "EditParmMode2Deviation", "EditQuartzDesiredBaud", "EditQuartzMode0Freq",
             "EditQuartzMode2SMOD0", "EditQuartzMode2SMOD1", "StringGridQuartzMode1", "EditQuartz",
             "ComboCommon"]
FORM_KEYS = ["Tab", "ShiftTab", "CtrlTab", "CtrlShiftTab", "Left", "Right", "Up", "Down"]


def text(value):
    """A raw text of up to 31 bytes."""
    assert len(value) < 32
    return b"\x00" + bytes([len(value)]) + value


def long_text(chunk, length):
    return b"\x04" + bytes([len(chunk) - 1]) + chunk + struct.pack("<H", length)


def paste(field, value):
    return b"\x00" + bytes([FIELDS[field]]) + value


def type_(field, value):
    return b"\x02" + bytes([FIELDS[field]]) + value


def backspace(field, count):
    return b"\x03" + bytes([FIELDS[field], count - 1])


def click(button):
    return b"\x04" + bytes([BUTTONS[button]])


def pick(index):
    return b"\x05" + bytes([index + 2])


def page(name):
    return b"\x06" + bytes([PAGES[name]])


def mouse(col, row):
    return b"\x07" + bytes([col + 1]) + struct.pack("<H", row + 1)


def drag(col, row):
    return b"\x08" + bytes([col + 1]) + struct.pack("<H", row + 1)


def key(name):
    return b"\x09" + bytes([KEYS.index(name)])


def focus(name):
    return b"\x0a" + bytes([FOCUSABLE.index(name)])


def form_key(name, times=1):
    return (b"\x0b" + bytes([FORM_KEYS.index(name)])) * times


FORM_SEEDS = {
    # The reload value typed while the quartz reading faults stays as typed.
    "reload-while-quartz-faults": page("baud") + paste("quartz", text(b"1e5000")) +
    type_("reload", text(b"abc")) + paste("quartz", text(b"1e20")) +
    paste("quartz", text(b"12")) + type_("reload", text(b"300")) + backspace("reload", 3),
    # A forced move whose copy faults keeps the old row count.
    "forced-move-faults": mouse(2, 60) + paste("rate", text(b"19200e5000")) +
    key("CtrlEnd") + paste("rate", text(b"600000")) + paste("rate", text(b"9600")) +
    mouse(2, 81) + paste("rate", text(b"0.5")),
    # SMOD clicks with a quartz frequency that reads as infinity.
    "smod-with-infinite-quartz": page("baud") + paste("quartz", text(b"1e9999")) +
    page("parameters") + click("parm-smod1") + click("parm-smod2") +
    paste("desired", text(b"1")) + click("parm-smod1") + paste("desired", text(b"0")),
    # The list: the note entry, a value, texts that fault or read as infinity.
    "common-values": page("baud") + pick(59) + pick(40) + pick(40) +
    type_("common", text(b"1e400")) + paste("common", text(b"1e9999")) +
    paste("common", text(b"-12")) + pick(-1) + pick(60),
    # Every grid key, presses on refused cells, a drag.
    "grid-keys": key("End") + key("CtrlEnd") + key("PageUp") + key("WheelUp") +
    key("WheelDown") + key("Home") + key("Left") + mouse(0, 1) + mouse(2, 0) +
    drag(2, 5) + key("PageDown") + key("CtrlHome") + key("Right"),
    # Modes switch the reload controls; a disabled field refuses typing.
    "modes-and-reload": page("baud") + click("mode0") + type_("reload", text(b"7")) +
    click("mode2") + click("baud-smod") + click("mode1") + paste("reload", text(b"$FF")) +
    paste("reload", text(b"2147483648")),
    # The largest table and the borders of the candidate count.
    "table-borders": paste("rate", text(b"1")) + mouse(2, 512) + paste("rate", text(b"1018")) +
    paste("rate", text(b"520833")) + paste("rate", text(b"520834")) +
    paste("rate", text(b"-9600.5")) + mouse(2, 1),
    # Switching pages after a fault in the quartz page's copy.
    "pages-after-fault": mouse(2, 40) + paste("rate", text(b"1e5000")) + page("baud") +
    page("quartz") + paste("rate", text(b"19200")) + page("parameters") + page("quartz"),
    # Long pastes into every input.
    "long-pastes": page("baud") + paste("quartz", long_text(b"9", 12000)) +
    paste("reload", long_text(b"0", 9000)) + paste("common", long_text(b"1.", 5000)) +
    page("parameters") + paste("desired", long_text(b" ", 16000)) + page("quartz") +
    paste("rate", long_text(b"\x00\xff", 14000)),
    # The keyboard: round the tab order, the pages by Ctrl+Tab from a page,
    # the mode buttons' arrows, and the focus on controls that a mode or the
    # quartz page disables.
    "keyboard": form_key("Tab", 7) + form_key("ShiftTab", 2) + form_key("CtrlTab") +
    form_key("Down", 2) + form_key("Up") + form_key("CtrlShiftTab") + focus("EditBaudTLTH") +
    click("mode0") + form_key("Tab") + page("parameters") + focus("EditQuartz") +
    form_key("CtrlTab") + page("quartz") + form_key("Left") + form_key("Right") +
    focus("RadioButtonBaudMode2") + form_key("Tab", 30),
    # Bytes that fit no reading, and result fields that refuse edits.
    "hostile-bytes": page("baud") + paste("quartz", text(b"12\x0099")) +
    type_("quartz", text(b"\xff\xfe\t\r\n")) + paste("baudrate", text(b"1")) +
    paste("parm-tlth", text(b"2")) + page("quartz") + paste("mode0-freq", text(b"3")) +
    paste("rate", text(b"96\x1b[0m00")),
}

# --- fuzz_extended: two operands (significand, sign and exponent), the
# exponent move of the second, then 8 bytes for the double and the integer.


def operand(sign_and_exponent, significand):
    return struct.pack("<QH", significand, sign_and_exponent)


def pair(a, b, move=None, raw=0):
    shift = b"\x00\x00" if move is None else bytes([1, move & 0xFF])
    return a + b + shift + struct.pack("<Q", raw)


ONE = operand(0x3FFF, 1 << 63)
EXTENDED_SEEDS = {
    "tie-to-even": pair(ONE, operand(0x3FBF, 1 << 63), raw=0x3FF0000000000001),
    "far-subtrahend": pair(operand(0x4001, 1 << 63), operand(0xBFC0, 0xEF3E2F5EF80FAE9A)),
    "denormals": pair(operand(0x0000, 3), operand(0x0000, 0x7FFFFFFFFFFFFFFF), raw=1),
    "into-denormals": pair(operand(0x0001, 1 << 63), operand(0x3FFE, (1 << 64) - 1)),
    "overflow": pair(operand(0x7FFE, (1 << 64) - 1), operand(0x7FBE, 1 << 63),
                     raw=0x7FEFFFFFFFFFFFFF),
    "nan-and-infinity": pair(operand(0x7FFF, 1 << 63), operand(0xFFFF, 0xC000000000000000),
                             raw=0x7FF8000000000000),
    "near-exponents": pair(operand(0x403E, 1 << 63), operand(0x3FFE, 0xFFFFFFFFFFFFFFFF), move=-2,
                           raw=0x8000000000000000),
}

# --- fuzz_calc: tavolin-calc's arguments, separated by NUL bytes.


def arguments(*words):
    return b"\x00".join(words)


CALC_SEEDS = {
    "rates": arguments(b"rates", b"11.0592"),
    "rates-list-json": arguments(b"rates", b"12", b"--rates", b"300,9600,115200", b"--json"),
    "reload-code": arguments(b"reload", b"11.0592", b"9600", b"--code", b"c"),
    "reload-timer2-header": arguments(b"reload", b"24MHz", b"115200", b"--timer=2", b"--header"),
    "reload-x2-csv": arguments(b"reload", b"11059200Hz", b"115200", b"--clocks", b"6", b"--csv"),
    "crystals": arguments(b"crystals", b"115200", b"--tolerance", b"0.5%", b"--smod", b"1"),
    "fault": arguments(b"rates", b"1e20"),
    "overflow": arguments(b"reload", b"1e308", b"1"),
    "bad-quartz": arguments(b"rates", b"-5"),
    "empty": arguments(b"reload", b"", b"9600"),
}


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed-" + name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("numbers", NUMBER_SEEDS)
    write("form", FORM_SEEDS)
    write("extended", EXTENDED_SEEDS)
    write("calc", CALC_SEEDS)
