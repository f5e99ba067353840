#!/usr/bin/env python3
"""Draws the six framed room pictures that hang on the title wall.

    python3 tools/art/title_frames.py [--tool build/release/sixrooms-tool] [ROOM...]
    python3 tools/art/title_frames.py --no-shots      (the frames again, as they are drawn)

tools/art/title_frames.svg holds the frames as vector art, in the wall's coordinates.
For each room named (all six when none is), renders the room's main view with
`sixrooms-tool shot` from a copy of the assets whose bar, arrows and banner are
switched off, and writes it into its frame there as flat vector shapes. Then each
frame becomes assets/art/frame/title_roomN.png, at the size it shows on a
1920 x 1080 screen, with what the wall draws over it (all that follows the frames'
mark in assets/art/frame/title_bg.svg) laid on it, and the tool checks that
assets/scenes/Title.yaml places it there.

The frames are pictures of their own because their thousands of small shapes cost
more to rasterise than all the rest of the wall: in a wall SVG, a first start (the
web page's every first visit) would pay for them before the title shows.
Run it after a room's main view changes. Needs ImageMagick's `convert` and
librsvg's `rsvg-convert`.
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
FRAMES = os.path.join(ROOT, 'tools', 'art', 'title_frames.svg')
WALL = os.path.join(ROOT, 'assets', 'art', 'frame', 'title_bg.svg')
SCENE = os.path.join(ROOT, 'assets', 'scenes', 'Title.yaml')
PNG = os.path.join(ROOT, 'assets', 'art', 'frame', 'title_room%d.png')
# where the wall's frames hang: what comes after it is drawn over them
MARK = '<!-- the framed rooms hang here (title_roomN.png) -->'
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


def group_end(svg, start):
    """The end of the <g> element that opens at `start`."""
    depth = 0
    for t in re.finditer(r'<g\b|</g>', svg[start:]):
        depth += -1 if t.group(0) == '</g>' else 1
        if depth == 0:
            return start + t.end()
    sys.exit('title_frames: an unclosed <g> in %s' % FRAMES)


def frames_of(svg):
    """Each frame's whole group (the outermost <g> in the body) and its picture's inside."""
    body = svg.index('</defs>') + len('</defs>')
    frames, at = [], body
    while True:
        m = re.compile(r'<g\b').search(svg, at)
        if not m:
            break
        end = group_end(svg, m.start())
        pic = re.compile(FRAME_GROUP).search(svg, m.start(), end)
        if not pic:
            sys.exit('title_frames: a frame in %s without its picture group' % FRAMES)
        frames.append({'group': (m.start(), end), 'picture': (pic.end(), group_end(svg, pic.start()) - len('</g>'))})
        at = end
    if len(frames) != len(FRAME_ROOMS):
        sys.exit('title_frames: found %d frames in %s, expected %d' % (len(frames), FRAMES, len(FRAME_ROOMS)))
    return frames


def drop_unused_gradients(svg):
    end = svg.find('</defs>')
    head, tail = svg[:end], svg[end:]
    for gid in re.findall(r'<(?:linearGradient|radialGradient)\b[^>]*\bid="([^"]+)"', head):
        if '#%s)' % gid not in svg and '#%s"' % gid not in svg:
            head = re.sub(r'<(linearGradient|radialGradient)\b[^>]*\bid="%s"[^>]*?(/>|>.*?</\1>)\s*' % re.escape(gid),
                          '', head, count=1, flags=re.S)
    return head + tail


def split_wall(wall):
    """The wall's opening tag and defs, and what it draws after the frames."""
    if MARK not in wall:
        sys.exit('title_frames: %s has lost its mark %r' % (WALL, MARK))
    head = wall[:wall.index('</defs>') + len('</defs>')]
    over = wall[wall.index(MARK) + len(MARK):wall.rindex('</svg>')]
    return head, over


def rasterise(svg_text, out, tmp):
    src = out + '.svg'
    open(src, 'w', encoding='utf-8').write(svg_text)
    subprocess.run(['rsvg-convert', '-w', '1920', '-h', '1080', src, '-o', out], check=True)


def frame_png(frames_svg, frame, over_head, over, room, tmp):
    """The frame alone with the wall's top layers laid on what it covers; its box on the wall."""
    head = frames_svg[:frames_svg.index('</defs>') + len('</defs>')]
    a, b = frame['group']
    alone = os.path.join(tmp, 'frame%d.png' % room)
    rasterise(head + '\n' + frames_svg[a:b] + '\n</svg>\n', alone, tmp)
    top = os.path.join(tmp, 'over%d.png' % room)
    rasterise(over_head + over + '</svg>\n', top, tmp)
    box = subprocess.run(['convert', alone, '-format', '%@', 'info:'], capture_output=True, check=True,
                         text=True).stdout.strip()
    m = re.fullmatch(r'(\d+)x(\d+)\+(\d+)\+(\d+)', box)
    if not m:
        sys.exit('title_frames: frame of room %d: no box from convert (%r)' % (room, box))
    w, h, x, y = map(int, m.groups())
    # even sides, so the centre the scene names falls on a whole pixel
    w, h = w + w % 2, h + h % 2
    subprocess.run(['convert', alone, top, '-compose', 'Atop', '-composite', '-crop', '%dx%d+%d+%d' % (w, h, x, y),
                    '+repage', '-strip', '-define', 'png:compression-level=9', 'PNG32:' + PNG % room], check=True)
    return x + w // 2, y + h // 2, w, h


def check_scene(placed):
    text = open(SCENE, encoding='utf-8').read()
    wrong = []
    for room, (cx, cy, w, h) in placed.items():
        line = ('      title_room%d: { position: [%d, %d], image: { picture: frame/title_room%d.png, size: [%d, %d], '
                'press: false } }' % (room, cx, cy, room, w, h))
        if line not in text.splitlines():
            wrong.append(line)
    if wrong:
        print('title_frames: %s should place the frames so (after title_art):' % os.path.relpath(SCENE, ROOT))
        print('\n'.join(wrong))
        return False
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--tool', default=os.path.join(ROOT, 'build', 'release', 'sixrooms-tool'))
    ap.add_argument('--no-shots', action='store_true', help='only draw the frames again from title_frames.svg')
    ap.add_argument('rooms', nargs='*', type=int, help='rooms to redraw (1-6); all when none')
    args = ap.parse_args()
    rooms = [] if args.no_shots else (args.rooms or FRAME_ROOMS)
    if any(r not in FRAME_ROOMS for r in rooms):
        sys.exit('title_frames: rooms are 1 to 6')
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
    svg = open(FRAMES, encoding='utf-8').read()
    over_head, over = split_wall(open(WALL, encoding='utf-8').read())
    with tempfile.TemporaryDirectory() as tmp:
        if rooms:
            assets = os.path.join(tmp, 'assets')
            assets_without_ui(assets)
            drawn = {}
            for room in rooms:
                png = os.path.join(tmp, 'room%d.png' % room)
                subprocess.run([args.tool, 'shot', '--assets', assets, 'Room%d' % room, '--size', '1920x1080', png],
                               check=True, env=env)
                drawn[room] = picture(png)
            frames = frames_of(svg)
            for k in reversed(range(len(frames))):
                room = FRAME_ROOMS[k]
                if room in drawn:
                    a, b = frames[k]['picture']
                    svg = svg[:a] + '\n<!-- room %d, main view -->\n%s\n' % (room, drawn[room]) + svg[b:]
            svg = drop_unused_gradients(svg)
            open(FRAMES, 'w', encoding='utf-8').write(svg)
        placed = {}
        for k, frame in enumerate(frames_of(svg)):
            room = FRAME_ROOMS[k]
            if not rooms or room in rooms:
                placed[room] = frame_png(svg, frame, over_head, over, room, tmp)
    print('title_frames: drew the frame%s of room %s' % ('s' if len(placed) > 1 else '', ', '.join(map(str, placed))))
    if not check_scene(placed):
        sys.exit(1)


if __name__ == '__main__':
    main()
