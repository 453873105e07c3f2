#!/usr/bin/env python3
"""Reads a Wine prefix's registry as the Wine server has saved it (user.reg, system.reg):
one file read instead of a Windows program started for every value.

    wine_registry.py FILE.reg subkeys KEY        the names of KEY's subkeys, one a line
    wine_registry.py FILE.reg value KEY NAME     a string or expandable string value
    wine_registry.py FILE.reg dump KEY           KEY and everything below it, values sorted

KEY as the file spells it below its root: Software\\Velorin, with single backslashes.
"""
import re
import sys


def unescape(text):
    return re.sub(r"\\x([0-9a-fA-F]{1,4})|\\(.)",
                  lambda m: chr(int(m.group(1), 16)) if m.group(1) else m.group(2), text)


spelt = {}  # each key, lower case, as the file spells it


def keys(path):
    """{key in lower case: {name: data}} of the file, without the escapes."""
    found = {}
    current = None
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                name = unescape(line[1:line.rindex("]")])
                current = found.setdefault(name.lower(), {})
                spelt[name.lower()] = name
            elif current is not None and line.startswith('"'):
                match = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)', line)
                if match:
                    data = match.group(2)
                    string = re.match(r'(?:str\(2\):)?"((?:[^"\\]|\\.)*)"$', data)
                    current[unescape(match.group(1))] = unescape(string.group(1)) if string else data
            elif current is not None and line.startswith("@="):
                current["@"] = line[2:]
    return found


def main():
    path, command, key = sys.argv[1], sys.argv[2], sys.argv[3].lower()
    registry = keys(path)
    if command == "subkeys":
        prefix = key + "\\"
        below = {spelt[k][len(prefix):].split("\\")[0] for k in registry if k.startswith(prefix)}
        for name in sorted(below):
            print(name)
    elif command == "value":
        value = registry.get(key, {}).get(sys.argv[4])
        if value is not None:
            print(value)
    elif command == "dump":
        for name in sorted(k for k in registry if k == key or k.startswith(key + "\\")):
            print(f"[{name}]")
            for value in sorted(registry[name].items()):
                print(f"  {value[0]}={value[1]}")


main()
