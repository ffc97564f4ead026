#!/usr/bin/python3
"""The wizard as a screen reader sees it, through the accessibility tree
(AT-SPI): every control on every page has a name, the page is read picture,
text, buttons, its text is the focused control's description, the entry is
named by its label and has the focus on its page, the question box is an
alert named by its question with its icon described, Next renamed Finish is
the same object with the new name, and a
whole install is driven by the tree's actions alone (Next, Next, Finish);
then, in German at 16 points, the directory page's caption stands above its
entry and both fit the window.

Usage: accessibility_walk.py SETUP KITTOOL PACK_DEMO_KIT_SCRIPT
Runs itself again inside a private D-Bus session, where the accessibility
bus starts on demand, on an Xvfb display of its own with openbox, so that
the window has the input focus as on a desktop. Needs python3-pyatspi,
at-spi2-core, libatk-adaptor and libgail-common."""
import os
import shutil
import subprocess
import sys
import tempfile
import time



def own_display():
    """Starts Xvfb on a free display number and openbox on it."""
    for n in range(150, 180):
        if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
            continue
        name = ":%d" % n
        xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                 "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if subprocess.call(["xdpyinfo", "-display", name], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) == 0:
                wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ,
                                      DISPLAY=name), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
                return name, [wm, xvfb]
            time.sleep(0.1)
        xvfb.kill()
        xvfb.wait()
    raise SystemExit("no free display for Xvfb")


if os.environ.get("WALK_IN_SESSION") != "1":
    display, servers = own_display()
    try:
        env = dict(os.environ, WALK_IN_SESSION="1", DISPLAY=display)
        code = subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env,
                               stderr=subprocess.DEVNULL)
    finally:
        for server in servers:
            server.terminate()
            server.wait()
    sys.exit(code)

import pyatspi  # noqa: E402  (only inside the session)

setup, kittool, pack = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, flush=True)


def wait_for(find, what, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise SystemExit("timed out waiting for " + what)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def window(app, role):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getRole() == role and showing(w):
            return w
    return None


# Controls a user reaches or reads; the containers between them need no name.
CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL,
    pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON, pyatspi.ROLE_PROGRESS_BAR,
}


def page_controls(frame, page):
    controls = [n for n in descendants(frame) if showing(n) and n.getRole() in CONTROLS]
    check(controls, page + ": no controls")
    for n in controls:
        check(n.name.strip() != "", "%s: a nameless %s" % (page, n.getRoleName()))
    return controls


def named(controls, role, name):
    for n in controls:
        if n.getRole() == role and n.name == name:
            return n
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "click":
            action.doAction(i)
            return
    action.doAction(0)


work = tempfile.mkdtemp(prefix="setup-a11y-")
try:
    home = os.path.join(work, "home")
    tmp = os.path.join(work, "tmp")
    bin_dir = os.path.join(work, "bin")
    for d in (home, tmp, bin_dir):
        os.makedirs(d)
    shutil.copy(setup, os.path.join(bin_dir, "setup"))
    subprocess.check_call([pack, kittool, os.path.join(bin_dir, "tavikv8.efd")],
                          stdout=subprocess.DEVNULL)
    target = os.path.join(home, "chosen templates")
    env = dict(os.environ, HOME=home, TMPDIR=tmp, GTK_MODULES="gail:atk-bridge",
               LC_ALL="C.UTF-8")
    env.pop("NO_AT_BRIDGE", None)
    proc = subprocess.Popen([os.path.join(bin_dir, "setup"), "-Len"], env=env,
                            stderr=subprocess.DEVNULL)
    try:
        app = wait_for(lambda: application(proc.pid), "the installer in the tree")
        frame = wait_for(lambda: window(app, pyatspi.ROLE_FRAME), "the wizard's window")
        # The window manager gives the new window the focus.
        wait_for(lambda: True if frame.getState().contains(pyatspi.STATE_ACTIVE) else None,
                 "the wizard to be active", 10)

        # Welcome: the picture described, the text, the buttons by caption.
        welcome = wait_for(lambda: named(page_controls(frame, "welcome"), pyatspi.ROLE_PUSH_BUTTON,
                                         "Next >"), "Next on the welcome page")
        # The bridge reports the page's widgets one by one: wait for them
        # rather than judge a half-told tree (a missing one still fails).
        wait_for(lambda: True if any(n.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)
                                     for n in page_controls(frame, "welcome")) else None,
                 "the welcome page's picture in the tree", 10)
        wait_for(lambda: True if welcome.getState().contains(pyatspi.STATE_FOCUSED) else None,
                 "the focus on Next on the welcome page", 10)
        controls = page_controls(frame, "welcome")
        # Read in the order of the page: picture, text, then the buttons; the
        # page's text comes with the focused Next as its description.
        roles = [n.getRole() for n in controls]
        first = {role: roles.index(role) for role in reversed(roles)}
        picture = min(first.get(pyatspi.ROLE_IMAGE, 99), first.get(pyatspi.ROLE_ICON, 99))
        check(picture < first.get(pyatspi.ROLE_LABEL, -1) < first.get(pyatspi.ROLE_PUSH_BUTTON, -1),
              "welcome: read as %r" % [n.getRoleName() for n in controls])
        text = next((n for n in controls if n.getRole() == pyatspi.ROLE_LABEL), None)
        check(text is not None and welcome.description == text.name,
              "welcome: Next is described as %r" % welcome.description)

        # Cancel asks in an alert, whose buttons speak; No keeps the wizard.
        press(named(controls, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
        alert = wait_for(lambda: window(app, pyatspi.ROLE_ALERT), "the question as an alert")
        check(alert.name == "Do you really want to cancel installation?",
              "question: the alert is called %r" % alert.name)
        icons = [n.name for n in descendants(alert)
                 if n.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)]
        check(icons == ["Question"], "question: its icon is called %r" % icons)
        box_buttons = [n for n in descendants(alert) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        check(sorted(b.name for b in box_buttons) == ["No", "Yes"],
              "question: buttons %r" % [b.name for b in box_buttons])
        press(named(box_buttons, pyatspi.ROLE_PUSH_BUTTON, "No"))
        wait_for(lambda: None if window(app, pyatspi.ROLE_ALERT) else True, "the alert to go")

        # The directory page: the entry is named by its label and has the focus.
        press(welcome)
        entry = wait_for(lambda: next((n for n in descendants(frame) if showing(n) and
                                       n.getRole() == pyatspi.ROLE_TEXT), None), "the entry")
        controls = page_controls(frame, "directory")
        check(entry.name == "Template directory:", "directory: entry named %r" % entry.name)
        wait_for(lambda: True if entry.getState().contains(pyatspi.STATE_FOCUSED) else None,
                 "the focus on the directory page's entry", 10)
        check(named(controls, pyatspi.ROLE_PUSH_BUTTON, "Choose Directory") is not None,
              "directory: the folder button is not named")
        prompt = next((n for n in controls if n.getRole() == pyatspi.ROLE_LABEL and
                       n.name != "Template directory:"), None)
        check(prompt is not None and entry.description == prompt.name,
              "directory: the entry is described as %r" % entry.description)
        editable = entry.queryEditableText()
        editable.setTextContents(target)
        time.sleep(0.3)  # a page must have been seen before its Next counts
        press(named(controls, pyatspi.ROLE_PUSH_BUTTON, "Next >"))

        # The copy, then the success page with its Finish.
        finish = wait_for(lambda: named([n for n in descendants(frame) if showing(n)],
                                        pyatspi.ROLE_PUSH_BUTTON, "Finish"), "Finish", 60)
        # As on the welcome page, the bridge may tell Finish before the box.
        box = wait_for(lambda: next((n for n in page_controls(frame, "success")
                                     if n.getRole() == pyatspi.ROLE_CHECK_BOX), None),
                       "the success page's check box", 10)
        # The same button, renamed: a reader that keeps names hears the new one.
        check(welcome.name == "Finish", "success: Next is still called %r" % welcome.name)
        check(finish.description == "Configuration installed successfully.",
              "success: Finish is described as %r" % finish.description)
        press(box)  # no description document to open
        time.sleep(0.3)
        press(finish)
        check(proc.wait(30) == 0, "the installer did not end well")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    # German at 16 points: the directory page's caption stands above its
    # entry, both inside the window and above the buttons, as the screen
    # reader's extents tell.
    rc = os.path.join(work, "gtkrc-16")
    with open(rc, "w", encoding="utf-8") as f:
        f.write('gtk-font-name = "DejaVu Sans 16"\n')
    large = subprocess.Popen([os.path.join(bin_dir, "setup"), "-Lde"],
                             env=dict(env, GTK2_RC_FILES=rc), stderr=subprocess.DEVNULL)
    try:
        app = wait_for(lambda: application(large.pid), "the German installer in the tree")
        frame = wait_for(lambda: window(app, pyatspi.ROLE_FRAME), "the German wizard's window")
        press(wait_for(lambda: named(page_controls(frame, "Willkommen"),
                                     pyatspi.ROLE_PUSH_BUTTON, "Weiter >"), "Weiter >"))
        entry = wait_for(lambda: next((n for n in descendants(frame) if showing(n) and
                                       n.getRole() == pyatspi.ROLE_TEXT), None),
                         "the German entry")
        caption = wait_for(lambda: named([n for n in descendants(frame) if showing(n)],
                                         pyatspi.ROLE_LABEL, "Vorlagenverzeichnis:"),
                           "the German caption")
        time.sleep(0.5)  # laid out and drawn

        def extents(node):
            return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        w, c, e = extents(frame), extents(caption), extents(entry)
        print("16 pt: window %r, caption %r, entry %r" % (tuple(w), tuple(c), tuple(e)),
              flush=True)
        check(c.height > 0 and e.height > 0, "16 pt: caption or entry has no size")
        check(c.y + c.height <= e.y, "16 pt: the caption runs into the entry")
        check(w.x <= c.x and c.x + c.width <= w.x + w.width, "16 pt: the caption leaves the window")
        check(w.x <= e.x and e.x + e.width <= w.x + w.width, "16 pt: the entry leaves the window")
        # The separator lies 310 pixels down the window's 360.
        check(e.y + e.height <= w.y + w.height - 50, "16 pt: the entry reaches the buttons")
    finally:
        large.kill()
        large.wait()

    installed = os.path.join(target, "Bookkeeping")
    check(os.path.isdir(installed), "nothing installed under " + target)
    launcher = os.path.join(home, ".Tavik", "tavikestart", "tavikestart.cfg")
    check(os.path.exists(launcher) and target in open(launcher, encoding="utf-8").read(),
          "the template directory was not recorded")
finally:
    shutil.rmtree(work, ignore_errors=True)

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
