#!/usr/bin/env python3
"""A game in a window ends cleanly however it is told to: its window destroyed by another program
(today's window managers' "kill"), the window manager's close request, or the X server dropping
its connection (xdotool windowkill). Each time the frame is finished, the report's summary line
says why, the exit status is 0 and the save opens again. A second copy on the same data folder is
refused before it opens a window.
Needs an X display (xvfb-run); skipped (status 77) without one."""
import ctypes
import ctypes.util
import json
import os
import subprocess
import sys
import tempfile
import time

game = sys.argv[1]
if not os.environ.get("DISPLAY"):
    print("no DISPLAY: skipped")
    sys.exit(77)

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XKillClient.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
# Windows of other tests on the display come and go while we look: ignore errors about them.
XErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = XErrorHandler(lambda display, event: 0)
x11.XSetErrorHandler.argtypes = [XErrorHandler]
x11.XSetErrorHandler(ignore_errors)


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]


def pid_of(display, window):
    kind, size, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    atom = x11.XInternAtom(display, b"_NET_WM_PID", 0)
    if x11.XGetWindowProperty(display, window, atom, 0, 1, 0, 6, ctypes.byref(kind), ctypes.byref(size),
                              ctypes.byref(count), ctypes.byref(left), ctypes.byref(data)) != 0 or not data.value:
        return None
    pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else None
    x11.XFree(data)
    return pid


def find_window(display, pid):
    """The game's own window: other tests on the same display open windows too."""
    stack = [x11.XDefaultRootWindow(display)]
    while stack:
        w = stack.pop()
        title = ctypes.c_char_p()
        if x11.XFetchName(display, w, ctypes.byref(title)) and title.value == b"Hazard Lane" and pid_of(display, w) == pid:
            return w
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if x11.XQueryTree(display, w, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            stack.extend(children[i] for i in range(count.value))
    return None


def destroy(display, window):
    x11.XDestroyWindow(display, window)


def drop_connection(display, window):
    x11.XKillClient(display, window)  # what xdotool windowkill does


def ask_to_close(display, window):
    e = ClientMessage()
    e.type = 33  # ClientMessage
    e.window = window
    e.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    e.format = 32
    e.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(e))


failures = []
for what, act, reason in [("destroyed from outside", destroy, "the window was destroyed"),
                          ("close request", ask_to_close, "window closed"),
                          ("connection dropped", drop_connection, "the display connection was lost")]:
    folder = tempfile.mkdtemp(prefix="hl-window-")
    out = open(os.path.join(folder, "run.jsonl"), "w+")
    proc = subprocess.Popen([game, "--autoplay", "--seed", "1", "--ads", "fill=0,latency=0", "--data-dir", folder,
                             "--report", "jsonl"],
                            stdout=out, stderr=subprocess.PIPE, text=True)
    display = x11.XOpenDisplay(None)
    window = None
    for _ in range(600):
        window = find_window(display, proc.pid)
        out.seek(0)
        if window and "level_begin" in out.read():
            break
        time.sleep(0.05)
    if not window:
        proc.kill()
        failures.append(f"{what}: no game window appeared")
        continue
    act(display, window)
    x11.XSync(display, 0)
    try:
        _, err = proc.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        failures.append(f"{what}: the game went on")
        continue
    x11.XCloseDisplay(display)
    out.seek(0)
    lines = [json.loads(l) for l in out.read().splitlines() if l.startswith("{")]
    if proc.returncode != 0:
        failures.append(f"{what}: exit status {proc.returncode}: {err.strip()}")
    elif not lines or lines[-1].get("event") != "summary" or lines[-1].get("quit") != reason:
        failures.append(f"{what}: last report line {lines[-1] if lines else None}")
    elif "frame_cpu_ms" in lines[-1]:
        # A windowed run gives what the frames it drew cost (none when it went before drawing).
        cpu = lines[-1]["frame_cpu_ms"]
        if not (0 < cpu.get("median", 0) <= cpu.get("p99", 0) <= cpu.get("worst", 0)) or lines[-1].get("draw_calls_max", 0) <= 0:
            failures.append(f"{what}: frame costs out of order in the summary: {lines[-1]}")
    prefs = subprocess.run([game, "--dump-prefs", "--data-dir", folder], capture_output=True, text=True)
    if prefs.returncode != 0:
        failures.append(f"{what}: the save does not open afterwards: {prefs.stderr.strip()}")
    else:
        print(f"{what}: ends cleanly ({lines[-1]})")

# A second copy on a folder another copy plays on is refused before any window shows.
folder = tempfile.mkdtemp(prefix="hl-window-")
first = subprocess.Popen([game, "--headless", "--data-dir", folder, "--report", "jsonl"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
first.stdout.readline()  # playing
second = subprocess.Popen([game, "--data-dir", folder], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
display = x11.XOpenDisplay(None)
showed = False
while second.poll() is None:
    showed = showed or find_window(display, second.pid) is not None
_, err = second.communicate()
x11.XCloseDisplay(display)
first.terminate()
first.communicate(timeout=30)
if second.returncode != 1 or folder not in err or len(err.strip().splitlines()) != 1:
    failures.append(f"second copy: exit {second.returncode}, {err!r}")
if showed:
    failures.append("second copy: it opened a window before it was refused")

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
