#!/usr/bin/env python3
"""Redraws the small framed room pictures on the title wall from the rooms.

    python3 tools/art/title_frames.py [--tool build/release/sixrooms-tool] [ROOM...]

For each room named (all six when none is), renders the room's main view with
`sixrooms-tool shot` from a copy of the assets whose bar, arrows and banner are
switched off, and writes it into its frame in assets/art/frame/title_bg.svg as
flat vector shapes (the picture renderer draws no bitmaps inside an SVG). Run it
after a room's main view changes. Needs ImageMagick's `convert`.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TITLE = os.path.join(ROOT, 'assets', 'art', 'frame', 'title_bg.svg')
# the frames in the order the file draws them: left wall, then right wall
FRAME_ROOMS = [1, 2, 3, 6, 4, 5]
FRAME_GROUP = r'<g transform="scale\(0\.18333 0\.17778\)">'
# the frame shows about 200 px of picture: a grid a little finer than that
GRID_W, GRID_H, COLOURS = 240, 135, 192


def assets_without_ui(dst):
    """A copy of the assets whose rooms show only the room itself."""
    shutil.copytree(os.path.join(ROOT, 'assets'), dst)
    prefab = os.path.join(dst, 'scenes', 'prefabs', 'room.yaml')
    text = open(prefab, encoding='utf-8').read()
    for old, new in [('  move: {}\n', '  move: { active: false }\n'),
                     ('  canvas:\n    canvas:', '  canvas:\n    active: false\n    canvas:'),
                     ('  banner: { scripts:', '  banner: { active: false, scripts:')]:
        if old not in text:
            sys.exit('title_frames: %s no longer has %r; update this tool' % (prefab, old.strip()))
        text = text.replace(old, new, 1)
    open(prefab, 'w', encoding='utf-8').write(text)
    # a room may keep arrows of its own outside `move`: draw every arrow empty
    frame = os.path.join(dst, 'art', 'frame')
    for name in os.listdir(frame):
        if name.startswith('arrow_') and name.endswith('.svg'):
            open(os.path.join(frame, name), 'w').write('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill="none"/></svg>\n')


def pixels(png):
    ppm = subprocess.run(['convert', png, '-resize', '%dx%d!' % (GRID_W, GRID_H), '+dither',
                          '-colors', str(COLOURS), '-depth', '8', 'ppm:-'],
                         capture_output=True, check=True).stdout
    magic, size, _maxval, data = ppm.split(b'\n', 3)
    w, h = map(int, size.split())
    if magic != b'P6' or len(data) < w * h * 3:
        sys.exit('title_frames: unexpected picture from convert')
    return w, h, [[tuple(data[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def runs(w, h, px):
    """Rectangles of one colour: runs along each row, stacked while the row below repeats them."""
    done, open_runs = [], {}
    for y in range(h):
        row, x, now = px[y], 0, {}
        while x < w:
            x0, c = x, row[x]
            while x < w and row[x] == c:
                x += 1
            run = (x0, x - x0, c)
            now[run] = open_runs.get(run, y)
        done += [(r[0], y0, r[1], y - y0, r[2]) for r, y0 in open_runs.items() if r not in now]
        open_runs = now
    return done + [(r[0], y0, r[1], h - y0, r[2]) for r, y0 in open_runs.items()]


def picture(png):
    w, h, px = pixels(png)
    rects = runs(w, h, px)
    area = collections.Counter()
    for _x, _y, rw, rh, c in rects:
        area[c] += rw * rh
    ground = area.most_common(1)[0][0]
    out = ['<rect x="0" y="0" width="%d" height="%d" fill="#%02X%02X%02X"/>' % (w, h, *ground)]
    by_colour = collections.defaultdict(list)
    for x, y, rw, rh, c in rects:
        if c != ground:
            by_colour[c].append((x, y, rw, rh))
    # each rectangle reaches a little into the next, so no seam shows between them
    for c, lst in by_colour.items():
        d = ''.join('M%d %dh%.1fv%.1fh-%.1fz' % (x, y, rw + 0.6, rh + 0.6, rw + 0.6) for x, y, rw, rh in lst)
        out.append('<path d="%s" fill="#%02X%02X%02X"/>' % (d, *c))
    return '<g transform="scale(%.4f %.4f)">\n%s\n</g>' % (1920 / w, 1080 / h, '\n'.join(out))


def frame_spans(svg):
    spans = []
    for m in re.finditer(FRAME_GROUP, svg):
        depth = 0
        for t in re.finditer(r'<g\b|</g>', svg[m.start():]):
            depth += -1 if t.group(0) == '</g>' else 1
            if depth == 0:
                spans.append((m.end(), m.start() + t.start()))
                break
    if len(spans) != len(FRAME_ROOMS):
        sys.exit('title_frames: found %d frames in %s, expected %d' % (len(spans), TITLE, len(FRAME_ROOMS)))
    return spans


def drop_unused_gradients(svg):
    end = svg.find('</defs>')
    head, tail = svg[:end], svg[end:]
    for gid in re.findall(r'<(?:linearGradient|radialGradient)\b[^>]*\bid="([^"]+)"', head):
        if '#%s)' % gid not in svg and '#%s"' % gid not in svg:
            head = re.sub(r'<(linearGradient|radialGradient)\b[^>]*\bid="%s"[^>]*?(/>|>.*?</\1>)\s*' % re.escape(gid),
                          '', head, count=1, flags=re.S)
    return head + tail


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--tool', default=os.path.join(ROOT, 'build', 'release', 'sixrooms-tool'))
    ap.add_argument('rooms', nargs='*', type=int, help='rooms to redraw (1-6); all when none')
    args = ap.parse_args()
    rooms = args.rooms or FRAME_ROOMS
    if any(r not in FRAME_ROOMS for r in rooms):
        sys.exit('title_frames: rooms are 1 to 6')
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
    svg = open(TITLE, encoding='utf-8').read()
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, 'assets')
        assets_without_ui(assets)
        drawn = {}
        for room in rooms:
            png = os.path.join(tmp, 'room%d.png' % room)
            subprocess.run([args.tool, 'shot', '--assets', assets, 'Room%d' % room, '--size', '1920x1080', png],
                           check=True, env=env)
            drawn[room] = picture(png)
    spans = frame_spans(svg)
    for k in reversed(range(len(spans))):
        room = FRAME_ROOMS[k]
        if room in drawn:
            a, b = spans[k]
            svg = svg[:a] + '\n<!-- room %d, main view -->\n%s\n' % (room, drawn[room]) + svg[b:]
    open(TITLE, 'w', encoding='utf-8').write(drop_unused_gradients(svg))
    print('title_frames: redrew room %s' % ', '.join(map(str, rooms)))


if __name__ == '__main__':
    main()
