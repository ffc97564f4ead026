#!/usr/bin/env python3
"""The console front end's dry run and JSON report, through the built
installer: every dry run's plan is compared with what a real run then does on
a copy of the same directory, and every report is read with Python's json."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

SETUP = os.environ["SETUP"]
KITTOOL = os.environ["KITTOOL"]

OLD = 1_000_000_000  # 2001: older than every entry
FILES = {  # name in the kit -> (content, modification time)
    "Bookkeeping/book.tpl": ("book template\n", 1_600_000_000),
    "Bookkeeping/forms/invoice.xml": ("<form/>\n", 1_600_000_100),
    "docs/d.htm": ("<html/>\n", 1_600_000_200),
}


def write(path, content, mtime=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    if mtime is not None:
        os.utime(path, (mtime, mtime))


def listing(directory):
    """Every object under `directory`: files with content and time, the rest
    with their kind."""
    found = {}
    for parent, dirs, files in os.walk(directory):
        for name in dirs + files:
            path = os.path.join(parent, name)
            st = os.lstat(path)
            relative = os.path.relpath(path, directory)
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    found[relative] = (f.read(), int(st.st_mtime))
            else:
                found[relative] = ("dir" if os.path.isdir(path) else "other", st.st_mode & 0o7777)
    return found


class Box:
    """HOME, TMPDIR and the kit under one temporary directory whose name holds
    characters that a hand-made JSON writer gets wrong. A "\\" only in HOME:
    the installer turns it into "/" in a template directory."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix='box "q" é 模\t')
        self.home = os.path.join(self.root, "home \\ h")
        self.mounts = []
        self.tmp = os.path.join(self.root, "tmp")
        self.kit = os.path.join(self.root, "kit")
        self.src = os.path.join(self.root, "src")
        for d in (self.home, self.tmp, self.kit, self.src):
            os.makedirs(d)

    def pack(self, files=FILES):
        for name, (content, mtime) in files.items():
            write(os.path.join(self.src, name), content, mtime)
        subprocess.run([KITTOOL, "pack", self.src, "-o", os.path.join(self.kit, "tavikv8.efd"),
                        "--describe", "en", "Product P", "Vendor V", "docs\\d.htm"],
                       check=True, stdout=subprocess.DEVNULL)

    def run(self, *arguments, home=None, stdout=subprocess.PIPE):
        """Arguments and `home` may be bytes, for names that are not UTF-8."""
        env = dict(os.environ, HOME=home or self.home, TMPDIR=self.tmp, LANG="C.UTF-8",
                   LC_ALL="C.UTF-8")
        env.pop("DISPLAY", None)
        result = subprocess.run([SETUP, "usecwd", "--console", "-S", *arguments], cwd=self.kit,
                                env=env, stdin=subprocess.DEVNULL, stdout=stdout,
                                stderr=subprocess.PIPE)
        # Messages may name paths that are not UTF-8.
        return (result.returncode, (result.stdout or b"").decode(),
                result.stderr.decode(errors="surrogateescape"))

    def report(self, *arguments, home=None):
        """The exit status and the parsed report; standard output must hold the
        document alone."""
        status, out, err = self.run("--json", *arguments, home=home)
        report = json.loads(out)
        return status, report, err

    def cleanup(self):
        for mount in self.mounts:
            subprocess.run(["umount", mount])
        subprocess.run(["chmod", "-R", "u+rwx", self.root])
        shutil.rmtree(self.root)


def entries(report, target):
    return {os.path.relpath(e["path"], target): e["action"] for e in report["entries"]}


class DryRunTest(unittest.TestCase):
    def setUp(self):
        self.box = Box()
        self.box.pack()
        self.addCleanup(self.box.cleanup)

    def make_read_only(self, directory):
        """A folder the installer may not write: by its mode for an ordinary
        user, a read-only file system for root. False when neither can be made."""
        if os.geteuid() != 0:
            os.chmod(directory, 0o555)
            return True
        # root passes every mode check: only a read-only mount refuses it.
        for name in os.listdir(directory):
            raise AssertionError("read-only folder must start empty: " + name)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", directory],
                          stderr=subprocess.DEVNULL).returncode != 0:
            return False
        self.box.mounts.append(directory)
        return True

    def test_plan_matches_what_a_run_then_does(self):
        def installed(t):
            for name, (content, mtime) in FILES.items():
                write(os.path.join(t, name), content, mtime)

        def older(t):
            for name in FILES:
                write(os.path.join(t, name), "my own " + name, OLD)

        def mixed(t):
            write(os.path.join(t, "Bookkeeping/book.tpl"), "newer of mine", 1_700_000_000)
            write(os.path.join(t, "docs/d.htm"), "older of mine", OLD)

        def folder_in_the_way(t):
            os.makedirs(os.path.join(t, "docs/d.htm"))

        def file_where_a_folder_goes(t):
            write(os.path.join(t, "Bookkeeping/forms"), "a file", OLD)

        def no_permission(t):
            os.makedirs(os.path.join(t, "docs"))
            return self.make_read_only(os.path.join(t, "docs"))

        new, replace, keep = "new", "replace", "keep"
        cases = [
            # name, make, expected status, the plan: {name: action}
            ("fresh", None, 0, {n: new for n in FILES}),
            ("up to date", installed, 0, {n: keep for n in FILES}),
            ("all older", older, 0, {n: replace for n in FILES}),
            ("newer kept, older replaced", mixed, 0,
             {"Bookkeeping/book.tpl": keep, "Bookkeeping/forms/invoice.xml": new,
              "docs/d.htm": replace}),
            ("a folder in the way", folder_in_the_way, 1,
             {"Bookkeeping/book.tpl": new, "Bookkeeping/forms/invoice.xml": new,
              "docs/d.htm": "not-a-file"}),
            ("a file where a folder goes", file_where_a_folder_goes, 1,
             {"Bookkeeping/book.tpl": new, "Bookkeeping/forms/invoice.xml": "no-folder",
              "docs/d.htm": new}),
            ("no permission", no_permission, 1,
             {"Bookkeeping/book.tpl": new, "Bookkeeping/forms/invoice.xml": new,
              "docs/d.htm": "no-permission"}),
        ]
        for name, make, status, plan in cases:
            with self.subTest(name):
                planned = os.path.join(self.box.root, "planned-" + name)
                actual = os.path.join(self.box.root, "actual-" + name)
                for t in (planned, actual):
                    if make and make(t) is False:
                        self.skipTest("cannot make a read-only folder here")
                launcher = os.path.join(self.box.home, ".Tavik")
                shutil.rmtree(launcher, ignore_errors=True)
                before = listing(planned)

                dry_status, dry, err = self.box.report("--dry-run", "--list", "--target", planned)
                self.assertEqual(dry_status, status, err)
                self.assertEqual(dry["exit_status"], status)
                self.assertTrue(dry["dry_run"])
                self.assertEqual(dry["outcome"], "would-install" if status == 0 else "would-fail")
                self.assertEqual(entries(dry, planned), plan)
                # Nothing made, moved or written: not the directory, not the
                # launcher files, not the temporary directory.
                self.assertEqual(listing(planned), before)
                self.assertFalse(os.path.exists(launcher))
                self.assertEqual(os.listdir(self.box.tmp), [])

                run_status, run, err = self.box.report("--list", "--target", actual)
                self.assertEqual(run_status, status, err)
                self.assertEqual(run["exit_status"], status)
                self.assertFalse(run["dry_run"])
                if status == 0:
                    self.assertEqual(run["outcome"], "installed")
                    self.assertEqual(entries(run, actual), plan)
                    self.assertEqual(run["counts"], dry["counts"])
                    # The launcher file is written for the first time in
                    # every case: a change the dry run foresees too.
                    self.assertTrue(dry["changed"])
                    self.assertEqual(run["changed"], dry["changed"])
                    after = listing(actual)
                    for n, action in plan.items():
                        written = (FILES[n][0].encode(), FILES[n][1])
                        self.assertEqual(after[n], before[n] if action == keep else written, n)
                else:
                    self.assertEqual(run["outcome"], "failed")
                    self.assertFalse(run["changed"])
                    self.assertEqual(listing(actual), before)
                    # The dry run names the path at fault.
                    failing = [n for n, a in plan.items() if a not in (new, replace, keep)]
                    self.assertIn(os.path.join(planned, failing[0]), dry["message"])

    def test_the_recorded_directory_is_left_as_it_was(self):
        # Proposing a directory probes the one the launcher file records; the
        # probe was once a file made and removed there, so that even a dry run
        # for another target changed that directory's modification time.
        recorded = os.path.join(self.box.root, "recorded")
        write(os.path.join(recorded, "mine.txt"), "mine", OLD)
        os.utime(recorded, ns=(OLD * 10**9 + 123456789,) * 2)
        write(os.path.join(self.box.home, ".Tavik/tavikestart/tavikestart.cfg"),
              "ConfigurationTemplatesLocation=" + recorded + "\n")
        before = (listing(recorded), os.stat(recorded).st_mtime_ns)
        status, out, err = self.box.run("--dry-run", "--target",
                                        os.path.join(self.box.root, "other"))
        self.assertEqual(status, 0, err)
        self.assertEqual((listing(recorded), os.stat(recorded).st_mtime_ns), before)

    def test_summary_and_list_without_json(self):
        status, out, err = self.box.run("--dry-run", "--list", "--target",
                                        os.path.join(self.box.root, "t"))
        self.assertEqual((status, err), (0, ""))
        lines = out.splitlines()
        t = os.path.join(self.box.root, "t/")
        # The box's own path holds a tab, shown as \x09 like any control character.
        self.assertEqual(sorted(l for l in lines if l.startswith("new ")),
                         sorted("new " + t.replace("\t", "\\x09") + n for n in FILES))
        self.assertEqual(lines[-1], "Dry run, nothing was changed: 3 new files, 0 older files "
                                    "would be replaced, 0 files would be kept (as new or newer).")


class ReportTest(unittest.TestCase):
    def setUp(self):
        self.box = Box()
        self.addCleanup(self.box.cleanup)

    def test_second_run_changes_nothing_and_says_so(self):
        # Names a hand-made writer gets wrong: quotes, backslashes in the
        # directory, non-ASCII (control characters are refused by the packer).
        odd = {'say "hi".txt': ("q\n", 1_600_000_000), "naïve/模板 x.txt": ("u\n", 1_600_000_000)}
        self.box.pack(odd)
        target = os.path.join(self.box.root, 'tgt "x" ü')
        status, first, err = self.box.report("--list", "--target", target)
        self.assertEqual(status, 0, err)
        self.assertTrue(first["changed"])
        self.assertEqual(first["version"], 1)
        self.assertEqual(first["target"], target)
        self.assertEqual(first["counts"], {"new": 2, "replaced": 0, "kept": 0})
        self.assertEqual(entries(first, target), {n: "new" for n in odd})
        self.assertTrue(first["launcher"]["recorded"])
        launcher = os.path.join(self.box.home, ".Tavik/tavikestart/tavikestart.cfg")
        self.assertEqual(first["launcher"]["files"], [launcher])
        self.assertIsNone(first["kept_backup"])
        self.assertIsNone(first["message"])
        # Messages on standard error, in the interface language.
        self.assertIn("Configuration installed successfully.", err)

        status, second, err = self.box.report("--target", target)
        self.assertEqual(status, 0, err)
        self.assertFalse(second["changed"])
        self.assertEqual(second["counts"], {"new": 0, "replaced": 0, "kept": 2})
        self.assertNotIn("entries", second)
        self.assertIn("The templates are up to date.\n", err)
        self.assertNotIn("Configuration installed successfully.", err)

        status, out, err = self.box.run("--target", target)
        self.assertEqual(status, 0)
        self.assertIn("The templates are up to date.\n", out)

    def test_control_characters_in_the_target(self):
        # Kits cannot name files with control characters, but a typed
        # directory can hold them: whole in the report, inert in the listing.
        # A line break is refused: the launcher file keeps one location per line.
        self.box.pack()
        broken = os.path.join(self.box.root, "a\nb")
        status, report, err = self.box.report("--dry-run", "--target", broken)
        self.assertEqual(status, 2, err)
        self.assertIn("Specify correct path to template directory.", err)
        target = os.path.join(self.box.root, "a\tb\x1b[2Jc")
        status, report, err = self.box.report("--dry-run", "--list", "--target", target)
        self.assertEqual(status, 0, err)
        self.assertEqual(report["target"], target)
        self.assertEqual(entries(report, target), {n: "new" for n in FILES})
        shown = target.replace("\t", "\\x09").replace("\n", "\\x0A").replace("\x1b", "\\x1B")
        for n in FILES:
            self.assertIn("new %s/%s\n" % (shown, n), err)
        self.assertNotIn("\x1b", err)

    def test_failures_are_reported(self):
        self.box.pack()
        kit = os.path.join(self.box.kit, "tavikv8.efd")
        with open(kit, "rb") as f:
            good = f.read()
        target = os.path.join(self.box.root, "t")

        # A damaged kit: the preparation fails, before any directory is chosen.
        with open(kit, "wb") as f:
            f.write(good[: len(good) // 2])
        for dry in ([], ["--dry-run"]):
            status, report, err = self.box.report("-Lde", "--target", target, *dry)
            self.assertEqual(status, 2)
            self.assertEqual(report["outcome"], "not-prepared")
            self.assertEqual(report["exit_status"], 2)
            self.assertIsNone(report["target"])
            self.assertFalse(report["changed"])
            self.assertEqual(report["message"] + "\n", err)
            self.assertIn("tavikv8.efd", report["message"])
            self.assertFalse(os.path.exists(target))

        # A failed run: rolled back, the reason and the path in the message.
        with open(kit, "wb") as f:
            f.write(good)
        os.makedirs(os.path.join(target, "docs/d.htm"))
        status, report, err = self.box.report("--target", target)
        self.assertEqual(status, 1)
        self.assertEqual(report["outcome"], "failed")
        self.assertIn(os.path.join(target, "docs/d.htm"), report["message"])
        self.assertFalse(report["changed"])
        self.assertEqual(report["launcher"], {"files": [], "recorded": False, "unwritten": None})
        self.assertFalse(os.path.exists(os.path.join(target, "Bookkeeping")))

    def run_held_at_the_undo(self, target, at_gate):
        """A --json run into `target` whose undo is held before it moves a
        backup back, while `at_gate` runs: its exit status and report."""
        hold = os.path.join(self.box.root, "hold")
        write(hold, "")
        env = dict(os.environ, HOME=self.box.home, TMPDIR=self.box.tmp, LANG="C.UTF-8",
                   LC_ALL="C.UTF-8", V8STP_TEST_UNDO_GATE=hold)
        env.pop("DISPLAY", None)
        setup = subprocess.Popen([SETUP, "usecwd", "--console", "-S", "--json", "--target", target],
                                 cwd=self.box.kit, env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            for _ in range(3000):
                if os.path.exists(hold + ".waiting"):
                    break
                time.sleep(0.01)
            self.assertTrue(os.path.exists(hold + ".waiting"), "the undo never came to its gate")
            at_gate()
        finally:
            os.unlink(hold)
            out, err = setup.communicate(timeout=60)
        return setup.returncode, json.loads(out)

    def test_what_the_undo_kept_and_left_is_reported_as_data(self):
        """A failed run (its last entry fails) whose undo finds, at its gate, a
        newcomer where a backup goes back and a file where the folder it made
        was: kept_backup is the area and left_paths the folder, as the run
        kept them, not as its text tells them."""
        self.box.pack()
        target = os.path.join(self.box.root, "t")
        write(os.path.join(target, "Bookkeeping/book.tpl"), "the user's old\n", OLD)
        os.makedirs(os.path.join(target, "docs/d.htm"))  # the last entry fails

        def meddle():
            write(os.path.join(target, "Bookkeeping/book.tpl"), "a newcomer's\n")
            forms = os.path.join(target, "Bookkeeping/forms")
            os.rmdir(forms)  # its file is undone already
            write(forms, "a file where the run's folder was\n")

        status, report = self.run_held_at_the_undo(target, meddle)
        self.assertEqual(status, 1)
        self.assertEqual(report["outcome"], "failed")
        self.assertEqual(report["kept_backup"], os.path.join(target, ".v8stp0", "backup") + "/")
        with open(os.path.join(report["kept_backup"], "Bookkeeping/book.tpl")) as f:
            self.assertEqual(f.read(), "the user's old\n")
        self.assertEqual(report["left_paths"], [os.path.join(target, "Bookkeeping/forms")])
        for path in [report["kept_backup"]] + report["left_paths"]:
            self.assertIn(path, report["message"])

    def test_an_unwritten_launcher_file_is_named(self):
        self.box.pack()
        write(os.path.join(self.box.home, ".Tavik"), "a file where the folder goes")
        target = os.path.join(self.box.root, "t")
        status, report, err = self.box.report("--target", target)
        self.assertEqual(status, 0, err)
        launcher = os.path.join(self.box.home, ".Tavik/tavikestart/tavikestart.cfg")
        self.assertEqual(report["launcher"],
                         {"files": [launcher], "recorded": False, "unwritten": launcher})
        self.assertIn(launcher.replace("\t", "\\x09") + "\n", err)


def from_hex(text):
    return bytes.fromhex(text)


class EveryExitTest(unittest.TestCase):
    """With --json every end of the program writes one document, and a report
    that could not be written is an error."""

    def setUp(self):
        self.box = Box()
        self.addCleanup(self.box.cleanup)

    def test_usage_help_and_version_are_reports(self):
        status, version, _ = self.box.run("--version")
        self.assertRegex(version, r"^setup \d+\.\d+\.\d+\n$")
        cases = [
            # arguments, exit status, outcome
            (["--json", "--bogus"], 2, "usage"),
            (["--bogus", "--json", "--dry-run"], 2, "usage"),  # wherever --json stands
            (["--json", "--help"], 0, "help"),
            (["--json", "--version"], 0, "version"),
        ]
        for arguments, expected, outcome in cases:
            with self.subTest(" ".join(arguments)):
                status, out, err = self.box.run(*arguments)
                report = json.loads(out)
                self.assertEqual((status, report["exit_status"]), (expected, expected))
                self.assertEqual(report["outcome"], outcome)
                self.assertEqual(report["version"], 1)
                self.assertFalse(report["changed"])
                self.assertIsNone(report["target"])
                if outcome == "usage":
                    self.assertEqual(report["message"], "Unknown option: --bogus")
                    self.assertTrue(err.startswith("Unknown option: --bogus\nUsage:"), err)
                    self.assertTrue(report["text"].startswith("Usage:"), report["text"])
                elif outcome == "help":
                    self.assertIn("  --json ", report["text"])
                    self.assertEqual(err, "")
                else:
                    self.assertEqual(report["text"] + "\n", version)
                    self.assertEqual(err, "")
        self.assertEqual(os.listdir(self.box.home), [])

    def test_a_report_that_cannot_be_written_is_an_error(self):
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        self.box.pack()
        target = os.path.join(self.box.root, "t")
        unwritten = "The report for scripts could not be written to standard output:\n"
        cases = [
            # arguments, exit status: 5 where the run itself ended with 0
            (["--version"], 5),
            (["--bogus"], 2),
            (["--dry-run", "--target", target], 5),
            (["--target", target], 5),
        ]
        for arguments, expected in cases:
            with self.subTest(" ".join(arguments)):
                with open("/dev/full", "w") as full:
                    status, _, err = self.box.run("--json", *arguments, stdout=full)
                self.assertEqual(status, expected, err)
                self.assertIn(unwritten + os.strerror(28) + "\n", err)
        # The run itself went through: the status says the report is missing,
        # not that nothing was installed.
        self.assertEqual(listing(target)["docs/d.htm"][0], b"<html/>\n")
        # A reader that is gone: told, not killed by SIGPIPE.
        read_end, write_end = os.pipe()
        os.close(read_end)
        with os.fdopen(write_end, "w") as gone:
            status, _, err = self.box.run("--json", "--help", stdout=gone)
        self.assertEqual(status, 5, err)
        self.assertIn(unwritten + os.strerror(32) + "\n", err)

    def test_paths_that_are_not_utf8_are_reported_exactly(self):
        # Two directories whose names differ only in bytes that are not UTF-8
        # read alike as text; the bytes tell them apart.
        self.box.pack()
        root = os.fsencode(self.box.root)
        home = root + b"/home \xe9"
        os.makedirs(home)
        reports = {}
        for name in (b"t\xff", b"t\xfe"):
            target = root + b"/" + name
            status, report, err = self.box.report("--list", "--target", target, home=home)
            self.assertEqual(status, 0, err)
            self.assertEqual(report["target"], self.box.root + "/t\ufffd")
            self.assertEqual(from_hex(report["target_hex"]), target)
            paths = {from_hex(e["path_hex"]): e["action"] for e in report["entries"]}
            self.assertEqual(paths, {target + b"/" + n.encode(): "new" for n in FILES})
            for path in paths:
                self.assertTrue(os.path.isfile(path), path)
            launcher = home + b"/.Tavik/tavikestart/tavikestart.cfg"
            self.assertEqual([from_hex(h) for h in report["launcher"]["files_hex"]], [launcher])
            self.assertTrue(os.path.isfile(launcher))
            reports[name] = report
        self.assertNotEqual(reports[b"t\xff"]["target_hex"], reports[b"t\xfe"]["target_hex"])
        # Where the text is exact, no second form.
        status, report, err = self.box.report("--list", "--dry-run", "--target",
                                              os.path.join(self.box.root, "é"))
        self.assertEqual(status, 0, err)
        self.assertNotIn("target_hex", report)
        self.assertNotIn("files_hex", report["launcher"])
        self.assertTrue(all(set(e) == {"path", "action"} for e in report["entries"]))

    def test_tilde_in_the_target_is_the_home_directory(self):
        self.box.pack()
        # A template directory has "/" for every "\\", HOME's too.
        home = self.box.home.replace("\\", "/")
        cases = [
            # --target, the directory reported (None: refused)
            ("~", home),
            ("~/t", os.path.join(home, "t")),
            ("~x/t", None),
        ]
        for given, expected in cases:
            with self.subTest(given):
                status, report, err = self.box.report("--dry-run", "--target", given)
                if expected is None:
                    self.assertEqual((status, report["outcome"]), (2, "not-prepared"))
                    self.assertIn(report["message"] + "\n", err)
                    self.assertTrue(report["message"].startswith(
                        "A template directory can begin with ~ only as the home directory"))
                    self.assertTrue(report["message"].endswith(":\n" + given), err)
                else:
                    self.assertEqual(status, 0, err)
                    self.assertEqual(report["target"], expected)
        status, report, err = self.box.report("--target", "~/t")
        self.assertEqual(status, 0, err)
        self.assertTrue(os.path.isfile(os.path.join(home, "t/docs/d.htm")))
        # Nothing named "~" where the installer ran.
        self.assertEqual(sorted(os.listdir(self.box.kit)), ["tavikv8.efd", "tavikv8.efd.sha256"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
