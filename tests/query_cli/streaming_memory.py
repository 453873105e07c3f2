#!/usr/bin/env python3
"""Streams 1 MB and then 100 MB of hanzi, in one line without a line end, through velorin-query
and checks that its peak resident memory stays small and the same: the input is never held
whole. The peak is the kernel's own count for the finished process, as GNU time reports it.
    streaming_memory.py PROGRAM"""
import os
import subprocess
import sys
import tempfile
import threading

HANZI = "中国啊丂，".encode("utf-8")  # one entry of 8 bytes, one of 12 (丂:0-310-96)
ENTRY_BYTES = {"中": 9, "国": 9, "啊": 9, "丂": 13, "，": 9}


def peak_kib(program, megabytes):
    block = HANZI * (65536 // len(HANZI))
    count = megabytes * 1000 * 1000 // len(block)
    # GNU time reports the peak of the program alone; the peak of a child of this script would
    # count this script's own memory from before the program started.
    report = tempfile.NamedTemporaryFile(mode="r")
    process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report.name, program],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def feed():
        for _ in range(count):
            process.stdin.write(block)
        process.stdin.close()

    # The input is made as it is written: this script holds no more of it than the program may.
    writer = threading.Thread(target=feed)
    writer.start()
    received = 0
    while True:
        chunk = process.stdout.read1(1 << 20)
        if not chunk:
            break
        received += len(chunk)
    writer.join()
    if process.wait() != 0:
        sys.exit("velorin-query exited with %d on %d MB" % (process.returncode, megabytes))
    per_block = sum(ENTRY_BYTES.values()) * (len(block) // len(HANZI))
    expected = count * per_block + 1  # and the one line end
    if received != expected:
        sys.exit("%d MB in: %d bytes out, expected %d" % (megabytes, received, expected))
    return count * len(block), int(report.read().split()[-1])


def main():
    program = sys.argv[1]
    small_bytes, small = peak_kib(program, 1)
    large_bytes, large = peak_kib(program, 100)
    print("peak resident memory: %d KiB for %d bytes in, %d KiB for %d bytes in"
          % (small, small_bytes, large, large_bytes))
    # The sanitizers' own bookkeeping grows with the work done, not with the input held; give
    # them room, but far less than the input.
    limit = 64 * 1024 if os.environ.get("ASAN_OPTIONS") else 8 * 1024
    if large > limit:
        sys.exit("peak %d KiB over the limit of %d KiB" % (large, limit))
    if large - small > 4 * 1024:
        sys.exit("peak grew by %d KiB from 1 MB to 100 MB of input" % (large - small))


if __name__ == "__main__":
    main()
