#!/usr/bin/env python3
"""The browser game in a real browser: Debian's chromium, headless with software WebGL 2, opens
build/web/ from a local static server and is driven over the DevTools protocol.

    python3 tests/web/browser_test.py build/web --desktop build/release/bin/hazard-lane

Each check prints one line; the last line is "N passed, N failed" (exit status 1 on a failure).
Screenshots go to --shots (default build/web-shots).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png_colours  # noqa: E402

# A phone-sized page (CSS pixels). The taps below are where the first open's daily-reward
# window puts its buttons on it.
WIDTH, HEIGHT = 412, 860
CLAIM = (206, 586)      # the daily window's Claim button
OK = (206, 708)         # "You got 100 Coin!" OK
CLOSE = (370, 170)      # the daily window's close cross
ROAD = (206, 500)       # anywhere on the road: hold to drive

# The start screen under its first-open daily window: the window's navy, the green Claim
# button and the coins' gold.
START_COLOURS = [((44, 60, 100), 0.20), ((52, 196, 108), 0.005), ((250, 210, 60), 0.002)]

AUTOPLAY = 'autoplay&levels=3&seed=1&report=jsonl'
KEPT_KEYS = ('PLAYER_COIN', 'PLAYER_CURRENT_LEVEL', 'CURRENT_SKIN_ID')


class Failed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failed(message)


def events(lines, name):
    out = []
    for line in lines:
        if line.startswith('{') and '"event":"%s"' % name in line:
            e = json.loads(line)
            e.pop('frame', None)  # frame numbers may differ by another C library's float maths
            out.append(e)
    return out


def kept(prefs):
    return {k: v for k, v in prefs.items() if k in KEPT_KEYS or k.startswith('PLAYER_SKIN_')}


def tap(page, point):
    page.touch('touchStart', *point)
    time.sleep(0.08)
    page.touch('touchEnd')


def wait_state(page, states, timeout):
    expr = "(document.body && %s.includes(document.body.dataset.state)) ? document.body.dataset.state : ''" % (
        json.dumps(list(states)))
    return page.wait_for(expr, timeout)


def dump_prefs(page, server):
    """The save as the game reads it, through the page's own --dump-prefs."""
    page.console.clear()
    page.console_times.clear()
    page.goto(server.url('index.html?dump-prefs'))
    expect(wait_state(page, ['ended', 'message'], 30) == 'ended', 'the ?dump-prefs page did not end')
    for line in page.console:
        if line.startswith('{') and '"event"' not in line:
            return json.loads(line)
    raise Failed('?dump-prefs printed no save')


class Run:
    def __init__(self, site, desktop, shots):
        self.site, self.desktop, self.shots = site, desktop, shots
        self.passed = self.failed = 0
        os.makedirs(shots, exist_ok=True)

    def check(self, name, fn, *args):
        started = time.time()
        try:
            detail = fn(*args)
            self.passed += 1
            print('PASS %-46s %5.1fs %s' % (name, time.time() - started, detail or ''), flush=True)
        except Exception as e:  # a failed check is reported, the others still run
            self.failed += 1
            reason = str(e) if isinstance(e, Failed) else traceback.format_exc().strip().splitlines()[-1]
            print('FAIL %-46s %5.1fs %s' % (name, time.time() - started, reason), flush=True)

    def desktop_run(self):
        with tempfile.TemporaryDirectory(prefix='hl-desktop-') as data:
            args = [self.desktop, '--headless', '--data-dir', data]
            for part in AUTOPLAY.split('&'):
                name, _, value = part.partition('=')
                args += ['--' + name] + ([value] if value else [])
            out = subprocess.run(args, capture_output=True, text=True, timeout=300).stdout.splitlines()
            prefs = json.loads(subprocess.run([self.desktop, '--dump-prefs', '--data-dir', data], capture_output=True,
                                              text=True, timeout=60).stdout)
        return out, prefs

    # --- the checks -------------------------------------------------------------------------

    def start_screen(self, page, server):
        page.goto(server.url('index.html?ads=fill=0'))
        probe = page.wait_probe(lambda p: p['frame'] >= 150, 30)
        expect(probe, 'the game did not run 150 frames within 30 s')
        png = page.screenshot(os.path.join(self.shots, 'start-screen.png'))
        _, _, rows = png_colours.read_png(png)
        colours = png_colours.colour_count(rows)
        expect(colours >= 40, 'the page looks blank (%d colours)' % colours)
        for colour, share in START_COLOURS:
            got = png_colours.share_near(rows, colour)
            expect(got >= share, 'colour %s covers %.3f of the page, expected at least %.3f' % (colour, got, share))
        return '%d colours' % colours

    def touch_drives(self, page):
        coins = page.probe()['coins']
        tap(page, CLAIM)
        claimed = page.wait_probe(lambda p: p['coins'] == coins + 100, 5)
        expect(claimed, 'a tap on Claim did not pay the 100 coins (coins %s)' % page.probe()['coins'])
        time.sleep(1.2)
        tap(page, OK)
        time.sleep(0.8)
        tap(page, CLOSE)
        time.sleep(1.0)
        page.touch('touchStart', *ROAD)
        time.sleep(0.5)
        held = [page.probe()['level_progress']]
        for _ in range(3):
            time.sleep(0.5)
            held.append(page.probe()['level_progress'])
        page.screenshot(os.path.join(self.shots, 'run.png'))
        page.touch('touchEnd')
        time.sleep(1.0)  # the car rolls to a stop
        after = [page.probe()['level_progress']]
        for _ in range(2):
            time.sleep(0.5)
            after.append(page.probe()['level_progress'])
        expect(all(b > a for a, b in zip(held, held[1:])), 'progress did not grow while held: %s' % held)
        expect(after[-1] - after[0] < 0.002, 'progress grew after the release: %s' % after)
        return 'held %.3f -> %.3f, released %.3f' % (held[0], held[-1], after[-1])

    def autoplay(self, page, server, reference):
        page.console.clear()
        page.console_times.clear()
        page.goto(server.url('index.html?headless&' + AUTOPLAY))
        expect(wait_state(page, ['ended', 'message'], 120) == 'ended', 'the run did not end within 120 s')
        web = list(page.console)
        desk_out, _ = reference
        for name in ('level_finish', 'level_reward'):
            expect(events(web, name) == events(desk_out, name),
                   '%s differs: web %s, desktop %s' % (name, events(web, name), events(desk_out, name)))
        summary = events(web, 'summary')
        expect(summary and summary[0]['levels'] == 3, 'the summary does not count 3 levels: %s' % summary)
        return '%d levels, %s' % (summary[0]['levels'], events(web, 'level_reward')[-1])

    def stored_like_desktop(self, page, server, reference):
        prefs = dump_prefs(page, server)
        expect(kept(prefs) == kept(reference[1]),
               'stored %s, the desktop stored %s' % (kept(prefs), kept(reference[1])))
        return json.dumps(kept(prefs))

    def reload_keeps(self, page, server, reference):
        page.goto(server.url('index.html?ads=fill=0'))
        probe = page.wait_probe(lambda p: p['frame'] >= 30 and 'coins' in p, 30)
        expect(probe, 'the game did not start again')
        want = reference[1]
        expect(probe['coins'] == want['PLAYER_COIN'] and probe['level'] == want['PLAYER_CURRENT_LEVEL'],
               'after the reload coins %s level %s, expected %s and %s' % (
                   probe['coins'], probe['level'], want['PLAYER_COIN'], want['PLAYER_CURRENT_LEVEL']))
        return 'coins %d, level %d' % (probe['coins'], probe['level'])

    def hidden_stops_clock(self, page, browser):
        window = browser.send('Browser.getWindowForTarget', {'targetId': page.target})['windowId']
        before = page.probe()['game_seconds']
        browser.send('Browser.setWindowBounds', {'windowId': window, 'bounds': {'windowState': 'minimized'}})
        expect(page.wait_for('document.hidden', 5), 'the minimised page is not hidden')
        time.sleep(0.3)
        hidden = page.probe()
        time.sleep(1.5)
        later = page.probe()
        browser.send('Browser.setWindowBounds', {'windowId': window, 'bounds': {'windowState': 'normal'}})
        expect(page.wait_for('!document.hidden', 5), 'the restored page is still hidden')
        resumed = page.wait_probe(lambda p: p['game_seconds'] > later['game_seconds'] + 0.2, 5)
        expect(hidden['paused'], 'the hidden page is not paused')
        expect(later['game_seconds'] - hidden['game_seconds'] < 0.05,
               'the game clock ran on while hidden: %.3f -> %.3f' % (hidden['game_seconds'], later['game_seconds']))
        expect(resumed and not resumed['paused'], 'the game did not go on once shown again')
        return 'clock %.2f -> hidden %.2f .. %.2f -> shown %.2f' % (
            before, hidden['game_seconds'], later['game_seconds'], resumed['game_seconds'])

    def second_tab_refused(self, browser, server):
        other = browser.page(width=WIDTH, height=HEIGHT)
        try:
            other.goto(server.url('index.html?ads=fill=0'))
            expect(wait_state(other, ['message', 'running'], 20) == 'message', 'a second tab started the game')
            text = other.eval("document.getElementById('message-title').textContent")
            expect('already open' in text, 'the second tab says %r' % text)
            return text
        finally:
            other.close()

    def closed_right_after_a_save(self, browser, server):
        page = browser.page(width=WIDTH, height=HEIGHT)
        page.goto(server.url('index.html?ads=fill=0'))
        expect(page.wait_probe(lambda p: p['frame'] >= 150, 30), 'the game did not start')
        coins = page.probe()['coins']
        tap(page, CLAIM)
        expect(page.wait_probe(lambda p: p['coins'] == coins + 100, 5, ), 'the claim was not paid')
        page.close()  # at once: the save's copy into IndexedDB is still on its way
        page = browser.page(width=WIDTH, height=HEIGHT)
        try:
            prefs = dump_prefs(page, server)
            expect(prefs.get('PLAYER_COIN') == coins + 100,
                   'the next open has %s coins, expected %d' % (prefs.get('PLAYER_COIN'), coins + 100))
            return 'coins %d kept' % prefs['PLAYER_COIN']
        finally:
            page.close()

    def heartbeat_lock_without_web_locks(self, browser, server):
        # Plain http from another machine: no navigator.locks, the localStorage heartbeat instead.
        no_locks = "Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});"
        first = browser.page(width=WIDTH, height=HEIGHT, before_load=no_locks)
        second = browser.page(width=WIDTH, height=HEIGHT, before_load=no_locks)
        try:
            first.goto(server.url('index.html?ads=fill=0'))
            expect(wait_state(first, ['message', 'running'], 20) == 'running', 'the first tab did not start')
            second.goto(server.url('index.html?ads=fill=0'))
            expect(wait_state(second, ['message', 'running'], 20) == 'message', 'a second tab started the game')
            text = second.eval("document.getElementById('message-title').textContent")
            expect('already open' in text, 'the second tab says %r' % text)
            return text
        finally:
            second.close()
            first.close()

    def missing_file(self, browser, server):
        server.missing = {'hazard-lane.data'}
        page = browser.page(width=WIDTH, height=HEIGHT)
        page.call('Network.enable')
        page.call('Network.setCacheDisabled', {'cacheDisabled': True})  # not the copy loaded before
        try:
            page.goto(server.url('index.html'))
            expect(wait_state(page, ['message', 'running'], 20) == 'message', 'no message for a missing file')
            text = page.eval("document.getElementById('message').innerText")
            page.screenshot(os.path.join(self.shots, 'missing-file.png'))
            expect('failed to load' in text, 'the message says %r' % text)
            return text.splitlines()[0]
        finally:
            server.missing = set()
            page.close()

    def no_webgl2(self, browser, server):
        hide = ("const get = HTMLCanvasElement.prototype.getContext;"
                "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
                "  return kind === 'webgl2' ? null : get.call(this, kind, ...rest); };")
        page = browser.page(width=WIDTH, height=HEIGHT, before_load=hide)
        try:
            page.goto(server.url('index.html'))
            expect(wait_state(page, ['message', 'running'], 20) == 'message', 'no message without WebGL 2')
            text = page.eval("document.getElementById('message').innerText")
            expect('WebGL 2' in text, 'the message says %r' % text)
            return text.splitlines()[0]
        finally:
            page.close()

    def all(self):
        reference = self.desktop_run()
        server = cdp.StaticServer(self.site)
        try:
            # A fresh browser profile: the first open of the game.
            browser = cdp.Browser()
            try:
                page = browser.page(width=WIDTH, height=HEIGHT)
                self.check('start screen drawn', self.start_screen, page, server)
                self.check('touch hold drives, tap presses a button', self.touch_drives, page)
                page.close()
            finally:
                browser.close()
            browser = cdp.Browser()  # a first open again: its daily reward is the save to keep
            try:
                self.check('a save just before closing is kept', self.closed_right_after_a_save, browser, server)
            finally:
                browser.close()
            browser = cdp.Browser()
            try:
                page = browser.page(width=WIDTH, height=HEIGHT)
                self.check('autoplay finishes the desktop levels', self.autoplay, page, server, reference)
                self.check('stores the desktop coins, level, skins', self.stored_like_desktop, page, server,
                           reference)
                self.check('a reload keeps coins and level', self.reload_keeps, page, server, reference)
                page.screenshot(os.path.join(self.shots, 'after-reload.png'))
                self.check('a second tab is refused', self.second_tab_refused, browser, server)
                self.check('a hidden page stops the game clock', self.hidden_stops_clock, page, browser)
                page.close()
                self.check('without Web Locks a heartbeat refuses tab two', self.heartbeat_lock_without_web_locks,
                           browser, server)
                self.check('a missing file shows its message', self.missing_file, browser, server)
                self.check('no WebGL 2 shows its message', self.no_webgl2, browser, server)
            finally:
                browser.close()
        finally:
            server.close()
        print('%d passed, %d failed' % (self.passed, self.failed))
        return 1 if self.failed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('site', help='the built web game (build/web)')
    ap.add_argument('--desktop', default='build/release/bin/hazard-lane',
                    help='the desktop game, for the same seed\'s reference run')
    ap.add_argument('--shots', default='build/web-shots', help='where the screenshots go')
    a = ap.parse_args()
    for f in ('index.html', 'hazard-lane.js', 'hazard-lane.wasm', 'hazard-lane.data'):
        if not os.path.exists(os.path.join(a.site, f)):
            print('%s: no %s; build it with scripts/web.sh' % (a.site, f))
            print('0 passed, 1 failed')
            return 1
    if not os.access(a.desktop, os.X_OK):
        print('%s: no desktop game to compare with; build the release preset first' % a.desktop)
        print('0 passed, 1 failed')
        return 1
    return Run(a.site, a.desktop, a.shots).all()


if __name__ == '__main__':
    sys.exit(main())
