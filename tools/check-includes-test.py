#!/usr/bin/env python3
"""Plants includes against the direction in a small tree and checks that check-includes.py
names each one by file and line, and passes the same tree without them."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent / "check-includes.py"

CMAKE = """
sw_engine_module(core   DEPS      LIBS)
sw_engine_module(render DEPS core LIBS PkgConfig::GLES)
sw_engine_module(ui     DEPS core render LIBS)
sw_game_library(framework app game views)
"""

DOCS = """# The code

### Allowed direction

| Folder | Headers and sources may include | Sources may also call (peers) |
|---|---|---|
| `framework/` | `engine` | |
| `app/base/` | `engine`, `framework/` | `game/` |
| `game/` | `engine`, `framework/`, `app/base/` | `views/` |
| `views/` | `engine`, `framework/`, `app/base/` | `game/` |
| `app/` | everything | |

## Next topic
"""

CLEAN = {
    "engine/core/Node.h": '#include <vector>\n#include "engine/core/Handle.h"\n',
    "engine/render/Mesh.cpp": '#include "engine/core/Node.h"\n',
    "engine/ui/Button.cpp": '#include "engine/render/Mesh.h"\n#include "engine/core/Node.h"\n',
    "framework/Facade.h": '#include "engine/core/Node.h"\n',
    "app/base/ManagerAccess.cpp": '#include "game/GameManager.h"\n',
    "game/GameManager.h": '#include "app/base/MangerBase.h"\n#include "engine/ui/Button.h"\n',
    "game/GameManager.cpp": '#include "views/HudView.h"\n#include "deps/x.h"\n',
    "views/HudView.cpp": '#include "game/GameManager.h"\n',
    "app/Commands.cpp": '#include "app/MainFacade.h"\n#include "views/HudView.h"\n',
    "app/main/main.cpp": '#include "app/GameSetup.h"\n',
}

PLANTED = {
    # (file, line to add): words the report must contain
    ("engine/core/Clock.cpp", '#include "engine/render/Mesh.h"'): "engine module core",
    ("engine/render/Light.h", '#include "game/GameManager.h"'): "engine module render",
    ("game/Camera.h", '#include "views/HudView.h"'): "only its sources",
    ("views/Menu.cpp", '#include "app/MainFacade.h"'): "top of app/",
    ("app/base/ViewBase.h", '#include "app/GameSetup.h"'): "top of app/",
    ("framework/Base.cpp", '#include "app/base/ManagerAccess.h"'): "framework/ may not reach",
}


class CheckIncludes(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        (root / "CMakeLists.txt").write_text(CMAKE)
        (root / "docs").mkdir()
        (root / "docs" / "architecture.md").write_text(DOCS)
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return root

    def run_check(self, root):
        return subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True)

    def test_a_tree_that_follows_the_direction_passes(self):
        result = self.run_check(self.tree(CLEAN))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_planted_include_is_named_by_file_and_line(self):
        files = dict(CLEAN)
        for (name, line), _ in PLANTED.items():
            # A first line that is fine, so the report must give the right line number.
            files[name] = '#include <string>\n' + line + '\n'
        result = self.run_check(self.tree(files))
        self.assertEqual(result.returncode, 1, result.stdout)
        report = result.stdout.splitlines()
        for (name, line), words in PLANTED.items():
            hits = [r for r in report if r.startswith(f"{name}:2: ")]
            self.assertEqual(len(hits), 1, f"{name}: {result.stdout}")
            self.assertIn(words, hits[0])
        self.assertEqual(len([r for r in report if ":" in r and not r.startswith("check-includes")]),
                         len(PLANTED), result.stdout)

    def test_a_game_folder_missing_from_the_table_fails(self):
        files = dict(CLEAN)
        files["shell/Panel.cpp"] = '#include "game/GameManager.h"\n'
        root = self.tree(files)
        (root / "CMakeLists.txt").write_text(CMAKE.replace("views)", "views shell)"))
        result = self.run_check(root)
        self.assertEqual(result.returncode, 1)
        self.assertIn("shell/Panel.cpp:1: shell/ is not in the direction table", result.stdout)

    def test_a_lost_table_is_an_error_not_a_pass(self):
        root = self.tree(CLEAN)
        (root / "docs" / "architecture.md").write_text("# The code\n")
        result = self.run_check(root)
        self.assertEqual(result.returncode, 2)
        self.assertIn("Allowed direction", result.stderr)


if __name__ == "__main__":
    unittest.main()
