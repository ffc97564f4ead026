#!/usr/bin/env python3
"""Writes a benchmark corpus deterministically: DIRS directories holding FILES
files of about TOTAL bytes in all, half text-like and half barely
compressible. Usage: make_corpus.py OUT_DIR FILES DIRS TOTAL_BYTES SEED"""
import os
import random
import sys

WORDS = ("template config value report form module catalog register document "
         "ledger account period balance query layout print setting user role "
         "schedule invoice order item price stock warehouse").split()


def text_block(rng, size):
    out = []
    n = 0
    while n < size:
        line = "%s=%s %d\n" % (rng.choice(WORDS), " ".join(
            rng.choice(WORDS) for _ in range(rng.randint(2, 9))), rng.randint(0, 99999))
        out.append(line)
        n += len(line)
    return "".join(out).encode()[:size]


def main():
    out, files, dirs, total, seed = sys.argv[1], int(sys.argv[2]), int(
        sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    rng = random.Random(seed)
    per_file = total // files
    for i in range(files):
        d = os.path.join(out, "group%02d" % (i % dirs % 10), "dir%03d" % (i % dirs))
        os.makedirs(d, exist_ok=True)
        size = max(1, int(per_file * rng.uniform(0.5, 1.5)))
        if i % 2 == 0:
            data = text_block(rng, size)
        else:
            data = rng.randbytes(size)
        path = os.path.join(d, "file%04d.%s" % (i, "txt" if i % 2 == 0 else "bin"))
        with open(path, "wb") as f:
            f.write(data)
        # Fixed times so that packing is reproducible.
        os.utime(path, (1700000000 + i, 1700000000 + i))


if __name__ == "__main__":
    main()
