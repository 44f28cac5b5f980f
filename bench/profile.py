#!/usr/bin/env python3
"""Where the simulator's time goes while it answers a pipelined load.

Runs the pipelined benchmark once with `perf record` attached to the
simulator, then prints the share of the samples spent in (and under) each
function of interest, and, for one function, which callees take its time.

    python3 bench/profile.py                      # 3000 messages, the usual list
    python3 bench/profile.py --count 800 --under DetailRows::Write
    python3 bench/profile.py --window 1            # ping-pong
    python3 bench/profile.py --functions "AnswerStep,StoreStep"

Needs `perf` (Debian: linux-perf) and permission to trace the process (root,
or kernel.perf_event_paranoid <= 1). Never part of the tests.
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402

DEFAULT_FUNCTIONS = [
    "TProcessingThread::processBatch", "StoreStep", "AnswerStep", "DetailRows::Write", "DetailRows::ReadValues",
    "ExecSqlRows", "sqlite3_step", "logStatement", "WriteLog", "Gbk::appendEncoded", "BuildAnswer",
    "BuildConfirmation990", "WalkReceiptRows", "BuildHeaderBlock", "UpdateReceivedStatus", "TTransaction::Commit",
]


def record(count, data_path, window=64):
    """The load run (pipelined by default) with perf attached to the simulator process."""
    original_start, original_stop = run.Simulator.start, run.Simulator.stop
    perf = []

    def start(self):
        original_start(self)
        perf.append(subprocess.Popen(
            ["perf", "record", "-F", "999", "--call-graph", "dwarf,16384", "-o", data_path,
             "-p", str(self.process.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)

    def stop(self):
        for p in perf:
            p.send_signal(2)
            p.wait()
        perf.clear()
        original_stop(self)

    run.Simulator.start, run.Simulator.stop = start, stop
    try:
        return run.simulator_run(count, window)
    finally:
        run.Simulator.start, run.Simulator.stop = original_start, original_stop


def stacks(data_path):
    """Each sample's stack, leaf first, as function names."""
    script = subprocess.run(["perf", "script", "-i", data_path, "-F", "comm,tid,ip,sym"],
                            capture_output=True, text=True, errors="replace").stdout
    samples, current = [], []
    for line in script.splitlines():
        if not line.strip():
            if current:
                samples.append(current)
                current = []
            continue
        if line[0] not in " \t":
            current = []
            continue
        parts = line.strip().split(None, 1)
        current.append(re.sub(r"\+0x[0-9a-f]+$", "", parts[1] if len(parts) > 1 else "?"))
    if current:
        samples.append(current)
    return samples


def share(samples, name):
    return sum(1 for s in samples if any(name in f for f in s)) / max(len(samples), 1)


def callees(samples, name, top=20):
    """The functions called directly by `name` (its outermost frame), by share of all samples."""
    counts = collections.Counter()
    for s in samples:
        at = [i for i, f in enumerate(s) if name in f]
        if at:
            i = max(at)
            counts[s[i - 1] if i > 0 else "(self)"] += 1
    return [(f, n / len(samples)) for f, n in counts.most_common(top)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--window", type=int, default=64, help="messages in flight (1: ping-pong)")
    parser.add_argument("--functions", help="comma-separated names (default: the usual list)")
    parser.add_argument("--under", help="also list the callees of this function")
    parser.add_argument("--bin", help="folder of the built programs (default: build/bin)")
    args = parser.parse_args()
    if args.bin:
        run.BIN = os.path.abspath(args.bin)
    with tempfile.TemporaryDirectory(prefix="quellmar-profile-") as folder:
        data = os.path.join(folder, "perf.data")
        figures = record(args.count, data, args.window)
        samples = stacks(data)
    print("%s msgs/s, %s us CPU a message, %d samples" % (figures["per_second"], figures["cpu_us_per_msg"], len(samples)))
    names = args.functions.split(",") if args.functions else DEFAULT_FUNCTIONS
    for name in names:
        print("%6.1f%%  %s" % (100 * share(samples, name), name))
    if args.under:
        print("\nunder %s:" % args.under)
        for function, part in callees(samples, args.under):
            print("%6.1f%%  %s" % (100 * part, function[:120]))


if __name__ == "__main__":
    main()
