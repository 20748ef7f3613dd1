#!/usr/bin/env python3
"""Figures of the browser game, measured in headless chromium on this machine (not a test: it
prints what it measured beside the targets and always exits 0 once it could measure).

    python3 bench/web_figures.py build/web [--runs 3]

- download size: hazard-lane.wasm + .js + .data + the page, raw and gzip -9 (targets < 8 MB raw,
  < 4 MB gzip);
- navigation -> first drawn frame -> start screen shown, with ?ads=fill=0 (target: the start
  screen within 3 s), the median of --runs fresh loads;
- frame time in the browser over a level the bot plays in a window: the page's animation-frame
  intervals (what the player sees) and the game's own speed over a headless run.
"""
import argparse
import gzip
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import cdp  # noqa: E402

MB = 1000 * 1000
FILES = ('hazard-lane.wasm', 'hazard-lane.js', 'hazard-lane.data', 'index.html', 'page.js', 'page.css')

# Resolves with performance.now() (ms since navigation) at the first animation frame after the
# game's first drawn frame.
FIRST_FRAME = """new Promise((resolve) => {
  const tick = () => {
    const p = window.hlProbe ? hlProbe() : '';
    if (p && JSON.parse(p).frame >= 1) resolve(performance.now()); else requestAnimationFrame(tick);
  };
  tick();
})"""

# Collects the animation-frame intervals until the run ends.
FRAME_INTERVALS = """new Promise((resolve) => {
  const gaps = [];
  let last = 0;
  const tick = (now) => {
    if (last) gaps.push(now - last);
    last = now;
    if (document.body.dataset.state === 'ended' || gaps.length > 20000) resolve(gaps);
    else requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})"""


def sizes(site):
    raw = packed = 0
    rows = []
    for name in FILES:
        data = open(os.path.join(site, name), 'rb').read()
        z = len(gzip.compress(data, 9))
        raw += len(data)
        packed += z
        rows.append((name, len(data), z))
    return raw, packed, rows


def start_times(server, runs):
    firsts, starts = [], []
    for _ in range(runs):
        browser = cdp.Browser()  # a fresh profile: nothing cached, the first open
        try:
            page = browser.page()
            page.goto(server.url('index.html?ads=fill=0&report=jsonl'))
            first = page.eval(FIRST_FRAME, timeout=60)
            origin = page.eval('performance.timeOrigin')
            deadline = time.time() + 30
            start = None
            while start is None and time.time() < deadline:
                for text, at in zip(list(page.console), list(page.console_times)):
                    if '"name":"StartPanel"' in text and '"shown":true' in text:
                        start = at - origin
                        break
                time.sleep(0.02)
            firsts.append(first)
            if start is not None:
                starts.append(start)
        finally:
            browser.close()
    return firsts, starts


def level_frames(server):
    browser = cdp.Browser()
    try:
        page = browser.page()
        page.goto(server.url('index.html?autoplay&levels=1&seed=1&ads=fill=0&report=jsonl'))
        page.wait_for("window.Module && Module.hlLoopStarted", 60)
        gaps = page.eval(FRAME_INTERVALS, timeout=300)
        return gaps
    finally:
        browser.close()


def headless_speed(server):
    browser = cdp.Browser()
    try:
        page = browser.page()
        page.goto(server.url('index.html?headless&autoplay&levels=3&seed=1&report=jsonl'))
        page.wait_for("document.body && document.body.dataset.state === 'ended'", 120)
        for line in page.console:
            if line.startswith('{') and '"event":"summary"' in line:
                return json.loads(line)
        return None
    finally:
        browser.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('site')
    ap.add_argument('--runs', type=int, default=3)
    a = ap.parse_args()

    raw, packed, rows = sizes(a.site)
    print('download size (bytes, raw / gzip -9):')
    for name, r, z in rows:
        print('  %-18s %10d %10d' % (name, r, z))
    print('  %-18s %10d %10d   raw %.2f MB (target < 8), gzip %.2f MB (target < 4)' % (
        'total', raw, packed, raw / MB, packed / MB))

    server = cdp.StaticServer(a.site)
    try:
        firsts, starts = start_times(server, a.runs)
        print('navigation -> first drawn frame: median %.0f ms over %d loads (%s)' % (
            statistics.median(firsts), len(firsts), ', '.join('%.0f' % f for f in firsts)))
        if starts:
            print('navigation -> start screen shown: median %.0f ms (target < 3000) (%s)' % (
                statistics.median(starts), ', '.join('%.0f' % s for s in starts)))
        gaps = sorted(level_frames(server))
        if gaps:
            def q(f):
                return gaps[min(len(gaps) - 1, int(f * len(gaps)))]
            print('animation-frame interval over level 1 (bot, window, %d frames): mean %.1f ms, median %.1f, '
                  'p95 %.1f, p99 %.1f, max %.1f ms; %.1f%% over 20 ms' % (
                      len(gaps), statistics.mean(gaps), q(0.5), q(0.95), q(0.99), gaps[-1],
                      100.0 * sum(g > 20 for g in gaps) / len(gaps)))
        summary = headless_speed(server)
        if summary:
            print('headless, 3 levels: %d frames of game time %.1f s in %.2f s wall: %.0fx real time, '
                  '%.3f ms a frame' % (summary['frames'], summary['game_seconds'], summary['wall_seconds'],
                                      summary['speed'], 1000.0 * summary['wall_seconds'] / summary['frames']))
    finally:
        server.close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
