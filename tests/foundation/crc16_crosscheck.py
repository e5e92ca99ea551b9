#!/usr/bin/python3
"""Compares the CRC-16 of the tool named on the command line with crcmod's CRC-16/MODBUS
over a fixed-seed set of random buffers (lengths 0 to 300)."""
import random
import subprocess
import sys

import crcmod.predefined

crc = crcmod.predefined.mkCrcFun("modbus")
rng = random.Random(6240)
buffers = [b"123456789"] + [bytes(rng.randrange(256) for _ in range(rng.randrange(301))) for _ in range(500)]
out = subprocess.run([sys.argv[1]], input="".join(b.hex() + "\n" for b in buffers),
                     capture_output=True, text=True, check=True).stdout.split()
bad = [(b.hex()[:32], got, "%04x" % crc(b)) for b, got in zip(buffers, out) if got != "%04x" % crc(b)]
if len(out) != len(buffers) or bad:
    print("mismatch:", bad[:5], "lines", len(out))
    sys.exit(1)
print("%d buffers agree" % len(buffers))
