#!/usr/bin/env python3
"""The floor check on small trees: each fault it exists to catch makes it fail, a sound tree passes."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "check_floors.py")

PAGE = """# How it is built
See `velder/util/VwA.h` and run `make test`.

- `graphics` → `VwCamera`: the draw items render into their camera.
"""

# A page that builds a program of its own, whose files are its code blocks.
GAME_PAGE = """# A game
Include `velder/util/VwA.h`, and play `"velder/util/VwA.h"`.

```cpp
// mygame/main.cpp
```

The game's `mygame/main.cpp` is a code block.
"""

# A sound tree: util below math below graphics below the core, one kept pair in use.
SOUND = {
    "Makefile": "test:\n\ttrue\n",
    "README.md": "[the architecture](docs/ARCHITECTURE.md), [a game](docs/GAME.md)\n",
    "docs/ARCHITECTURE.md": PAGE,
    "docs/GAME.md": GAME_PAGE,
    "velder/util/VwA.h": "",
    "velder/util/VwA.cpp": '#include "velder/util/VwA.h"\n',
    "velder/math/VwB.h": '#include "velder/util/VwA.h"\n',
    "velder/math/VwB.cpp": '#include "velder/math/VwB.h"\n',
    "velder/graphics/VwC.cpp": '#include "velder/VwCamera.h"\n',
    "velder/VwCamera.h": '#include "velder/math/VwB.h"\n',
    "velder/VwCamera.cpp": '#include "velder/graphics/VwC.h"\n',
    "velder/graphics/VwC.h": "",
    "tests/velder/math/VwBTest.cpp": "",
}

CASES = [
    ("a sound tree", {}, 0, ("0 against the floors", "2 paths and commands named in docs/GAME.md, 0 missing")),
    ("an include up a floor", {"velder/util/VwA.cpp": '#include "velder/math/VwB.h"\n'}, 1, "upwards: util -> math"),
    ("a source apart from its header, whose includes still count as its class's",
     {"velder/math/VwA.cpp": '#include "velder/math/VwB.h"\n', "velder/util/VwA.cpp": None}, 1,
     ("apart: velder/math/VwA.cpp", "upwards: util -> math: velder/math/VwA.cpp")),
    ("an underscore member reached by name",
     {"velder/math/VwB.cpp": 'void f() { runtime::setFieldByName(o, "_started", true); }\n'}, 1,
     "by name: velder/math/VwB.cpp reaches _started"),
    ("a kept pair nothing needs", {"velder/graphics/VwC.cpp": ""}, 1, "kept but not needed: graphics -> VwCamera"),
    ("a file the page names that is gone", {"velder/util/VwA.h": None, "velder/util/VwA.cpp": None}, 1,
     "no such file velder/util/VwA.h"),
    ("a make target the page names that is gone", {"Makefile": "run:\n\ttrue\n"}, 1, "no make target test"),
    ("a test outside the folder that mirrors its class's", {"tests/velder/util/VwBTest.cpp": ""}, 1,
     "test apart: tests/velder/util/VwBTest.cpp tests a class of velder/math/"),
    ("a README that does not link the page", {"README.md": "# nothing\n"}, 1, "README.md does not link"),
    ("a README that does not link the game page", {"README.md": "[the architecture](docs/ARCHITECTURE.md)\n"}, 1,
     "README.md does not link docs/GAME.md"),
    ("a file the game page names that is gone", {"docs/GAME.md": GAME_PAGE + "See `velder/util/VwGone.h`.\n"}, 1,
     "docs/GAME.md: no such file velder/util/VwGone.h"),
    ("an asset the game page names in quotes that is gone",
     {"docs/GAME.md": GAME_PAGE + 'Play `"velder/sounds/gone.ogg"`.\n'}, 1,
     "docs/GAME.md: no such file velder/sounds/gone.ogg"),
]


def build(root, files):
    for path, text in files.items():
        if text is None:
            continue
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckFloorsTest(unittest.TestCase):
    def test_cases(self):
        for name, change, code, says in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                build(root, {**SOUND, **change})
                run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
                self.assertEqual(run.returncode, code, run.stdout)
                for line in (says,) if isinstance(says, str) else says:
                    self.assertIn(line, run.stdout)


if __name__ == "__main__":
    unittest.main()
