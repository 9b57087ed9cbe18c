#!/usr/bin/env python3
"""scripts/check-layers: passes on the real tree, fails on a planted upward include in a copy of it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-layers")
FOLDERS = ("platform", "foundation", "characters", "weapons", "vehicles", "editing", "services", "app")


def run_check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class TreeCopy:
    """The real tree's sources and allowlist in a temporary folder: planting never touches the tree."""

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="check-layers-")
        for folder in FOLDERS:
            shutil.copytree(os.path.join(ROOT, folder), os.path.join(self.root, folder),
                            ignore=shutil.ignore_patterns("*.png", "*.wav", "*.json"))
        os.makedirs(os.path.join(self.root, "scripts"))
        allowlist = os.path.join(ROOT, "scripts", "layers-allowlist.txt")
        if os.path.exists(allowlist):
            shutil.copy(allowlist, os.path.join(self.root, "scripts"))
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.root)

    def plant(self, relative, line):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a", encoding="utf-8") as f:
            f.write(line + "\n")


class CheckLayersTest(unittest.TestCase):

    def test_real_tree_passes(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)
        with TreeCopy() as tree:
            self.assertEqual(run_check(tree.root).returncode, 0)

    def test_upward_includes_fail(self):
        cases = [
            ("platform/core/planted.cpp", '#include "foundation/damage/damage_type.h"'),
            ("foundation/planted.h", '#include "characters/player.h"'),
            ("foundation/damage/planted.cpp", '  #  include <weapons/bullet.h>'),
            ("characters/planted.cpp", '#include "editing/scene_objects_container.h"'),
            ("vehicles/planted.h", '#include "services/save_system.h"'),
            ("editing/planted.cpp", '#include "services/interactive_tutorial.h"'),
            ("services/planted.cpp", '#include "app/scenes.h"'),
        ]
        for relative, line in cases:
            with self.subTest(relative), TreeCopy() as tree:
                tree.plant(relative, line)
                result = run_check(tree.root)
                self.assertEqual(result.returncode, 1)
                self.assertIn(relative + ":", result.stderr)

    def test_allowed_includes_pass(self):
        cases = [
            ("foundation/planted.cpp", '#include "platform/core/log.h"'),
            ("characters/planted.cpp", '#include "weapons/bullet.h"'),
            ("weapons/planted.cpp", '#include "vehicles/vehicle.h"'),
            ("app/planted.cpp", '#include "services/save_system.h"'),
            ("foundation/planted.cpp", '#include <box2d/box2d.h>'),
            ("foundation/planted.cpp", '// #include "editing/scene_objects_container.h"'),
        ]
        for relative, line in cases:
            with self.subTest(line), TreeCopy() as tree:
                tree.plant(relative, line)
                self.assertEqual(run_check(tree.root).returncode, 0, line)

    def test_allowlist_entries(self):
        planted = ("foundation/planted.cpp", '#include "editing/scene_objects_container.h"')
        cases = [
            # (allowlist line, plant the include, expected exit code)
            ("foundation/planted.cpp: editing/scene_objects_container.h  # reason", True, 0),
            ("foundation/planted.cpp: editing/scene_objects_container.h", True, 1),  # no reason
            ("foundation/planted.cpp: editing/other.h  # reason", True, 1),  # another header
            ("foundation/planted.cpp: editing/scene_objects_container.h  # reason", False, 1),  # stale entry
            ("foundation/planted.cpp editing/scene_objects_container.h  # reason", True, 1),  # malformed
        ]
        for entry, plant, code in cases:
            with self.subTest(entry=entry, plant=plant), TreeCopy() as tree:
                if plant:
                    tree.plant(*planted)
                tree.plant("scripts/layers-allowlist.txt", entry)
                result = run_check(tree.root)
                self.assertEqual(result.returncode, code, result.stderr)


if __name__ == "__main__":
    unittest.main()
