#!/usr/bin/env python3
"""Reads the #include lines of src/ and fails on any include loop between its folders.

Each folder of src/ is one node (the engine's own files, src/engine/*.*, are the node "engine",
its UI src/engine/ui/ the node "engine/ui", each part of the game src/game/<part>/ a node of its
own). A file that includes a file of another folder makes an arrow from its folder to that one.
Any loop of arrows is printed with the include lines that make it, and the script exits 1.
With --graph it prints every arrow instead (the layer picture of docs/architecture.md is drawn
from it).

Usage: check_layers.py [--graph] [SRC_DIR]   (SRC_DIR defaults to the src/ beside this script)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def source_files(src):
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def folder_of(path, src):
    return os.path.relpath(os.path.dirname(path), src).replace(os.sep, '/')


def resolve(included, including, src):
    """The file of src/ an include line names, or None for a system or library header."""
    for base in (os.path.dirname(including), src):
        candidate = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(candidate) and candidate.startswith(src + os.sep):
            return candidate
    return None


def include_arrows(src):
    """{(from_folder, to_folder): [(file, line_number, included_file), ...]}"""
    arrows = {}
    for path in source_files(src):
        with open(path, encoding='utf-8', errors='replace') as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(match.group(1), path, src)
                if target is None:
                    continue
                a, b = folder_of(path, src), folder_of(target, src)
                if a != b:
                    arrows.setdefault((a, b), []).append(
                        (os.path.relpath(path, src), number, os.path.relpath(target, src)))
    return arrows


def strongly_connected(nodes, edges):
    """Tarjan's components of the folder graph, each a sorted list of folders."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return found


def shortest_loop(component, edges):
    """One shortest loop through the component's first folder, as a list of folders."""
    start, members = component[0], set(component)
    paths, frontier = {start: [start]}, [start]
    while frontier:
        following = []
        for v in frontier:
            for w in sorted(edges.get(v, ())):
                if w == start:
                    return paths[v] + [start]
                if w in members and w not in paths:
                    paths[w] = paths[v] + [w]
                    following.append(w)
        frontier = following
    return [start]


def main(argv):
    show_graph = '--graph' in argv
    rest = [a for a in argv if a != '--graph']
    src = os.path.abspath(rest[0] if rest else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src'))
    if not os.path.isdir(src):
        print(f'check_layers: {src} is not a folder', file=sys.stderr)
        return 2
    arrows = include_arrows(src)
    edges, nodes = {}, set()
    for a, b in arrows:
        edges.setdefault(a, set()).add(b)
        nodes.update((a, b))
    if show_graph:
        for (a, b), lines in sorted(arrows.items()):
            print(f'{a} -> {b}  ({len(lines)} include lines, e.g. {lines[0][0]})')
        return 0
    loops = [c for c in strongly_connected(nodes, edges) if len(c) > 1]
    for component in loops:
        print('include loop between folders: ' + ', '.join(component))
        loop = shortest_loop(component, edges)
        for a, b in zip(loop, loop[1:]):
            for path, number, target in arrows[(a, b)]:
                print(f'  {a} -> {b}: {path}:{number} includes {target}')
    if loops:
        print(f'check_layers: {len(loops)} include loop(s) between folders of {src}')
        return 1
    print(f'check_layers: no include loop between the {len(nodes)} folders of {src}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
