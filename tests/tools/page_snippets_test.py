#!/usr/bin/env python3
"""The page's code blocks become programs: a sound page is written out whole, and every way a block
could escape the build fails, naming the page's line."""
import os
import subprocess
import sys
import tempfile
import unittest

EXTRACT = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "page_snippets.py")

CMAKE = "```cmake\n# {0}/CMakeLists.txt\nadd_executable({0} main.cpp)\n```\n"

SOUND = (
    "# A page\n\nText with `inline code`.\n\n"
    "```cpp\n// hello/main.cpp\nint main() { return 0; }\n```\n\n" + CMAKE.format("hello") +
    "\n```cpp\n// game/main.cpp\n#include \"State.h\"\n```\n\nMore text.\n\n"
    "```cpp\n// game/State.h\nstruct State {};\n```\n\n"
    "```cpp\n// game/main.cpp (continued)\nint main() { return 0; }\n```\n\n" + CMAKE.format("game"))

# (what, the page, what the failure says). The pages that need a file begun add to the sound one.
CASES = [
    ("a block without its path", "```cpp\nint main() {}\n```\n",
     'line 1: a cpp block must begin with "// <program>/<file>"'),
    ("an empty block", "```cpp\n```\n", "line 1: a cpp block must begin with"),
    ("a CMake block without its path", "```cmake\nproject(x)\n```\n",
     'line 1: a cmake block must begin with "# <program>/<file>"'),
    ("a path comment of the other language", "```cmake\n// hello/x.cmake\n```\n", "a cmake block must begin"),
    ("a block of another language", "```sh\nmake\n```\n", "line 1: a sh block; only cpp and cmake blocks"),
    ("a block without a language", "```\nmake\n```\n", "line 1: a plain block; only cpp and cmake blocks"),
    ("a file outside any program", "```cpp\n// main.cpp\n```\n",
     "line 1: main.cpp is not a file inside a program's folder"),
    ("a path that climbs out", "```cpp\n// hello/../x.cpp\n```\n", "hello/../x.cpp is not a file inside"),
    ("a file begun twice", SOUND + "```cpp\n// hello/main.cpp\n```\n", "hello/main.cpp begins twice"),
    ("a file continued before it begins", "```cpp\n// hello/a.cpp (continued)\n```\n",
     "line 1: hello/a.cpp is continued before it begins"),
    ("a program without its CMake file", SOUND + "```cpp\n// other/main.cpp\n```\n",
     "the program other/ has no other/CMakeLists.txt block"),
    ("a block that never closes", SOUND + "```cpp\n// hello/b.cpp\n", "a code block that never closes"),
]

def extract(page_text, folder):
    page = os.path.join(folder, "PAGE.md")
    with open(page, "w", encoding="utf-8") as f:
        f.write(page_text)
    return subprocess.run([sys.executable, EXTRACT, page, os.path.join(folder, "out")], capture_output=True,
                          text=True)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class PageSnippetsTest(unittest.TestCase):
    def test_a_sound_page_becomes_its_programs(self):
        with tempfile.TemporaryDirectory() as folder:
            run = extract(SOUND, folder)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stdout, "game;hello")
            out = os.path.join(folder, "out")
            page = os.path.join(folder, "PAGE.md")
            # Each C++ block names the page's line of its code, so that an error points at the page.
            main = "int main() { return 0; }\n"
            self.assertEqual(read(os.path.join(out, "hello/main.cpp")), f'#line 7 "{page}"\n' + main)
            self.assertEqual(read(os.path.join(out, "game/main.cpp")),
                             f'#line 17 "{page}"\n#include "State.h"\n\n#line 29 "{page}"\n' + main)
            self.assertEqual(read(os.path.join(out, "game/CMakeLists.txt")), "add_executable(game main.cpp)\n")

    def test_each_escape_fails_naming_its_line(self):
        for name, page, says in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                run = extract(page, folder)
                self.assertEqual(run.returncode, 1, run.stdout)
                self.assertIn(says, run.stderr)
                self.assertFalse(os.path.exists(os.path.join(folder, "out")), "nothing is written")

    def test_a_new_run_writes_only_what_changed(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(extract(SOUND, folder).returncode, 0)
            out = os.path.join(folder, "out")
            kept, gone = os.path.join(out, "hello/main.cpp"), os.path.join(out, "game/State.h")
            os.utime(kept, (1000, 1000))
            self.assertEqual(extract(SOUND.replace("// game/State.h", "// game/Other.h"), folder).returncode, 0)
            self.assertEqual(os.path.getmtime(kept), 1000, "an unchanged file is left as it was")
            self.assertFalse(os.path.exists(gone), "a file the page no longer has is removed")
            self.assertTrue(os.path.exists(os.path.join(out, "game/Other.h")))


if __name__ == "__main__":
    unittest.main()
