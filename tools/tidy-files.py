#!/usr/bin/env python3
"""tidy-files.py COMPILE_COMMANDS COMMIT: prints the sources of src/, tools/, tests/ and bench/ that clang-tidy must read
again since COMMIT, one path a line: those that changed since then (committed or not) and those that include, at any
depth, a file that changed. A change to .clang-tidy takes them all.

Includes are followed by their text, as the compiler finds them: beside the including file first, then along the
translation unit's -I directories. An include behind an #if counts all the same, so a source may be read once too
often, never once too few. The headers that the build writes (under a "generated" folder) count as changed when what
they are written from did: the texts, or the tool that writes their keys."""
import json
import os
import re
import shlex
import subprocess
import sys

INCLUDE = re.compile(rb'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
OURS = re.compile(r"(src|tools|tests|bench)/")


def changed_since(commit):
    def git(*args):
        return subprocess.run(["git", *args], check=True, capture_output=True, text=True).stdout.splitlines()

    root = git("rev-parse", "--show-toplevel")[0]
    names = git("diff", "--name-only", commit, "--") + git("ls-files", "--others", "--exclude-standard")
    return root, {os.path.join(root, name) for name in names}


def include_dirs(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    dirs = []
    for i, arg in enumerate(args):
        path = None
        if arg in ("-I", "-isystem", "-iquote") and i + 1 < len(args):
            path = args[i + 1]
        elif arg.startswith("-I") and len(arg) > 2:
            path = arg[2:]
        if path:
            dirs.append(os.path.normpath(os.path.join(entry["directory"], path)))
    return dirs


def main():
    db_path, commit = sys.argv[1:3]
    root, changed = changed_since(commit)
    entries = json.load(open(db_path))
    sources = {}
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if OURS.match(os.path.relpath(path, root)):
            sources.setdefault(path, entry)
    if os.path.join(root, ".clang-tidy") in changed:
        for path in sources:
            print(path)
        return

    # What the build's headers are written from.
    written_from = ("assets/Texts/", "tools/texts/")
    build_written_changed = any(os.path.relpath(name, root).startswith(written_from) for name in changed)

    def is_changed(path):
        return path in changed or (build_written_changed and f"{os.sep}generated{os.sep}" in path)

    texts = {}

    def includes(path):
        if path not in texts:
            try:
                with open(path, "rb") as file:
                    texts[path] = [name.decode() for name in INCLUDE.findall(file.read())]
            except OSError:
                texts[path] = []
        return texts[path]

    for path, entry in sources.items():
        dirs = include_dirs(entry)
        seen, todo, hit = {path}, [path], is_changed(path)
        while todo and not hit:
            current = todo.pop()
            for name in includes(current):
                for base in [os.path.dirname(current), *dirs]:
                    found = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(found):
                        if found not in seen:
                            seen.add(found)
                            todo.append(found)
                            hit = is_changed(found)
                        break
                if hit:
                    break
        if hit:
            print(path)


if __name__ == "__main__":
    main()
