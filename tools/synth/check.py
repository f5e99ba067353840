#!/usr/bin/env python3
"""Measures the generated clips: length, peak and RMS level, clipping, edges and loop seams.

    python3 tools/synth/check.py [FOLDER]      # default assets/audio

Music (.ogg) is decoded with oggdec. A loop's seam is the jump from its last sample back to
its first, shown next to the jumps between neighbouring samples inside the loop: a seam no
larger than the ordinary ones is inaudible. Exits 1 when a clip breaks the house limits (effects 0.1 to 1.5 s, music 20 to
40 s, 22050 Hz, peak at most -1 dBFS, no clipped samples, folder under 6 MB)."""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "audio"))
LIMIT_BYTES = 6 * 1024 * 1024


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2:
            raise ValueError(f"{path}: {8 * width}-bit, expected 16-bit")
        data = struct.unpack(f"<{n * ch}h", w.readframes(n))
    return rate, [list(data[c::ch]) for c in range(ch)]


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -float("inf")


def measure(name, rate, chans, music):
    n = len(chans[0])
    peak = max(abs(v) for c in chans for v in c) / 32768.0
    rms = math.sqrt(sum(v * v for c in chans for v in c) / (n * len(chans))) / 32768.0
    clipped = sum(1 for c in chans for v in c if v >= 32767 or v <= -32768)
    row = {"name": name, "rate": rate, "channels": len(chans), "seconds": n / rate,
           "peak_db": db(peak), "rms_db": db(rms), "clipped": clipped}
    if music:
        row["seam"] = max(abs(c[-1] - c[0]) for c in chans)
        steps = sorted(abs(c[i + 1] - c[i]) for c in chans for i in range(n - 1))
        row["max_step"] = steps[-1]
        row["p99_step"] = steps[int(0.99 * (len(steps) - 1))]
    else:
        row["edges"] = max(max(abs(c[0]), abs(c[-1])) for c in chans)
    return row


def main(argv):
    folder = argv[1] if len(argv) > 1 else DEFAULT
    problems = []
    rows = []
    total = 0
    oggdec = shutil.which("oggdec")
    with tempfile.TemporaryDirectory() as tmp:
        for f in sorted(os.listdir(folder)):
            path = os.path.join(folder, f)
            base, ext = os.path.splitext(f)
            if ext not in (".wav", ".ogg"):
                continue
            total += os.path.getsize(path)
            if ext == ".ogg":
                if oggdec is None:
                    problems.append(f"{f}: oggdec not found (apt-get install -y vorbis-tools)")
                    continue
                wav = os.path.join(tmp, base + ".wav")
                subprocess.run([oggdec, "-Q", "-o", wav, path], check=True)
                path = wav
            rate, chans = read_wav(path)
            row = measure(f, rate, chans, ext == ".ogg")
            row["bytes"] = os.path.getsize(os.path.join(folder, f))
            rows.append(row)
            lo, hi = (20.0, 40.0) if ext == ".ogg" else (0.1, 1.5)
            if not lo - 1e-3 <= row["seconds"] <= hi + 1e-3:
                problems.append(f"{f}: {row['seconds']:.3f} s is outside {lo} to {hi} s")
            if rate != 22050:
                problems.append(f"{f}: {rate} Hz, expected 22050")
            if row["clipped"]:
                problems.append(f"{f}: {row['clipped']} clipped samples")
            if row["peak_db"] > -1.0:
                problems.append(f"{f}: peak {row['peak_db']:.2f} dBFS is above -1 dBFS")
            if ext == ".wav" and row["channels"] != 1:
                problems.append(f"{f}: effects are mono")
    print(f"{'clip':18} {'ch':>2} {'sec':>7} {'peak dB':>8} {'rms dB':>7} {'clip':>4} {'bytes':>8}  edges/seam")
    for r in rows:
        tail = (f"edge {r['edges']}" if "edges" in r
                else f"seam {r['seam']} (steps inside: 99% below {r['p99_step']}, largest {r['max_step']})")
        print(f"{r['name']:18} {r['channels']:>2} {r['seconds']:7.3f} {r['peak_db']:8.2f} {r['rms_db']:7.2f} "
              f"{r['clipped']:>4} {r['bytes']:>8}  {tail}")
    print(f"total {total} bytes ({total / 1048576:.2f} MB)")
    if total > LIMIT_BYTES:
        problems.append(f"assets/audio holds {total} bytes, over 6 MB")
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
