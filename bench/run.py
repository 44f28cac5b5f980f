#!/usr/bin/env python3
"""Benchmark of the headless simulator against two references.

Plays the bank's front-end with bench/uBenchBank.cpp against:
  - quellmar --headless (server role, fresh database, 990/900/603 on),
  - the raw frame server (one fixed 990-sized answer per frame),
  - Mountebank 2.9.1 (a TCP imposter answering one canned frame),
and prints a table of figures and ratios. Each figure is the median of
several runs; the runs of rows compared by a ratio (ping-pong against
Mountebank, today's stored against fresh) are taken in turn. Only loopback
addresses are used.
"""

import argparse
import json
import os
import shutil
import signal
import socket
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(ROOT, "build", "bin")
MB_DIR = os.path.join(ROOT, "bench", ".mb")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run_generator(**options):
    args = [os.path.join(BIN, "quellmar-bench-bank")]
    for key, value in options.items():
        args += ["--" + key.replace("_", "-"), str(value)]
    done = subprocess.run(args, capture_output=True, text=True, timeout=900)
    line = done.stdout.strip().splitlines()[-1] if done.stdout.strip() else ""
    figures = dict(part.split("=", 1) for part in line.split() if "=" in part)
    if not figures:
        sys.stderr.write(done.stderr)
    return figures


class Simulator:
    """A headless simulator in its own runtime folder."""

    def __init__(self, stored=0):
        self.dir = tempfile.mkdtemp(prefix="quellmar-bench-")
        self.listen_port, self.bank_port, self.agent_port = free_port(), free_port(), free_port()
        self.db = os.path.join(self.dir, "quellmar.db")
        subprocess.run([os.path.join(BIN, "quellmar-mkdb"), self.db], check=True, capture_output=True)
        with sqlite3.connect(self.db) as db:
            db.execute("update serverinfo set serverport=?, serverlistenport=?, agentport=?",
                       (self.bank_port, self.listen_port, self.agent_port))
        with open(os.path.join(self.dir, "quellmar.ini"), "wb") as ini:
            ini.write(b"[PROGRAM]\r\nconfigini=1\r\nagentmode=1\r\nlocalcode=290000000000\r\n"
                      b"Profile=SHA\r\ndatabase=quellmar.db\r\n")
        settings = open(os.path.join(ROOT, "scripts", "businessset.default.ini"), "rb").read()
        with open(os.path.join(self.dir, "businessset.ini"), "wb") as out:
            out.write(settings)
        self.config = os.path.join(self.dir, "quellmar.ini")
        self.process = None

    def set_work_dates(self, date):
        """Sets the simulated bank's three work dates (yyyymmdd)."""
        with sqlite3.connect(self.db) as db:
            db.execute("update ParamInfo set ParamValue=? where ParamID='SHA' and "
                       "ParamName in ('当前工作日','大额工作日','小额工作日')", (date,))

    def compose(self, message_type):
        done = subprocess.run([os.path.join(BIN, "quellmar"), "--compose", message_type, "--config", self.config],
                              capture_output=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError("compose %s failed: %s" % (message_type, done.stderr.decode("utf-8", "replace")))
        return done.stdout

    def start(self):
        self.process = subprocess.Popen([os.path.join(BIN, "quellmar"), "--headless", "--config", self.config],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.process.stderr.readline().decode("utf-8", "replace")
            if "已启动" in line:
                return
            if not line and self.process.poll() is not None:
                break
        raise RuntimeError("simulator did not start")

    def stop(self):
        if self.process:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
            self.process = None

    def count(self, table):
        with sqlite3.connect(self.db) as db:
            return db.execute("select count(*) from %s" % table).fetchone()[0]

    def prefill(self, total):
        """Copies the stored messages until rcvinfo holds `total` rows."""
        self.copy_stored(total)
        # The copies go into the database file now, as the simulator's own
        # checkpoints would have put a day's traffic there, and not during the
        # measured run (a log of hundreds of megabytes left behind would be
        # copied back meanwhile and make every page lookup slower).
        db = sqlite3.connect(self.db)
        try:
            db.execute("pragma wal_checkpoint(truncate)").fetchall()
        finally:
            db.close()

    def copy_stored(self, total):
        with sqlite3.connect(self.db) as db:
            seed = db.execute("select id,ibpsno,ibpstype,workdate,rcvtime,returnstatus,portno,ibpshead,ibpsdetail,"
                              "sender,zhacha from rcvinfo order by id limit 1").fetchone()
            if seed is None:
                return
            details = db.execute("select tag,tagvalue,tagaddvalue,orderno from rcvdetail where id=?",
                                 (seed[0],)).fetchall()
            have = db.execute("select count(*) from rcvinfo").fetchone()[0]
            for n in range(have, total):
                cursor = db.execute(
                    "insert into rcvinfo(ibpsno,ibpstype,workdate,rcvtime,returnstatus,portno,ibpshead,ibpsdetail,"
                    "sender,zhacha) values(?,?,?,?,?,?,?,?,?,?)", ("HIST%016d" % n,) + tuple(seed[2:]))
                db.executemany("insert into rcvdetail(id,tag,tagvalue,tagaddvalue,orderno) values(?,?,?,?,?)",
                               [(cursor.lastrowid,) + tuple(d) for d in details])

    def cleanup(self):
        self.stop()
        shutil.rmtree(self.dir, ignore_errors=True)


def header_identifier(text):
    return text[78:98].decode("ascii", "replace").strip()


def unify_identifiers(text):
    """Gives the body's MsgId the header's message identifier, so one
    identifier per message turns up in every receipt (the 990 echoes the
    header's, the 900 and 603 the body's)."""
    header_id = header_identifier(text)
    start = text.find(b"<MsgId>")
    end = text.find(b"</MsgId>", start)
    if start >= 0 and end > start:
        text = text[:start + 7] + header_id.encode() + text[end:]
    return text


def write_template(text, folder, name):
    path = os.path.join(folder, name)
    with open(path, "wb") as out:
        out.write(text)
    return path


SEED_WORK_DATE = "20130101"


def simulator_run(count, window, rate=0, stored=0, label="sim", today=False):
    """With `today`, the bank's work dates are today's date, so the stored
    messages are today's traffic that every 603 settles."""
    sim = Simulator()
    try:
        if today:
            sim.set_work_dates(time.strftime("%Y%m%d"))
        message = unify_identifiers(sim.compose("121"))
        template = write_template(message, sim.dir, "121.txt")
        if stored:
            sim.start()
            run_generator(target_port=sim.listen_port, receipt_port=sim.bank_port, template=template,
                          template_id=header_identifier(message), count=1, window=1, expect=3, label="seed",
                          id_prefix="SEED", timeout=30)
            sim.stop()
            sim.prefill(stored)
        sim.start()
        figures = run_generator(target_port=sim.listen_port, receipt_port=sim.bank_port, template=template,
                                template_id=header_identifier(message), count=count, window=window, rate=rate,
                                expect=3, latency_type="900", label=label, pid=sim.process.pid, timeout=600)
        figures["rows"] = sim.count("rcvinfo") - (stored if stored else 0)
        return figures
    finally:
        sim.cleanup()


def reply_time(request_type, reply_type, stored):
    """Seconds from a request's last byte to its reply's, over `stored` stored messages."""
    sim = Simulator()
    try:
        message = unify_identifiers(sim.compose("121"))
        template = write_template(message, sim.dir, "121.txt")
        sim.start()
        run_generator(target_port=sim.listen_port, receipt_port=sim.bank_port, template=template,
                      template_id=header_identifier(message), count=1, window=1, expect=3, label="seed",
                      id_prefix="SEED", timeout=30)
        sim.stop()
        sim.prefill(stored)
        request = unify_identifiers(sim.compose(request_type))
        request_template = write_template(request, sim.dir, request_type + ".txt")
        sim.start()
        figures = run_generator(target_port=sim.listen_port, receipt_port=sim.bank_port, template=request_template,
                                template_id=header_identifier(request), count=1, window=1, expect=2,
                                latency_type=reply_type, label="reply", id_prefix="REQ", timeout=120)
        return float(figures.get("max_us", "nan")) / 1e6
    finally:
        sim.cleanup()


def raw_run(count, window):
    port = free_port()
    server = subprocess.Popen([os.path.join(BIN, "quellmar-bench-raw"), str(port)])
    try:
        time.sleep(0.3)
        folder = tempfile.mkdtemp(prefix="quellmar-bench-raw-")
        body = b"{H:02" + b" " * 127 + b"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><MsgId>RAWID000000000000001</MsgId>" + b"y" * 1800 + b"</Document>"
        template = write_template(body, folder, "raw.txt")
        figures = run_generator(target_port=port, same_connection=1, template=template,
                                template_id="RAWID000000000000001", count=count, window=window, expect=1,
                                label="raw", pid=server.pid)
        shutil.rmtree(folder, ignore_errors=True)
        return figures
    finally:
        server.kill()


def ensure_mountebank():
    binary = os.path.join(MB_DIR, "node_modules", "mountebank", "bin", "mb")
    if not os.path.exists(binary):
        subprocess.run(["npm", "install", "--silent", "--no-audit", "--no-fund", "--prefix", MB_DIR,
                        "mountebank@2.9.1"], check=True, capture_output=True)
    return binary


def mountebank_run(count):
    binary = ensure_mountebank()
    admin, port = free_port(), free_port()
    folder = tempfile.mkdtemp(prefix="quellmar-bench-mb-")
    server = subprocess.Popen(["node", binary, "--allowInjection", "--port", str(admin), "--host", "127.0.0.1",
                               "--loglevel", "warn", "--logfile", os.path.join(folder, "mb.log"),
                               "--pidfile", os.path.join(folder, "mb.pid")],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        reply_body = "{H:02" + " " * 127 + "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document>" + "x" * 400 + "</Document>"
        imposter = {
            "protocol": "tcp", "port": port, "host": "127.0.0.1", "mode": "text", "recordRequests": False,
            "endOfRequestResolver": {"inject": "function (requestData, logger) { if (requestData.length < 8) { return false; }"
                                               " var len = parseInt(requestData.substring(0, 8), 10);"
                                               " return requestData.length >= 8 + len; }"},
            "stubs": [{"responses": [{"is": {"data": "%08d" % len(reply_body) + reply_body}}]}],
        }
        deadline = time.time() + 30
        while True:
            try:
                request = urllib.request.Request("http://127.0.0.1:%d/imposters" % admin, data=json.dumps(imposter).encode(),
                                                 headers={"Content-Type": "application/json"})
                urllib.request.urlopen(request, timeout=5).read()
                break
            except Exception:
                if time.time() > deadline:
                    raise
                time.sleep(0.3)
        body = b"{H:02" + b" " * 127 + b"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><MsgId>MBKID000000000000001</MsgId>" + b"y" * 1800 + b"</Document>"
        template = write_template(body, folder, "mb.txt")
        return run_generator(target_port=port, same_connection=1, template=template,
                             template_id="MBKID000000000000001", count=count, window=1, expect=1,
                             label="mountebank", pid=server.pid, timeout=300)
    finally:
        server.kill()
        shutil.rmtree(folder, ignore_errors=True)


def median(runs, key):
    values = [float(r[key]) for r in runs if key in r]
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--count", type=int, default=5000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--scale", default="1000,10000,100000")
    parser.add_argument("--today", type=int, default=100000,
                        help="today's 121 messages stored before the work-dates-today run (0: no such run)")
    parser.add_argument("--skip-mountebank", action="store_true")
    parser.add_argument("--bin", help="folder of the built programs (default: build/bin)")
    args = parser.parse_args()
    if args.bin:
        global BIN
        BIN = os.path.abspath(args.bin)

    rows = []

    def interleaved(*makes):
        """The runs of rows that are compared by a ratio, taken in turn, so
        that the machine's speed drifting over the minutes weighs on each
        alike."""
        runs = [[] for _ in makes]
        for _ in range(args.runs):
            for collected, make in zip(runs, makes):
                collected.append(make())
        return runs

    def measure(label, make=None, runs=None):
        runs = runs if runs is not None else [make() for _ in range(args.runs)]
        row = {"label": label}
        for key in ("per_second", "p50_us", "p99_us", "max_us", "cpu_us_per_msg"):
            row[key] = median(runs, key)
        last = runs[-1]
        row["complete"] = last.get("complete", "?")
        row["received"] = last.get("received", "?")
        row["expected"] = last.get("expected", "?")
        row["rows"] = last.get("rows", "")
        before, after = float(last.get("rss_before_kb", -1)), float(last.get("rss_after_kb", -1))
        row["rss"] = "%.1f -> %.1f MB" % (before / 1024, after / 1024) if before > 0 else ""
        rows.append(row)
        print("  %-40s %10.0f msg/s  p50 %8.0f us  p99 %8.0f us" % (label, row["per_second"], row["p50_us"], row["p99_us"]),
              file=sys.stderr, flush=True)
        return row

    seed_date = "work dates %s-%s-%s" % (SEED_WORK_DATE[:4], SEED_WORK_DATE[4:6], SEED_WORK_DATE[6:])
    sim = measure("simulator, pipelined (window 64), %s" % seed_date, lambda: simulator_run(args.count, 64))
    # Ping-pong against Mountebank's, and today's stored against fresh: in turn.
    pp_runs, mb_runs = interleaved(lambda: simulator_run(min(args.count, 2000), 1),
                                   lambda: {} if args.skip_mountebank else mountebank_run(min(args.count, 5000)))
    sim_pp = measure("simulator, ping-pong, %s" % seed_date, runs=pp_runs)
    measure("simulator, offered 500/s, %s" % seed_date, lambda: simulator_run(min(args.count, 2500), 64, rate=500))
    today_runs = interleaved(lambda: simulator_run(args.count, 64, today=True),
                             lambda: simulator_run(args.count, 64, stored=args.today, today=True) if args.today else {})
    sim_today_fresh = measure("simulator, pipelined, work dates today", runs=today_runs[0])
    sim_today = None
    if args.today:
        sim_today = measure("simulator, pipelined, work dates today, %d of today's stored" % args.today,
                            runs=today_runs[1])
    raw = measure("raw frame server, pipelined (window 64)", lambda: raw_run(args.count * 4, 64))
    raw_pp = measure("raw frame server, ping-pong", lambda: raw_run(args.count, 1))
    mb = None
    if not args.skip_mountebank:
        mb = measure("Mountebank 2.9.1, ping-pong", runs=mb_runs)
    scale = []
    for stored in [int(s) for s in args.scale.split(",") if s]:
        scale.append((stored, measure("simulator, pipelined, %d stored, %s" % (stored, seed_date),
                                      lambda: simulator_run(args.count, 64, stored=stored))))
    largest = max([int(s) for s in args.scale.split(",") if s] or [0])
    t711 = reply_time("710", "711", largest)
    t721 = reply_time("720", "721", largest)

    print()
    print("| run | msgs/s | p50 us | p99 us | max us | CPU us/msg | answered | receipts (got/expected) | rcvinfo rows | RSS |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for row in rows:
        print("| %s | %.0f | %.0f | %.0f | %.0f | %.0f | %s | %s/%s | %s | %s |" % (
            row["label"], row["per_second"], row["p50_us"], row["p99_us"], row["max_us"], row["cpu_us_per_msg"],
            row["complete"], row["received"], row["expected"], row["rows"], row["rss"]))
    print()
    print("Ratios (medians):")
    print("  simulator / raw, pipelined:          %.3f" % (sim["per_second"] / raw["per_second"]))
    print("  simulator / raw, ping-pong:          %.3f" % (sim_pp["per_second"] / raw_pp["per_second"]))
    if mb:
        print("  simulator / Mountebank, ping-pong:   %.3f" % (sim_pp["per_second"] / mb["per_second"]))
        print("  simulator pipelined / Mountebank:    %.3f" % (sim["per_second"] / mb["per_second"]))
    if sim_today:
        print("  today's %d stored / fresh, work dates today: %.3f" % (
            args.today, sim_today["per_second"] / sim_today_fresh["per_second"]))
    if len(scale) >= 2:
        print("  throughput %d stored / %d stored:  %.3f" % (scale[-1][0], scale[0][0],
                                                            scale[-1][1]["per_second"] / scale[0][1]["per_second"]))
    print("  711 reply over %d stored: %.3f s" % (largest, t711))
    print("  721 reply over %d stored: %.3f s" % (largest, t721))


if __name__ == "__main__":
    main()
