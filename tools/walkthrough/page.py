#!/usr/bin/env python3
"""Builds the walkthrough page from the rooms' hint tables.

    page.py ASSETS_DIR OUT.html

Every room in the order they open, every step's plain line, in English and
Japanese. It reads only the `hints:` block at the end of each room's scene and
the room names of the room select, in the plain form those files use, so it
needs nothing beyond Python itself.
"""
import html
import json
import re
import sys
from pathlib import Path

ORDER = [1, 2, 6, 3, 4, 5]  # the unlock order, as the room select shows it
KEY = re.compile(r"^(\s*)(- )?(en|ja|en2|ja2):\s*(.*?)\s*$")
NAME = re.compile(r"^\s*name(\d)_(en|jp):.*text:\s*(\"(?:[^\"\\]|\\.)*\")")


def scalar(text, where):
    if text.startswith('"'):
        return json.loads(text)
    if text.startswith("'"):
        return text[1:-1].replace("''", "'")
    if not text:
        raise SystemExit(f"{where}: a hint line is empty")
    return text


def read_hints(path):
    steps, inside = [], False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not inside:
            inside = line.rstrip() == "hints:"
            continue
        if line and not line[0].isspace() and not line.startswith("#"):
            break  # the next top-level key
        m = KEY.match(line)
        if not m:
            continue
        if m.group(2):
            steps.append({})
        if not steps:
            raise SystemExit(f"{path}:{number}: a hint line outside a step")
        steps[-1][m.group(3)] = scalar(m.group(4), f"{path}:{number}")
    for i, s in enumerate(steps, 1):
        for k in ("en2", "ja2"):
            if k not in s:
                raise SystemExit(f"{path}: hint step {i} has no '{k}' line")
    return steps


def room_names(select):
    names = {}
    for line in select.read_text(encoding="utf-8").splitlines():
        m = NAME.match(line)
        if m:
            names[(int(m.group(1)), m.group(2))] = json.loads(m.group(3))
    return names


def page(assets):
    scenes = assets / "scenes"
    names = room_names(scenes / "RoomSelect.yaml")
    e = html.escape
    out = [
        "<!doctype html>",
        '<html lang="en"><head><meta charset="utf-8">',
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
        "<title>Six Rooms: walkthrough / 攻略</title>",
        "<style>",
        "body{font-family:sans-serif;background:#2a1a14;color:#3b2415;margin:0;padding:1em}",
        "main{max-width:52em;margin:auto;background:#fff8ea;border-radius:1em;padding:1em 2em}",
        "h1{color:#8b5433}summary{font-weight:bold;font-size:1.2em;cursor:pointer;padding:.4em 0}",
        "li{margin:.5em 0}li span{display:block}li span[lang=ja]{color:#6b4128}",
        "</style></head><body><main>",
        "<h1>Walkthrough <span lang=\"ja\">攻略</span></h1>",
        "<p>Open a room to see its steps, in the order that solves it. "
        "In the game, the hint button in the bar gives the same help a little at a time.</p>",
        '<p lang="ja">部屋をひらくと、解く順に手順が見られます。ゲームでは、バーのヒントボタンで 少しずつ同じ助けが得られます。</p>',
    ]
    for badge, room in enumerate(ORDER, 1):
        steps = read_hints(scenes / f"Room{room}.yaml")
        if not steps:
            raise SystemExit(f"{scenes / f'Room{room}.yaml'}: no hints")
        en, ja = names.get((room, "en"), f"Room {room}"), names.get((room, "jp"), "")
        out.append(f'<details id="room{room}"><summary>{badge}. {e(en)} <span lang="ja">{e(ja)}</span></summary><ol>')
        for s in steps:
            out.append(f'<li><span>{e(s["en2"])}</span><span lang="ja">{e(s["ja2"])}</span></li>')
        out.append("</ol></details>")
    out.append("</main></body></html>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: page.py ASSETS_DIR OUT.html")
    text = page(Path(sys.argv[1]))
    out = Path(sys.argv[2])
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_name(out.name + ".tmp")
    tmp.write_text(text, encoding="utf-8")
    tmp.replace(out)


if __name__ == "__main__":
    main()
