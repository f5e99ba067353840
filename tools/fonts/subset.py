#!/usr/bin/env python3
"""Ships the game's font cut down to the characters it can show.

The full M+ 1 fonts (tools/fonts/) cover thousands of Japanese characters; the
game shows a few hundred. This keeps every printable ASCII character (digits,
letters and the dials' values), the Japanese punctuation, and every other
character written in a scene file or in a C++ source, and writes the subsets
to assets/fonts/. Run it after adding a caption:

    apt-get install fonttools && python3 tools/fonts/subset.py

A test checks that every character of the scenes is in the shipped fonts.
"""
import os
import pathlib
import subprocess
import sys

top = pathlib.Path(__file__).resolve().parents[2]
chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= set("、。「」『』・ー…！？（）：　〜")
for base, pattern in [("assets/scenes", "**/*.yaml"), ("src", "**/*.cpp"), ("src", "**/*.h")]:
    for path in (top / base).glob(pattern):
        chars |= {ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7F}
text = "".join(sorted(chars))
out = top / "assets" / "fonts"
tool = "/usr/bin/pyftsubset" if os.path.exists("/usr/bin/pyftsubset") else "pyftsubset"
for name in ["Mplus1-Medium.otf", "Mplus1-Bold.otf"]:
    subprocess.run([tool, str(top / "tools" / "fonts" / name), "--text=" + text, "--layout-features=*",
                    "--no-hinting", "--output-file=" + str(out / name)], check=True)
    print("%s: %d characters, %d KB" % (name, len(chars), (out / name).stat().st_size // 1024))
