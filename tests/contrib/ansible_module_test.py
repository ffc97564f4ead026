#!/usr/bin/env python3
"""The Ansible collection tavik.templates as administrators use it: the built
tarball installed offline with ansible-galaxy, its module run through the
example playbook by ansible-playbook on local connections with the built
installer; and its documentation checked against its arguments by
validate-modules, the check of ansible-test sanity, run directly since
ansible-test itself needs the network to make its environment."""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SETUP = os.environ["SETUP"]
KITTOOL = os.environ["KITTOOL"]
COLLECTION = os.environ["COLLECTION"]  # the tarball the build made
HERE = os.path.dirname(os.path.abspath(__file__))
CONTRIB = os.path.join(HERE, "..", "..", "contrib", "ansible")
PLAYBOOK = os.path.join(CONTRIB, "example-playbook.yml")
SOURCES = os.path.join(CONTRIB, "ansible_collections", "tavik", "templates")
MODULE = "tavik.templates.install"
FILES = {"Bookkeeping/book.tpl": 1_600_000_000, "docs/d.htm": 1_600_000_100}


def write(path, content, mtime=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(content)
    if mtime is not None:
        os.utime(path, (mtime, mtime))


def snapshot(directory):
    found = {}
    for parent, _, files in os.walk(directory):
        for name in files:
            path = os.path.join(parent, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, directory)] = (f.read(), os.stat(path).st_mtime)
    return found


class CollectionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.collections = tempfile.mkdtemp(prefix="collections-")
        # --offline: from the tarball alone, as on a controller without a
        # network.
        subprocess.run(["ansible-galaxy", "collection", "install", "--offline", "-p",
                        cls.collections, COLLECTION], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.collections)

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ansible-")
        self.addCleanup(shutil.rmtree, self.root)
        self.home = os.path.join(self.root, "home")
        self.kit = os.path.join(self.root, "kit")
        self.target = os.path.join(self.root, "templates")
        src = os.path.join(self.root, "src")
        for name, mtime in FILES.items():
            write(os.path.join(src, name), name + "\n", mtime)
        os.makedirs(self.home)
        os.makedirs(self.kit)
        subprocess.run([KITTOOL, "pack", src, "-o", os.path.join(self.kit, "tavikv8.efd")],
                       check=True, stdout=subprocess.DEVNULL)

    def environment(self, callback):
        env = dict(os.environ, HOME=self.home, ANSIBLE_COLLECTIONS_PATH=self.collections,
                   ANSIBLE_STDOUT_CALLBACK=callback, ANSIBLE_NOCOLOR="1",
                   ANSIBLE_LOCAL_TEMP=os.path.join(self.root, "ansible-local"),
                   ANSIBLE_REMOTE_TEMP=os.path.join(self.root, "ansible-remote"),
                   ANSIBLE_PYTHON_INTERPRETER=sys.executable, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("DISPLAY", None)
        env.pop("ANSIBLE_LIBRARY", None)
        return env

    def play(self, *options, variables=None, inventory="localhost,", callback="json",
             environment=None, while_running=None):
        """ansible-playbook on the example playbook with local connections: its
        parsed JSON output (the json callback) or, for another callback, its
        text. `variables` are added to the kit, target and installer;
        `while_running` is called while the playbook runs."""
        extra = {"tavik_kit_dir": self.kit, "tavik_target": self.target,
                 "tavik_installer": SETUP}
        extra.update(variables or {})
        extra = {k: v for k, v in extra.items() if v is not None}
        env = self.environment(callback)
        env.update(environment or {})
        playbook = subprocess.Popen(["ansible-playbook", "-c", "local", "-i", inventory,
                                     "-e", json.dumps(extra), *options, PLAYBOOK], env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            if while_running:
                while_running()
        finally:
            stdout, stderr = playbook.communicate(timeout=300)
        result = subprocess.CompletedProcess(playbook.args, playbook.returncode, stdout, stderr)
        if callback != "json":
            return result.stdout + result.stderr
        try:
            return json.loads(result.stdout)
        except ValueError:
            self.fail("no JSON from ansible-playbook:\n" + result.stdout + result.stderr)

    def task(self, output, host="localhost"):
        """The installing task's result on `host`."""
        for task in output["plays"][0]["tasks"]:
            if task["task"]["name"] == "The templates are installed":
                return task["hosts"][host]
        self.fail("the task did not run: " + json.dumps(output)[:2000])

    def test_install_again_check_diff_and_damaged_kit(self):
        first = self.task(self.play())
        self.assertTrue(first["changed"], first)
        self.assertFalse(first.get("failed"), first)
        self.assertEqual(first["report"]["counts"], {"new": 2, "replaced": 0, "kept": 0})
        self.assertEqual(first["installer"], SETUP)
        self.assertNotIn("warnings", first)
        with open(os.path.join(self.target, "docs/d.htm")) as f:
            self.assertEqual(f.read(), "docs/d.htm\n")

        second = self.task(self.play())
        self.assertFalse(second["changed"], second)
        self.assertEqual(second["report"]["counts"], {"new": 0, "replaced": 0, "kept": 2})

        # One older file, one missing: check mode says changed, changes
        # nothing, and its diff names the files.
        write(os.path.join(self.target, "Bookkeeping/book.tpl"), "mine\n", 1_000_000_000)
        os.unlink(os.path.join(self.target, "docs/d.htm"))
        before = snapshot(self.target)
        launcher = snapshot(os.path.join(self.home, ".Tavik"))
        checked = self.task(self.play("--check", "--diff"))
        self.assertTrue(checked["changed"], checked)
        self.assertTrue(checked["report"]["dry_run"])
        self.assertEqual(checked["report"]["counts"], {"new": 1, "replaced": 1, "kept": 0})
        self.assertEqual(checked["diff"]["before"], "Bookkeeping/book.tpl (older)\n")
        self.assertEqual(checked["diff"]["after"], "Bookkeeping/book.tpl\ndocs/d.htm\n")
        self.assertEqual(snapshot(self.target), before)
        self.assertEqual(snapshot(os.path.join(self.home, ".Tavik")), launcher)
        # As an administrator sees it.
        shown = self.play("--check", "--diff", callback="default")
        for line in ("-Bookkeeping/book.tpl (older)", "+Bookkeeping/book.tpl", "+docs/d.htm"):
            self.assertIn("\n" + line + "\n", shown)

        # A damaged kit fails the task with the installer's message and status.
        kit = os.path.join(self.kit, "tavikv8.efd")
        with open(kit, "rb") as f:
            good = f.read()
        with open(kit, "wb") as f:
            f.write(good[: len(good) // 2])
        failed = self.task(self.play())
        self.assertTrue(failed["failed"], failed)
        self.assertEqual(failed["rc"], 2)
        self.assertIn("tavikv8.efd", failed["msg"])
        self.assertEqual(failed["msg"], failed["report"]["message"])
        self.assertEqual(snapshot(self.target), before)

    def test_a_launcher_file_that_cannot_be_written_is_a_warning(self):
        # A regular file where the launcher file's folder must be.
        write(os.path.join(self.home, ".Tavik"), "not a folder")
        done = self.task(self.play())
        self.assertTrue(done["changed"], done)
        self.assertFalse(done.get("failed"), done)
        launcher = os.path.join(self.home, ".Tavik/tavikestart/tavikestart.cfg")
        self.assertEqual(done["report"]["launcher"]["unwritten"], launcher)
        self.assertEqual(len(done["warnings"]), 1, done)
        self.assertIn(launcher, done["warnings"][0])
        # Shown, not only kept in the result.
        os.unlink(os.path.join(self.target, "docs/d.htm"))
        shown = self.play(callback="default")
        # The display wraps long lines, in paths too.
        self.assertIn("".join(("[WARNING]: The templates are installed, but the launcher file "
                               + launcher + " could not be written").split()),
                      "".join(shown.split()))

    def test_what_the_undo_kept_and_left_is_a_warning(self):
        """A failed run (its last entry fails) whose undo, held at its gate,
        finds a newcomer where a backup goes back and a file where the folder
        it made was: the task fails, and both are warnings."""
        src = os.path.join(self.root, "src3")
        for name in ("Bookkeeping/book.tpl", "Bookkeeping/forms/invoice.xml", "docs/d.htm"):
            write(os.path.join(src, name), name + "\n", 1_600_000_000)
        subprocess.run([KITTOOL, "pack", src, "-o", os.path.join(self.kit, "tavikv8.efd")],
                       check=True, stdout=subprocess.DEVNULL)
        write(os.path.join(self.target, "Bookkeeping/book.tpl"), "the user's old\n", 1_000_000_000)
        os.makedirs(os.path.join(self.target, "docs/d.htm"))
        hold = os.path.join(self.root, "hold")
        write(hold, "")
        forms = os.path.join(self.target, "Bookkeeping/forms")

        def meddle():
            try:
                for _ in range(6000):
                    if os.path.exists(hold + ".waiting"):
                        break
                    time.sleep(0.01)
                self.assertTrue(os.path.exists(hold + ".waiting"), "the undo never came to its gate")
                write(os.path.join(self.target, "Bookkeeping/book.tpl"), "a newcomer's\n")
                os.rmdir(forms)
                write(forms, "a file where the run's folder was\n")
            finally:
                os.unlink(hold)

        failed = self.task(self.play(environment={"V8STP_TEST_UNDO_GATE": hold},
                                     while_running=meddle))
        self.assertTrue(failed["failed"], failed)
        self.assertEqual(failed["rc"], 1)
        area = os.path.join(self.target, ".v8stp0", "backup") + "/"
        self.assertEqual(failed["report"]["kept_backup"], area)
        self.assertEqual(len(failed["warnings"]), 2, failed)
        self.assertIn("they are kept in " + area, failed["warnings"][0])
        self.assertIn(forms, failed["warnings"][1])

    def test_a_trusted_key_and_the_requirement_of_a_signature(self):
        public, secret = (os.path.join(self.root, n) for n in ("vendor.pub", "vendor.key"))
        subprocess.run([KITTOOL, "keygen", "-p", public, "-s", secret], check=True,
                       stdout=subprocess.DEVNULL)
        trusted = {"tavik_trusted_key": public, "tavik_require_signature": True}
        # Unsigned: refused with the installer's message, nothing installed.
        refused = self.task(self.play(variables=trusted))
        self.assertTrue(refused["failed"], refused)
        self.assertEqual(refused["rc"], 2)
        self.assertIn("tavikv8.efd", refused["msg"])
        self.assertFalse(os.path.exists(self.target))
        # Signed by that key: installed, and the report names the signer.
        subprocess.run([KITTOOL, "sign", "-s", secret, "-t", "release 7",
                        os.path.join(self.kit, "tavikv8.efd")], check=True,
                       stdout=subprocess.DEVNULL)
        done = self.task(self.play(variables=trusted))
        self.assertFalse(done.get("failed"), done)
        self.assertTrue(done["changed"], done)
        with open(public) as f:
            key_id = f.readline().split()[-1]
        self.assertEqual(done["report"]["signature"],
                         {"key_id": key_id, "trusted_comment": "release 7"})
        self.assertEqual(sorted(snapshot(self.target)), sorted(FILES))

    def test_arguments_are_checked_before_the_installer_runs(self):
        empty = os.path.join(self.root, "empty")
        os.makedirs(empty)
        cases = [
            # variables, what the message says
            ({"tavik_target": "templates"}, "target must be an absolute path: templates"),
            ({"tavik_kit_dir": "kit"}, "kit_dir must be an absolute path: kit"),
            ({"tavik_kit_dir": empty}, "kit_dir %s holds no kit tavikv8.efd" % empty),
            ({"tavik_language": ["de"]}, "value of language must be one of: hy, az,"),
            ({"tavik_language": "xx"}, "value of language must be one of: hy, az,"),
            ({"tavik_installer": os.path.join(self.root, "nowhere")},
             "the installer %s is not there" % os.path.join(self.root, "nowhere")),
        ]
        for variables, message in cases:
            with self.subTest(variables):
                failed = self.task(self.play(variables=variables))
                self.assertTrue(failed.get("failed"), failed)
                self.assertIn(message, failed["msg"])
                self.assertNotIn("rc", failed)  # the installer never ran
        # Nothing made anywhere, the kit's directory included.
        self.assertFalse(os.path.exists(self.target))
        self.assertEqual(sorted(os.listdir(self.kit)), ["tavikv8.efd", "tavikv8.efd.sha256"])

    def test_tilde_is_the_remote_users_home(self):
        done = self.task(self.play(variables={"tavik_target": "~/t"}))
        self.assertTrue(done["changed"], done)
        self.assertEqual(done["report"]["target"], os.path.join(self.home, "t"))
        self.assertTrue(os.path.isfile(os.path.join(self.home, "t/docs/d.htm")))
        self.assertFalse(os.path.exists(os.path.join(self.kit, "~")))

    def test_two_hosts_with_their_own_targets_in_one_play(self):
        # The vendor shipped the installer beside the kit: taken without
        # being named.
        shutil.copy(SETUP, os.path.join(self.kit, "setup"))
        targets = {h: os.path.join(self.root, "templates-" + h) for h in ("one", "two")}
        inventory = os.path.join(self.root, "hosts")
        with open(inventory, "w") as f:
            for host, target in targets.items():
                f.write("%s ansible_connection=local tavik_target=%s\n" % (host, target))
        output = self.play(variables={"tavik_target": None, "tavik_installer": None},
                           inventory=inventory)
        for host, target in targets.items():
            with self.subTest(host):
                done = self.task(output, host)
                self.assertTrue(done["changed"], done)
                self.assertEqual(done["installer"], os.path.join(self.kit, "setup"))
                self.assertEqual(done["report"]["target"], target)
                self.assertEqual(sorted(snapshot(target)), sorted(FILES))
        self.assertEqual(output["stats"]["one"]["changed"], 1)
        self.assertEqual(output["stats"]["two"]["changed"], 1)

    def test_documentation_matches_the_arguments(self):
        # ansible-test's own Python, which may not be this one.
        with open(shutil.which("ansible-test")) as f:
            python = f.readline()[2:].strip()
        where = subprocess.run([python, "-c", "import os, ansible_test, voluptuous; "
                                "print(os.path.dirname(ansible_test.__file__))"],
                               capture_output=True, text=True)
        if where.returncode != 0:
            self.skipTest("validate-modules cannot run (scripts/install-deps.sh installs "
                          "python3-voluptuous): " + where.stderr)
        ansible_test = where.stdout.strip()
        validate = os.path.join(ansible_test, "_util", "controller", "sanity",
                                "validate-modules", "validate.py")
        with open(os.path.join(SOURCES, "tests", "sanity", "ignore-2.14.txt")) as f:
            ignored = {tuple(line.split()) for line in f if line.strip()}
        env = dict(os.environ, ANSIBLE_COLLECTIONS_PATH=os.path.abspath(CONTRIB),
                   PYTHONPATH=os.path.join(ansible_test, "_util", "target", "setup"))
        modules = sorted(os.path.relpath(p, SOURCES)
                         for p in glob.glob(os.path.join(SOURCES, "plugins/modules/*.py")))
        result = subprocess.run([python, validate, "--format", "json", "--arg-spec",
                                 "--collection", "ansible_collections/tavik/templates",
                                 "--collection-version", "1.0.0", *modules],
                                cwd=SOURCES, env=env, capture_output=True, text=True)
        self.assertIn(result.returncode, (0, 3), result.stderr)
        found = json.loads(result.stdout) if result.stdout.strip() else {}
        self.assertEqual([t for r in found.values() for t in r["traces"]], [])
        errors = [(path, "validate-modules:" + e["code"], e["msg"])
                  for path, report in found.items() for e in report["errors"]
                  if (path, "validate-modules:" + e["code"]) not in ignored]
        self.assertEqual(errors, [])
        # The installed collection's documentation, as ansible-doc shows it.
        shown = subprocess.run(["ansible-doc", "--json", MODULE], env=self.environment("json"),
                               capture_output=True, text=True, check=True)
        doc = json.loads(shown.stdout)[MODULE]
        self.assertEqual(sorted(doc["doc"]["attributes"]), ["check_mode", "diff_mode", "platform"])
        self.assertTrue(doc["doc"]["author"])
        self.assertEqual(sorted(doc["return"]),
                         ["installer", "rc", "report", "stderr"])


if __name__ == "__main__":
    if shutil.which("ansible-playbook") is None:
        print("ansible-playbook is missing (scripts/install-deps.sh installs ansible-core)")
        sys.exit(77)
    unittest.main(verbosity=2)
