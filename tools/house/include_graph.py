#!/usr/bin/env python3
"""The house as the includes draw it: folders of engine/, sdk/, game/ and apps/ as rooms, an
include from a file of one folder to a file of another as an arrow.

  include_graph.py --dot            Graphviz source of the folder picture (docs/architecture.svg)
  include_graph.py --check          exit 1, naming the files, when folders or files include in a circle
  include_graph.py --stats          arrows, circles and files per folder, as text

The file check looks at headers: a header that reaches itself through the headers it includes
(which #pragma once would silently cut, leaving one of them half declared).
"""
import argparse
import collections
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
LAYERS = ['engine', 'sdk', 'game', 'apps']
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def source_files():
    files = []
    for top in LAYERS:
        for folder, dirs, names in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(('.h', '.cpp')):
                    files.append(os.path.relpath(os.path.join(folder, name), ROOT))
    return files


def include_edges(files):
    known = set(files)
    edges = collections.defaultdict(set)
    for f in files:
        with open(os.path.join(ROOT, f), errors='replace') as text:
            for line in text:
                m = INCLUDE.match(line)
                if m and m.group(1) in known and m.group(1) != f:
                    edges[f].add(m.group(1))
    return edges


def strongly_connected(nodes, edges):
    """Tarjan's algorithm without recursion; returns the components of more than one node."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def folder_edges(edges):
    result = collections.defaultdict(set)
    for a, targets in edges.items():
        for b in targets:
            fa, fb = os.path.dirname(a), os.path.dirname(b)
            if fa != fb:
                result[fa].add(fb)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument('--dot', action='store_true')
    mode.add_argument('--check', action='store_true')
    mode.add_argument('--stats', action='store_true')
    args = parser.parse_args()

    files = source_files()
    edges = include_edges(files)
    folders = folder_edges(edges)
    per_folder = collections.Counter(os.path.dirname(f) for f in files)
    folder_nodes = set(per_folder) | set(folders)
    folder_circles = strongly_connected(folder_nodes, folders)
    header_edges = {a: {b for b in targets if b.endswith('.h')} for a, targets in edges.items() if a.endswith('.h')}
    file_circles = strongly_connected({f for f in files if f.endswith('.h')}, header_edges)

    if args.check:
        for circle in folder_circles:
            print('folders in a circle: ' + ' -> '.join(circle), file=sys.stderr)
            for a in circle:
                for b in sorted(folders[a] & set(circle)):
                    why = sorted((x, y) for x, ys in edges.items() for y in ys
                                 if os.path.dirname(x) == a and os.path.dirname(y) == b)
                    print(f'  {a} -> {b}: ' + ', '.join(f'{x} includes {y}' for x, y in why[:3]), file=sys.stderr)
        for circle in file_circles:
            print('files in a circle: ' + ', '.join(circle), file=sys.stderr)
        return 1 if folder_circles or file_circles else 0

    if args.stats:
        print(f'folders {len(per_folder)}, folder arrows {sum(len(v) for v in folders.values())}, '
              f'folder circles {len(folder_circles)}, file circles {len(file_circles)}')
        for folder in sorted(per_folder):
            print(f'{per_folder[folder]:4d}  {folder}')
        return 0

    colours = {'engine': '#dbe9f6', 'sdk': '#e8e1f5', 'game': '#e3f3df', 'apps': '#fbe7d3'}
    print('digraph house {')
    print('  rankdir=BT; newrank=true; node [shape=box, style="rounded,filled", fontname="DejaVu Sans", fontsize=10];')
    print('  edge [color="#00000055", arrowsize=0.6];')
    for layer in LAYERS:
        print(f'  subgraph cluster_{layer} {{ label="{layer}/"; fontname="DejaVu Sans"; color="#999999";')
        for folder in sorted(f for f in per_folder if f.split('/')[0] == layer):
            label = folder[len(layer) + 1:] or layer
            print(f'    "{folder}" [label="{label}\\n{per_folder[folder]} files", fillcolor="{colours[layer]}"];')
        print('  }')
    for a in sorted(folders):
        for b in sorted(folders[a]):
            print(f'  "{a}" -> "{b}";')
    print('}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
