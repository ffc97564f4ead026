#!/usr/bin/python3
# Installs a kit of configuration templates with the console front end of the
# template installer and reports, from the installer's JSON report, whether
# anything changed.

DOCUMENTATION = r"""
module: tavik_templates
short_description: Install a kit of configuration templates into a template directory
description:
  - Runs the template installer's console front end silently on the kit
    (tavikv8.efd) in I(kit_dir) and reads its JSON report.
  - The task is changed when the installer wrote or replaced a template or
    rewrote a launcher file; a second run over the same kit is ok.
  - In check mode the installer makes a dry run, which changes nothing and
    tells whether a run would change anything or fail.
options:
  kit_dir:
    description: The directory that holds tavikv8.efd (and its checksum file, if any).
    type: path
    required: true
  target:
    description: The template directory; without it the installer's own proposal.
    type: path
  language:
    description: The interface language of the installer's messages, for example de.
    type: str
    default: en
  installer:
    description: The installer program.
    type: path
    default: /usr/lib/tavik-setup/setup
  trusted_key:
    description:
      - A minisign public key file the kit's signature (tavikv8.efd.minisig) is
        checked against, besides those in /etc/tavik-setup/trusted-keys/.
    type: path
  require_signature:
    description: Refuse a kit without a signature by a trusted key.
    type: bool
    default: false
"""

EXAMPLES = r"""
- name: Templates are installed
  tavik_templates:
    kit_dir: /srv/kits/templates
    target: /srv/templates
"""

RETURN = r"""
report:
  description: The installer's JSON report (see tavik-setup(1)).
  type: dict
  returned: when the installer wrote one
rc:
  description: The installer's exit status.
  type: int
  returned: always
"""

import json

from ansible.module_utils.basic import AnsibleModule

# The report versions this module understands.
KNOWN_VERSIONS = (1,)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            kit_dir=dict(type="path", required=True),
            target=dict(type="path"),
            language=dict(type="str", default="en"),
            installer=dict(type="path", default="/usr/lib/tavik-setup/setup"),
            trusted_key=dict(type="path"),
            require_signature=dict(type="bool", default=False),
        ),
        supports_check_mode=True,
    )
    p = module.params
    # "usecwd" first: the kit is taken from kit_dir, the working directory.
    # -S before -L: the L option ends the letter options.
    command = [p["installer"], "usecwd", "--console", "-S", "--json", "-L" + p["language"]]
    if p["target"]:
        command += ["--target", p["target"]]
    if p["trusted_key"]:
        command += ["--trusted-key", p["trusted_key"]]
    if p["require_signature"]:
        command.append("--require-signature")
    if module.check_mode:
        command.append("--dry-run")
    rc, out, err = module.run_command(command, cwd=p["kit_dir"])

    try:
        report = json.loads(out)
    except ValueError:
        module.fail_json(msg=err.strip() or "the installer wrote no report", rc=rc,
                         stdout=out, stderr=err)
    if report.get("version") not in KNOWN_VERSIONS:
        module.fail_json(msg="unknown report version %r" % report.get("version"), rc=rc,
                         report=report)
    if rc != 0:
        module.fail_json(msg=report.get("message") or err.strip(), rc=rc, report=report,
                         stderr=err)
    module.exit_json(changed=bool(report["changed"]), rc=rc, report=report, stderr=err)


if __name__ == "__main__":
    main()
