#!/usr/bin/env python3
"""Runs the loading and installing benchmarks against unzip, tar and the
design's floor, and prints one table of medians. Usage: run.py BUILD_DIR RUNS"""
import os
import shutil
import statistics
import subprocess
import sys
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2])
here = os.path.dirname(os.path.abspath(__file__))
work = os.path.join(build, "bench-work")
bench = os.path.join(build, "bench", "setup_bench")
kittool = os.path.join(build, "tools", "kittool", "kittool")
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
        if os.path.exists(kit):
            continue
        shutil.rmtree(src, ignore_errors=True)
        os.makedirs(src)
        run([sys.executable, os.path.join(here, "make_corpus.py"), src, str(files), str(dirs),
             str(total), str(seed)])
        run([kittool, "pack", src, "-o", kit])
        run(["zip", "-6", "-r", "-q", os.path.join(work, name + ".zip"), "."], cwd=src)
        run(["tar", "-czf", os.path.join(work, name + ".tar.gz"), "."], cwd=src)


def main():
    os.makedirs(work, exist_ok=True)
    prepare()
    large = os.path.join(work, "large")
    r = {k: [] for k in ["load", "inflate", "fresh", "fresh_shells", "unzip", "tar", "cp",
                         "shell", "uptodate", "uptodate_shells", "older", "older_shells",
                         "peak_small", "peak_large", "journal"]}
    for _ in range(runs):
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
        ("journal and lock of a fresh install", m["journal"],
         "%.2f %% of fresh install" % (100 * m["journal"] / m["fresh"])),
    ]
    print("Median of %d runs; large kit: 1000 files, 100 directories, 200 MB" % runs)
    print("| measure | seconds | ratio |")
    print("|---|---:|---|")
    for name, sec, note in rows:
        print("| %s | %.3f | %s |" % (name, sec, note))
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
