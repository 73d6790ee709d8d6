#!/usr/bin/env bash
# What the build costs, and where: preprocessed lines per source and per target, and from
# clang's -ftime-trace the slowest sources and the headers that cost most. docs/design/build.md
# says how to read it.
#
#   scripts/build-report.sh [--build-dir DIR] [-j N] [--lines] [--trace] [--match REGEX]
#                           [--every N] [--out DIR] [--reuse]
#
# --lines   preprocess every compile command of DIR/compile_commands.json (`clang++ -E`) and give
#           per target and in all two counts: raw, each source on its own with every header's
#           text (a batch's sources one by one, a precompiled header's text in full), as a build
#           without batches or precompiled headers reads it; and parsed, what this build makes
#           the compiler read as text: a batch once, a precompiled header's text once per
#           target, and each source beyond it. Also the project's headers with most parsed
#           lines (what they bring in, summed over the compiles that reach them).
# --trace   read the *.json traces that a build with -ftime-trace left beside its objects; where
#           there are none, compile the selected commands once more with -ftime-trace into
#           OUT/trace (objects thrown away; the build tree is not touched); --reuse keeps the
#           traces already in OUT/trace (a report again, or of another tree's traces).
# Neither flag: both. --match keeps the sources whose path matches REGEX; --every N keeps one
# selected source in N (a sample, for a loaded machine). The build directory needs only to be
# configured (compile_commands.json), plus a build for the generated moc sources.
# Written to OUT (default DIR/build-report): lines.tsv, header-lines.tsv, trace.tsv, headers.tsv
# and report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import argparse, collections, json, os, re, shlex, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

ap = argparse.ArgumentParser(prog="build-report.sh")
ap.add_argument("--build-dir", default="build/debug")
ap.add_argument("-j", type=int, default=3)
ap.add_argument("--lines", action="store_true")
ap.add_argument("--trace", action="store_true")
ap.add_argument("--match", default="")
ap.add_argument("--every", type=int, default=1)
ap.add_argument("--out", default="")
ap.add_argument("--reuse", action="store_true")
args = ap.parse_args()
if not args.lines and not args.trace:
    args.lines = args.trace = True
root = os.getcwd()
build = os.path.abspath(args.build_dir)
out_dir = os.path.abspath(args.out or os.path.join(build, "build-report"))
os.makedirs(out_dir, exist_ok=True)

db_path = os.path.join(build, "compile_commands.json")
if not os.path.exists(db_path):
    sys.exit(f"no {db_path}: configure first (cmake --preset debug)")
entries = []
for e in json.load(open(db_path)):
    argv = e["arguments"] if "arguments" in e else shlex.split(e["command"])
    if argv[0].endswith("ccache"):
        argv = argv[1:]
    if e["file"].endswith("cmake_pch.hxx.cxx"):
        continue  # the precompiled header itself: counted in every source that includes it
    entries.append(dict(dir=e["directory"], file=e["file"], argv=argv))
if args.match:
    entries = [e for e in entries if re.search(args.match, e["file"])]
entries = entries[:: max(1, args.every)]


def target_of(e):
    argv = e["argv"]
    obj = argv[argv.index("-o") + 1] if "-o" in argv else ""
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
    return m.group(1) if m else "?"


def rel(path):
    path = os.path.abspath(path)
    for base in (build, root):
        if path.startswith(base + "/"):
            return os.path.relpath(path, base)
    return path


def stripped(argv):
    """The command without its output, dependency files and precompiled header binary; the
    header's text stays included."""
    res, i = [], 0
    while i < len(argv):
        a = argv[i]
        if a in ("-o", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if a in ("-c", "-MD", "-MMD", "-Winvalid-pch"):
            i += 1
            continue
        if a == "-Xclang" and i + 3 < len(argv) and argv[i + 1] in ("-include-pch", "-include"):
            # At the driver level an -include beside a .pch would pick the binary up again.
            if argv[i + 1] == "-include":
                res += argv[i : i + 4]
            i += 4
            continue
        res.append(a)
        i += 1
    return res


MARKER = re.compile(rb'^# \d+ "([^"]*)"((?: \d)*)$', re.M)
UNITY_SOURCE = re.compile(r'^#include "([^"]+)"', re.M)


def preprocess(argv, cwd, skip=0):
    """Lines of `-E` output and, per header entered after the first `skip` lines, the lines it
    brought in with everything it included (from the line markers: 1 enters a file, 2 returns)."""
    p = subprocess.run(argv + ["-E", "-o", "-"], cwd=cwd, stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL)
    if p.returncode != 0:
        return -1, {}
    text = p.stdout
    headers, stack, line, pos = collections.Counter(), [], 0, 0
    for m in MARKER.finditer(text):
        line += text.count(b"\n", pos, m.start())
        pos = m.start()
        flags = m.group(2).split()
        if b"1" in flags:
            stack.append((m.group(1), line))
        elif b"2" in flags and stack:
            name, entered = stack.pop()
            if entered >= skip:
                headers[name.decode(errors="replace")] += line - entered
    return text.count(b"\n"), headers


def with_file(argv, old, new):
    return [new if a == old else a for a in argv]


def uses_pch(argv):
    return any(a == "-include-pch" for a in argv)


empty_source = os.path.join(out_dir, "empty.cpp")
open(empty_source, "w").close()
prefix_cache = {}


def pch_prefix(e):
    """Lines every source of a target with a precompiled header begins with: its command on
    an empty source (the header's text and the forced includes)."""
    key = target_of(e)
    if key not in prefix_cache:
        n = preprocess(with_file(stripped(e["argv"]), e["file"], empty_source), e["dir"])[0]
        prefix_cache[key] = max(n, 0)  # if it fails, the sources keep the header's text
    return prefix_cache[key]


def count_lines(e):
    """(raw lines per source, parsed lines, parsed lines per header) of one compile command.
    Raw: each source on its own with every header's text, as a build without batches or
    precompiled headers reads it. Parsed: what this command makes the compiler read as text:
    a batch once; a source with a precompiled header only beyond the header's text (the
    header's own text counted once per target, in the report)."""
    argv = stripped(e["argv"])
    if "/Unity/unity_" in e["file"]:
        parsed, headers = preprocess(argv, e["dir"])
        members = UNITY_SOURCE.findall(open(e["file"]).read())
        raw = [(m, preprocess(with_file(argv, e["file"], m), e["dir"])[0]) for m in members]
        if parsed < 0 or any(n < 0 for _, n in raw):
            return e, [(e["file"], -1)], -1, {}
        return e, raw, parsed, headers
    skip = pch_prefix(e) if uses_pch(e["argv"]) else 0
    n, headers = preprocess(argv, e["dir"], skip)
    return e, [(e["file"], n)], (n - skip if n >= 0 else -1), headers


report = []
if args.lines:
    with ThreadPoolExecutor(args.j) as pool:
        results = list(pool.map(count_lines, entries))
    failed = [rel(e["file"]) for e, _, p, _ in results if p < 0]
    results = [r for r in results if r[2] >= 0]
    raw_t, parsed_t, sources, commands = (collections.Counter() for _ in range(4))
    header_lines, header_users = collections.Counter(), collections.Counter()
    per_source = []
    for e, raw, parsed, headers in results:
        t = target_of(e)
        raw_t[t] += sum(n for _, n in raw)
        parsed_t[t] += parsed
        sources[t] += len(raw)
        commands[t] += 1
        per_source += [(n, t, f) for f, n in raw]
        merged = collections.Counter()
        for h, n in headers.items():
            merged[os.path.normpath(os.path.join(e["dir"], h))] += n
        for h, n in merged.items():
            header_lines[h] += n
            header_users[h] += 1
    pch_targets = {target_of(e) for e, _, _, _ in results if uses_pch(e["argv"])}
    for t in pch_targets:
        parsed_t[t] += prefix_cache[t]
        commands[t] += 1
    raw_all, parsed_all = sum(raw_t.values()), sum(parsed_t.values())
    with open(os.path.join(out_dir, "lines.tsv"), "w") as f:
        for n, t, path in sorted(per_source, reverse=True):
            f.write(f"{n}\t{t}\t{rel(path)}\n")
    with open(os.path.join(out_dir, "header-lines.tsv"), "w") as f:
        for h, n in header_lines.most_common():
            f.write(f"{n}\t{header_users[h]}\t{rel(h)}\n")
    report.append(f"== preprocessed lines: raw {raw_all:,} in {sum(sources.values())} sources,"
                  f" parsed {parsed_all:,} in {sum(commands.values())} compiles"
                  + (f" ({len(failed)} failed: {' '.join(failed[:5])})" if failed else ""))
    report.append(f"{'raw':>12} {'sources':>7} {'parsed':>12} {'compiles':>8} {'parsed/raw':>10}  target")
    for t, n in raw_t.most_common():
        mark = " (pch)" if t in pch_targets else ""
        report.append(f"{n:>12,} {sources[t]:>7} {parsed_t[t]:>12,} {commands[t]:>8}"
                      f" {parsed_t[t] / n:>10.0%}  {t}{mark}")
    report.append("-- 20 sources with most lines (raw)")
    for n, _, path in sorted(per_source, reverse=True)[:20]:
        report.append(f"{n:>12,}  {rel(path)}")
    report.append("-- 20 project headers with most parsed lines: lines with what they include,"
                  " summed over compiles; compiles")
    own = [(h, n) for h, n in header_lines.most_common()
           if os.path.abspath(h).startswith(root + "/") and "<" not in h
           and not h.endswith((".cpp", ".cxx"))]
    for h, n in own[:20]:
        report.append(f"{n:>12,} {header_users[h]:>5}  {rel(h)}")


def trace_path(e):
    argv = e["argv"]
    if "-o" not in argv:
        return None
    obj = os.path.join(e["dir"], argv[argv.index("-o") + 1])
    return os.path.splitext(obj)[0] + ".json"


def run_trace(e):
    tdir = os.path.join(out_dir, "trace")
    os.makedirs(tdir, exist_ok=True)
    name = re.sub(r"[^A-Za-z0-9_.]", "_", rel(e["file"])) + ".json"
    path = os.path.join(tdir, name)
    if args.reuse and os.path.exists(path):
        return path
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [a for a in e["argv"]]
        cmd[cmd.index("-o") + 1] = os.path.join(tmp, "out.o")
        cmd += [f"-ftime-trace={path}", "-ftime-trace-granularity=200"]
        p = subprocess.run(cmd, cwd=e["dir"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return path if p.returncode == 0 and os.path.exists(path) else None


if args.trace:
    traced = {id(e): trace_path(e) for e in entries}
    have = [e for e in entries if traced[id(e)] and os.path.exists(traced[id(e)])]
    if not have:
        with ThreadPoolExecutor(args.j) as pool:
            paths = list(pool.map(run_trace, entries))
        for e, p in zip(entries, paths):
            traced[id(e)] = p
        have = [e for e in entries if traced[id(e)]]
    times = []
    header_time = collections.Counter()
    header_users = collections.Counter()
    for e in have:
        events = json.load(open(traced[id(e)])).get("traceEvents", [])
        total = 0
        seen = collections.Counter()
        opened = []  # clang 19 writes a header's parse as a begin and an end event, nested
        for ev in events:
            if ev.get("name") == "ExecuteCompiler":
                total = max(total, ev.get("dur", 0))
            elif ev.get("name") == "Source":
                if "dur" in ev:
                    seen[ev.get("args", {}).get("detail", "")] += ev["dur"]
                elif ev.get("ph") == "b":
                    opened.append((ev.get("args", {}).get("detail", ""), ev["ts"]))
                elif ev.get("ph") == "e" and opened:
                    h, start = opened.pop()
                    seen[h] += ev["ts"] - start
        for h, d in seen.items():
            header_time[h] += d
            header_users[h] += 1
        times.append((total / 1e6, target_of(e), rel(e["file"])))
    with open(os.path.join(out_dir, "trace.tsv"), "w") as f:
        for s, t, p in sorted(times, reverse=True):
            f.write(f"{s:.2f}\t{t}\t{p}\n")
    with open(os.path.join(out_dir, "headers.tsv"), "w") as f:
        for h, d in header_time.most_common():
            f.write(f"{d / 1e6:.2f}\t{header_users[h]}\t{rel(h)}\n")
    report.append(f"== compile time: {len(times)} sources traced")
    by_folder = collections.defaultdict(list)
    for s, _, p in times:
        m = re.match(r"(src/[a-z0-9_]+|packages/[a-z0-9_]+|tests/[a-z0-9_]+|tools/[a-z0-9_]+)", p)
        folder = m.group(1) if m else "other"
        by_folder[folder + (" (tests)" if "/tests/" in p[len(folder):] else "")].append(s)
    report.append(f"{'mean s':>8} {'sources':>7}  folder")
    for k, v in sorted(by_folder.items(), key=lambda kv: -sum(kv[1]) / len(kv[1])):
        report.append(f"{sum(v) / len(v):>8.2f} {len(v):>7}  {k}")
    report.append("-- 20 slowest sources (s)")
    for s, _, p in sorted(times, reverse=True)[:20]:
        report.append(f"{s:>8.2f}  {p}")
    report.append("-- 20 costliest headers: parse time summed over includers (s), includers")
    for h, d in header_time.most_common(20):
        report.append(f"{d / 1e6:>8.1f} {header_users[h]:>5}  {rel(h)}")

text = "\n".join(report) + "\n"
open(os.path.join(out_dir, "report.txt"), "w").write(text)
sys.stdout.write(text)
PY
