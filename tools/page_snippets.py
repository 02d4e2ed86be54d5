#!/usr/bin/env python3
"""Writes out the programs a page's code blocks make, so that the build compiles every snippet.

    page_snippets.py PAGE FOLDER

Every ```cpp and ```cmake block of the page is a file, named by its first line: a comment giving its
path ("// mygame/PlayState.cpp", "# mygame/CMakeLists.txt"). A later block may go on with a file
already begun, its first line then ending in "(continued)". The files whose paths share a first folder
are one program, and each program brings its CMakeLists.txt. Each C++ block begins with a #line
directive, so that the compiler names the page's line. The files go under FOLDER; one is written only
when its text changed, and a file an earlier run wrote that the page no longer has is removed. Prints
the programs' folders as a CMake list.

Fails, naming the page's line, on a block of another language, a block without its path, a path
outside its program's folder, a file begun twice or continued before it began, and a program without
its CMakeLists.txt: no snippet can escape the build."""
import os
import re
import sys

COMMENT = {"cpp": "//", "cmake": "#"}
FENCE = re.compile(r"^(\s*)(```+|~~~+)\s*([^\s`]*)")
MANIFEST = ".page_snippets"


class PageError(Exception):
    pass


def blocks(text):
    """(line number, language, lines) of each fenced block."""
    lines = text.split("\n")
    found = []
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        start, fence, language = i + 1, m.group(2), m.group(3).lower()
        body = []
        i += 1
        while i < len(lines) and not lines[i].strip().startswith(fence):
            body.append(lines[i])
            i += 1
        if i == len(lines):
            raise PageError(f"line {start}: a code block that never closes")
        found.append((start, language, body))
        i += 1
    return found


def path_of(number, language, first):
    """The file a block's first line names, and whether the block goes on with it."""
    prefix = COMMENT[language]
    m = re.fullmatch(re.escape(prefix) + r" (\S+?)( \(continued\))?\s*", first)
    if not m:
        raise PageError(f'line {number}: a {language} block must begin with "{prefix} <program>/<file>", '
                        f"not {first!r}")
    path = m.group(1)
    parts = path.split("/")
    if len(parts) < 2 or path.startswith("/") or any(p in ("", ".", "..") for p in parts):
        raise PageError(f"line {number}: {path} is not a file inside a program's folder")
    return path, bool(m.group(2))


def files_of(text, page):
    """Each file's text, by path, in the order the page begins them."""
    files = {}
    for number, language, body in blocks(text):
        if language not in COMMENT:
            raise PageError(f"line {number}: a {language or 'plain'} block; only cpp and cmake blocks, "
                            "which the build compiles, belong on the page")
        path, continued = path_of(number, language, body[0] if body else "")
        if continued and path not in files:
            raise PageError(f"line {number}: {path} is continued before it begins")
        if not continued and path in files:
            raise PageError(f'line {number}: {path} begins twice (a later block says "(continued)")')
        # A C++ error names the page's line: the code starts on the line after the path.
        where = f'#line {number + 2} "{page}"\n' if language == "cpp" else ""
        files[path] = files.get(path, "") + where + "\n".join(body[1:]).rstrip("\n") + "\n\n"
    for path in files:
        files[path] = files[path].rstrip("\n") + "\n"
    programs = sorted({p.split("/")[0] for p in files})
    for program in programs:
        if f"{program}/CMakeLists.txt" not in files:
            raise PageError(f"the program {program}/ has no {program}/CMakeLists.txt block")
    return files, programs


def write(folder, files):
    manifest = os.path.join(folder, MANIFEST)
    before = set(open(manifest, encoding="utf-8").read().split()) if os.path.exists(manifest) else set()
    for path, text in files.items():
        full = os.path.join(folder, path)
        if os.path.exists(full) and open(full, encoding="utf-8").read() == text:
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    for gone in before - set(files):
        full = os.path.join(folder, gone)
        if os.path.exists(full):
            os.remove(full)
    with open(manifest, "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(files)) + "\n")


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    page, folder = sys.argv[1:]
    try:
        files, programs = files_of(open(page, encoding="utf-8").read(), page)
    except PageError as e:
        print(f"{page}: {e}", file=sys.stderr)
        return 1
    write(folder, files)
    sys.stdout.write(";".join(programs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
