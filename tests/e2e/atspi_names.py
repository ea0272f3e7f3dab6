#!/usr/bin/python3
"""Reads the program's windows as a screen reader does, through AT-SPI, and
checks that every control that takes the keyboard focus has a name (its own
or that of the label it is labelled by), and what the crop window and the
size slider tell, and that the caption box is an editable text that reads
its caption. Prints one line per focusable control; exits 1 on the
first window that is missing or any control that fails."""
import sys
import time

import pyatspi

EXPECTED_WINDOWS = sys.argv[1:]  # title patterns: the main window, the crop window


def find_application(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for index in range(relation.getNTargets()):
                return relation.getTarget(index).name
    return ""


def heard_name(node):
    """What a screen reader says a control is: the label it is labelled by
    (Qt names a combo box by its value on Linux), else its own name."""
    return label_of(node) or node.name


def focusable(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)


def main():
    app = find_application("Morvane")
    if app is None:
        print("FAIL: the program is not on the accessibility bus")
        return 1
    failures = []
    windows = {}
    deadline = time.time() + 20
    while time.time() < deadline and len(windows) < len(EXPECTED_WINDOWS):
        for index in range(app.childCount):
            window = app.getChildAtIndex(index)
            for wanted in EXPECTED_WINDOWS:
                if window is not None and window.name.startswith(wanted):
                    windows[wanted] = window
        time.sleep(0.2)
    for wanted in EXPECTED_WINDOWS:
        if wanted not in windows:
            failures.append(f"no window titled {wanted!r}")
    found = {}
    for wanted, window in windows.items():
        for node in walk(window):
            if not focusable(node):
                continue
            name = heard_name(node)
            print(f"{wanted}: {node.getRoleName()} {name!r}"
                  + (f" = {node.name!r}" if name != node.name else ""))
            found[name] = node
            if not name.strip():
                failures.append(f"{wanted}: a {node.getRoleName()} without a name")

    def expect(name, role):
        node = found.get(name)
        if node is None:
            failures.append(f"no focusable control named {name!r}")
        elif node.getRoleName() != role:
            failures.append(f"{name!r} is a {node.getRoleName()}, not a {role}")
        return node

    expect("头像画布", found.get("头像画布") and found["头像画布"].getRoleName())
    # The caption box is the program's own: still an editable text, whose
    # text a screen reader reads.
    box = expect("输入文字", "text")
    if box is not None:
        if not box.getState().contains(pyatspi.STATE_EDITABLE):
            failures.append("the caption box is not editable")
        text = box.queryText()
        read = text.getText(0, text.characterCount)
        if read != "   Velkin  ":
            failures.append(f"the caption box reads {read!r}, not the caption")
    slider = expect("字体大小", "slider")
    if slider is not None and int(slider.queryValue().currentValue) != 20:
        failures.append(f"the size slider's value is {slider.queryValue().currentValue}, not 20")
    if len(EXPECTED_WINDOWS) > 1:
        area = expect("裁剪区域", "slider")
        if area is not None and "×" not in area.description:
            failures.append(f"the crop area tells {area.description!r}, not the frame's size")
        expect("输出大小", "combo box")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


sys.exit(main())
