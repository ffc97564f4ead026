#!/usr/bin/env python3
"""Runs the packing, loading and installing benchmarks against zip, 7z, unzip,
tar, bare zlib and ISA-L inflate loops, a SHA-256 tool and the design's floor,
and prints tables of medians: wall seconds, and processor seconds where the
program reports them (they hold up on a machine busy with other work).
Usage: run.py BUILD_DIR RUNS [pack|dryrun|signature|sync]   (only the packing, the
dry-run, the signature or the sync table)"""
import os
import pty
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2])
here = os.path.dirname(os.path.abspath(__file__))
work = os.path.join(build, "bench-work")
bench = os.path.join(build, "bench", "setup_bench")
kittool = os.path.join(build, "tools", "kittool", "kittool")
setup = os.path.join(build, "app", "setup")
env = dict(os.environ, TMPDIR=os.path.join(work, "tmp"), LC_ALL="C.UTF-8",
           XDG_STATE_HOME=os.path.join(work, "state"))
# BENCH_WITHOUT_SHA_NI=1 measures as on a processor without SHA instructions:
# OpenSSL is told not to use them, and setup_bench tells libgcrypt.
MASK_SHA = os.environ.get("BENCH_WITHOUT_SHA_NI") == "1"
if MASK_SHA:
    env.update(OPENSSL_ia32cap=":~0x20000000")

PROCESSORS = len(os.sched_getaffinity(0))
CORPORA = {"small": (200, 20, 5_000_000, 1), "large": (1000, 100, 200_000_000, 2)}


def run(cmd, **kw):
    subprocess.run(cmd, check=True, env=env, **kw)


def figures(cmd):
    # Dirty pages of an earlier phase must not be written back during this one.
    os.sync()
    out = subprocess.run(cmd, check=True, env=env, capture_output=True, text=True).stdout
    return {k: number(v) for k, v in (f.split("=") for f in out.split())}


def number(text):
    try:
        return float(text)
    except ValueError:  # a name, such as the decoder's
        return text


def timed(cmd, **kw):
    os.sync()
    start = time.perf_counter()
    run(cmd, **kw)
    return time.perf_counter() - start


def thread_cpu(pid):
    # utime + stime of the main thread, in seconds; None once it has gone.
    try:
        with open("/proc/%d/task/%d/stat" % (pid, pid)) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError):
        return None


def console_install(kit, terminal):
    """A fresh install by the console front end (setup --console -S): its
    whole time, and the main thread's processor time while the worker copies
    (from the target's creation to the launcher file's), which is what the
    progress output costs. Output to a pseudo-terminal (the redrawn line) or
    to a pipe (the log lines)."""
    kitdir = fresh("console-kit")
    os.symlink(kit, os.path.join(kitdir, "tavikv8.efd"))
    home = fresh("console-home")
    target = os.path.join(work, "console-target")
    shutil.rmtree(target, ignore_errors=True)
    launcher = os.path.join(home, ".Tavik", "tavikestart", "tavikestart.cfg")
    cenv = dict(env, HOME=home)
    cenv.pop("DISPLAY", None)
    if terminal:
        master, slave = pty.openpty()
        out = slave
    else:
        master, out = os.pipe()
    def drain():
        try:
            while os.read(master, 65536):
                pass
        except OSError:  # the terminal's other side has closed
            pass
    drained = threading.Thread(target=drain, daemon=True)
    os.sync()
    start = time.perf_counter()
    proc = subprocess.Popen([setup, "usecwd", "--console", "-S", "--target", target], cwd=kitdir,
                            env=cenv, stdin=subprocess.DEVNULL, stdout=out, stderr=out)
    os.close(out)
    drained.start()
    cpu0 = cpu1 = None
    while True:
        # Reaped here for its own peak memory, which the whole program's
        # libraries (the toolkit's too) make up with the engine's.
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid != 0:
            break
        c = thread_cpu(proc.pid)
        if cpu0 is None and os.path.isdir(target):
            cpu0 = c
        if cpu0 is not None and not os.path.exists(launcher):
            cpu1 = c if c is not None else cpu1
        time.sleep(0.002)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise SystemExit("console install failed with %d" % proc.returncode)
    drained.join()
    os.close(master)
    return wall, (cpu1 or 0) - (cpu0 or 0), usage.ru_maxrss


def fresh(name):
    path = os.path.join(work, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def prepare():
    os.makedirs(env["TMPDIR"], exist_ok=True)
    for name, (files, dirs, total, seed) in CORPORA.items():
        src = os.path.join(work, "corpus", name)
        kit = os.path.join(work, name + ".efd")
        if os.path.exists(kit) and os.path.exists(kit + ".sha256"):
            continue
        shutil.rmtree(src, ignore_errors=True)
        os.makedirs(src)
        run([sys.executable, os.path.join(here, "make_corpus.py"), src, str(files), str(dirs),
             str(total), str(seed)])
        run([kittool, "pack", src, "-o", kit])
        run(["zip", "-6", "-r", "-q", os.path.join(work, name + ".zip"), "."], cwd=src)
        run(["tar", "-czf", os.path.join(work, name + ".tar.gz"), "."], cwd=src)
    # The same kits without their checksum files: Load without the SHA-256
    # check. A second name for the same file, not a copy: a copy's pages in
    # the cache are laid out otherwise and read at another speed.
    for name in CORPORA:
        unchecked = os.path.join(work, name + "-unchecked.efd")
        if os.path.exists(unchecked):
            os.remove(unchecked)
        os.link(os.path.join(work, name + ".efd"), unchecked)


def timed_fresh(cmd, output, **kw):
    """Wall and processor seconds (user + system, its threads included) of cmd
    writing `output`, removed first (zip would update it). The processor time
    holds up on a machine shared with other work; the wall time does not."""
    if os.path.exists(output):
        os.remove(output)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    wall = timed(cmd, stdout=subprocess.DEVNULL, **kw)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def pack_figures(corpus, r):
    out = os.path.join(work, "packed")
    for key, cmd, output, cwd in [
            ("pack1", [kittool, "pack", corpus, "-o", out + ".efd", "--threads", "1"], out + ".efd",
             None),
            ("pack", [kittool, "pack", corpus, "-o", out + ".efd"], out + ".efd", None),
            ("zip9", ["zip", "-r", "-9", "-q", out + ".zip", "."], out + ".zip", corpus),
            ("7z9", ["7z", "a", "-tzip", "-mx=9", out + ".7z.zip", "."], out + ".7z.zip", corpus)]:
        wall, cpu = timed_fresh(cmd, output, cwd=cwd)
        r[key].append(wall)
        r[key + "_cpu"].append(cpu)
        r[key + "_size"].append(os.path.getsize(output))
        os.remove(output)
        if key.startswith("pack"):
            os.remove(out + ".efd.sha256")


def print_pack_table(m):
    print("| packing the large corpus | wall s | processor s | size MB | wall time |")
    print("|---|---:|---:|---:|---|")
    for key, name, note in [
            ("pack1", "kittool pack --threads 1 (level 9)", ""),
            ("pack", "kittool pack, %d threads (level 9)" % PROCESSORS,
             "%.2f x faster than 1 thread; size %+.3f %%" % (
                 m["pack1"] / m["pack"], 100 * (m["pack_size"] / m["pack1_size"] - 1))),
            ("zip9", "zip -r -9", ""), ("7z9", "7z a -tzip -mx=9", "")]:
        print("| %s | %.2f | %.2f | %.1f | %.2f x zip -9%s |" % (
            name, m[key], m[key + "_cpu"], m[key + "_size"] / 1e6, m[key] / m["zip9"],
            "; " + note if note else ""))


def machine():
    """The processor, the cores, the date and the load, for the table's
    heading: wall times only compare within one run on one machine."""
    model = "unknown processor"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    flags = open("/proc/cpuinfo").read()
    sha = "with" if " sha_ni" in flags else "without"
    if MASK_SHA and sha == "with":
        sha = "with masked"
    return "%s, %d cores, %s SHA instructions, %s, load average %.1f" % (
        model, PROCESSORS, sha, time.strftime("%Y-%m-%d"), os.getloadavg()[0])


def hash_alone(path):
    """Wall and processor seconds of the fastest SHA-256 tool at hand on the
    kit: openssl dgst where it is installed, sha256sum otherwise."""
    tool = ["openssl", "dgst", "-sha256"] if shutil.which("openssl") else ["sha256sum"]
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    wall = timed(tool + [path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return tool[0], wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def dry_run_table(large):
    """What a dry run costs beside Load, in processor seconds (every thread,
    user + system), which hold up on a machine shared with other work: the
    plan alone (setup_bench), into an empty directory (every entry new) and
    over an installed one (every entry judged as kept), and the whole console
    dry run (setup --dry-run) against the same process stopped right after
    its preparation."""
    target = fresh("dry-target")
    f = figures([bench, "install", large + ".efd", target])  # installed, for the kept case
    kit_dir = fresh("dry-kit")
    os.symlink(large + ".efd", os.path.join(kit_dir, "tavikv8.efd"))
    # With its checksum file, as Load above: the same work.
    os.symlink(large + ".efd.sha256", os.path.join(kit_dir, "tavikv8.efd.sha256"))
    home = fresh("dry-home")
    r = {k: [] for k in ["load_cpu", "fresh_plan_cpu", "kept_plan_cpu", "console_cpu",
                         "prepare_cpu"]}
    for _ in range(runs):
        f = figures([bench, "dryrun", large + ".efd", os.path.join(work, "dry-missing")])
        r["load_cpu"].append(f["load_cpu_s"])
        r["fresh_plan_cpu"].append(f["plan_cpu_s"])
        f = figures([bench, "dryrun", large + ".efd", target])
        assert f["kept"] == 1000, f
        r["load_cpu"].append(f["load_cpu_s"])
        r["kept_plan_cpu"].append(f["plan_cpu_s"])
        console_env = dict(env, HOME=home)
        console_env.pop("DISPLAY", None)
        # The same process without the plan: an empty --target is refused
        # right after the preparation (exit status 2).
        for key, extra, status in (("console_cpu", ["--dry-run", "--target", target], 0),
                                   ("prepare_cpu", ["--target="], 2)):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            done = subprocess.run([setup, "usecwd", "--console", "-S"] + extra, cwd=kit_dir,
                                  env=console_env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
            assert done.returncode == status, (extra, done.returncode)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            r[key].append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    m = {k: statistics.median(v) for k, v in r.items()}
    load = m["load_cpu"]
    print("Median of %d runs; processor seconds; large kit: 1000 files, 100 directories, 200 MB"
          % runs)
    print("| measure | CPU seconds | share of Load |")
    print("|---|---:|---:|")
    print("| Load, large kit | %.3f | |" % load)
    print("| plan, empty directory (1000 new; mean of 50) | %.4f | %.2f %% |" % (
        m["fresh_plan_cpu"], 100 * m["fresh_plan_cpu"] / load))
    print("| plan, installed directory (1000 kept; mean of 50) | %.4f | %.2f %% |" % (
        m["kept_plan_cpu"], 100 * m["kept_plan_cpu"] / load))
    print("| setup, preparation only (whole process, refused after Load) | %.3f | |"
          % m["prepare_cpu"])
    print("| setup --dry-run, installed directory (whole process) | %.3f | %.3f x the above |"
          % (m["console_cpu"], m["console_cpu"] / m["prepare_cpu"]))


def signature_table(large):
    """Load of the large kit with its signature checked against a trusted key
    (and no checksum file) beside Load with its checksum file (and no
    signature): the two runs alternate, each figure a median."""
    keys = os.path.join(work, "keys")
    os.makedirs(keys, exist_ok=True)
    public, secret = os.path.join(keys, "vendor.pub"), os.path.join(keys, "vendor.key")
    if not os.path.exists(secret):
        run([kittool, "keygen", "-p", public, "-s", secret])
    # A second name for the same file, as for the unchecked kit: the same
    # pages of the page cache.
    signed = os.path.join(work, "large-signed.efd")
    if os.path.exists(signed):
        os.remove(signed)
    os.link(large + ".efd", signed)
    run([kittool, "sign", "-s", secret, signed])
    r = {k: [] for k in ["checked", "checked_cpu", "signed", "signed_cpu", "unchecked",
                         "unchecked_cpu"]}
    for _ in range(runs):
        for key, cmd in (("checked", [bench, "load", large + ".efd"]),
                         ("signed", [bench, "load", signed, public]),
                         ("unchecked", [bench, "load", os.path.join(work, "large-unchecked.efd")])):
            f = figures(cmd)
            r[key].append(f["load_s"])
            r[key + "_cpu"].append(f["cpu_s"])
    m = {k: statistics.median(v) for k, v in r.items()}
    print("Median of %d runs; large corpus: 1000 files, 100 directories, 200 MB" % runs)
    print(machine())
    print()
    print("| measure | wall s | processor s | ratio |")
    print("|---|---:|---:|---|")
    print("| Load with its signature (trusted key, no checksum file) | %.3f | %.3f | "
          "%.2f x Load with its checksum file |" % (m["signed"], m["signed_cpu"],
                                                    m["signed"] / m["checked"]))
    print("| Load with its checksum file (no signature) | %.3f | %.3f | |"
          % (m["checked"], m["checked_cpu"]))
    print("| Load with neither | %.3f | %.3f | |" % (m["unchecked"], m["unchecked_cpu"]))
    print("Ratios of each run, signature to checksum: " + " ".join(
        "%.2f" % (s / c) for s, c in zip(r["signed"], r["checked"])))


def sync_table(large):
    """What the syncs that make a run survive a power cut cost: a fresh install
    and an upgrade (every file older) of the large kit, each with and without
    them, interleaved, until the final status and until the run has ended."""
    keys = ["fresh", "fresh_cpu", "older_final", "older", "older_cpu"]
    r = {k + suffix: [] for k in keys for suffix in ("", "_nosync")}
    for _ in range(runs):
        for suffix, extra in (("", []), ("_nosync", ["nosync"])):
            target = fresh("sync-target" + suffix)
            f = figures([bench, "install", large + ".efd", target] + extra)
            r["fresh" + suffix].append(f["load_s"] + f["run_s"])
            r["fresh_cpu" + suffix].append(f["cpu_s"])
            run(["find", target, "-type", "f", "-exec", "touch", "-d", "@1000000000", "{}", "+"])
            # The old files' blocks on disk, as after a real earlier install.
            os.sync()
            f = figures([bench, "install", large + ".efd", target] + extra)
            r["older_final" + suffix].append(f["load_s"] + f["final_s"])
            r["older" + suffix].append(f["load_s"] + f["run_s"])
            r["older_cpu" + suffix].append(f["cpu_s"])
            shutil.rmtree(target)
            os.sync()
    m = {k: statistics.median(v) for k, v in r.items()}
    print("Median of %d runs; large corpus: 1000 files, 100 directories, 200 MB" % runs)
    print(machine())
    print("| run of the large kit | with syncs s | without s | ratio | processor s with / without |")
    print("|---|---:|---:|---:|---|")
    for key, name in (("fresh", "fresh install (Load + run)"),
                      ("older_final", "upgrade, all older, to its final status"),
                      ("older", "upgrade, all older, old files removed")):
        cpu = key.replace("_final", "") + "_cpu"
        print("| %s | %.3f | %.3f | %.2f x | %.3f / %.3f |" % (
            name, m[key], m[key + "_nosync"], m[key] / m[key + "_nosync"], m[cpu],
            m[cpu + "_nosync"]))


def main():
    global DECODER, ISAL, HASH_TOOL
    os.makedirs(work, exist_ok=True)
    prepare()
    f = subprocess.run([bench, "load", os.path.join(work, "small-unchecked.efd")], check=True,
                       env=env, capture_output=True, text=True).stdout
    DECODER = dict(x.split("=") for x in f.split())["decoder"]
    ISAL = DECODER == "ISA-L"
    HASH_TOOL = "openssl dgst -sha256" if shutil.which("openssl") else "sha256sum"
    large = os.path.join(work, "large")
    corpus = os.path.join(work, "corpus", "large")
    pack_keys = [k + suffix for k in ["pack1", "pack", "zip9", "7z9"]
                 for suffix in ["", "_cpu", "_size"]]
    if len(sys.argv) > 3 and sys.argv[3] == "pack":
        r = {k: [] for k in pack_keys}
        for _ in range(runs):
            pack_figures(corpus, r)
        print("Median of %d runs; large corpus: 1000 files, 100 directories, 200 MB" % runs)
        print(machine())
        print_pack_table({k: statistics.median(v) for k, v in r.items()})
        return
    if len(sys.argv) > 3 and sys.argv[3] == "dryrun":
        dry_run_table(large)
        return
    if len(sys.argv) > 3 and sys.argv[3] == "signature":
        signature_table(large)
        return
    if len(sys.argv) > 3 and sys.argv[3] == "sync":
        sync_table(large)
        return
    r = {k: [] for k in pack_keys + ["load_unchecked", "load", "inflate", "fresh",
                         "load_cpu", "load_main_cpu", "load_unchecked_cpu", "inflate_cpu",
                         "zlib_1m", "zlib_1m_cpu", "isal_1m", "isal_1m_cpu", "hash", "hash_cpu",
                         "fresh_cpu", "peak_small_unchecked", "peak_large_unchecked", "fresh_shells", "unzip", "tar", "cp",
                         "shell", "uptodate", "uptodate_shells", "older", "older_final", "older_shells", "repair",
                         "peak_small", "peak_large", "console_tty", "console_tty_cpu",
                         "console_log", "console_log_cpu", "journal", "peak_console"]}
    for _ in range(runs):
        pack_figures(corpus, r)
        f = figures([bench, "load", os.path.join(work, "large-unchecked.efd")])
        r["load_unchecked"].append(f["load_s"])
        r["load_unchecked_cpu"].append(f["cpu_s"])
        f = figures([bench, "load", large + ".efd"])
        r["load"].append(f["load_s"])
        r["load_cpu"].append(f["cpu_s"])
        r["load_main_cpu"].append(f["main_cpu_s"])
        tool, wall, cpu = hash_alone(large + ".efd")
        r["hash"].append(wall)
        r["hash_cpu"].append(cpu)
        raw = os.path.join(work, "raw")
        for mode, key in (("inflate", "inflate"), ("inflate-1m", "zlib_1m"),
                          ("isal-1m", "isal_1m")):
            if mode == "isal-1m" and not ISAL:
                continue
            f = figures([bench, mode, large + ".efd", raw])
            r[key].append(f[key + "_s"])
            r[key + "_cpu"].append(f[key + "_cpu_s"])
            os.remove(raw)
        target = fresh("target")
        f = figures([bench, "install", large + ".efd", target])
        r["fresh"].append(f["load_s"] + f["run_s"])
        r["fresh_cpu"].append(f["cpu_s"])
        r["fresh_shells"].append(f["shells"])
        r["peak_large"].append(f["peak_kb"])
        f = figures([bench, "install", large + ".efd", target])
        r["uptodate"].append(f["run_s"])
        r["uptodate_shells"].append(f["shells"])
        run(["find", target, "-type", "f", "-exec", "touch", "-d", "@1000000000", "{}", "+"])
        f = figures([bench, "install", large + ".efd", target])
        r["older"].append(f["load_s"] + f["run_s"])
        r["older_final"].append(f["load_s"] + f["final_s"])
        r["older_shells"].append(f["shells"])
        # The same upgrade killed at its last entry, repaired at the next
        # start with the temporary directory on a tmpfs.
        run(["find", target, "-type", "f", "-exec", "touch", "-d", "@1000000000", "{}", "+"])
        shm = tempfile.mkdtemp(dir="/dev/shm") if os.path.isdir("/dev/shm") else env["TMPDIR"]
        out = subprocess.run([bench, "repair", large + ".efd", target], check=True,
                             env=dict(env, TMPDIR=shm), capture_output=True, text=True).stdout
        r["repair"].append(number(out.split("=")[1]))
        shutil.rmtree(shm, ignore_errors=True)
        for mode, terminal in (("console_tty", True), ("console_log", False)):
            wall, cpu, peak = console_install(large + ".efd", terminal)
            r[mode].append(wall)
            r[mode + "_cpu"].append(cpu)
            r["peak_console"].append(peak)
        for kit, key in (("small", "peak_small"), ("small-unchecked", "peak_small_unchecked"),
                         ("large-unchecked", "peak_large_unchecked")):
            r[key].append(figures([bench, "install", os.path.join(work, kit + ".efd"),
                                   fresh("peak-target")])["peak_kb"])
        r["unzip"].append(timed(["unzip", "-o", "-q", large + ".zip", "-d", fresh("unzip")]))
        r["tar"].append(timed(["tar", "-xzf", large + ".tar.gz", "-C", fresh("untar")]))
        r["cp"].append(timed(["cp", "-r", os.path.join(work, "corpus", "large") + "/.",
                              fresh("copy")]))
        r["shell"].append(figures([bench, "shell", "50", fresh("shells")])["shell_s"])
        # One record per directory and file of the large corpus, and the area.
        r["journal"].append(
            figures([bench, "journal", "1101", fresh("journal-target")])["journal_s"])
    m = {k: statistics.median(v) if v else float("nan") for k, v in r.items()}
    floor = m["inflate"] + m["cp"] + m["fresh_shells"] * m["shell"]
    fastest = min(m["zlib_1m"], m["isal_1m"]) if ISAL else m["zlib_1m"]
    rows = [
        ("Load, large kit (%s)" % DECODER, m["load"], m["load_cpu"],
         "%.2f x Load without its checksum file; %.2f x the larger of that and %s alone" % (
             m["load"] / m["load_unchecked"], m["load"] / max(m["load_unchecked"], m["hash"]),
             HASH_TOOL)),
        ("Load without its checksum file", m["load_unchecked"], m["load_unchecked_cpu"],
         "%.2f x zlib loop with 1 MiB buffers" % (m["load_unchecked"] / m["zlib_1m"])),
        ("Load's inflating thread, with the checksum file", float("nan"), m["load_main_cpu"],
         "the hash runs on a thread of its own"),
        ("%s alone on the kit" % HASH_TOOL, m["hash"], m["hash_cpu"], ""),
        ("bare zlib inflate loop, 32 KiB mapped windows", m["inflate"], m["inflate_cpu"], ""),
        ("bare zlib inflate loop, 1 MiB buffers", m["zlib_1m"], m["zlib_1m_cpu"], ""),
        ("bare ISA-L inflate loop, 1 MiB buffers", m["isal_1m"], m["isal_1m_cpu"],
         "%.2f x zlib's" % (m["isal_1m"] / m["zlib_1m"]) if ISAL else "not built"),
        ("fresh install (Load + run)", m["fresh"], m["fresh_cpu"],
         "%.2f x floor; processor time without the shells" % (m["fresh"] / floor)),
        ("design floor", floor, float("nan"),
         "zlib inflate + cp -r + %d shells x %.1f ms" % (m["fresh_shells"], m["shell"] * 1000)),
        ("design floor, fastest decoder", fastest + m["cp"] + m["fresh_shells"] * m["shell"],
         float("nan"), "fresh install %.2f x" % (
             m["fresh"] / (fastest + m["cp"] + m["fresh_shells"] * m["shell"]))),
        ("unzip -o -q", m["unzip"], float("nan"),
         "fresh install %.2f x unzip" % (m["fresh"] / m["unzip"])),
        ("tar -xzf", m["tar"], float("nan"), ""),
        ("cp -r", m["cp"], float("nan"), ""),
        ("one shell (mkdir -p)", m["shell"], float("nan"), ""),
        ("re-install, up to date (run)", m["uptodate"], float("nan"),
         "%.1f %% of Load" % (100 * m["uptodate"] / m["load"])),
        ("re-install, all older, to its final status", m["older_final"], float("nan"),
         "each file backed up and replaced; %.2f x fresh install" % (
             m["older_final"] / m["fresh"])),
        ("re-install, all older, old files removed", m["older"], float("nan"),
         "%.2f x fresh install" % (m["older"] / m["fresh"])),
        ("repair of that upgrade killed at its last entry", m["repair"], float("nan"),
         "the temporary directory on a tmpfs"),
        ("console install, terminal (setup --console -S)", m["console_tty"], float("nan"),
         "progress output %.3f s CPU = %.2f %% of fresh install" % (
             m["console_tty_cpu"], 100 * m["console_tty_cpu"] / m["fresh"])),
        ("console install, output to a pipe", m["console_log"], float("nan"),
         "progress output %.3f s CPU = %.2f %% of fresh install" % (
             m["console_log_cpu"], 100 * m["console_log_cpu"] / m["fresh"])),
        ("journal and lock of a fresh install", m["journal"], float("nan"),
         "%.2f %% of fresh install" % (100 * m["journal"] / m["fresh"])),
    ]
    print("Median of %d runs; large kit: 1000 files, 100 directories, 200 MB" % runs)
    print(machine())
    print("| measure | wall s | processor s | ratio |")
    print("|---|---:|---:|---|")
    for name, sec, cpu, note in rows:
        print("| %s | %s | %s | %s |" % (name, "" if sec != sec else "%.3f" % sec,
                                        "" if cpu != cpu else "%.3f" % cpu, note))
    print()
    print_pack_table(m)
    print()
    print("| shells started | count |")
    print("|---|---:|")
    print("| fresh install | %d |" % m["fresh_shells"])
    print("| re-install, up to date | %d |" % m["uptodate_shells"])
    print("| re-install, all older | %d |" % m["older_shells"])
    print()
    print("| peak resident memory of an install | with checksum file MB | without MB |")
    print("|---|---:|---:|")
    print("| small kit (200 files, 5 MB) | %.1f | %.1f |" % (
        m["peak_small"] / 1024, m["peak_small_unchecked"] / 1024))
    print("| large kit (1000 files, 200 MB) | %.1f | %.1f |" % (
        m["peak_large"] / 1024, m["peak_large_unchecked"] / 1024))
    print()
    print("The engine alone (setup_bench). The installer itself, setup --console -S on the")
    print("large kit without its checksum file, peaked at %.1f MB: the toolkit's libraries are" % (
        m["peak_console"] / 1024))
    print("mapped when the program starts, whichever front end then runs.")


if __name__ == "__main__":
    main()
