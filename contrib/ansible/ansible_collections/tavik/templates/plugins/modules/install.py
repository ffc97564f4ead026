#!/usr/bin/python
# -*- coding: utf-8 -*-
# Installs a kit of configuration templates with the console front end of the
# template installer and reports, from the installer's JSON report, what
# changed.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
module: install
short_description: Install a kit of configuration templates into a template directory
version_added: "1.0.0"
description:
  - Runs the template installer's console front end silently on the kit
    (C(tavikv8.efd)) in I(kit_dir) and reads its JSON report (the schema is in
    the manual page tavik-setup(1)).
  - The task is changed when the installer wrote or replaced a template or
    rewrote a launcher file; a second run over the same kit is ok.
  - A failed run is undone by the installer; the task fails with the
    installer's message and exit status.
  - What the report says beside its outcome is shown as a warning, so that a
    successful task cannot hide it, namely a launcher file that could not be
    written (the launcher will not find the templates until it is), a backup
    area that a failed run had to keep, and paths that the undo of a failed
    run found changed by someone else and left as they were.
author:
  - Template kit installer authors (!UNKNOWN)
requirements:
  - The template installer on the managed host, either the package
    C(tavik-setup) or the program C(setup) shipped in I(kit_dir).
options:
  kit_dir:
    description:
      - The absolute path of the directory that holds C(tavikv8.efd) (and
        its checksum file C(tavikv8.efd.sha256), if the vendor shipped one).
      - A leading C(~) is the home directory of the remote user.
    type: path
    required: true
  target:
    description:
      - The template directory to install into, an absolute path; a leading
        C(~) is the home directory of the remote user. A relative path is
        refused.
      - Without it the installer's own proposal, the first template
        directory of the launcher's configuration that accepts new files, or
        its default directory under the home directory.
    type: path
  language:
    description:
      - The interface language of the installer's messages, which become the
        task's C(msg) when it fails.
    type: str
    default: en
    choices: [hy, az, bg, zh, en, fr, ka, de, es, hu, it, kk, lv, lt, pl, ro, ru, tr, uk, vi, tk, el]
  installer:
    description:
      - The installer program.
      - Without it, C(setup) in I(kit_dir) when the vendor shipped it there
        (an executable file), else the package's C(/usr/lib/tavik-setup/setup).
    type: path
  trusted_key:
    description:
      - A minisign public key file the kit's signature (C(tavikv8.efd.minisig))
        is checked against, besides those in C(/etc/tavik-setup/trusted-keys/).
    type: path
  require_signature:
    description: Refuse a kit without a signature by a trusted key.
    type: bool
    default: false
attributes:
  check_mode:
    description: The installer makes a dry run, which changes nothing and tells
      whether a run would change anything, and would fail.
    support: full
  diff_mode:
    description: Which files of the kit are new, which replace older files and
      which are kept because the template directory holds them as new or
      newer; in check mode from the dry run's list.
    support: full
  platform:
    description: Runs on the managed host, which needs the installer.
    support: full
    platforms: posix
notes:
  - Rolled back runs, busy template directories (exit status 4) and damaged
    kits fail the task; the report, when the installer wrote one, is in the
    failed result too.
"""

EXAMPLES = r"""
- name: The templates of the kit are installed
  tavik.templates.install:
    kit_dir: /var/cache/tavik-kit
    target: /srv/templates
  register: tavik

- name: How many files the run wrote, replaced and kept
  ansible.builtin.debug:
    msg: "{{ tavik.report.counts.new }} new, {{ tavik.report.counts.replaced }} replaced,
      {{ tavik.report.counts.kept }} kept in {{ tavik.report.target }}"

- name: Into the user's own directory, with German messages
  tavik.templates.install:
    kit_dir: ~/Downloads/kit
    target: ~/templates
    language: de

- name: The installer the vendor shipped elsewhere
  tavik.templates.install:
    kit_dir: /var/cache/tavik-kit
    installer: /opt/vendor/setup

# ansible-playbook site.yml --check --diff shows, per host, the files that
# a run would write (+), replace (- "(older)", +) and keep (unchanged).
"""

RETURN = r"""
rc:
  description: The installer's exit status (0 installed or would install,
    1 failed and undone, 2 not prepared, 3 cancelled, 4 another installation
    holds the directory, 5 the report could not be written).
  type: int
  returned: when the installer ran
  sample: 0
installer:
  description: The installer program that ran.
  type: str
  returned: when the installer ran
  sample: /usr/lib/tavik-setup/setup
stderr:
  description: The installer's messages, in I(language).
  type: str
  returned: when the installer ran
report:
  description: The installer's JSON report (see tavik-setup(1)). A path
    whose text is not its exact bytes has a second field with C(_hex) added,
    holding the bytes in hexadecimal.
  type: dict
  returned: when the installer wrote one
  contains:
    version:
      description: The version of the report's schema.
      type: int
      sample: 1
    dry_run:
      description: Whether this was a dry run (check mode).
      type: bool
    outcome:
      description: How the run ended.
      type: str
      sample: installed
    exit_status:
      description: The installer's exit status, as I(rc).
      type: int
    target:
      description: The template directory; null when the run ended before
        one was chosen.
      type: str
      sample: /srv/templates
    target_hex:
      description: The bytes of I(target), where its text is not exact.
      type: str
      returned: when the template directory's name is not exact as text
    changed:
      description: Whether the run changed (or would change) anything.
      type: bool
    counts:
      description: How many files are new, replaced and kept.
      type: dict
      contains:
        new:
          description: Files written where nothing was.
          type: int
        replaced:
          description: Older files replaced.
          type: int
        kept:
          description: Files kept because they were as new or newer.
          type: int
    launcher:
      description: The launcher files the directory is recorded in.
      type: dict
      contains:
        files:
          description: The launcher files written (or to be written).
          type: list
          elements: str
        files_hex:
          description: Their bytes where the text is not exact, else null.
          type: list
          elements: str
          returned: when a launcher file's name is not exact as text
        recorded:
          description: Whether they were written.
          type: bool
        unwritten:
          description: The launcher file that could not be written; also a
            warning.
          type: str
        unwritten_hex:
          description: Its bytes, where its text is not exact.
          type: str
          returned: when that name is not exact as text
    kept_backup:
      description: The backup area that the undo of a failed run had to keep;
        also a warning.
      type: str
    kept_backup_hex:
      description: Its bytes, where its text is not exact.
      type: str
      returned: when that name is not exact as text
    left_paths:
      description: Paths the undo of a failed run found changed by someone
        else and left as they were; also a warning.
      type: list
      elements: str
    left_paths_hex:
      description: Their bytes where the text is not exact, else null.
      type: list
      elements: str
      returned: when such a name is not exact as text
    message:
      description: The failure, as the installer told it.
      type: str
    signature:
      description: The key that signed the kit, when a trusted key did; null
        otherwise.
      type: dict
      contains:
        key_id:
          description: The key's id in hex, as minisign shows it.
          type: str
        trusted_comment:
          description: The comment the signature covers.
          type: str
    entries:
      description: Every file of the kit and what was (or would be) done with
        it.
      type: list
      elements: dict
      returned: in diff mode
      contains:
        path:
          description: The file's path.
          type: str
        path_hex:
          description: Its bytes, where its text is not exact.
          type: str
          returned: when the name is not exact as text
        action:
          description: C(new), C(replace), C(keep), or in check mode what
            would make the run fail (C(not-a-file), C(no-folder),
            C(no-permission)).
          type: str
"""

import json
import os

from ansible.module_utils.basic import AnsibleModule

# The report versions this module understands.
KNOWN_VERSIONS = (1,)
PACKAGED_INSTALLER = "/usr/lib/tavik-setup/setup"
KIT = "tavikv8.efd"


def default_installer(kit_dir):
    """The installer the vendor shipped beside the kit, else the package's."""
    shipped = os.path.join(kit_dir, "setup")
    if os.path.isfile(shipped) and os.access(shipped, os.X_OK):
        return shipped
    return PACKAGED_INSTALLER


def files_diff(report):
    """The kit's files before and after, relative to the template directory:
    a replaced file is marked "(older)" before, a new one is only after."""
    target = report.get("target") or ""
    prefix = target.rstrip("/") + "/"
    rows = []
    for entry in report.get("entries") or []:
        path, action = entry["path"], entry["action"]
        name = path[len(prefix):] if path.startswith(prefix) else path
        if action == "new":
            rows.append((name, None, name))
        elif action == "replace":
            rows.append((name, name + " (older)", name))
        elif action == "keep":
            rows.append((name, name, name))
        else:  # what would make the run fail
            rows.append((name, name, "%s (%s)" % (name, action)))
    rows.sort()
    before = "".join(b + "\n" for _, b, _ in rows if b is not None)
    after = "".join(a + "\n" for _, _, a in rows)
    return dict(before=before, after=after, before_header=target, after_header=target)


def warn_about(module, report):
    """What the report says that a green task would hide."""
    launcher = report.get("launcher") or {}
    if launcher.get("unwritten"):
        module.warn("The templates are installed, but the launcher file %s could not be "
                    "written, so the launcher will not find them in %s."
                    % (launcher["unwritten"], report.get("target")))
    if report.get("kept_backup"):
        module.warn("The undo could not put every file back; they are kept in %s."
                    % report["kept_backup"].replace("\n", ", "))
    if report.get("left_paths"):
        module.warn("The undo left these paths as it found them, since someone else "
                    "changed them after the run: %s." % ", ".join(report["left_paths"]))


def main():
    module = AnsibleModule(
        argument_spec=dict(
            kit_dir=dict(type="path", required=True),
            target=dict(type="path"),
            language=dict(type="str", default="en",
                          choices=["hy", "az", "bg", "zh", "en", "fr", "ka", "de", "es", "hu",
                                   "it", "kk", "lv", "lt", "pl", "ro", "ru", "tr", "uk", "vi",
                                   "tk", "el"]),
            installer=dict(type="path"),
            trusted_key=dict(type="path"),
            require_signature=dict(type="bool", default=False),
        ),
        supports_check_mode=True,
    )
    p = module.params
    kit_dir, target = p["kit_dir"], p["target"]
    # The installer runs in kit_dir: a relative path would be taken from
    # wherever the module happens to run, not from anything the user meant.
    if not os.path.isabs(kit_dir):
        module.fail_json(msg="kit_dir must be an absolute path: %s" % kit_dir)
    if target is not None and not os.path.isabs(target):
        module.fail_json(msg="target must be an absolute path: %s" % target)
    if not os.path.isfile(os.path.join(kit_dir, KIT)):
        module.fail_json(msg="kit_dir %s holds no kit %s" % (kit_dir, KIT))
    installer = p["installer"] or default_installer(kit_dir)
    if not os.path.isfile(installer):
        module.fail_json(msg="the installer %s is not there: install the package tavik-setup "
                             "or ship setup in kit_dir" % installer, installer=installer)

    # "usecwd" first: the kit is taken from kit_dir, the working directory.
    # -S before -L: the L option ends the letter options.
    command = [installer, "usecwd", "--console", "-S", "--json", "-L" + p["language"]]
    if target is not None:
        command += ["--target", target]
    if p["trusted_key"]:
        command += ["--trusted-key", p["trusted_key"]]
    if p["require_signature"]:
        command.append("--require-signature")
    if module.check_mode:
        command.append("--dry-run")
    if module._diff:
        command.append("--list")
    rc, out, err = module.run_command(command, cwd=kit_dir)

    result = dict(rc=rc, installer=installer, stderr=err)
    try:
        report = json.loads(out)
    except ValueError:
        module.fail_json(msg=err.strip() or "the installer %s wrote no report" % installer,
                         stdout=out, **result)
    if report.get("version") not in KNOWN_VERSIONS:
        module.fail_json(msg="unknown report version %r" % report.get("version"), report=report,
                         **result)
    result["report"] = report
    warn_about(module, report)
    if rc != 0:
        module.fail_json(msg=report.get("message") or err.strip(), **result)
    result["changed"] = bool(report["changed"])
    if module._diff:
        result["diff"] = files_diff(report)
    module.exit_json(**result)


if __name__ == "__main__":
    main()
