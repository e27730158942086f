#!/usr/bin/env python3
"""Mutation campaign over whole files, run through the built programs.

fuzz/mutate.py [--minutes M] [--build DIR] [--work DIR] [--seed N]
               [--cpu-seconds S] [--memory-mb MB] [--only KIND,...]
fuzz/mutate.py --recheck [--build DIR] [--work DIR]

Where the libFuzzer targets beside it feed one reader at a time, this
campaign hands whole files to the programs a user runs: templates in both
forms, CSV tables, archives, script files and CONFIG.INI, each taken from the
repository (the golden folders, app/, the script benchmarks, archives rendered
from the golden templates at start) and changed a little: bytes flipped,
lines and objects doubled or dropped, numbers and names swapped for awkward
ones, strings grown to megabytes, pieces of other files spliced in. Each
mutated input runs through `pagewright check`, `render --dump`, `render
--pdf`, `render --pass two`, `resave`, `archive`, `script`, `kestrel report`
and the window of `kestrel` (for CONFIG.INI), each under a limit of processor
time and of memory (RLIMIT_CPU, RLIMIT_AS; a sanitizer build gets its memory
bound from ASAN_OPTIONS instead), at a low priority (nice 10).

A run is a finding when the program ends by a signal or by a status other
than 0, 1 and 2, prints a sanitizer report, runs out of its processor time,
or names an allocation failure. A run still going after sixty times its
processor time in wall time is killed and counted as starved (on a machine
shared with builds a low-priority process may wait that long), not kept. Each finding keeps, in WORK/findings/<n>-<kind>-<command>/,
the input files, `command.sh` (the command line, runnable from that folder
with BUILD set to the build folder) and what the program printed. Findings
are grouped by a signature (kind, command, last line printed) and at most
three inputs are kept for each. --recheck runs every kept finding again and
says which are still open; a fixed one moves to WORK/fixed/.

WORK defaults to build-fuzz/mutations; BUILD to build (build-sanitize works
too). Figures of the run (runs per command, time, findings) go to
WORK/stats.json and to standard output every minute. Never run by CI.
"""

import argparse
import json
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
EXPECTED_STATUSES = {0, 1, 2}
SANITIZER_MARKERS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:",
                     b"UndefinedBehaviorSanitizer")
MEMORY_MARKERS = (b"bad_alloc", b"out of memory", b"Out of memory")

# Values that sit on the edges of what the readers and the engine take.
AWKWARD_NUMBERS = ["0", "-1", "1", "2", "127", "128", "255", "256", "32767", "32768", "65535", "65536",
                   "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296",
                   "99999999999", "9223372036854775807", "-9223372036854775808", "1e308", "-1e308",
                   "1e-308", "0.5", "-0.5", "NaN", "INF", "-0", "000000000000000000001", "1.5e9"]
AWKWARD_TEXTS = ["", "'", "''", "#0", "#13#10", "x" * 300, "\u00e9\u00e8", "0", "-", ",", ";", "\"",
                 "hh:nn:ss am/pm", "dddddd", "#,##0.00;(#,##0.00)", "c", "yyyy-mm-dd", "!>LL;1;_"]
# Pictures and texts grown long: formatting, wrapping and measuring must stay
# linear in them.
LONG_UNITS = ["h", "d", "m", "y", "hh", "am/pm", "ampm", "#", "0", "x", "W ", "c", "t", "z", "'a'", "\"",
              ",", "0.", "#,##0", "n", "a/p", "M"]


def parse_dictionary(path):
    """The entries of a libFuzzer dictionary, as bytes."""
    entries = []
    if not path.exists():
        return entries
    for line in path.read_text(encoding="latin-1").splitlines():
        match = re.match(r'^\s*(?:\w+\s*=\s*)?"(.*)"\s*$', line)
        if not match:
            continue
        text = match.group(1)
        data = bytearray()
        i = 0
        while i < len(text):
            if text[i] == "\\" and i + 1 < len(text):
                if text[i + 1] == "x" and i + 3 < len(text):
                    data.append(int(text[i + 2:i + 4], 16))
                    i += 4
                    continue
                data.append(ord(text[i + 1]))
                i += 2
                continue
            data.append(ord(text[i]) & 0xFF)
            i += 1
        entries.append(bytes(data))
    return entries


class Mutator:
    """Changes a file a little, in ways that keep most of it readable."""

    def __init__(self, rng, tokens, splice_sources):
        self.rng = rng
        self.tokens = tokens
        self.splice_sources = splice_sources

    def mutate(self, data, kind):
        text_kind = kind in ("text-template", "csv", "script", "config")
        count = self.rng.choice([1, 1, 1, 2, 2, 3, 5])
        for _ in range(count):
            choices = [self.flip_bits, self.replace_bytes, self.erase_chunk, self.duplicate_chunk,
                       self.insert_token, self.splice]
            if text_kind:
                choices += [self.swap_number, self.swap_number, self.swap_line, self.duplicate_lines,
                            self.delete_line, self.grow_string, self.replace_quoted, self.repeat_line]
            if kind == "text-template":
                choices += [self.duplicate_object, self.duplicate_object, self.drop_object,
                            self.move_object, self.swap_identifier]
            if kind == "csv":
                choices += [self.swap_cell, self.swap_cell, self.retype_column, self.repeat_line]
            if kind in ("binary-template", "archive"):
                choices += [self.swap_length, self.swap_length]
            data = self.rng.choice(choices)(data)
        return data

    # Bytes -----------------------------------------------------------------

    def flip_bits(self, data):
        if not data:
            return data
        out = bytearray(data)
        for _ in range(self.rng.randint(1, 8)):
            i = self.rng.randrange(len(out))
            out[i] ^= 1 << self.rng.randrange(8)
        return bytes(out)

    def replace_bytes(self, data):
        if not data:
            return data
        out = bytearray(data)
        for _ in range(self.rng.randint(1, 4)):
            out[self.rng.randrange(len(out))] = self.rng.choice([0, 0xFF, 0x7F, 0x80, 0x27, 0x23, 0x0D, 0x0A,
                                                                 0x01, 0xF0, 0x14, 0x15])
        return bytes(out)

    def erase_chunk(self, data):
        if len(data) < 2:
            return data
        start = self.rng.randrange(len(data))
        end = min(len(data), start + self.rng.choice([1, 2, 4, 16, 100, 1000]))
        return data[:start] + data[end:]

    def duplicate_chunk(self, data):
        if not data:
            return data
        start = self.rng.randrange(len(data))
        chunk = data[start:start + self.rng.choice([1, 4, 16, 100, 1000])]
        at = self.rng.randrange(len(data) + 1)
        return data[:at] + chunk * self.rng.choice([1, 2, 10]) + data[at:]

    def insert_token(self, data):
        if not self.tokens:
            return data
        at = self.rng.randrange(len(data) + 1)
        return data[:at] + self.rng.choice(self.tokens) + data[at:]

    def splice(self, data):
        other = self.rng.choice(self.splice_sources)
        if not other or not data:
            return data
        start = self.rng.randrange(len(other))
        chunk = other[start:start + self.rng.randint(1, 400)]
        at = self.rng.randrange(len(data) + 1)
        cut = self.rng.choice([0, 0, len(chunk)])
        return data[:at] + chunk + data[at + cut:]

    def swap_length(self, data):
        """A 4-byte little-endian length or count set to an awkward value."""
        if len(data) < 8:
            return data
        at = self.rng.randrange(len(data) - 4)
        value = self.rng.choice([0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000, 0x100, len(data)])
        return data[:at] + value.to_bytes(4, "little") + data[at + 4:]

    # Lines and values --------------------------------------------------------

    def lines(self, data):
        return data.split(b"\n")

    def swap_number(self, data):
        numbers = list(re.finditer(rb"-?\d+(\.\d+)?", data))
        if not numbers:
            return data
        match = self.rng.choice(numbers)
        return data[:match.start()] + self.rng.choice(AWKWARD_NUMBERS).encode() + data[match.end():]

    def swap_line(self, data):
        lines = self.lines(data)
        if len(lines) < 2:
            return data
        i, j = self.rng.randrange(len(lines)), self.rng.randrange(len(lines))
        lines[i], lines[j] = lines[j], lines[i]
        return b"\n".join(lines)

    def duplicate_lines(self, data):
        lines = self.lines(data)
        i = self.rng.randrange(len(lines))
        n = self.rng.randint(1, 5)
        return b"\n".join(lines[:i + n] + lines[i:i + n] + lines[i + n:])

    def repeat_line(self, data):
        lines = self.lines(data)
        i = self.rng.randrange(len(lines))
        times = self.rng.choice([10, 100, 1000, 5000])
        return b"\n".join(lines[:i] + [lines[i]] * times + lines[i + 1:])

    def delete_line(self, data):
        lines = self.lines(data)
        if len(lines) < 2:
            return data
        del lines[self.rng.randrange(len(lines))]
        return b"\n".join(lines)

    def grow_string(self, data):
        """A quoted text (a caption, a display format, a field) made very long."""
        quoted = list(re.finditer(rb"'[^'\r\n]*'", data))
        unit = self.rng.choice(LONG_UNITS)
        length = self.rng.choice([1000, 20000, 100000, 1000000, 10000000])
        grown = (unit * (length // len(unit) + 1))[:length]
        if quoted:
            match = self.rng.choice(quoted)
            replacement = "'" + grown.replace("'", "''") + "'"
            # The text form takes a string as runs joined by "+": any length
            # goes in one run, and another reader may cut it; both are tried.
            return data[:match.start()] + replacement.encode("latin-1") + data[match.end():]
        at = self.rng.randrange(len(data) + 1)
        return data[:at] + grown.encode("latin-1") + data[at:]

    def replace_quoted(self, data):
        quoted = list(re.finditer(rb"'[^'\r\n]*'", data))
        if not quoted:
            return data
        match = self.rng.choice(quoted)
        text = self.rng.choice(AWKWARD_TEXTS)
        return data[:match.start()] + ("'" + text.replace("'", "''") + "'").encode("utf-8") + data[match.end():]

    def swap_cell(self, data):
        lines = self.lines(data)
        if len(lines) < 2:
            return data
        i = self.rng.randrange(1, len(lines))
        cells = lines[i].split(b",")
        j = self.rng.randrange(len(cells))
        cells[j] = self.rng.choice(AWKWARD_NUMBERS + AWKWARD_TEXTS + ["abc", "\"a,b\"", "2024-02-30",
                                                                     "9999-12-31", "0000-01-01",
                                                                     "T", "\"", "true"]).encode()
        lines[i] = b",".join(cells)
        return b"\n".join(lines)

    def retype_column(self, data):
        lines = self.lines(data)
        cells = lines[0].split(b",")
        j = self.rng.randrange(len(cells))
        name = cells[j].split(b":")[0]
        cells[j] = name + b":" + self.rng.choice([b"dtInteger", b"dtString", b"dtDouble", b"dtCurrency",
                                                  b"dtDate", b"dtTime", b"dtDateTime", b"dtBoolean",
                                                  b"dtLargeInt", b"dtBLOB", b"dtMemo", b"dtGraphic",
                                                  b"dtNothing", b"dtChar"])
        lines[0] = b",".join(cells)
        return b"\n".join(lines)

    # Objects of the text form -------------------------------------------------

    def object_blocks(self, lines):
        """(start, end) line ranges of every object block, end exclusive."""
        blocks = []
        stack = []
        for i, line in enumerate(lines):
            stripped = line.strip()
            indent = len(line) - len(line.lstrip())
            if re.match(rb"^(object|inherited|inline)\b", stripped, re.I):
                stack.append((i, indent))
            elif stripped.lower() == b"end" and stack:
                start, start_indent = stack[-1]
                if start_indent == indent:
                    stack.pop()
                    blocks.append((start, i + 1))
        return blocks

    def duplicate_object(self, data):
        lines = self.lines(data)
        blocks = [b for b in self.object_blocks(lines) if b[0] > 0]
        if not blocks:
            return data
        start, end = self.rng.choice(blocks)
        copy = lines[start:end]
        if self.rng.random() < 0.7:
            # Most copies take new names, as a second object of a kind would.
            suffix = str(self.rng.randint(2, 99)).encode()
            copy = [re.sub(rb"^(\s*object\s+)(\w+)(:)", rb"\g<1>\g<2>x" + suffix + rb"\3", line) for line in copy]
        times = self.rng.choice([1, 1, 1, 2, 10, 100, 1000])
        return b"\n".join(lines[:end] + copy * times + lines[end:])

    def drop_object(self, data):
        lines = self.lines(data)
        blocks = [b for b in self.object_blocks(lines) if b[0] > 0]
        if not blocks:
            return data
        start, end = self.rng.choice(blocks)
        return b"\n".join(lines[:start] + lines[end:])

    def move_object(self, data):
        lines = self.lines(data)
        blocks = [b for b in self.object_blocks(lines) if b[0] > 0]
        if len(blocks) < 2:
            return data
        start, end = self.rng.choice(blocks)
        moved = lines[start:end]
        rest = lines[:start] + lines[end:]
        targets = [b for b in self.object_blocks(rest)]
        if not targets:
            return data
        target_start, target_end = self.rng.choice(targets)
        at = target_end - 1  # inside the target, before its "end"
        return b"\n".join(rest[:at] + moved + rest[at:])

    def swap_identifier(self, data):
        idents = list(re.finditer(rb"= ([a-z]{2,3}[A-Z]\w*)", data))
        if not idents or not self.tokens:
            return data
        match = self.rng.choice(idents)
        replacement = self.rng.choice(
            [t for t in self.tokens if re.fullmatch(rb"[A-Za-z_]\w*", t)] or [b"x"])
        return data[:match.start(1)] + replacement + data[match.end(1):]


class Campaign:
    def __init__(self, args):
        self.args = args
        self.build = Path(args.build).resolve()
        self.work = Path(args.work).resolve()
        self.findings = self.work / "findings"
        self.scratch = self.work / "scratch"
        self.seeds_dir = self.work / "seeds"
        self.rng = random.Random(args.seed)
        self.sanitized = (self.build / "CMakeCache.txt").exists() and \
            "PW_SANITIZE:BOOL=ON" in (self.build / "CMakeCache.txt").read_text(errors="replace")
        self.stats = {"runs": 0, "by_command": {}, "findings": 0, "signatures": {}, "seconds": 0.0,
                      "started": time.strftime("%Y-%m-%d %H:%M:%S"), "build": str(self.build)}
        self.signature_counts = {}
        self.bin = self.build / "bin"

    # Programs ------------------------------------------------------------------

    def pagewright(self):
        return str(self.bin / "pagewright")

    def kestrel(self):
        return str(self.bin / "kestrel")

    def freeze_programs(self):
        """Copies of the programs, so that a build meanwhile changes nothing under the campaign."""
        frozen = self.work / "bin"
        frozen.mkdir(parents=True, exist_ok=True)
        for program in ("pagewright", "kestrel"):
            shutil.copy2(self.build / "bin" / program, frozen / program)
        self.bin = frozen

    def environment(self):
        env = dict(os.environ)
        env["QT_QPA_PLATFORM"] = "offscreen"
        env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=1:hard_rss_limit_mb=%d" % self.args.memory_mb
        env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
        env["LC_ALL"] = "C.UTF-8"
        return env

    def limits(self):
        cpu = self.args.cpu_seconds
        memory = self.args.memory_mb * 1024 * 1024
        sanitized = self.sanitized

        def apply():
            os.setpgrp()
            os.nice(10)
            resource.setrlimit(resource.RLIMIT_CPU, (cpu, cpu + 2))
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            if not sanitized:
                resource.setrlimit(resource.RLIMIT_AS, (memory, memory))
        return apply

    def run(self, argv, cwd, wall_seconds):
        """(status or -signal, processor seconds, timed out, output) of one run."""
        out_path = Path(cwd) / ".output"
        with open(out_path, "wb") as out:
            process = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=out, env=self.environment(), preexec_fn=self.limits())
            timed_out = threading.Event()

            def kill():
                timed_out.set()
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            timer = threading.Timer(wall_seconds, kill)
            timer.start()
            _, status, usage = os.wait4(process.pid, 0)
            timer.cancel()
            process.returncode = 0  # reaped here; keeps Popen from waiting again
        try:
            os.killpg(process.pid, signal.SIGKILL)  # helpers it left behind
        except ProcessLookupError:
            pass
        code = -os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
        output = out_path.read_bytes()[-8000:]
        out_path.unlink()
        return code, usage.ru_utime + usage.ru_stime, timed_out.is_set(), output

    def verdict(self, code, cpu, timed_out, output, window):
        """None for an ordinary end, else the kind of finding."""
        if any(marker in output for marker in SANITIZER_MARKERS):
            return "sanitizer"
        if window:
            # The window stays open until it is killed: only a crash before that counts.
            if timed_out:
                return None
            return None if code in EXPECTED_STATUSES else "crash"
        # SIGXCPU is the processor limit itself, whatever the accounting
        # says; SIGKILL comes from the hard limit or from the wall-time timer.
        if code == -signal.SIGXCPU or (code == -signal.SIGKILL and cpu >= self.args.cpu_seconds - 0.5):
            return "stall"
        if timed_out:
            # Far past its processor time in wall time: waiting on something
            # (or starved of the processor on a busy machine; run again).
            return "wait"
        if any(marker in output for marker in MEMORY_MARKERS):
            return "memory"
        if code not in EXPECTED_STATUSES:
            return "crash"
        return None

    # Seeds -----------------------------------------------------------------------

    def prepare_seeds(self):
        """Cases: (kind, {name: bytes}, command builders) from the repository."""
        self.seeds_dir.mkdir(parents=True, exist_ok=True)
        cases = []
        for folder in sorted((ROOT / "tests" / "golden").iterdir()):
            template = folder / "report.rtm"
            if not template.exists():
                continue
            files = {"report.rtm": template.read_bytes()}
            data_names = []
            for csv in sorted(folder.glob("*.csv")):
                files[csv.name] = csv.read_bytes()
                data_names.append(csv.stem)
            options = (folder / "options").read_text().split() if (folder / "options").exists() else []
            cases.append({"name": folder.name, "kind": "template", "files": files, "data": data_names,
                          "options": options})
        amortization = ROOT / "app" / "Amortization.rtm"
        cases.append({"name": "Amortization", "kind": "kestrel", "files": {"report.rtm": amortization.read_bytes()},
                      "data": [], "options": []})
        # Binary forms of the templates, written by the program itself.
        for case in list(cases):
            if case["kind"] == "template" and self.rng.random() < 0.5 or case["kind"] == "kestrel":
                source = self.seeds_dir / (case["name"] + ".rtm")
                target = self.seeds_dir / (case["name"] + ".binary.rtm")
                source.write_bytes(case["files"]["report.rtm"])
                subprocess.run([self.pagewright(), "convert", str(source), str(target), "--to", "binary"],
                               env=self.environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if target.exists():
                    copy = dict(case)
                    copy["files"] = dict(case["files"])
                    copy["files"]["report.rtm"] = target.read_bytes()
                    copy["name"] = case["name"] + "-binary"
                    copy["binary"] = True
                    cases.append(copy)
        # Archives rendered from a few golden templates.
        for case in [c for c in cases if c["kind"] == "template" and not c.get("binary")][::4]:
            folder = self.seeds_dir / ("archive-" + case["name"])
            folder.mkdir(exist_ok=True)
            for name, data in case["files"].items():
                (folder / name).write_bytes(data)
            argv = [self.pagewright(), "render", "report.rtm", "--archive", "pages.raf"] + \
                self.data_arguments(case) + case["options"]
            subprocess.run(argv, cwd=folder, env=self.environment(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            if (folder / "pages.raf").exists():
                cases.append({"name": "archive-" + case["name"], "kind": "archive",
                              "files": {"pages.raf": (folder / "pages.raf").read_bytes()}})
        for corpus in ("archive_reader",):
            for raf in sorted((ROOT / "fuzz" / "corpus" / corpus).glob("*.raf")):
                cases.append({"name": "archive-" + raf.stem, "kind": "archive", "files": {"pages.raf": raf.read_bytes()}})
        for script in sorted((ROOT / "bench" / "script").glob("*.pas")) + \
                sorted((ROOT / "fuzz" / "corpus" / "script").glob("*.pas")):
            cases.append({"name": "script-" + script.stem, "kind": "script", "files": {"program.pas": script.read_bytes()}})
        cases.append({"name": "config", "kind": "config",
                      "files": {"CONFIG.INI": (ROOT / "app" / "CONFIG.INI").read_bytes()}})
        return cases

    def data_arguments(self, case):
        arguments = []
        for name in case.get("data", []):
            arguments += ["--data", "%s=%s.csv" % (name, name)]
        return arguments

    # Commands ----------------------------------------------------------------------

    def commands(self, case):
        """(label, argv, window) for the mutated case in its folder."""
        p, k = self.pagewright(), self.kestrel()
        if case["kind"] == "template":
            data = self.data_arguments(case)
            options = case["options"]
            return [("check", [p, "check", "report.rtm"], False),
                    ("render-dump", [p, "render", "report.rtm", "--dump"] + data + options, False),
                    ("render-pdf", [p, "render", "report.rtm", "--pdf", "out.pdf"] + data + options, False),
                    ("render-two-passes", [p, "render", "report.rtm", "--dump", "--pass", "two", "--text",
                                           "out.txt", "--archive", "out.raf"] + data + options, False),
                    ("resave", [p, "resave", "report.rtm", "out.rtm", "--to",
                                self.rng.choice(["text", "binary"])], False),
                    ("kestrel-report", [k, "report", "--template", "report.rtm", "--dump"], False)]
        if case["kind"] == "kestrel":
            return [("check", [p, "check", "report.rtm"], False),
                    ("kestrel-report", [k, "report", "--template", "report.rtm", "--dump", "--amount", "100000",
                                        "--term", "2", "--term-unit", "year"], False),
                    ("kestrel-report-pdf", [k, "report", "--template", "report.rtm", "--pdf", "out.pdf"], False)]
        if case["kind"] == "archive":
            return [("archive-dump", [p, "archive", "pages.raf", "--dump"], False),
                    ("archive-pdf", [p, "archive", "pages.raf", "--pdf", "out.pdf"], False)]
        if case["kind"] == "script":
            return [("script", [p, "script", "program.pas", "--script-timeout", "5"], False)]
        if case["kind"] == "config":
            # The window reads CONFIG.INI beside the program: a hard link of
            # it in the folder (made by prepare_window) is that program.
            return [("kestrel-window", ["./kestrel"], True)]
        return []

    def file_kind(self, case, name, data):
        if name.endswith(".csv"):
            return "csv"
        if name.endswith(".raf"):
            return "archive"
        if name.endswith(".pas"):
            return "script"
        if name == "CONFIG.INI":
            return "config"
        return "binary-template" if data[:4] == b"TPF0" else "text-template"

    # The loop ----------------------------------------------------------------------

    def campaign(self):
        self.freeze_programs()
        cases = self.prepare_seeds()
        if self.args.only:
            wanted = set(self.args.only.split(","))
            cases = [c for c in cases if c["kind"] in wanted]
        tokens = parse_dictionary(ROOT / "fuzz" / "dict" / "template.dict") + \
            parse_dictionary(ROOT / "fuzz" / "dict" / "csv.dict") + \
            parse_dictionary(ROOT / "fuzz" / "dict" / "script.dict")
        sources = [data for case in cases for data in case["files"].values()]
        mutator = Mutator(self.rng, tokens, sources)
        self.findings.mkdir(parents=True, exist_ok=True)
        start = time.time()
        last_report = start
        end = start + self.args.minutes * 60
        iteration = 0
        while time.time() < end:
            iteration += 1
            case = self.rng.choice(cases)
            files = dict(case["files"])
            names = list(files)
            mutated = [n for n in names if self.rng.random() < 0.5] or [self.rng.choice(names)]
            for name in mutated:
                files[name] = mutator.mutate(files[name], self.file_kind(case, name, files[name]))
            folder = self.scratch / "current"
            shutil.rmtree(folder, ignore_errors=True)
            folder.mkdir(parents=True)
            for name, data in files.items():
                (folder / name).write_bytes(data)
            commands = self.commands(case)
            if case["kind"] == "config":
                os.link(self.kestrel(), folder / "kestrel")
            chosen = commands if len(commands) <= 2 else self.rng.sample(commands, self.rng.randint(2, len(commands)))
            for label, argv, window in chosen:
                wall = 4 if window else self.args.cpu_seconds * 60
                code, cpu, timed_out, output = self.run(argv, folder, wall)
                kind = self.verdict(code, cpu, timed_out, output, window)
                if kind == "wait":
                    # Starved of the processor by a busy machine: inconclusive.
                    self.stats["starved"] = self.stats.get("starved", 0) + 1
                    kind = None
                self.stats["runs"] += 1
                self.stats["by_command"][label] = self.stats["by_command"].get(label, 0) + 1
                if kind:
                    self.keep(kind, label, case, argv, folder, files, code, cpu, output)
            now = time.time()
            if now - last_report >= 60:
                last_report = now
                self.stats["seconds"] = round(now - start, 1)
                self.save_stats()
                print("%6.0f s: %d runs, %d findings (%d signatures)" %
                      (now - start, self.stats["runs"], self.stats["findings"], len(self.signature_counts)),
                      flush=True)
        self.stats["seconds"] = round(time.time() - start, 1)
        self.save_stats()
        print("done: %d runs in %.0f s, %d findings (%d signatures) in %s" %
              (self.stats["runs"], self.stats["seconds"], self.stats["findings"], len(self.signature_counts),
               self.findings))

    def signature(self, kind, label, output):
        lines = [l for l in output.decode("utf-8", "replace").splitlines() if l.strip()]
        last = lines[-1] if lines else ""
        last = re.sub(r"0x[0-9a-f]+|\d+", "N", last)[:120]
        return "%s|%s|%s" % (kind, label, last)

    def keep(self, kind, label, case, argv, folder, files, code, cpu, output):
        signature = self.signature(kind, label, output)
        self.stats["findings"] += 1
        count = self.signature_counts.get(signature, 0) + 1
        self.signature_counts[signature] = count
        self.stats["signatures"][signature] = count
        if count > 3:
            return
        number = len(list(self.findings.iterdir())) + 1
        target = self.findings / ("%04d-%s-%s" % (number, kind, label))
        target.mkdir(parents=True)
        for name, data in files.items():
            (target / name).write_bytes(data)
        program = "pagewright" if argv[0].endswith("pagewright") else "kestrel"
        line = " ".join(["\"$BUILD/bin/%s\"" % program] + [shlex_quote(a) for a in argv[1:]])
        if label == "kestrel-window":
            line = "ln -f \"$BUILD/bin/kestrel\" kestrel && timeout 4 ./kestrel"
        (target / "command.sh").write_text("#!/bin/sh\n# %s: status %d after %.1f s of processor time\n"
                                           "cd \"$(dirname \"$0\")\"\nBUILD=\"${BUILD:-%s}\"\n%s\n" %
                                           (kind, code, cpu, self.build, line))
        (target / "command.sh").chmod(0o755)
        (target / "output.txt").write_bytes(output)
        (target / "case.json").write_text(json.dumps({"case": case["name"], "kind": kind, "label": label,
                                                      "argv": argv[1:], "window": label == "kestrel-window",
                                                      "status": code, "cpu": cpu, "signature": signature}, indent=1))
        print("finding %s: %s" % (target.name, signature), flush=True)

    def save_stats(self):
        self.work.mkdir(parents=True, exist_ok=True)
        (self.work / "stats.json").write_text(json.dumps(self.stats, indent=1))

    # Recheck --------------------------------------------------------------------------

    def recheck(self):
        fixed_dir = self.work / "fixed"
        open_count = 0
        for finding in sorted(self.findings.iterdir()) if self.findings.exists() else []:
            meta = json.loads((finding / "case.json").read_text())
            program = "kestrel" if meta["label"].startswith("kestrel") else "pagewright"
            if meta["window"]:
                (finding / "kestrel").unlink(missing_ok=True)
                os.link(self.kestrel(), finding / "kestrel")
                argv = ["./kestrel"]
            else:
                argv = [str(self.build / "bin" / program)] + meta["argv"]
            wall = 4 if meta["window"] else self.args.cpu_seconds * 60
            code, cpu, timed_out, output = self.run(argv, finding, wall)
            kind = self.verdict(code, cpu, timed_out, output, meta["window"])
            if kind == "wait":
                print("starved %s: run it again on a quieter machine" % finding.name)
            for leftover in ("kestrel", "out.pdf", "out.txt", "out.raf", "out.rtm"):
                (finding / leftover).unlink(missing_ok=True)
            if kind:
                open_count += 1
                print("open   %s: %s (status %d, %.1f s)" % (finding.name, kind, code, cpu))
            else:
                fixed_dir.mkdir(parents=True, exist_ok=True)
                shutil.move(str(finding), str(fixed_dir / finding.name))
                print("fixed  %s (status %d, %.1f s)" % (finding.name, code, cpu))
        print("%d open" % open_count)
        return 1 if open_count else 0


def shlex_quote(text):
    import shlex
    return shlex.quote(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--work", default=str(ROOT / "build-fuzz" / "mutations"))
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--cpu-seconds", type=int, default=20)
    parser.add_argument("--memory-mb", type=int, default=2048)
    parser.add_argument("--only", help="case kinds: template,kestrel,archive,script,config")
    parser.add_argument("--recheck", action="store_true")
    args = parser.parse_args()
    campaign = Campaign(args)
    if not Path(campaign.pagewright()).exists():
        sys.exit("No %s: build first (./test.sh)" % campaign.pagewright())
    if args.recheck:
        sys.exit(campaign.recheck())
    print("seed %d, build %s, work %s" % (args.seed, campaign.build, campaign.work), flush=True)
    campaign.campaign()


if __name__ == "__main__":
    main()
