#!/usr/bin/env python3
"""Fails when an include points up the layers, or when device libraries leak out of the engine and
platform sources."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYERS = ["engine", "platform", "core", "game", "app"]  # each may include those before it
DEVICE = re.compile(r"^(SDL|GL|GLES\d?|EGL|AL|bullet|btBullet|Bullet|Recast|Detour|DetourCrowd|sqlite3)"
                    r"([/._]|\.h)", re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def main() -> int:
    faults = []
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        layer = path.relative_to(ROOT / "src").parts[0]
        rank = LAYERS.index(layer)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            first = target.split("/")[0]
            where = f"{path.relative_to(ROOT)}:{number}"
            if first in LAYERS and LAYERS.index(first) > rank:
                faults.append(f"{where}: {layer} may not include {target}")
            base = target.split("/")[-1] if "/" not in target or first in ("SDL2", "GLES3", "GLES2", "EGL",
                                                                                 "AL", "bullet") else target
            if DEVICE.match(target) or DEVICE.match(base) or first in ("SDL2", "GLES3", "GLES2", "EGL",
                                                                     "AL", "bullet"):
                if layer not in ("engine", "platform") or path.suffix == ".h":
                    faults.append(f"{where}: {target} belongs in an engine or platform source")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
