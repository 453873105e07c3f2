#!/usr/bin/env python3
"""The anchor for the query benchmark: a plain Python loop over its GBK codec building the
same result line for 32,766 random GB2312 hanzi. Prints nanoseconds per input character."""
import random
import time

N = 32766


def hanzi():
    out = []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                out.append(bytes((lead, trail)).decode("gbk"))
            except UnicodeDecodeError:
                pass
    return out


def line_of(text):
    parts = []
    for ch in text:
        code = ch.encode("gbk", "replace")
        if len(code) == 2:
            parts.append("%s:%02d%02d " % (ch, code[0] - 160, code[1] - 160))
    return "".join(parts) + "\r\n"


def main():
    random.seed(936)
    pool = hanzi()
    text = "".join(random.choice(pool) for _ in range(N))
    best = min(timed(text) for _ in range(5))
    print("python gbk loop: %.1f ms, %.0f ns per character" % (best * 1e3, best * 1e9 / N))


def timed(text):
    start = time.perf_counter()
    line_of(text)
    return time.perf_counter() - start


if __name__ == "__main__":
    main()
