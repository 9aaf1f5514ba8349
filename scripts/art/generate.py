#!/usr/bin/env python3
"""Regenerates the game's art: runs each generator of scripts/art/ that exists, which write
their SVG into assets/art/. The build bakes assets/art into texture atlases afterwards."""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
GENERATORS = ["characters.py", "world.py"]


def main() -> int:
    ran = 0
    for name in GENERATORS:
        script = HERE / name
        if not script.exists():
            print(f"generate: {name} not found, skipped")
            continue
        print(f"generate: {name}")
        result = subprocess.run([sys.executable, str(script), *sys.argv[1:]], cwd=HERE.parent.parent)
        if result.returncode != 0:
            print(f"generate: {name} failed with status {result.returncode}", file=sys.stderr)
            return result.returncode
        ran += 1
    if ran == 0:
        print("generate: no generator found", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
