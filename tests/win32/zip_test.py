#!/usr/bin/env python3
"""The portable zip: one folder of the two programs as built, the licences and the note in
Chinese, each text as Notepad opens it on any Windows (UTF-8 with a byte order mark, CR LF).

    zip_test.py VELORIN.zip VELORIN.exe VELORIN-QUERY.exe LICENSE
"""
import sys
import zipfile

archive, window, query, licence = sys.argv[1:5]
failures = []
folder = "velorin-1.0.1-win64/"
with zipfile.ZipFile(archive) as z:
    names = sorted(n for n in z.namelist() if not n.endswith("/"))
    expected = sorted(folder + n for n in
                      ["velorin.exe", "velorin-query.exe", "LICENSE.txt", "LICENSE-ICU.txt",
                       "README.txt"])
    if names != expected:
        failures.append(f"entries: expected {expected}, got {names}")
    for name, built in (("velorin.exe", window), ("velorin-query.exe", query)):
        if z.read(folder + name) != open(built, "rb").read():
            failures.append(f"{name} is not the program built")
    for name in ("LICENSE.txt", "LICENSE-ICU.txt", "README.txt"):
        data = z.read(folder + name)
        if not data.startswith(b"\xef\xbb\xbf"):
            failures.append(f"{name}: no UTF-8 byte order mark")
        if data.count(b"\n") == 0 or data.count(b"\n") != data.count(b"\r\n"):
            failures.append(f"{name}: lines do not all end in CR LF")
        try:
            data.decode("utf-8")
        except UnicodeDecodeError as error:
            failures.append(f"{name}: not UTF-8: {error}")
    readme = z.read(folder + "README.txt").decode("utf-8-sig")
    for words in ("区位码", "velorin-query.exe", "velorin-1.0.1-win64.msi", "MIT"):
        if words not in readme:
            failures.append(f"README.txt does not say {words}")
    ours = open(licence, encoding="utf-8").read().replace("\n", "\r\n")
    if z.read(folder + "LICENSE.txt").decode("utf-8-sig") != ours:
        failures.append("LICENSE.txt is not the project's LICENSE")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
