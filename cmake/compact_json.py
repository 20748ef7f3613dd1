#!/usr/bin/env python3
"""Copies a folder of data files for the asset pack (every build's), each JSON file rewritten
without its indentation (the game reads the same values; the download is smaller). Other files
are copied as they are. Usage: compact_json.py SOURCE_FOLDER DESTINATION_FOLDER"""
import json
import os
import shutil
import sys

source, dest = sys.argv[1], sys.argv[2]
shutil.rmtree(dest, ignore_errors=True)
for root, _, files in os.walk(source):
    out = os.path.join(dest, os.path.relpath(root, source))
    os.makedirs(out, exist_ok=True)
    for name in files:
        src, dst = os.path.join(root, name), os.path.join(out, name)
        if name.endswith('.json'):
            try:
                with open(src, encoding='utf-8') as f:
                    data = json.load(f)
            except ValueError:
                shutil.copyfile(src, dst)  # the game reports a broken file itself, by its name
                continue
            with open(dst, 'w', encoding='utf-8') as f:
                json.dump(data, f, ensure_ascii=False, separators=(',', ':'))
        else:
            shutil.copyfile(src, dst)
