"""A small client of Chromium's DevTools protocol, for the browser test and the figures script.

Starts Debian's chromium headless (software WebGL 2 through SwiftShader) with its own profile
folder, serves a folder from a local static server on 127.0.0.1, and talks to pages over one
websocket (flattened target sessions). Needs python3-websocket.
"""
import base64
import functools
import http.server
import json
import os
import queue
import re
import shutil
import socketserver
import subprocess
import tempfile
import threading
import time

import websocket


class StaticServer:
    """Serves `folder` on 127.0.0.1 (a free port); `missing` names files answered with 404."""

    def __init__(self, folder):
        self.missing = set()
        outer = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              '.wasm': 'application/wasm', '.js': 'text/javascript'}

            def do_GET(self):
                if self.path.split('?')[0].lstrip('/') in outer.missing:
                    self.send_error(404)
                    return
                super().do_GET()

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=folder)
        socketserver.ThreadingTCPServer.allow_reuse_address = True
        self.httpd = socketserver.ThreadingTCPServer(('127.0.0.1', 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, path=''):
        return 'http://127.0.0.1:%d/%s' % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless chromium; `page()` opens a tab."""

    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix='hl-chromium-')
        exe = shutil.which('chromium') or shutil.which('chromium-browser')
        if not exe:
            raise RuntimeError('chromium is not installed (apt-get install chromium)')
        flags = [exe, '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 '--remote-debugging-port=0', '--user-data-dir=' + self.profile, '--no-first-run',
                 '--no-default-browser-check', '--disable-background-networking', '--mute-audio',
                 '--autoplay-policy=user-gesture-required', '--window-size=540,1124']
        if os.geteuid() == 0:
            flags.append('--no-sandbox')  # chromium refuses to run as root with its sandbox
        flags += list(extra_flags)
        self.proc = subprocess.Popen(flags + ['about:blank'], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.proc.stderr.readline()
            if not line:
                break
            m = re.search(r'DevTools listening on (ws://\S+)', line)
            if m:
                url = m.group(1)
                break
        if not url:
            self.close()
            raise RuntimeError('chromium did not start its DevTools endpoint')
        threading.Thread(target=self._drain, daemon=True).start()
        self.ws = websocket.create_connection(url, timeout=None, suppress_origin=True)
        self.next_id = 0
        self.lock = threading.Lock()
        self.replies = {}
        self.reply_ready = threading.Condition()
        self.sessions = {}
        threading.Thread(target=self._read, daemon=True).start()

    def _drain(self):
        for _ in self.proc.stderr:
            pass

    def _read(self):
        while True:
            try:
                msg = json.loads(self.ws.recv())
            except Exception:
                with self.reply_ready:
                    self.reply_ready.notify_all()
                return
            if 'id' in msg:
                with self.reply_ready:
                    self.replies[msg['id']] = msg
                    self.reply_ready.notify_all()
            else:
                page = self.sessions.get(msg.get('sessionId'))
                if page:
                    page._event(msg)

    def send(self, method, params=None, session=None, timeout=60):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
        msg = {'id': mid, 'method': method, 'params': params or {}}
        if session:
            msg['sessionId'] = session
        self.ws.send(json.dumps(msg))
        deadline = time.time() + timeout
        with self.reply_ready:
            while mid not in self.replies:
                left = deadline - time.time()
                if left <= 0:
                    raise TimeoutError(method)
                self.reply_ready.wait(left)
            reply = self.replies.pop(mid)
        if 'error' in reply:
            raise RuntimeError('%s: %s' % (method, reply['error'].get('message')))
        return reply.get('result', {})

    def page(self, mobile=True, width=412, height=860, scale=1.0, before_load=None):
        target = self.send('Target.createTarget', {'url': 'about:blank'})['targetId']
        session = self.send('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        page = Page(self, target, session)
        self.sessions[session] = page
        page.call('Runtime.enable')
        page.call('Page.enable')
        page.call('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        if mobile:
            page.call('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        if before_load:
            page.call('Page.addScriptToEvaluateOnNewDocument', {'source': before_load})
        return page

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session
        self.console = []  # every console line, in order
        self.console_times = []  # when each was logged (ms since the epoch, the page's clock)
        self.lines = queue.Queue()
        self.loaded = threading.Event()

    def _event(self, msg):
        method, params = msg.get('method'), msg.get('params', {})
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params.get('args', []))
            self.console.append(text)
            self.console_times.append(params.get('timestamp'))
            self.lines.put(text)
        elif method == 'Runtime.exceptionThrown':
            d = params.get('exceptionDetails', {})
            text = 'exception: ' + str(d.get('exception', {}).get('description', d.get('text')))
            self.console.append(text)
            self.console_times.append(params.get('timestamp'))
            self.lines.put(text)
        elif method == 'Page.loadEventFired':
            self.loaded.set()

    def call(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def goto(self, url):
        self.loaded.clear()
        self.call('Page.navigate', {'url': url})

    def eval(self, expression, timeout=60):
        r = self.call('Runtime.evaluate', {'expression': expression, 'returnByValue': True, 'awaitPromise': True},
                      timeout)
        if 'exceptionDetails' in r:
            raise RuntimeError('evaluate %s: %s' % (expression, r['exceptionDetails'].get('text')))
        return r.get('result', {}).get('value')

    def wait_for(self, expression, timeout=30, every=0.05):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.eval(expression)
            except RuntimeError:
                value = None  # the page is between documents, or the game not up yet
            if value:
                return value
            time.sleep(every)
        return None

    def probe(self):
        """The running game's own view (apps/hazard-lane/web/web_probe.cpp), or None."""
        text = self.eval("window.hlProbe ? hlProbe() : ''")
        return json.loads(text) if text else None

    def wait_probe(self, test, timeout=30):
        """Waits until `test(probe)` holds; returns that probe, or None."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                p = self.probe()
            except RuntimeError:
                p = None
            if p and test(p):
                return p
            time.sleep(0.05)
        return None

    def screenshot(self, path=None):
        data = base64.b64decode(self.call('Page.captureScreenshot', {'format': 'png'})['data'])
        if path:
            with open(path, 'wb') as f:
                f.write(data)
        return data

    def touch(self, kind, x=None, y=None):
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': 1, 'radiusX': 4, 'radiusY': 4, 'force': 1}]
        self.call('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def close(self):
        self.browser.sessions.pop(self.session, None)
        try:
            self.browser.send('Target.closeTarget', {'targetId': self.target})
        except Exception:
            pass
