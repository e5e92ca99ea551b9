#!/usr/bin/python3
"""Compares the register words of the formatter tool named on the command line with pymodbus's
payload builder and decoder, which take byte order and word order separately: every 16-, 32- and
64-bit integer format and the single and double formats, encoded from fixed-seed random values
and the range ends, and decoded from random words."""
import math
import random
import subprocess
import sys

from pymodbus.constants import Endian
from pymodbus.payload import BinaryPayloadBuilder, BinaryPayloadDecoder

B, L = Endian.Big, Endian.Little
# code: (kind, bits, byte order, word order)
FORMATS = {
    0: ("uint", 16, B, B), 1: ("int", 16, B, B), 2: ("uint", 16, L, B), 3: ("int", 16, L, B),
    4: ("uint", 32, B, B), 5: ("int", 32, B, B), 6: ("uint", 32, B, L), 7: ("int", 32, B, L),
    8: ("uint", 32, L, L), 9: ("int", 32, L, L),
    14: ("float", 32, B, B), 15: ("float", 32, B, L),
    20: ("uint", 64, B, B), 21: ("int", 64, B, B), 22: ("uint", 64, B, L), 23: ("int", 64, B, L),
    43: ("float", 64, B, B), 44: ("float", 64, B, L),
}
rng = random.Random(6240)


def values(kind, bits):
    if kind == "float":
        top = 3.0e38 if bits == 32 else 1.0e308
        out = [0.0, -0.0, 1.5, -2.25, 1e-30, top, -top, math.inf, -math.inf]
        return out + [rng.uniform(-1e6, 1e6) for _ in range(40)]
    low, high = (0, 2 ** bits - 1) if kind == "uint" else (-(2 ** (bits - 1)), 2 ** (bits - 1) - 1)
    if bits < 64:
        return [low, high, 0, 1, low + 1, high - 1] + [rng.randint(low, high) for _ in range(40)]
    # 64-bit values travel as doubles and the encoder's integer is signed 64-bit: the largest
    # value is the largest double below 2^63, and random values are rounded to doubles.
    high = 2 ** 63 - 1024
    out = [low, high, 0, 1, -1 if low else 2, 2 ** 53 + 2, 2 ** 32, 2 ** 32 - 1]
    return out + [v for v in (int(float(rng.randint(low, high))) for _ in range(40)) if low <= v <= high]


def build(kind, bits, order, value):
    builder = BinaryPayloadBuilder(byteorder=order[0], wordorder=order[1])
    getattr(builder, "add_%dbit_%s" % (bits, kind))(value)
    return builder.to_registers()


def decode(kind, bits, order, words):
    decoder = BinaryPayloadDecoder.fromRegisters(words, byteorder=order[0], wordorder=order[1])
    return getattr(decoder, "decode_%dbit_%s" % (bits, kind))()


requests, expected = [], []
for code, (kind, bits, *order) in FORMATS.items():
    for v in values(kind, bits):
        requests.append("e %d %r" % (code, float(v) if kind == "float" else v))
        expected.append(" ".join("%04x" % w for w in build(kind, bits, order, v)))
    for _ in range(40):
        words = [rng.randrange(65536) for _ in range(bits // 16)]
        requests.append("d %d %s" % (code, " ".join("%04x" % w for w in words)))
        x = decode(kind, bits, order, words)
        expected.append("invalid" if isinstance(x, float) and math.isnan(x) else x)

got = subprocess.run([sys.argv[1]], input="\n".join(requests) + "\n", capture_output=True, text=True,
                     check=True).stdout.splitlines()


def agrees(answer, want):
    if isinstance(want, str):
        return answer == want
    if answer == "invalid":
        return False
    return float(answer) == float(want) and (not isinstance(want, int) or int(float(answer)) == float(want))


bad = [(r, g, w) for r, g, w in zip(requests, got, expected) if not agrees(g, w)]
if len(got) != len(requests) or bad:
    print("mismatch:", bad[:8], "answers", len(got), "of", len(requests))
    sys.exit(1)
print("%d encodings and decodings agree" % len(requests))
