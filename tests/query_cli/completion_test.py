#!/usr/bin/env python3
"""velorin-query's bash completion, run in a real bash with bash-completion's helpers: what it
offers, and that every option and value it offers is one the program takes, and every value
the program lists as valid is offered.

    completion_test.py VELORIN_QUERY COMPLETION_SCRIPT
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

program, script = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
failures = []


def complete(words):
    """COMPREPLY for the command line `words`, the last being the word under the cursor, split
    as bash splits it (COMP_WORDBREAKS has '=' and ',' is none)."""
    line = " ".join(words).replace(" = ", "=")
    bash = f"""
source /usr/share/bash-completion/bash_completion
source {shlex.quote(script)}
COMP_WORDS=({" ".join(shlex.quote(w) for w in words)})
COMP_CWORD={len(words) - 1}
COMP_LINE={shlex.quote(line)}
COMP_POINT={len(line)}
_velorin_query velorin-query {shlex.quote(words[-1])} {shlex.quote(words[-2])}
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    run = subprocess.run(["bash", "--norc", "-c", bash], capture_output=True, text=True,
                         cwd=workdir)
    # compopt, which only says whether a space follows, works inside a completion alone.
    errors = [e for e in run.stderr.splitlines() if "compopt: not currently executing" not in e]
    if run.returncode != 0 or errors:
        failures.append(f"bash failed for {words}: {errors}")
    return [w for w in run.stdout.split("\n") if w]


def expect(words, wanted):
    got = complete(words)
    if sorted(got) != sorted(wanted):
        failures.append(f"{words}: expected {sorted(wanted)}, got {sorted(got)}")


def takes(arguments):
    run = subprocess.run([program, *arguments], capture_output=True,
                         env={**os.environ, "LC_ALL": "C.UTF-8"})
    return run.returncode == 0


def listed(arguments):
    """The values the program lists as valid after a wrong one."""
    run = subprocess.run([program, *arguments], capture_output=True, text=True,
                         env={**os.environ, "LC_ALL": "C.UTF-8"})
    return sorted(re.findall(r"'([^']+)'", "".join(
        line for line in run.stderr.splitlines() if line.startswith("  - "))))


with tempfile.TemporaryDirectory() as workdir:
    open(os.path.join(workdir, "字表.txt"), "w").close()
    os.mkdir(os.path.join(workdir, "sub"))

    # Every option offered is one the program takes (with a value where it needs one).
    offered = complete(["velorin-query", "-"])
    value = {"--from": "--from=gb", "--file": "--file=-", "--encoding": "--encoding=gbk",
             "--format=": "--format=char", "-f": "-f-", "-e": "-egbk"}
    for option in ["--format", "--all", "--reverse", "--from", "--file", "--encoding", "--help",
                   "--version", "-f", "-e", "-h"]:
        if option not in offered:
            failures.append(f"{option} not offered: {offered}")
    for option in offered:
        if not takes([value.get(option, option), "--help"]):
            failures.append(f"offered {option}, which the program refuses")

    expect(["velorin-query", "--rev"], ["--reverse"])
    expect(["velorin-query", "--f"], ["--format", "--format=", "--from", "--file"])

    # Values: whole or shortened option before them, as a word of its own or after "=".
    encodings = listed(["-e", "klingon"])
    if not encodings:
        failures.append("the program listed no valid encodings")
    for words in (["-e", ""], ["--encoding", ""], ["--enc", ""], ["--encoding", "=", ""]):
        expect(["velorin-query", *words], encodings)
    for name in encodings:
        if not takes(["-e", name, "--help"]):
            failures.append(f"offered encoding {name}, which the program refuses")
    expect(["velorin-query", "-e", "gb"], ["gbk", "gb2312", "gb18030"])
    forms = listed(["--reverse", "--from=hex"])
    expect(["velorin-query", "--reverse", "--from", ""], forms)
    expect(["velorin-query", "--reverse", "--fr", "=", "c"], ["cp936"])
    columns = listed(["--format=zone"])
    expect(["velorin-query", "--format", "=", ""], columns)
    expect(["velorin-query", "--format", "=", "char,q"], ["char,quwei"])

    # Files after -f, and nothing but options for a word that starts with none.
    expect(["velorin-query", "-f", ""], ["字表.txt", "sub"])
    expect(["velorin-query", "--file", "字"], ["字表.txt"])
    expect(["velorin-query", "中"], [])

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
