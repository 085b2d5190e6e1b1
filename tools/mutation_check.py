#!/usr/bin/env python3
"""Applies a list of small edits to the source one at a time, rebuilds, and runs the tests that
reach the edited file; an edit the tests let through is printed. The list shows where the suite
is thin: every edit that changes behaviour should make some test fail.

usage: tools/mutation_check.py LIST [--build DIR] [--jobs N] [--only TEXT]

LIST is a text file of blocks:

    # a comment
    file: src/files/save_journal.cpp
    tests: SaveJournal*:SaveTransaction*      (a gtest filter; the default is every test)
    - if (sum != expected) return false;      (text that occurs exactly once in the file)
    + if (false) return false;                (what it becomes: one edit)

Each "-" line with the "+" line after it is one edit of the file named above it. An edit that
does not build is counted apart (it shows nothing about the tests). The source is restored
after every edit, also when the run is interrupted.
"""
import argparse
import os
import subprocess
import sys


def read_list(path):
    edits, file, tests, old = [], None, "*", None
    with open(path, encoding="utf-8") as listing:
        for number, raw in enumerate(listing, 1):
            line = raw.rstrip("\n")
            where = f"{path}:{number}"
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("file:"):
                file, tests = line[5:].strip(), "*"
            elif line.startswith("tests:"):
                tests = line[6:].strip()
            elif line.startswith("- "):
                old = (line[2:], where)
            elif line.startswith("+ ") or line == "+":
                if file is None or old is None:
                    sys.exit(f"{where}: a '+' line needs a file and a '-' line before it")
                edits.append({"file": file, "tests": tests, "old": old[0], "new": line[2:],
                              "where": old[1]})
                old = None
            else:
                sys.exit(f"{where}: not understood: {line}")
    return edits


def run(command, log):
    return subprocess.run(command, stdout=log, stderr=subprocess.STDOUT).returncode


def check(edit, build, jobs, log):
    """'caught', 'missed' or 'no build' for one edit; the file is restored afterwards."""
    with open(edit["file"], encoding="utf-8") as source:
        original = source.read()
    if original.count(edit["old"]) != 1:
        return f"not found once ({original.count(edit['old'])} times)"
    try:
        with open(edit["file"], "w", encoding="utf-8") as source:
            source.write(original.replace(edit["old"], edit["new"]))
        if run(["cmake", "--build", build, "-j", str(jobs), "--target", "dabwick_tests",
                "dabwick"], log) != 0:
            return "no build"
        tests = [os.path.join(build, "dabwick_tests"), f"--gtest_filter={edit['tests']}"]
        status = run(["timeout", "600"] + tests, log)
        return "missed" if status == 0 else "caught"
    finally:
        with open(edit["file"], "w", encoding="utf-8") as source:
            source.write(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("list")
    parser.add_argument("--build", default="build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--only", default="", help="only edits of files whose path holds this")
    args = parser.parse_args()
    edits = [e for e in read_list(args.list) if args.only in e["file"]]
    counts = {}
    with open(os.path.join(args.build, "mutation_check.log"), "w") as log:
        for edit in edits:
            verdict = check(edit, args.build, args.jobs, log)
            counts[verdict] = counts.get(verdict, 0) + 1
            if verdict != "caught":
                print(f"{verdict}: {edit['where']} {edit['file']}: {edit['old'].strip()}"
                      f" -> {edit['new'].strip()}", flush=True)
        # The untouched source again, so the build folder holds what the tree holds.
        run(["cmake", "--build", args.build, "-j", str(args.jobs), "--target", "dabwick_tests",
             "dabwick"], log)
    caught, missed = counts.get("caught", 0), counts.get("missed", 0)
    judged = caught + missed
    share = f"{100 * caught / judged:.0f} %" if judged else "none judged"
    print(f"{caught} caught, {missed} missed of {judged} edits that build ({share});"
          f" {len(edits) - judged} not judged")
    return 0 if missed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
