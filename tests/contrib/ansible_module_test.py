#!/usr/bin/env python3
"""The Ansible module tavik_templates through the example playbook, with
ansible-playbook on the local machine and the built installer."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SETUP = os.environ["SETUP"]
KITTOOL = os.environ["KITTOOL"]
HERE = os.path.dirname(os.path.abspath(__file__))
CONTRIB = os.path.join(HERE, "..", "..", "contrib", "ansible")
PLAYBOOK = os.path.join(CONTRIB, "example-playbook.yml")


def write(path, content, mtime):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(content)
    os.utime(path, (mtime, mtime))


def snapshot(directory):
    found = {}
    for parent, _, files in os.walk(directory):
        for name in files:
            path = os.path.join(parent, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, directory)] = (f.read(), os.stat(path).st_mtime)
    return found


class AnsibleModuleTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ansible-")
        self.addCleanup(shutil.rmtree, self.root)
        self.home = os.path.join(self.root, "home")
        self.kit = os.path.join(self.root, "kit")
        self.target = os.path.join(self.root, "templates")
        src = os.path.join(self.root, "src")
        for name, mtime in (("Bookkeeping/book.tpl", 1_600_000_000), ("docs/d.htm", 1_600_000_100)):
            write(os.path.join(src, name), name + "\n", mtime)
        os.makedirs(self.home)
        os.makedirs(self.kit)
        subprocess.run([KITTOOL, "pack", src, "-o", os.path.join(self.kit, "tavikv8.efd")],
                       check=True, stdout=subprocess.DEVNULL)

    def play(self, *options):
        """The installing task's result from a run of the example playbook, with
        the status ansible-playbook gave it."""
        env = dict(os.environ, HOME=self.home, ANSIBLE_LIBRARY=os.path.join(CONTRIB, "library"),
                   ANSIBLE_STDOUT_CALLBACK="oneline", ANSIBLE_NOCOLOR="1",
                   ANSIBLE_LOCAL_TEMP=os.path.join(self.root, "ansible-local"),
                   ANSIBLE_REMOTE_TEMP=os.path.join(self.root, "ansible-remote"),
                   ANSIBLE_PYTHON_INTERPRETER=sys.executable, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("DISPLAY", None)
        extra = json.dumps({"tavik_kit_dir": self.kit, "tavik_target": self.target,
                            "tavik_installer": SETUP})
        result = subprocess.run(["ansible-playbook", "-c", "local", "-i", "localhost,",
                                 "-e", extra, *options, PLAYBOOK],
                                env=env, capture_output=True, text=True)
        # One line per task and host: "localhost | CHANGED => {...}".
        for line in result.stdout.splitlines():
            head, arrow, document = line.partition(" => ")
            if not arrow:
                continue
            task = json.loads(document)
            if "rc" in task:  # the installing task: the debug task has none
                task["status"] = head.partition(" | ")[2]  # CHANGED, SUCCESS or FAILED!
                return task
        self.fail("the task did not run:\n" + result.stdout + result.stderr)

    def test_install_again_check_and_damaged_kit(self):
        first = self.play()
        self.assertEqual(first["status"], "CHANGED", first)
        self.assertEqual(first["report"]["counts"], {"new": 2, "replaced": 0, "kept": 0})
        with open(os.path.join(self.target, "docs/d.htm")) as f:
            self.assertEqual(f.read(), "docs/d.htm\n")

        second = self.play()
        self.assertEqual(second["status"], "SUCCESS", second)
        self.assertEqual(second["report"]["counts"], {"new": 0, "replaced": 0, "kept": 2})

        # Older files: check mode says changed and changes nothing.
        for name in ("Bookkeeping/book.tpl", "docs/d.htm"):
            write(os.path.join(self.target, name), "mine\n", 1_000_000_000)
        before = snapshot(self.target)
        launcher = snapshot(os.path.join(self.home, ".Tavik"))
        checked = self.play("--check")
        self.assertEqual(checked["status"], "CHANGED", checked)
        self.assertTrue(checked["report"]["dry_run"])
        self.assertEqual(checked["report"]["counts"], {"new": 0, "replaced": 2, "kept": 0})
        self.assertEqual(snapshot(self.target), before)
        self.assertEqual(snapshot(os.path.join(self.home, ".Tavik")), launcher)

        # A damaged kit fails the task with the installer's message and status.
        kit = os.path.join(self.kit, "tavikv8.efd")
        with open(kit, "rb") as f:
            good = f.read()
        with open(kit, "wb") as f:
            f.write(good[: len(good) // 2])
        failed = self.play()
        self.assertEqual(failed["status"], "FAILED!", failed)
        self.assertEqual(failed["rc"], 2)
        self.assertIn("tavikv8.efd", failed["msg"])
        self.assertEqual(failed["msg"], failed["report"]["message"])
        self.assertEqual(snapshot(self.target), before)


if __name__ == "__main__":
    if shutil.which("ansible-playbook") is None:
        print("ansible-playbook is missing (scripts/install-deps.sh installs ansible-core)")
        sys.exit(77)
    unittest.main(verbosity=2)
