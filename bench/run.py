#!/usr/bin/env python3
"""Runs the packing, loading and installing benchmarks against zip, 7z, unzip,
tar and the design's floor, and prints one table of medians.
Usage: run.py BUILD_DIR RUNS [pack|dryrun]   (only the packing or the dry-run table)"""
import os
import pty
import resource
import shutil
import statistics
import subprocess
import sys
import threading
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2])
here = os.path.dirname(os.path.abspath(__file__))
work = os.path.join(build, "bench-work")
bench = os.path.join(build, "bench", "setup_bench")
kittool = os.path.join(build, "tools", "kittool", "kittool")
setup = os.path.join(build, "app", "setup")
env = dict(os.environ, TMPDIR=os.path.join(work, "tmp"), LC_ALL="C.UTF-8")

CORPORA = {"small": (200, 20, 5_000_000, 1), "large": (1000, 100, 200_000_000, 2)}


def run(cmd, **kw):
    subprocess.run(cmd, check=True, env=env, **kw)


def figures(cmd):
    # Dirty pages of an earlier phase must not be written back during this one.
    os.sync()
    out = subprocess.run(cmd, check=True, env=env, capture_output=True, text=True).stdout
    return {k: float(v) for k, v in (f.split("=") for f in out.split())}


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
    while proc.poll() is None:
        c = thread_cpu(proc.pid)
        if cpu0 is None and os.path.isdir(target):
            cpu0 = c
        if cpu0 is not None and not os.path.exists(launcher):
            cpu1 = c if c is not None else cpu1
        time.sleep(0.002)
    wall = time.perf_counter() - start
    if proc.returncode != 0:
        raise SystemExit("console install failed with %d" % proc.returncode)
    drained.join()
    os.close(master)
    return wall, (cpu1 or 0) - (cpu0 or 0)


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
    # The same kit without its checksum file: Load without the SHA-256 check.
    unchecked = os.path.join(work, "large-unchecked.efd")
    shutil.copyfile(os.path.join(work, "large.efd"), unchecked)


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
            ("pack", [kittool, "pack", corpus, "-o", out + ".efd"], out + ".efd", None),
            ("zip9", ["zip", "-r", "-9", "-q", out + ".zip", "."], out + ".zip", corpus),
            ("7z9", ["7z", "a", "-tzip", "-mx=9", out + ".7z.zip", "."], out + ".7z.zip", corpus)]:
        wall, cpu = timed_fresh(cmd, output, cwd=cwd)
        r[key].append(wall)
        r[key + "_cpu"].append(cpu)
        r[key + "_size"].append(os.path.getsize(output))
        os.remove(output)
    os.remove(out + ".efd.sha256")


def print_pack_table(m):
    print("| packing the large corpus | wall s | processor s | size MB | processor time |")
    print("|---|---:|---:|---:|---|")
    for key, name in [("pack", "kittool pack (level 9)"), ("zip9", "zip -r -9"),
                      ("7z9", "7z a -tzip -mx=9")]:
        print("| %s | %.2f | %.2f | %.1f | %.2f x zip -9 |" % (
            name, m[key], m[key + "_cpu"], m[key + "_size"] / 1e6,
            m[key + "_cpu"] / m["zip9_cpu"]))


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


def main():
    os.makedirs(work, exist_ok=True)
    prepare()
    large = os.path.join(work, "large")
    corpus = os.path.join(work, "corpus", "large")
    pack_keys = [k + suffix for k in ["pack", "zip9", "7z9"] for suffix in ["", "_cpu", "_size"]]
    if len(sys.argv) > 3 and sys.argv[3] == "pack":
        r = {k: [] for k in pack_keys}
        for _ in range(runs):
            pack_figures(corpus, r)
        print("Median of %d runs; large corpus: 1000 files, 100 directories, 200 MB" % runs)
        print_pack_table({k: statistics.median(v) for k, v in r.items()})
        return
    if len(sys.argv) > 3 and sys.argv[3] == "dryrun":
        dry_run_table(large)
        return
    r = {k: [] for k in pack_keys + ["load_unchecked", "load", "inflate", "fresh", "fresh_shells", "unzip", "tar", "cp",
                         "shell", "uptodate", "uptodate_shells", "older", "older_shells",
                         "peak_small", "peak_large", "console_tty", "console_tty_cpu",
                         "console_log", "console_log_cpu", "journal"]}
    for _ in range(runs):
        pack_figures(corpus, r)
        r["load_unchecked"].append(
            figures([bench, "load", os.path.join(work, "large-unchecked.efd")])["load_s"])
        r["load"].append(figures([bench, "load", large + ".efd"])["load_s"])
        r["inflate"].append(
            figures([bench, "inflate", large + ".efd", os.path.join(work, "raw")])["inflate_s"])
        os.remove(os.path.join(work, "raw"))
        target = fresh("target")
        f = figures([bench, "install", large + ".efd", target])
        r["fresh"].append(f["load_s"] + f["run_s"])
        r["fresh_shells"].append(f["shells"])
        r["peak_large"].append(f["peak_kb"])
        f = figures([bench, "install", large + ".efd", target])
        r["uptodate"].append(f["run_s"])
        r["uptodate_shells"].append(f["shells"])
        run(["find", target, "-type", "f", "-exec", "touch", "-d", "@1000000000", "{}", "+"])
        f = figures([bench, "install", large + ".efd", target])
        r["older"].append(f["load_s"] + f["run_s"])
        r["older_shells"].append(f["shells"])
        for mode, terminal in (("console_tty", True), ("console_log", False)):
            wall, cpu = console_install(large + ".efd", terminal)
            r[mode].append(wall)
            r[mode + "_cpu"].append(cpu)
        small = fresh("small-target")
        r["peak_small"].append(
            figures([bench, "install", os.path.join(work, "small.efd"), small])["peak_kb"])
        r["unzip"].append(timed(["unzip", "-o", "-q", large + ".zip", "-d", fresh("unzip")]))
        r["tar"].append(timed(["tar", "-xzf", large + ".tar.gz", "-C", fresh("untar")]))
        r["cp"].append(timed(["cp", "-r", os.path.join(work, "corpus", "large") + "/.",
                              fresh("copy")]))
        r["shell"].append(figures([bench, "shell", "50", fresh("shells")])["shell_s"])
        # One record per directory and file of the large corpus, and the area.
        r["journal"].append(
            figures([bench, "journal", "1101", fresh("journal-target")])["journal_s"])
    m = {k: statistics.median(v) for k, v in r.items()}
    floor = m["inflate"] + m["cp"] + m["fresh_shells"] * m["shell"]
    rows = [
        ("Load, large kit", m["load"], "%.2f x bare inflate" % (m["load"] / m["inflate"])),
        ("Load without its checksum file", m["load_unchecked"],
         "SHA-256 check: %+.1f %% of Load" % (
             100 * (m["load"] - m["load_unchecked"]) / m["load_unchecked"])),
        ("bare inflate loop", m["inflate"], ""),
        ("fresh install (Load + run)", m["fresh"], "%.2f x floor" % (m["fresh"] / floor)),
        ("design floor", floor, "inflate + cp -r + %d shells x %.1f ms" % (
            m["fresh_shells"], m["shell"] * 1000)),
        ("unzip -o -q", m["unzip"], "fresh install %.2f x unzip" % (m["fresh"] / m["unzip"])),
        ("tar -xzf", m["tar"], ""),
        ("cp -r", m["cp"], ""),
        ("one shell (mkdir -p)", m["shell"], ""),
        ("re-install, up to date (run)", m["uptodate"],
         "%.1f %% of Load" % (100 * m["uptodate"] / m["load"])),
        ("re-install, all older", m["older"], "each file backed up and replaced"),
        ("console install, terminal (setup --console -S)", m["console_tty"],
         "progress output %.3f s CPU = %.2f %% of fresh install" % (
             m["console_tty_cpu"], 100 * m["console_tty_cpu"] / m["fresh"])),
        ("console install, output to a pipe", m["console_log"],
         "progress output %.3f s CPU = %.2f %% of fresh install" % (
             m["console_log_cpu"], 100 * m["console_log_cpu"] / m["fresh"])),
        ("journal and lock of a fresh install", m["journal"],
         "%.2f %% of fresh install" % (100 * m["journal"] / m["fresh"])),
    ]
    print("Median of %d runs; large kit: 1000 files, 100 directories, 200 MB" % runs)
    print("| measure | seconds | ratio |")
    print("|---|---:|---|")
    for name, sec, note in rows:
        print("| %s | %.3f | %s |" % (name, sec, note))
    print()
    print_pack_table(m)
    print()
    print("| shells started | count |")
    print("|---|---:|")
    print("| fresh install | %d |" % m["fresh_shells"])
    print("| re-install, up to date | %d |" % m["uptodate_shells"])
    print("| re-install, all older | %d |" % m["older_shells"])
    print()
    print("| peak resident memory of an install | MB |")
    print("|---|---:|")
    print("| small kit (200 files, 5 MB) | %.1f |" % (m["peak_small"] / 1024))
    print("| large kit (1000 files, 200 MB) | %.1f |" % (m["peak_large"] / 1024))


if __name__ == "__main__":
    main()
