#!/usr/bin/env python3
"""Stages the assets for the page: the same files, but sounds made small for the
network. Effects become Ogg Vorbis; music becomes mono at a lower rate (a phone
plays it through one small speaker). The game looks for CLIP.wav or CLIP.ogg, so
names stay. Only files whose source changed are done again.
    stage_assets.py SRC DEST STAMP"""
import os, shutil, subprocess, sys

src, dest, stamp = sys.argv[1], sys.argv[2], sys.argv[3]
skip_ext = {".md"}


def stale(out, source):
    return not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(source)


def encode(source, out, decode_first):
    """Writes OUT as Ogg Vorbis: effects at quality 3; music decoded, then mono at 1."""
    tmp = out + ".part"
    try:
        if decode_first:
            pcm = subprocess.run(["oggdec", "-Q", "-o", "-", source], check=True, capture_output=True).stdout
            subprocess.run(["oggenc", "-Q", "-q", "1", "--downmix", "-o", tmp, "-"], input=pcm, check=True,
                           capture_output=True)
        else:
            subprocess.run(["oggenc", "-Q", "-q", "3", "-o", tmp, source], check=True, capture_output=True)
        os.replace(tmp, out)
    except (OSError, subprocess.CalledProcessError) as e:
        if os.path.exists(tmp):
            os.remove(tmp)
        sys.exit(f"stage_assets: {source}: {e}")


wanted = set()
changed = False
for folder, dirs, files in os.walk(src):
    dirs.sort()
    rel = os.path.relpath(folder, src)
    os.makedirs(os.path.join(dest, rel), exist_ok=True)
    for name in sorted(files):
        base, ext = os.path.splitext(name)
        if ext in skip_ext:
            continue
        source = os.path.join(folder, name)
        audio = rel.split(os.sep)[0] == "audio"
        if audio and ext == ".wav":
            out = os.path.join(dest, rel, base + ".ogg")
            if stale(out, source):
                encode(source, out, decode_first=False)
                changed = True
        elif audio and ext == ".ogg":
            out = os.path.join(dest, rel, name)
            if stale(out, source):
                encode(source, out, decode_first=True)
                changed = True
        else:
            out = os.path.join(dest, rel, name)
            if stale(out, source):
                shutil.copy2(source, out)
                changed = True
        wanted.add(os.path.normpath(out))

# What the sources no longer have goes from the stage too.
for folder, dirs, files in os.walk(dest):
    for name in files:
        p = os.path.normpath(os.path.join(folder, name))
        if p not in wanted:
            os.remove(p)
            changed = True

if changed or not os.path.exists(stamp):
    with open(stamp, "w") as f:
        f.write("staged\n")
