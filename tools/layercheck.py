#!/usr/bin/env python3
"""Fails when a source of a program layer includes a header of a layer above it.

Usage: layercheck.py <source root> <manifest>
The manifest (written by cmake/LumaqLibraries.cmake) has one line per file: "<index> <layer> <path>",
the index counting from the lowest layer. The compiler already refuses an include with a folder
("panels/x.h") that runs up, since each layer sees only its own headers and those below; an include
without a folder is found beside the including file, which is what this check is for. It checks both
kinds and names the file and line of each include that runs up.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main():
    root, manifest = sys.argv[1], sys.argv[2]
    layer_of = {}
    names = {}
    with open(manifest, encoding='utf-8') as f:
        for line in f:
            index, name, path = line.split()
            layer_of[path] = int(index)
            names[int(index)] = name
    faults = []
    for path, index in sorted(layer_of.items()):
        folder = os.path.dirname(path)
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                beside = os.path.normpath(os.path.join(folder, target))
                found = beside if os.path.exists(os.path.join(root, beside)) else target
                above = layer_of.get(found)
                if above is not None and above > index:
                    faults.append('%s:%d: error: "%s" belongs to %s, above %s' %
                                  (os.path.join(root, path), number, target, names[above], names[index]))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
