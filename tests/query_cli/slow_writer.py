#!/usr/bin/env python3
"""A writer that sends velorin-query exactly one read's worth (64 KiB: a whole line and the
start of the next) and then pauses: the whole line's output must come while it waits, not when
more input arrives. The writer waits for it (up to a minute, so that a fault fails instead of
hanging) before it sends the rest; the same again with the pause after a line end alone and
after a piece of a few bytes.
    slow_writer.py PROGRAM"""
import os
import select
import subprocess
import sys

READ = 1 << 16
PATIENCE = 60


def expect_line_while_paused(program, first, rest, line):
    process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    os.write(process.stdin.fileno(), first)
    received = b""
    while not received.endswith(b"\n"):
        ready, _, _ = select.select([process.stdout], [], [], PATIENCE)
        if not ready:
            process.kill()
            sys.exit("FAILED: %d bytes in, the writer waiting: no line out after %d s (got %r)"
                     % (len(first), PATIENCE, received[:40]))
        chunk = os.read(process.stdout.fileno(), 1 << 20)
        if not chunk:
            sys.exit("FAILED: velorin-query ended early, status %s" % process.wait())
        received += chunk
    if received != line:
        sys.exit("FAILED: %d bytes in: expected %r, got %r" % (len(first), line[:40], received[:40]))
    process.stdin.write(rest)
    process.stdin.close()
    tail = process.stdout.read()
    if process.wait() != 0:
        sys.exit("FAILED: exit status %d" % process.returncode)
    print("ok: %d bytes in, writer pausing: the line came at once (%d bytes after it)"
          % (len(first), len(tail)))


def main():
    program = sys.argv[1]
    hanzi = "中".encode("utf-8")  # three bytes, 中:5448 out
    # One line of 65,530 bytes and its line end, then the first 6 of the next: 65,536 in all.
    count = (READ - 6) // 3
    line = hanzi * count + b"\n"
    first = line + b"abcdef"  # no entries: nothing of the next line is written yet
    assert len(first) == READ, len(first)
    expect_line_while_paused(program, first, "国\n".encode("utf-8"),
                             "中:5448 ".encode("utf-8") * count + b"\n")
    expect_line_while_paused(program, "中\n".encode("utf-8"), b"x\n", "中:5448 \n".encode("utf-8"))


if __name__ == "__main__":
    main()
