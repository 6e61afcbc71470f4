#!/usr/bin/env python3
"""Prints, for each source file named, a key of everything clang-tidy's verdict on it depends
on, then a tab and the file (a file this build does not compile is left out): the clang-tidy version, the checks' file, the file's compile
command and the content of every file it includes (as the build's dependency records list
them). The checkout's own folder is left out of the key, so another clone of the same sources
gets the same keys.
    tidy_keys.py ROOT BUILD FILE...
"""
import hashlib
import json
import os
import subprocess
import sys


def dependencies(build):
    """The files each object of the last build read, by object, from ninja's records."""
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                         check=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = []
        elif current is not None:
            deps[current].append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def main():
    root, build, files = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3:]
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {os.path.normpath(c["file"]): c for c in json.load(f)}
    deps = dependencies(build)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True,
                             check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as f:
        checks = f.read()
    contents = {}

    def content(path):
        if path not in contents:
            try:
                with open(path, "rb") as f:
                    contents[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                contents[path] = "missing"
        return contents[path]

    for name in files:
        path = os.path.normpath(os.path.abspath(name))
        command = commands.get(path)
        if command is None:
            continue  # not built here (the Windows printer driver): nothing to check
        args = command.get("command") or " ".join(command["arguments"])
        output = args.split(" -o ", 1)[1].split(" ", 1)[0]
        read = deps.get(output)
        key = hashlib.sha256()
        key.update(version.encode())
        key.update(checks)
        key.update(args.replace(root, "ROOT").encode())
        if read is None:
            # Not built yet: no record of what it includes, so no key that could be trusted.
            key.update(os.urandom(16))
        else:
            for dep in sorted(read):
                key.update(dep.replace(root, "ROOT").encode())
                key.update(content(dep).encode())
        print(f"{key.hexdigest()}\t{name}")


main()
