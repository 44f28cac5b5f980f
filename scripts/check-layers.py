#!/usr/bin/env python3
"""Checks the include graph of the source folders.

Every folder is a layer that may include only itself and the layers below it:

    base <- data <- transport, compose <- receipts <- workbench <- gui <- app

Prints the folder graph (who includes whom, with counts) and exits non-zero
when an include goes against the order or the folders include each other in
a cycle. Run from anywhere: python3 scripts/check-layers.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ALLOWED = {
    'base': set(),
    'data': {'base'},
    'transport': {'base', 'data'},
    'compose': {'base', 'data'},
    'receipts': {'base', 'data', 'transport', 'compose'},
    'workbench': {'base', 'data', 'transport', 'compose', 'receipts'},
    'gui': {'base', 'data', 'transport', 'compose', 'receipts', 'workbench'},
    'app': {'base', 'data', 'transport', 'compose', 'receipts', 'workbench', 'gui'},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')


def folder_graph():
    graph = {folder: {} for folder in ALLOWED}
    wrong = []
    for folder in ALLOWED:
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith(('.h', '.cpp')):
                continue
            with open(os.path.join(path, name), encoding='utf-8') as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match or match.group(1) == folder:
                        continue
                    target = match.group(1)
                    graph[folder][target] = graph[folder].get(target, 0) + 1
                    if target not in ALLOWED[folder]:
                        wrong.append(f'{folder}/{name}:{number}: includes {target}/ against the layer order')
    return graph, wrong


def cycle(graph):
    state = {}

    def visit(node, trail):
        state[node] = 'open'
        for target in graph.get(node, {}):
            if state.get(target) == 'open':
                return trail + [node, target]
            if target not in state:
                found = visit(target, trail + [node])
                if found:
                    return found
        state[node] = 'done'
        return None

    for node in graph:
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main():
    graph, wrong = folder_graph()
    for folder, targets in graph.items():
        listed = ', '.join(f'{t} ({n})' for t, n in sorted(targets.items())) or '-'
        print(f'{folder:10} includes {listed}')
    found = cycle(graph)
    if found:
        wrong.append('cycle between folders: ' + ' -> '.join(found))
    for line in wrong:
        print(line, file=sys.stderr)
    print('layers: ' + ('FAILED' if wrong else 'ok, no include against the order, no cycle'))
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
