#!/usr/bin/env python3
"""xwalk.py: a whole play replayed in the real game's window, timed from outside.

Run under an X display of its own (tools/bench.sh starts a private Xvfb):

  1. `sixrooms-tool presses SCENARIO` lists the play: every press, the scene it
     is made in, its point on the 1920x1080 design frame, the script class that
     answers it (its kind) and the scenario's wait after it;
  2. a calibration pass starts the game once on each scene of the play in one
     new home and lets its idle time fill the picture cache;
  3. the floor: the bare SDL2 program showing one picture, clicked a few times
     (press to changed frame) and its peak memory;
  4. the play: the game in a new home holding that cache and the progress the
     scenario starts with, started with --trace so it says which scene is up
     and where its screen lies in the window (the game's own fit, banner band
     included). Each press is clicked through XTEST at that point; xwatch times
     the press to the first changed frame, then waits until the screen is
     still and the scenario's wait is over. The peak resident memory (VmHWM)
     is read and reset at every scene change.

Prints "row" lines for tools/bench.sh (figure, measured, unit, budget, floor,
largest ratio to the floor) and writes the first press of each kind in each
scene, and each scene's peak, to --detail. Bounded: every wait has a timeout,
the play stops at --deadline seconds, a play that strays from the listing
stops at once.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

DESIGN_W, DESIGN_H = 1920.0, 1080.0


def log(msg):
    print(f"xwalk: {msg}", file=sys.stderr, flush=True)


def row(fig, measured, unit, budget="-", floor=None, max_ratio=None):
    cells = [fig, f"{measured:.4g}", unit, str(budget)]
    if floor is not None:
        cells += [f"{floor:.4g}", str(max_ratio)]
    print("row\t" + "\t".join(cells), flush=True)


def status_kb(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def cpu_ns(pid):
    total = 0
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                    total += int(f.read().split()[0])
            except (FileNotFoundError, ProcessLookupError, ValueError, IndexError):
                pass
    except FileNotFoundError:
        return None
    return total


class Probe:
    """One xwatch serve process: a command line in, an answer line out."""

    def __init__(self, xwatch):
        self.p = subprocess.Popen([xwatch, "serve"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        return self.p.stdout.readline().split()

    def geom(self, timeout=20):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            g = self.ask("geom")
            if len(g) == 5:
                return [int(v) for v in g[1:]]
            time.sleep(0.05)
        return None

    def click(self, x, y, timeout_ms):
        a = self.ask(f"click {int(round(x))} {int(round(y))} {timeout_ms}")
        return float(a[1]) if len(a) == 2 and a[1] != "none" else None

    def still(self, quiet_ms, most_ms):
        return self.ask(f"still {quiet_ms} {most_ms}")

    def close(self):
        try:
            self.p.stdin.close()
            self.p.wait(timeout=5)
        except (subprocess.TimeoutExpired, BrokenPipeError):
            self.p.kill()


def new_home(root, name):
    home = os.path.join(root, name)
    os.makedirs(os.path.join(home, ".local", "share"), exist_ok=True)
    return home


def data_folder(home):
    # SDL's preference path for ("sixrooms", "sixrooms") under XDG_DATA_HOME.
    return os.path.join(home, ".local", "share", "sixrooms", "sixrooms")


def game_env(home):
    env = dict(os.environ)
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"), SDL_AUDIODRIVER="dummy",
               SDL_VIDEODRIVER="x11", LANG="en_US.UTF-8", LANGUAGE="en", LC_ALL="en_US.UTF-8")
    for k in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
        env.pop(k, None)
    return env


def stop(p, probe=None, timeout=5):
    """Ends a program as a player does (the window's close), killing it if it stays."""
    if p.poll() is None and probe is not None:
        probe.ask("close")
        try:
            p.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            pass
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def read_listing(tool, scenario, seed):
    os.makedirs(seed, exist_ok=True)
    out = subprocess.run([tool, "presses", "--seed", seed, scenario], capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise SystemExit(f"xwalk: {tool} presses {scenario} failed:\n{out.stderr}")
    start, presses = None, []
    for line in out.stdout.splitlines():
        c = line.split("\t")
        if c[0] == "start":
            start = c[1]
        elif c[0] == "press" and len(c) == 8:
            presses.append(dict(scene=c[1], x=float(c[2]), y=float(c[3]), name=c[4], kind=c[5],
                                wait=float(c[6]), line=int(c[7])))
    if not start or not presses:
        raise SystemExit(f"xwalk: no presses listed for {scenario}")
    return start, presses


def calibrate(game, scenes, home, most_s):
    """Each scene once in one home, until its idle work is done: a warm picture cache."""
    env = game_env(home)
    for scene in scenes:
        t0 = time.monotonic()
        p = subprocess.Popen([game, "--scene", scene], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        last, quiet_since = cpu_ns(p.pid), time.monotonic()
        while p.poll() is None and time.monotonic() - t0 < most_s:
            time.sleep(0.1)
            c = cpu_ns(p.pid)
            if c is None:
                break
            # Under 3 % of a core over half a second: idle work is done.
            if c - last > 0.003 * 1e9:
                quiet_since = time.monotonic()
            last = c
            if time.monotonic() - quiet_since >= 0.5:
                break
        stop(p)
        log(f"calibrated {scene} in {time.monotonic() - t0:.1f} s")


def floor_figures(bare, picture, xwatch, clicks, software=False):
    home = tempfile.mkdtemp(prefix="xwalk-floor-")
    probe = Probe(xwatch)
    env = game_env(home)
    if software:
        # SDL's own 2D renderer straight into the window, as the game draws where GL runs on the processor.
        env.update(SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
    p = subprocess.Popen([bare, picture, "--stay"], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    times, hwm = [], None
    try:
        g = probe.geom()
        if g:
            probe.still(300, 5000)
            for _ in range(clicks):
                t = probe.click(g[2] / 2, g[3] / 2, 2000)
                if t is not None:
                    times.append(t)
                probe.still(100, 2000)
            hwm = status_kb(p.pid, "VmHWM")
    finally:
        stop(p, probe)
        probe.close()
        shutil.rmtree(home, ignore_errors=True)
    return (statistics.median(times) if times else None), hwm


class Game:
    """The game under --trace: the scene that is up, where its screen lies, and
    each scene visit's peak memory (VmHWM read and reset at every scene change)."""

    def __init__(self, game, home, start):
        self.p = subprocess.Popen([game, "--trace", "--scene", start], env=game_env(home), stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.scene, self.screen, self.presses = None, None, 0
        self.visits = []  # [scene, peak kB, resident kB once settled]
        self.lock = threading.Lock()
        self.changed = threading.Condition(self.lock)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.p.stdout:
            word, _, rest = line.strip().partition(": ")
            with self.lock:
                if word == "scene":
                    self._end_visit()
                    self.scene = rest
                    self.visits.append([rest, None, None])
                elif word == "screen":
                    self.screen = [float(v) for v in rest.split()]
                elif word == "press":
                    self.presses += 1
                self.changed.notify_all()

    def _end_visit(self):
        if not self.visits:
            return
        pid = self.p.pid
        self.visits[-1][1] = status_kb(pid, "VmHWM")
        try:
            with open(f"/proc/{pid}/clear_refs", "w") as f:
                f.write("5\n")  # the peak starts again from what is resident now
        except OSError:
            pass

    def settled(self):
        with self.lock:
            if self.visits:
                self.visits[-1][2] = status_kb(self.p.pid, "VmRSS")

    def split(self, label):
        """Ends the current part of a visit here; the rest of the visit is `label`."""
        with self.lock:
            self._end_visit()
            self.visits.append([label, None, None])

    def end(self):
        with self.lock:
            self._end_visit()

    def wait_for(self, pred, timeout):
        end = time.monotonic() + timeout
        with self.lock:
            while not pred():
                left = end - time.monotonic()
                if left <= 0 or self.p.poll() is not None:
                    return pred()
                self.changed.wait(min(left, 0.1))
            return True

    def to_window(self, x, y):
        sx, sy, sw, sh = self.screen
        return sx + x / DESIGN_W * sw, sy + y / DESIGN_H * sh


def is_room(scene):
    return scene.startswith("Room") and scene[4:].isdigit()


def play(a, start, presses, home, probe):
    g = Game(a.game, home, start)
    results, strayed = [], None
    try:
        if not probe.geom() or not g.wait_for(lambda: g.scene and g.screen, 20):
            return g, results, "the game showed no window"
        probe.still(300, 5000)
        seen = set()
        began = scene_began = time.monotonic()
        for i, p in enumerate(presses):
            if i and p["scene"] != presses[i - 1]["scene"]:
                log(f"{presses[i - 1]['scene']} played in {time.monotonic() - scene_began:.0f} s")
                scene_began = time.monotonic()
            if time.monotonic() - began > a.deadline:
                strayed = f"stopped at press {i + 1} of {len(presses)}: the play took over {a.deadline:.0f} s"
                break
            # A scene still fading in is given time; another scene means the play went astray.
            if not g.wait_for(lambda: g.scene == p["scene"], 6):
                up = f"the game ended ({g.p.returncode})" if g.p.poll() is not None else f"{g.scene} is up"
                strayed = f"press {i + 1} ({p['name']}, scenario line {p['line']}) is for {p['scene']}, but {up}"
                break
            if i == 0 or presses[i - 1]["scene"] != p["scene"]:
                probe.still(a.quiet, 3000)
                if is_room(p["scene"]):
                    # The route into a room ends once the room is up and its idle
                    # work had time to run; its play is a part of its own.
                    time.sleep(a.settle)
                g.settled()
                if is_room(p["scene"]):
                    g.split(p["scene"] + " play")
            first = (p["scene"], p["kind"]) not in seen
            seen.add((p["scene"], p["kind"]))
            if first:
                # Timed from a still screen, and no hand presses the moment a picture is up.
                probe.still(max(a.quiet, int(a.think * 1000)), 3000)
            x, y = g.to_window(p["x"], p["y"])
            before = g.presses
            sent = time.monotonic()
            ms = probe.click(x, y, 1500 if first else 600)
            g.wait_for(lambda: g.presses > before, 1)
            probe.still(a.quiet, 3000)
            rest = p["wait"] - (time.monotonic() - sent)
            if rest > 0:
                time.sleep(rest + 0.05)
                probe.still(a.quiet, 3000)
            results.append(dict(p, ms=ms, first=first, heard=g.presses > before))
        if not strayed and g.visits and g.visits[-1][2] is None:
            probe.still(a.quiet, 3000)  # where the play ends, as settled as the rest
            g.settled()
        g.end()
    finally:
        stop(g.p, probe)
    return g, results, strayed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--tool", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--picture", required=True)
    ap.add_argument("--xwatch", required=True)
    ap.add_argument("--scenario", required=True)
    ap.add_argument("--detail", required=True, help="where the per-scene tables go")
    ap.add_argument("--floor-clicks", type=int, default=7)
    ap.add_argument("--quiet", type=int, default=50,
                    help="ms without a changed frame that count as still after a press (the scenario runs the "
                    "next press one frame later, so the real game has had more time)")
    ap.add_argument("--think", type=float, default=0.2,
                    help="seconds the screen is still before a timed press: the quickest a player's look takes")
    ap.add_argument("--settle", type=float, default=1.5,
                    help="seconds a room is left alone on arrival before its first press")
    ap.add_argument("--deadline", type=float, default=240, help="seconds the play may take at most")
    ap.add_argument("--press-budget", type=float, default=25)
    ap.add_argument("--press-ratio", type=float, default=1.5)
    ap.add_argument("--memory-budget", type=float, default=160)
    ap.add_argument("--memory-ratio", type=float, default=1.3)
    a = ap.parse_args()
    # A timeout's SIGTERM unwinds too, so the game and the probe are ended, not left behind.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if not os.environ.get("DISPLAY"):
        raise SystemExit("xwalk: no DISPLAY (run it under an X server of its own, as tools/bench.sh does)")

    root = tempfile.mkdtemp(prefix="xwalk-")
    try:
        cal, run = new_home(root, "calibration"), new_home(root, "play")
        start, presses = read_listing(a.tool, a.scenario, data_folder(run))
        scenes = list(dict.fromkeys([start] + [p["scene"] for p in presses]))
        log(f"{len(presses)} presses in {len(scenes)} scenes; filling the picture cache")
        t0 = time.monotonic()
        calibrate(a.game, scenes, cal, 15)
        cache = os.path.join(data_folder(cal), "cache")
        if os.path.isdir(cache):
            shutil.copytree(cache, os.path.join(data_folder(run), "cache"), dirs_exist_ok=True)
        probe = Probe(a.xwatch)
        try:
            floor_ms, floor_kb = floor_figures(a.bare, a.picture, a.xwatch, a.floor_clicks)
            soft = floor_figures(a.bare, a.picture, a.xwatch, a.floor_clicks, software=True)
            log("playing the scenario in the game's window")
            g, results, strayed = play(a, start, presses, run, probe)
        finally:
            probe.close()
        log(f"done in {time.monotonic() - t0:.0f} s")
        report(a, results, g.visits, floor_ms, floor_kb, strayed, len(presses), soft)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def report(a, results, visits, floor_ms, floor_kb, strayed, listed, soft):
    floor_ms = floor_ms if floor_ms is not None else -1
    floor_mib = floor_kb / 1024 if floor_kb else -1
    row("press to changed frame, bare SDL2 program (floor)", floor_ms, "ms")
    if soft[0] is not None:
        row("press to changed frame, bare SDL2 program in SDL's software renderer", soft[0], "ms")
    pb, pr = a.press_budget, a.press_ratio
    lines = [f"First press of each kind of hotspot in each scene, to the changed frame "
             f"(budget {pb:g} ms and {pr:g}x the floor's {floor_ms:.1f} ms):", "",
             f"{'scene':<12} {'kind':<24} {'object':<26} {'ms':>8} {'x floor':>8}  met"]
    by_scene = {}
    for r in results:
        if r["first"]:
            by_scene.setdefault(r["scene"], []).append(r)
    missed = 0
    for scene, rs in by_scene.items():
        changed = [r for r in rs if r["ms"] is not None]
        for r in rs:
            if r["ms"] is None:
                lines.append(f"{scene:<12} {r['kind']:<24} {r['name']:<26} {'none':>8} {'-':>8}  "
                             f"- (nothing changed on screen{'' if r['heard'] else '; the game saw no press'})")
                continue
            ratio = r["ms"] / floor_ms if floor_ms > 0 else 0
            ok = r["ms"] <= pb and ratio <= pr
            missed += not ok
            lines.append(f"{scene:<12} {r['kind']:<24} {r['name']:<26} {r['ms']:>8.1f} {ratio:>8.2f}  "
                         f"{'yes' if ok else 'no'}")
        if changed:
            worst = max(changed, key=lambda r: r["ms"])
            row(f"first press in {scene}, slowest of {len(changed)} kinds ({worst['kind']})", worst["ms"], "ms",
                pb, floor_ms, pr)
    all_ms = [r["ms"] for r in results if r["ms"] is not None]
    firsts = [r for r in results if r["first"] and r["ms"] is not None]
    if all_ms:
        row(f"press to changed frame, median of all {len(all_ms)} presses", statistics.median(all_ms), "ms")
    row(f"first presses (scene, kind) over budget, of {len(firsts)}", missed, "", 0)
    row("presses that changed nothing on screen (wrong use, rattle)",
        sum(r["ms"] is None for r in results), "")
    if strayed or len(results) < listed:
        row(f"presses not replayed, of {listed} ({strayed or 'cut short'})", listed - len(results), "", 0)
    lines += ["", f"{len(firsts)} first presses, {missed} over budget; "
              f"{sum(r['ms'] is None for r in results)} of {len(results)} presses changed nothing on screen.", ""]

    # Memory: each scene visit's peak, and the menu route into each room.
    row("peak memory, bare SDL2 program (floor)", floor_mib, "MiB")
    if soft[1]:
        row("peak memory, bare SDL2 program in SDL's software renderer", soft[1] / 1024, "MiB")
    lines += [f"Peak resident memory (VmHWM) of each scene visit, reset at each scene change and "
              f"{a.settle:g} s after a room is up (its play follows as a part of its own) "
              f"(budget {a.memory_budget:g} MiB and {a.memory_ratio:g}x the floor's {floor_mib:.0f} MiB):", "",
              f"{'visit':<5} {'scene':<12} {'peak MiB':>9} {'settled MiB':>12}"]
    for i, (scene, hwm, rss) in enumerate(visits):
        settled = f"{rss / 1024:.1f}" if rss else "-"
        lines.append(f"{i + 1:<5} {scene:<12} {(hwm or 0) / 1024:>9.1f} {settled:>12}")
    route, peak_all, select = [], 0, []
    for scene, hwm, rss in visits:
        peak_all = max(peak_all, hwm or 0)
        if scene == "RoomSelect":
            if rss:
                select.append(rss)
        if scene.endswith(" play"):
            row(f"peak memory, playing {scene[:-5]} (its every press)", (hwm or 0) / 1024, "MiB",
                a.memory_budget, floor_mib, a.memory_ratio)
            route = []
            continue
        if scene == "RoomSelect" and route and route[-1][0] != "Title":
            route = []  # a new route starts at the room select
        route.append((scene, hwm or 0))
        if is_room(scene):
            names = " > ".join(s for s, _ in route)
            row(f"peak memory, menu route into {scene} ({names})", max(h for _, h in route) / 1024, "MiB",
                a.memory_budget, floor_mib, a.memory_ratio)
    if len(select) > 1:
        row(f"resident memory settled on the room select, last of {len(select)} visits less the first",
            (select[-1] - select[0]) / 1024, "MiB")
    if visits:
        row(f"peak memory, the whole play ({len(visits)} scene visits)", peak_all / 1024, "MiB",
            a.memory_budget, floor_mib, a.memory_ratio)
    with open(a.detail, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
