#!/usr/bin/env python3
"""Measures Vexilune, and another test-pattern program when its command is given, side by
side on one private Xvfb with openbox, as an engineer meets them: start to first frame,
peak memory of every process, idle CPU, and key to screen. Each figure is the median of
interleaved runs (one run of each program in turn), so that both see the same load.

Called by side_by_side.sh, which checks the tools and builds the program."""

import argparse
import collections
import ctypes
import os
import select
import shlex
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# Rows read from the screen at every poll: enough to cross a small centred splash at any
# size, few enough that a poll costs a few milliseconds at 4K. The bottom rows are left
# out: the main window's status bar holds a clock that changes every second.
ROWS = 24
ROWS_SPAN = 0.93
POLL_PAUSE = 0.001  # between polls, so that the poller leaves the program its core
SETTLED = 0.5  # a screen unchanged this long has reached its final state


class Failure(Exception):
    pass


def now():
    return time.monotonic()


def ms(seconds):
    return seconds * 1e3


# --- the X server, through Xlib (ctypes: nothing to install beyond libx11) -----------------


class XImage(ctypes.Structure):  # the leading fields of Xlib's XImage
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong),
        ("c_class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


Z_PIXMAP, IS_VIEWABLE = 2, 2
ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class Screen:
    """One connection to the server: rows of the screen and its top-level windows."""

    def __init__(self, display, width, height):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window can go between listing it and asking for its attributes (a splash closing):
        # Xlib's own handler would end the script for that; the call just fails instead.
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore_errors = handler(lambda display, event: 0)
        x.XSetErrorHandler.argtypes = [handler]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        x.XSetErrorHandler(self.ignore_errors)
        self.x = x
        self.d = x.XOpenDisplay(display.encode())
        if not self.d:
            raise Failure(f"cannot connect to the X server {display}")
        self.root = x.XDefaultRootWindow(self.d)
        self.width, self.height = width, height
        self.ys = [int((i + 0.5) * ROWS_SPAN * height / ROWS) for i in range(ROWS)]

    def close(self):
        if self.d:
            self.x.XCloseDisplay(self.d)
            self.d = None

    def rows(self):
        """The sampled rows' colours (the pixels' padding byte left out)."""
        parts = []
        for y in self.ys:
            img = self.x.XGetImage(self.d, self.root, 0, y, self.width, 1, ALL_PLANES, Z_PIXMAP)
            if not img:
                raise Failure("XGetImage of the screen failed")
            i = img.contents
            if i.bits_per_pixel != 32:
                self.x.XFree(i.data)
                self.x.XFree(img)
                raise Failure(f"the screen has {i.bits_per_pixel} bits a pixel; start it at depth 24")
            data = ctypes.string_at(i.data, self.width * 4)
            self.x.XFree(i.data)
            self.x.XFree(img)
            parts += [data[0::4], data[1::4], data[2::4]]
        return b"".join(parts)

    def top_windows(self):
        """(id, x, y, width, height) of the viewable children of the root."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.d, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(n)):
            return []
        ids = [children[k] for k in range(n.value)]
        if children:
            self.x.XFree(children)
        found = []
        for w in ids:
            a = XWindowAttributes()
            if self.x.XGetWindowAttributes(self.d, w, ctypes.byref(a)) and \
                    a.map_state == IS_VIEWABLE:
                found.append((w, a.x, a.y, a.width, a.height))
        return found

    def full_screen_window(self):
        return any(w >= self.width and h >= self.height for _, _, _, w, h in self.top_windows())


def blank(rows):
    return rows.count(0) == len(rows)


def wait_until(what, condition, timeout):
    deadline = now() + timeout
    while now() < deadline:
        if condition():
            return
        time.sleep(0.02)
    raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")


def poll_until_settled(screen, before, timeout):
    """Polls until the screen has stayed unchanged for SETTLED seconds; returns the time at
    which its final state was first seen (the end of that poll) and the final rows."""
    deadline = now() + timeout
    last, first_seen = before, None
    while now() < deadline:
        rows = screen.rows()
        t = now()
        if rows != last:
            last, first_seen = rows, t
        elif first_seen is not None and t - first_seen >= SETTLED:
            return first_seen, last
        time.sleep(POLL_PAUSE)
    raise Failure(f"the screen did not settle within {timeout:.0f} s")


# --- processes ----------------------------------------------------------------------------


def proc_field(pid, name):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(name + ":"):
                    return line.split()[1]
    except OSError:
        pass
    return None


def process_tree(pid):
    """pid and its live descendants, from /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            ppid = proc_field(entry, "PPid")
            if ppid is not None:
                parents.setdefault(int(ppid), []).append(int(entry))
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        if os.path.exists(f"/proc/{p}"):
            tree.append(p)
            todo += parents.get(p, [])
    return tree


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError):
        return 0.0


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


def end_process_tree(proc, grace=3.0):
    """Asks the process to end, then kills what is left of it and its descendants."""
    if proc.poll() is None:
        tree = process_tree(proc.pid)
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            pass
        for p in process_tree(proc.pid) + tree:
            try:
                os.kill(p, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            pass


class Session:
    """A private Xvfb at one size with openbox on it; every process started is ended."""

    def __init__(self, width, height, log_dir):
        self.width, self.height, self.log_dir = width, height, log_dir
        self.procs, self.screen, self.display_pipe = [], None, None

    def __enter__(self):
        read_end, write_end = os.pipe()
        xvfb = self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                           f"{self.width}x{self.height}x24", "-br", "-nolisten", "tcp",
                           "-noreset"], "xvfb", pass_fds=(write_end,))
        os.close(write_end)
        # The pipe stays open while the server runs: it may write to it again.
        self.display_pipe = read_end
        number, deadline = b"", now() + 15
        while not number.endswith(b"\n") and now() < deadline:
            if select.select([read_end], [], [], 0.5)[0]:
                chunk = os.read(read_end, 64)
                if not chunk:
                    break
                number += chunk
        number = number.decode().strip()
        if not number or xvfb.poll() is not None:
            raise Failure("Xvfb did not start (see its log in " + self.log_dir + ")")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.screen = Screen(self.display, self.width, self.height)
        self.start(["openbox", "--sm-disable"], "openbox", env=self.env)
        wait_until("openbox", lambda: self.window_manager_running(), 15)
        time.sleep(0.5)  # a window mapped while it still starts up may be left unmapped
        subprocess.run(["xdotool", "mousemove", str(self.width - 1), str(self.height // 2)],
                       env=self.env, check=True)
        return self

    def window_manager_running(self):
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                           capture_output=True, text=True)
        return "window id" in r.stdout

    def start(self, argv, name, env=None, **kw):
        with open(os.path.join(self.log_dir, name + ".log"), "ab") as log:
            try:
                p = subprocess.Popen(argv, env=env, stdout=log, stderr=log,
                                     start_new_session=True, **kw)
            except OSError as e:
                raise Failure(f"cannot start {argv[0]}: {e.strerror}")
        self.procs.append(p)
        return p

    def __exit__(self, *exc):
        if self.screen:
            self.screen.close()
        for p in reversed(self.procs):
            end_process_tree(p)
        if self.display_pipe is not None:
            os.close(self.display_pipe)
        return False


# --- one run of one program -----------------------------------------------------------------


class Program:
    def __init__(self, name, argv, keys):
        self.name, self.argv, self.keys = name, argv, keys


def focus_biggest_window(session, pid):
    """Gives the keyboard to the process's biggest window, as a click on it would (the
    program shows its welcome help beside the main window at start, and the help has the
    focus)."""
    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=session.env, capture_output=True,
                              text=True).stdout

    biggest = None
    for w in xdotool("search", "--onlyvisible", "--pid", str(pid)).split():
        size = xdotool("getwindowgeometry", w).split("Geometry:")[-1].strip().split("x")
        area = int(size[0]) * int(size[1]) if len(size) == 2 else 0
        if biggest is None or area > biggest[0]:
            biggest = (area, w)
    if biggest is None:
        raise Failure("no window of the program to give the keys to")
    xdotool("windowactivate", "--sync", biggest[1])


def key_to_screen(session, key):
    """Sends key with xdotool; returns (key to the final screen, the key sender's own run
    time), in seconds."""
    before = session.screen.rows()
    t0 = now()
    subprocess.run(["xdotool", "key", key], env=session.env, check=True)
    sender = now() - t0
    seen, after = poll_until_settled(session.screen, before, 15)
    if after == before:
        raise Failure(f"{key} changed nothing on the screen")
    return seen - t0, sender


def run_once(session, program, idle_seconds, out):
    screen = session.screen
    wait_until("a blank screen before the start", lambda: blank(screen.rows()), 10)
    t0 = now()
    proc = session.start(program.argv, program.name, env=session.env)
    try:
        deadline = t0 + 20
        while True:
            rows = screen.rows()
            if not blank(rows):
                out["first frame ms"].append(ms(now() - t0))
                break
            if proc.poll() is not None:
                raise Failure(f"{program.name} ended with status {proc.returncode} before its "
                              "first frame")
            if now() > deadline:
                raise Failure(f"no first frame of {program.name} within 20 s")
            time.sleep(POLL_PAUSE)
        if program.keys:  # the main window, complete: a full-screen window and a still screen
            wait_until("the main window", screen.full_screen_window, 30)
        poll_until_settled(screen, rows, 30)

        if program.keys:
            focus_biggest_window(session, proc.pid)
        used = sum(cpu_seconds(p) for p in process_tree(proc.pid))
        t = now()
        time.sleep(idle_seconds)
        used = sum(cpu_seconds(p) for p in process_tree(proc.pid)) - used
        out["idle CPU %"].append(100 * used / (now() - t))

        for key in program.keys:
            took, sender = key_to_screen(session, key)
            out[f"{key} to screen ms"].append(ms(took))
            out["key sender ms"].append(ms(sender))

        peaks = {}
        for p in process_tree(proc.pid):
            hwm = proc_field(p, "VmHWM")
            if hwm is not None:
                peaks[comm(p)] = peaks.get(comm(p), 0) + int(hwm) / 1024
        for name, mb in peaks.items():
            out[f"peak memory MB, {name}"].append(mb)
    finally:
        end_process_tree(proc)


# --- the report -----------------------------------------------------------------------------


def summary(values, tenths=False):
    """Tenths where whole units hide what matters (a memory goal of 24 MB) or are too coarse."""
    if not values:
        return "-"
    m = statistics.median(values)
    f = "{:.1f}" if tenths or m < 10 else "{:.0f}"
    text = f.format(m)
    if len(values) > 1:
        text += f" ({f.format(min(values))}-{f.format(max(values))})"
    return text


def report(size, programs, results):
    metrics = []
    for p in programs:
        for m in results[p.name]:
            if m not in metrics:
                metrics.append(m)
    print(f"\n{size[0]}x{size[1]}: median (min-max) of {len(results[programs[0].name].get('first frame ms', []))} runs")
    header = "| | " + " | ".join(p.name for p in programs) + " |"
    print(header)
    print("|---" * (len(programs) + 1) + "|")
    for m in metrics:
        print(f"| {m} | " + " | ".join(summary(results[p.name].get(m, []), "MB" in m) for p in programs)
              + " |")
    sys.stdout.flush()


def parse_size(text):
    w, _, h = text.lower().partition("x")
    if not (w.isdigit() and h.isdigit()):
        raise argparse.ArgumentTypeError(f"a size is WIDTHxHEIGHT, not {text!r}")
    return int(w), int(h)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin-dir", required=True, help="folder of vexilune and vexilune-help")
    ap.add_argument("--peer", help="the other program's command line (one string)")
    ap.add_argument("--peer-keys", default="",
                    help="keys that switch the other program to a pattern and back, "
                         "separated by commas (xdotool names); none: no key figures for it")
    ap.add_argument("--keys", default="F2,Escape",
                    help="keys that switch Vexilune to its screens and back, separated by "
                         "commas (the peak memory then covers every screen they open)")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--sizes", type=lambda s: [parse_size(x) for x in s.split(",")],
                    default=[(1920, 1080), (3840, 2160)])
    ap.add_argument("--idle-seconds", type=float, default=3.0)
    ap.add_argument("--log-dir", help="where the programs' output goes (default: a new "
                                      "temporary folder)")
    args = ap.parse_args()

    program = os.path.join(args.bin_dir, "vexilune")
    if not os.access(program, os.X_OK):
        raise Failure(f"no program at {program}")
    programs = [Program("Vexilune", [program], [k for k in args.keys.split(",") if k])]
    if args.peer:
        keys = [k for k in args.peer_keys.split(",") if k]
        programs.append(Program("peer", shlex.split(args.peer), keys))
    log_dir = args.log_dir or tempfile.mkdtemp(prefix="side-by-side-")
    os.makedirs(log_dir, exist_ok=True)
    print(f"programs' output in {log_dir}; {args.runs} interleaved runs a size")
    print("first frame: from the start until the first pixels on the screen; "
          "key to screen: from starting xdotool until the screen holds its final state "
          "(so it includes part of the key sender's own time, given beside it)")

    for size in args.sizes:
        results = {p.name: collections.defaultdict(list) for p in programs}
        with Session(*size, log_dir) as session:
            for run in range(args.runs):
                for p in programs:
                    try:
                        run_once(session, p, args.idle_seconds, results[p.name])
                    except Failure as e:
                        print(f"{size[0]}x{size[1]} run {run + 1}, {p.name}: {e}",
                              file=sys.stderr)
        report(size, programs, results)


if __name__ == "__main__":
    def stop(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    try:
        main()
    except Failure as e:
        print(f"side_by_side: {e}", file=sys.stderr)
        sys.exit(1)
    except KeyboardInterrupt:
        print("side_by_side: stopped; every process it started has been ended", file=sys.stderr)
        sys.exit(130)
