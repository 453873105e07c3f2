"""Velorin as a screen reader meets it over AT-SPI (run by tests/a11y/run.sh, which provides
the X server and the session bus): the window is a frame named by its caption; the input box
is an editable text named by its frame, which a client can write into; after Enter the
window sends the new caption as a name change, and a notification says the result while the
focus stays in the input box."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "Velorin - 1次, 2个汉字"
LINE = "中:5448 国:2590 \r\n"
SAID = CAPTION + "。中:5448 国:2590"

failures = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def find_frame(timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for child in app:
                if child is not None and child.name == "Velorin":
                    return child
        time.sleep(0.2)
    return None


def text_named(root, name):
    # The frames around the boxes carry the same names: the box is the one holding text.
    roles = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
    return pyatspi.findDescendant(
        root, lambda acc: acc is not None and acc.name == name and acc.getRole() in roles)


def main():
    program = sys.argv[1]
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(0.5)
    app = subprocess.Popen([program])
    try:
        run(app)
    finally:
        for process in (app, bus):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("all checks passed")


def run(app):
    frame = find_frame(30)
    check(frame is not None, "the window appears on the accessibility bus, named Velorin")
    if frame is None:
        return
    check(frame.getRole() == pyatspi.ROLE_FRAME,
          "the window's role is frame (%s)" % frame.getRoleName())
    text1 = text_named(frame, "请输入要查询区位码的汉字")
    text2 = text_named(frame, "查询结果")
    check(text1 is not None and text2 is not None, "both boxes are found by their frames' captions")
    if text1 is None or text2 is None:
        return
    check(text1.getState().contains(pyatspi.STATE_EDITABLE), "the input box is editable")
    # Read once, so that the client holds the old name as a caching screen reader does.
    check(frame.name == "Velorin", "the caption reads Velorin before the query")

    events = []

    # Qt sends the source, not the new value, with a property change: a screen reader reads
    # the property of the source when it hears the event, and so does this.
    def heard(event):
        events.append((event.type, event.source, event.source.name, event.source.getRole()))

    kinds = ["object:property-change:accessible-name", "object:state-changed:showing"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(heard, kind)

    def act():
        text1.queryEditableText().setTextContents("中国")
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velorin$"],
                                capture_output=True, text=True).stdout.split()
        if window:
            subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=False)
            subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=False)
        return False

    def settled():
        renamed = any(e[1] == frame and e[2] == CAPTION for e in events)
        announced = any(e[3] == pyatspi.ROLE_NOTIFICATION and e[2] == SAID for e in events)
        if renamed and announced:
            pyatspi.Registry.stop()
        return True

    GLib.timeout_add(300, act)
    GLib.timeout_add(100, settled)
    GLib.timeout_add(10000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(heard, kind)

    check(app.poll() is None, "the program is still running")
    check(text1.getState().contains(pyatspi.STATE_FOCUSED), "the input box keeps the focus")
    check(any(e[0].startswith(kinds[0]) and e[1] == frame and e[2] == CAPTION for e in events),
          "a name change of the window carries the new caption %r (heard: %r)"
          % (CAPTION, [(e[0], e[2]) for e in events]))
    check(frame.name == CAPTION, "the window's name now reads %r (%r)" % (CAPTION, frame.name))
    check(any(e[0].startswith(kinds[1]) and e[3] == pyatspi.ROLE_NOTIFICATION and e[2] == SAID
              for e in events),
          "a notification appears that says %r (heard: %r)"
          % (SAID, [(e[0], e[2]) for e in events if e[3] == pyatspi.ROLE_NOTIFICATION]))
    check(text1.description == "输入欲查询区位码的汉字, 可以连续输入多个",
          "the input box keeps its tooltip as its description (%r)" % text1.description)
    text = text1.queryText()
    check(text.getText(0, -1) == "中国", "the input box holds what the client wrote")
    check(text.getNSelections() == 1 and tuple(text.getSelection(0)) == (0, 2),
          "the whole input is selected for the next one")
    log = text2.queryText()
    check(log.getText(0, -1) == LINE, "the results box reads %r" % LINE)


if __name__ == "__main__":
    main()
