#!/usr/bin/python3
"""Reads the program's windows from the accessibility bus as a screen reader does.

  read_bus.py tree LINE_AT   prints, as JSON, every object of the applications on the bus: its
                             role, name, relations, actions and, for a text, its first 60
                             characters and the line at offset LINE_AT.
  read_bus.py listen UNTIL   listens to the changes of names and texts, prints "ready" once
                             listening and "heard" at the first change it hears, then, as JSON,
                             every change up to the first one that brings the text UNTIL.
"""
import json
import sys

import pyatspi
from gi.repository import GLib

GIVE_UP_SECONDS = 90


def relations(obj):
    found = []
    for relation in obj.getRelationSet():
        targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
        found.append([pyatspi.relationToString(relation.getRelationType()),
                      [t.name for t in targets if t is not None]])
    return found


def describe(obj, line_at, path, out, depth=0):
    entry = {"path": path, "role": obj.getRoleName(), "name": obj.name,
             "relations": relations(obj)}
    try:
        action = obj.queryAction()
        entry["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        entry["actions"] = []
    try:
        text = obj.queryText()
        entry["text"] = text.getText(0, min(60, text.characterCount))
        if line_at < text.characterCount:
            line, _, _ = text.getTextAtOffset(line_at, pyatspi.TEXT_BOUNDARY_LINE_START)
            entry["line"] = line
    except NotImplementedError:
        pass
    out.append(entry)
    if depth < 25:
        for i in range(obj.childCount):
            child = obj.getChildAtIndex(i)
            if child is not None:
                describe(child, line_at, path + [i], out, depth + 1)


def tree(line_at):
    out = []
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None:
            describe(app, line_at, [i], out)
    json.dump(out, sys.stdout)
    return 0


def listen(until):
    heard = []
    status = {"code": 0}

    def on_event(event):
        if not heard:
            print("heard", flush=True)
        source = event.source
        said = event.any_data if isinstance(event.any_data, str) else ""
        heard.append({"type": event.type, "role": source.getRoleName(), "name": source.name,
                      "text": said})
        # The source's name is read when the event is handled, which may be after later
        # changes: only the text the event carries says which change it was.
        if said == until:
            pyatspi.Registry.stop()

    def give_up():
        status["code"] = 2
        print("read_bus.py: no change naming %r within %d s" % (until, GIVE_UP_SECONDS),
              file=sys.stderr)
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                           "object:text-changed")
    # One call to the program after the registration: the program has heard of the listener
    # before it answers.
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None:
            _ = app.name
    print("ready", flush=True)
    GLib.timeout_add_seconds(GIVE_UP_SECONDS, give_up)
    pyatspi.Registry.start()
    json.dump(heard, sys.stdout)
    return status["code"]


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "tree":
        return tree(int(sys.argv[2]))
    if len(sys.argv) == 3 and sys.argv[1] == "listen":
        return listen(sys.argv[2])
    print(__doc__, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
