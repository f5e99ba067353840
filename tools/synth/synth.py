#!/usr/bin/env python3
"""The game's synthesiser: renders every recipe in tools/synth/recipes/ into assets/audio/.

    python3 tools/synth/synth.py              # every clip
    python3 tools/synth/synth.py --only pi    # one clip (repeatable)
    python3 tools/synth/synth.py --list       # names and kinds

Standard library only. Every random choice comes from a seeded generator, so the same
recipe always gives the same bytes. Effects are 16-bit mono WAV; music is rendered as a
seamless loop to WAV and encoded to Ogg Vorbis with oggenc (the WAV is then removed).
See README.md next to this file for the recipe format.
"""

import argparse
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SR = 22050
TWO_PI = 2.0 * math.pi
HERE = os.path.dirname(os.path.abspath(__file__))
RECIPES = os.path.join(HERE, "recipes")
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "audio"))

EFFECT_PEAK_DB = -3.0
MUSIC_PEAK_DB = -3.5  # a little lower: the lossy encoder overshoots peaks slightly
MUSIC_RMS_DB = -20.0
FADE_IN = 0.003
FADE_OUT = 0.012


class RecipeError(Exception):
    pass


# ---------------------------------------------------------------- notes and values

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_hz(name, where):
    """'A4' -> 440.0; accepts sharps and flats ('F#3', 'Bb5') or a plain number."""
    if isinstance(name, (int, float)):
        return float(name)
    s = str(name).strip()
    if not s or s[0].upper() not in NOTE_STEPS:
        raise RecipeError(f"{where}: '{name}' is not a note (like A4, F#3, Bb5) or a frequency")
    step = NOTE_STEPS[s[0].upper()]
    i = 1
    while i < len(s) and s[i] in "#b":
        step += 1 if s[i] == "#" else -1
        i += 1
    try:
        octave = int(s[i:])
    except ValueError:
        raise RecipeError(f"{where}: '{name}' has no octave number") from None
    midi = 12 * (octave + 1) + step
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def check_keys(obj, allowed, where):
    if not isinstance(obj, dict):
        raise RecipeError(f"{where}: expected an object")
    unknown = sorted(set(obj) - set(allowed))
    if unknown:
        raise RecipeError(f"{where}: unknown key(s) {', '.join(unknown)}; allowed: {', '.join(sorted(allowed))}")


# ---------------------------------------------------------------- one voice

VOICE_KEYS = {
    "wave", "duty", "color", "partials", "fm", "detune", "drop", "glide", "vibrato",
    "wobble", "tremolo", "a", "d", "s", "r", "lowpass", "highpass", "bandpass", "poles", "keytrack",
    "gain", "db", "t60", "bright", "damp",
}
WAVES = {"sine", "square", "triangle", "saw", "noise", "partials", "pluck"}


def _poly_blep(t, dt):
    # Smooths the jump of a naive saw or square, which would alias badly at 22 kHz.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def _envelope(params, gate, n):
    """ADSR over n samples; the gate ends at `gate` seconds and the release follows.

    Decay and release are exponential (about -40 dB at their given time) and the release
    is also scaled down linearly so that it reaches exactly zero: no step at the end."""
    a = float(params.get("a", 0.002))
    d = float(params.get("d", 0.1))
    s = float(params.get("s", 1.0 if "d" not in params else 0.0))
    r = float(params.get("r", 0.02))
    env = [0.0] * n
    gate_n = min(n, int(round(gate * SR)))
    a_n = max(1, int(round(a * SR)))
    kd = 4.6 / max(d * SR, 1.0)
    level = 0.0
    for i in range(gate_n):
        if i < a_n:
            level = 0.5 - 0.5 * math.cos(math.pi * (i + 1) / a_n)
        else:
            level = s + (1.0 - s) * math.exp(-kd * (i - a_n))
        env[i] = level
    r_n = n - gate_n
    if r_n > 0:
        kr = 4.6 / r_n
        for j in range(r_n):
            env[gate_n + j] = level * math.exp(-kr * j) * (1.0 - j / r_n)
    return env


def _pitch_curve(params, f0, n, rng, where):
    """Per-sample frequency: glide, a falling attack ('drop'), vibrato and wobble."""
    curve = [f0] * n
    glide = params.get("glide")
    if glide is not None:
        check_keys(glide, {"to", "time", "curve"}, where + ".glide")
        f1 = note_hz(glide["to"], where + ".glide.to")
        t_n = max(1, int(round(float(glide.get("time", n / SR)) * SR)))
        lin = glide.get("curve", "exp") == "lin"
        for i in range(n):
            u = min(1.0, i / t_n)
            curve[i] = f0 + (f1 - f0) * u if lin else f0 * (f1 / f0) ** u
    drop = params.get("drop")
    if drop is not None:
        check_keys(drop, {"semitones", "time"}, where + ".drop")
        semis = float(drop.get("semitones", 12))
        k = 4.6 / max(float(drop.get("time", 0.03)) * SR, 1.0)
        for i in range(n):
            curve[i] *= 2.0 ** (semis * math.exp(-k * i) / 12.0)
    vib = params.get("vibrato")
    if vib is not None:
        check_keys(vib, {"rate", "cents", "delay"}, where + ".vibrato")
        rate = float(vib.get("rate", 5.0))
        cents = float(vib.get("cents", 15.0))
        delay_n = float(vib.get("delay", 0.0)) * SR
        for i in range(n):
            depth = cents if i >= delay_n else cents * i / delay_n
            curve[i] *= 2.0 ** (depth * math.sin(TWO_PI * rate * i / SR) / 1200.0)
    wob = params.get("wobble")
    if wob is not None:
        # A slow random wander: creaks and scrapes never hold one pitch.
        check_keys(wob, {"rate", "cents"}, where + ".wobble")
        rate = float(wob.get("rate", 8.0))
        cents = float(wob.get("cents", 100.0))
        step = max(1, int(SR / rate))
        points = [rng.uniform(-1.0, 1.0) for _ in range(n // step + 2)]
        for i in range(n):
            k, u = divmod(i, step)
            u /= step
            u = u * u * (3.0 - 2.0 * u)
            v = points[k] + (points[k + 1] - points[k]) * u
            curve[i] *= 2.0 ** (cents * v / 1200.0)
    return curve


def _oscillate(kind, params, freqs, n, rng, where):
    out = [0.0] * n
    if kind == "noise":
        color = params.get("color", "white")
        if color == "white":
            for i in range(n):
                out[i] = rng.uniform(-1.0, 1.0)
        elif color == "brown":
            y = 0.0
            for i in range(n):
                y = 0.98 * y + 0.2 * rng.uniform(-1.0, 1.0)
                out[i] = y
        elif color == "pink":
            # Paul Kellet's economy filter.
            b0 = b1 = b2 = 0.0
            for i in range(n):
                w = rng.uniform(-1.0, 1.0)
                b0 = 0.99765 * b0 + w * 0.0990460
                b1 = 0.96300 * b1 + w * 0.2965164
                b2 = 0.57000 * b2 + w * 1.0526913
                out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.25
        else:
            raise RecipeError(f"{where}.color: '{color}' is not white, pink or brown")
        return out
    if kind == "pluck":
        return _pluck(params, freqs[0], n, rng)
    inv = 1.0 / SR
    phase = 0.0
    sin = math.sin
    if kind == "sine":
        fm = params.get("fm")
        if fm is None:
            for i in range(n):
                out[i] = sin(TWO_PI * phase)
                phase += freqs[i] * inv
                phase -= int(phase)
        else:
            # Two-operator FM: bells, chimes and soft electric pianos.
            check_keys(fm, {"ratio", "index", "decay"}, where + ".fm")
            ratio = float(fm.get("ratio", 1.0))
            index = float(fm.get("index", 1.0))
            decay = fm.get("decay")
            kdec = 1.0 / (float(decay) * SR) if decay else 0.0
            mphase = 0.0
            for i in range(n):
                idx = index * math.exp(-kdec * i) if kdec else index
                out[i] = sin(TWO_PI * phase + idx * sin(TWO_PI * mphase))
                phase += freqs[i] * inv
                phase -= int(phase)
                mphase += freqs[i] * ratio * inv
                mphase -= int(mphase)
        return out
    if kind == "triangle":
        for i in range(n):
            out[i] = 4.0 * abs(phase - 0.5) - 1.0
            phase += freqs[i] * inv
            phase -= int(phase)
        return out
    if kind == "saw":
        for i in range(n):
            dt = freqs[i] * inv
            out[i] = 2.0 * phase - 1.0 - _poly_blep(phase, dt)
            phase += dt
            phase -= int(phase)
        return out
    if kind == "square":
        duty = float(params.get("duty", 0.5))
        for i in range(n):
            dt = freqs[i] * inv
            v = 1.0 if phase < duty else -1.0
            v += _poly_blep(phase, dt)
            p2 = phase - duty
            if p2 < 0.0:
                p2 += 1.0
            v -= _poly_blep(p2, dt)
            out[i] = v
            phase += dt
            phase -= int(phase)
        return out
    if kind == "partials":
        # Sine partials at given ratios, each with its own decay: woods, metals, bells.
        parts = params.get("partials")
        if not isinstance(parts, list) or not parts:
            raise RecipeError(f"{where}.partials: a list of [ratio, amplitude, decay seconds]")
        for p in parts:
            if not (isinstance(p, list) and len(p) == 3):
                raise RecipeError(f"{where}.partials: each partial is [ratio, amplitude, decay seconds], got {p}")
            ratio, amp, dec = float(p[0]), float(p[1]), float(p[2])
            k = 4.6 / max(dec * SR, 1.0)
            ph = 0.0
            g = amp
            damp = math.exp(-k)
            for i in range(n):
                f = freqs[i] * ratio
                if f < SR * 0.48:
                    out[i] += g * sin(TWO_PI * ph)
                ph += f * inv
                ph -= int(ph)
                g *= damp
        return out
    raise RecipeError(f"{where}.wave: '{kind}' is not one of {', '.join(sorted(WAVES))}")


def _pluck(params, freq, n, rng):
    """Karplus-Strong string with a fractional delay, so high notes stay in tune."""
    t60 = float(params.get("t60", 1.5))
    bright = float(params.get("bright", 0.5))
    damp = float(params.get("damp", 0.5))  # 0.5 is the classic average; lower is brighter
    period = SR / freq
    delay = period - damp  # the two-tap average delays by `damp` samples
    g = 10.0 ** (-3.0 / (freq * t60))
    burst = max(2, int(period))
    y = [0.0] * n
    lp = 0.0
    excite = []
    for _ in range(burst):
        lp += bright * (rng.uniform(-1.0, 1.0) - lp)
        excite.append(lp)
    mean = sum(excite) / burst
    excite = [e - mean for e in excite]
    prev = 0.0
    for i in range(n):
        x = excite[i] if i < burst else 0.0
        pos = i - delay
        if pos >= 1.0:
            k = int(pos)
            u = pos - k
            cur = y[k] + (y[k + 1] - y[k]) * u if k + 1 < i else y[k]
            fb = g * ((1.0 - damp) * cur + damp * prev)
            prev = cur
        else:
            fb = 0.0
        y[i] = x + fb
    return y


def _one_pole(sig, cutoff, high, where, circular=False):
    """One-pole low or high pass; `cutoff` is Hz or a [start, end] sweep over the signal.

    `circular` runs a loop twice and keeps the second pass, so its start is settled."""
    n = len(sig)
    if isinstance(cutoff, list):
        if len(cutoff) != 2:
            raise RecipeError(f"{where}: a sweep is [start Hz, end Hz]")
        c0, c1 = float(cutoff[0]), float(cutoff[1])
    else:
        c0 = c1 = float(cutoff)
    out = [0.0] * n
    y = 0.0
    if c0 == c1:
        a = 1.0 - math.exp(-TWO_PI * min(c0, SR * 0.49) / SR)
    if circular and c0 != c1:
        raise RecipeError(f"{where}: a music loop cannot sweep its filter")
    for _ in range(2 if circular else 1):
        for i in range(n):
            if c0 != c1:
                c = c0 * (c1 / c0) ** (i / max(1, n - 1))
                a = 1.0 - math.exp(-TWO_PI * min(c, SR * 0.49) / SR)
            y += a * (sig[i] - y)
            out[i] = sig[i] - y if high else y
    return out


def _band_pass(sig, bands, mult, where):
    """Parallel resonant band passes (RBJ biquads, 0 dB peak): the body of a creak or a box.

    Each band is {"freq": Hz or [start, end], "q": Q, "gain": linear}."""
    if isinstance(bands, dict):
        bands = [bands]
    n = len(sig)
    out = [0.0] * n
    for k, band in enumerate(bands):
        bw = f"{where}[{k}]"
        check_keys(band, {"freq", "q", "gain"}, bw)
        f = band.get("freq", 1000.0)
        f0, f1 = (float(f[0]), float(f[1])) if isinstance(f, list) else (float(f), float(f))
        f0, f1 = f0 * mult, f1 * mult
        q = float(band.get("q", 4.0))
        g = float(band.get("gain", 1.0))
        x1 = x2 = y1 = y2 = 0.0
        b0 = a1 = a2 = 0.0
        for i in range(n):
            if i % 32 == 0:
                fc = f0 * (f1 / f0) ** (i / max(1, n - 1)) if f0 != f1 else f0
                w = TWO_PI * min(fc, SR * 0.45) / SR
                alpha = math.sin(w) / (2.0 * q)
                a0 = 1.0 + alpha
                b0 = alpha / a0
                a1 = -2.0 * math.cos(w) / a0
                a2 = (1.0 - alpha) / a0
            x = sig[i]
            y = b0 * (x - x2) - a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out[i] += g * y
    return out


def render_voice(params, freq, gate, rng, where, extra_tail=0.0):
    """One note of a voice: oscillators (with unison detune), envelope, filters."""
    check_keys(params, VOICE_KEYS | {"freq", "dur", "start", "notes", "step", "repeat", "seed", "about", "vel"}, where)
    kind = params.get("wave", "sine")
    if kind not in WAVES:
        raise RecipeError(f"{where}.wave: '{kind}' is not one of {', '.join(sorted(WAVES))}")
    release = float(params.get("r", 0.02))
    n = max(1, int(round((gate + release + extra_tail) * SR)))
    detune = params.get("detune", [0])
    if not isinstance(detune, list) or not detune:
        raise RecipeError(f"{where}.detune: a list of cents, like [-6, 6]")
    sig = [0.0] * n
    for cents in detune:
        f = freq * 2.0 ** (float(cents) / 1200.0)
        freqs = _pitch_curve(params, f, n, rng, where)
        osc = _oscillate(kind, params, freqs, n, rng, where)
        for i in range(n):
            sig[i] += osc[i]
    if len(detune) > 1:
        norm = 1.0 / math.sqrt(len(detune))
        sig = [v * norm for v in sig]
    poles = int(params.get("poles", 1))
    mult = freq if params.get("keytrack") else 1.0
    for key, high in (("lowpass", False), ("highpass", True)):
        if key in params:
            cut = params[key]
            cut = [c * mult for c in cut] if isinstance(cut, list) else cut * mult
            for _ in range(poles):
                sig = _one_pole(sig, cut, high, f"{where}.{key}")
    if "bandpass" in params:
        sig = _band_pass(sig, params["bandpass"], mult, f"{where}.bandpass")
    env = _envelope(params, gate, n)
    trem = params.get("tremolo")
    if trem is not None:
        check_keys(trem, {"rate", "depth"}, where + ".tremolo")
        rate, depth = float(trem.get("rate", 6.0)), float(trem.get("depth", 0.3))
        for i in range(n):
            env[i] *= 1.0 - depth * (0.5 + 0.5 * math.sin(TWO_PI * rate * i / SR))
    gain = float(params.get("gain", 1.0)) * db_to_gain(float(params.get("db", 0.0)))
    return [s * e * gain for s, e in zip(sig, env)]


# ---------------------------------------------------------------- effects

LAYER_KEYS = VOICE_KEYS | {"about", "freq", "dur", "start", "notes", "step", "repeat", "seed", "vel"}
REPEAT_KEYS = {"count", "every", "jitter", "gain_jitter", "pitch_jitter", "decay"}


def mix_into(buf, sig, start):
    end = min(len(buf), start + len(sig))
    for i in range(max(0, start), end):
        buf[i] += sig[i - start]


def render_layer(layer, buf, seed, where, lead=0):
    check_keys(layer, LAYER_KEYS, where)
    rng = random.Random(int(layer.get("seed", seed)))
    start = float(layer.get("start", 0.0))
    dur = float(layer.get("dur", 0.1))
    events = []  # (time, Hz, gate, gain)
    if "notes" in layer:
        step = float(layer.get("step", 0.08))
        notes = layer["notes"].split() if isinstance(layer["notes"], str) else layer["notes"]
        vels = layer.get("vel", [1.0] * len(notes))
        if len(vels) != len(notes):
            raise RecipeError(f"{where}.vel: one velocity per note ({len(notes)})")
        for k, name in enumerate(notes):
            events.append((start + k * step, note_hz(name, f"{where}.notes"), dur, float(vels[k])))
    else:
        events.append((start, note_hz(layer.get("freq", 440.0), f"{where}.freq"), dur, 1.0))
    rep = layer.get("repeat")
    if rep is not None:
        check_keys(rep, REPEAT_KEYS, where + ".repeat")
        count = int(rep.get("count", 2))
        every = float(rep.get("every", 0.1))
        jitter = float(rep.get("jitter", 0.0))
        gj = float(rep.get("gain_jitter", 0.0))
        pj = float(rep.get("pitch_jitter", 0.0))
        decay = float(rep.get("decay", 1.0))
        # The schedule has its own generator drawing the same numbers whatever is jittered,
        # so layers that share a seed and a repeat hit at the same moments.
        sched = random.Random(int(layer.get("seed", seed)) + 7919)
        base = events
        events = []
        for k in range(count):
            for (t, f, g, v) in base:
                u_t, u_p, u_g = sched.random(), sched.random(), sched.random()
                dt = k * every + jitter * (2.0 * u_t - 1.0)
                ff = f * 2.0 ** (pj * (2.0 * u_p - 1.0) / 12.0)
                vv = v * (decay ** k) * (1.0 - gj * u_g)
                events.append((max(0.0, t + dt), ff, g, vv))
    for k, (t, f, g, v) in enumerate(events):
        sig = render_voice(layer, f, g, rng, f"{where}")
        mix_into(buf, [s * v for s in sig], lead + int(round(t * SR)))


def feedback_delay(sig, time_s, feedback, mix, lowpass=None, circular=False):
    """Echo with feedback; the echoes are darkened by an optional one-pole low pass."""
    d = max(1, int(round(time_s * SR)))
    n = len(sig)
    passes = 2 if circular else 1
    line = [0.0] * d
    a = 1.0 - math.exp(-TWO_PI * lowpass / SR) if lowpass else 1.0
    lp = 0.0
    out = list(sig)
    pos = 0
    for p in range(passes):
        for i in range(n):
            echo = line[pos]
            lp += a * (echo - lp)
            line[pos] = sig[i] + lp * feedback
            pos = pos + 1 if pos + 1 < d else 0
            if p == passes - 1:
                out[i] = sig[i] + mix * lp
    return out


def apply_effect_chain(sig, recipe, where, circular=False):
    for key in ("lowpass", "highpass"):
        if key in recipe:
            sig = _one_pole(sig, recipe[key], key == "highpass", f"{where}.{key}", circular)
    dl = recipe.get("delay")
    if dl is not None:
        check_keys(dl, {"time", "beats", "feedback", "mix", "lowpass"}, where + ".delay")
        t = float(dl["time"]) if "time" in dl else float(dl.get("beats", 0.5)) * 60.0 / float(recipe.get("tempo", 100))
        sig = feedback_delay(sig, t, float(dl.get("feedback", 0.3)), float(dl.get("mix", 0.3)),
                             dl.get("lowpass"), circular)
    return sig


def dc_block(sig, circular=False):
    # 20 Hz high pass: thumps and noise bursts must not leave an offset behind.
    a = 1.0 - math.exp(-TWO_PI * 20.0 / SR)
    y = 0.0
    out = list(sig)
    for p in range(2 if circular else 1):
        for i, x in enumerate(sig):
            y += a * (x - y)
            out[i] = x - y
    return out


def normalise(channels, peak_db):
    peak = max((abs(v) for ch in channels for v in ch), default=0.0)
    if peak <= 0.0:
        return channels
    g = db_to_gain(peak_db) / peak
    return [[v * g for v in ch] for ch in channels]


def fade_edges(sig):
    n = len(sig)
    fi = min(n // 2, int(FADE_IN * SR))
    fo = min(n // 2, int(FADE_OUT * SR))
    for i in range(fi):
        sig[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        sig[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return sig


def render_effect(recipe, where):
    check_keys(recipe, {"kind", "about", "length", "layers", "lowpass", "highpass", "delay", "seed", "peak_db"}, where)
    if "length" not in recipe:
        raise RecipeError(f"{where}: an effect needs 'length' in seconds")
    length = float(recipe["length"])
    if not 0.05 <= length <= 3.0:
        raise RecipeError(f"{where}.length: {length} s is outside 0.05 to 3 s")
    layers = recipe.get("layers")
    if not isinstance(layers, list) or not layers:
        raise RecipeError(f"{where}.layers: a list of at least one layer")
    n = int(round(length * SR))
    buf = [0.0] * n
    seed = int(recipe.get("seed", 1))
    # Everything starts just after the fade-in, so the fade never blunts an attack.
    lead = int(FADE_IN * SR)
    for k, layer in enumerate(layers):
        render_layer(layer, buf, seed * 1000 + k, f"{where}.layers[{k}]", lead)
    buf = apply_effect_chain(buf, recipe, where)
    buf = fade_edges(dc_block(buf))
    (buf,) = normalise([buf], float(recipe.get("peak_db", EFFECT_PEAK_DB)))
    return [buf]


# ---------------------------------------------------------------- music

def parse_notes(text, patterns, where, depth=0, bpb=0):
    """'C5:1 E5 G5:2 r:1 C4+E4+G4:4 @A*2 | ...' -> [(names or [], beats, velocity)].

    A duration carries over to the following notes until another is given; '!0.6' sets
    a note's velocity; '@NAME' or '@NAME*N' plays a pattern; '|' marks bars and is ignored."""
    if depth > 8:
        raise RecipeError(f"{where}: patterns nest too deep (a pattern plays itself?)")
    if isinstance(text, list):
        text = " ".join(text)
    events = []
    last = 1.0
    bar_start = 0
    bar_no = 1
    for tok in text.split():
        if tok == "|":
            # Bars are checked where they are written, so a slip names its bar.
            beats = sum(b for _, b, _ in events[bar_start:])
            if bpb and abs(beats / bpb - round(beats / bpb)) > 1e-6:
                raise RecipeError(f"{where}: bar {bar_no} lasts {beats:g} beats, not a multiple of {bpb}")
            if bpb:
                bar_no += int(round(beats / bpb))
            bar_start = len(events)
            continue
        if tok.startswith("@"):
            name, _, times = tok[1:].partition("*")
            if name not in patterns:
                raise RecipeError(f"{where}: no pattern '{name}'")
            sub = parse_notes(patterns[name], patterns, f"{where}@{name}", depth + 1)
            events.extend(sub * (int(times) if times else 1))
            continue
        vel = 1.0
        if "!" in tok:
            tok, _, v = tok.partition("!")
            vel = float(v)
        if ":" in tok:
            tok, _, b = tok.partition(":")
            try:
                last = float(b)
            except ValueError:
                raise RecipeError(f"{where}: '{b}' is not a number of beats") from None
        if tok in ("r", "-"):
            events.append(([], last, vel))
        else:
            events.append(([note_hz(p, where) for p in tok.split("+")], last, vel))
    return events


def reverb(sig, room, damp, circular, spread=0):
    """A small Schroeder-style reverb: four damped combs into two all-passes."""
    combs = [1116, 1188, 1277, 1356]
    allps = [556, 441]
    scale = SR / 44100.0
    combs = [int((c + spread) * scale) for c in combs]
    allps = [int((a + spread) * scale) for a in allps]
    n = len(sig)
    out = [0.0] * n
    passes = 2 if circular else 1
    bufs = [[0.0] * c for c in combs]
    idx = [0] * len(combs)
    store = [0.0] * len(combs)
    abufs = [[0.0] * a for a in allps]
    aidx = [0] * len(allps)
    fb = 0.7 + 0.28 * room
    for p in range(passes):
        for i in range(n):
            x = sig[i] * 0.03
            acc = 0.0
            for c in range(4):
                b = bufs[c]
                j = idx[c]
                y = b[j]
                store[c] = y * (1.0 - damp) + store[c] * damp
                b[j] = x + store[c] * fb
                idx[c] = j + 1 if j + 1 < len(b) else 0
                acc += y
            for a in range(2):
                b = abufs[a]
                j = aidx[a]
                bo = b[j]
                y = -acc + bo
                b[j] = acc + bo * 0.5
                aidx[a] = j + 1 if j + 1 < len(b) else 0
                acc = y
            if p == passes - 1:
                out[i] = acc
    return out


TRACK_KEYS = {"name", "instrument", "notes", "gain", "db", "pan", "gate", "octave", "about"}


def render_music(recipe, where):
    check_keys(recipe, {"kind", "about", "tempo", "beats_per_bar", "bars", "stereo", "instruments",
                        "patterns", "tracks", "reverb", "delay", "lowpass", "highpass", "seed", "peak_db", "rms_db"}, where)
    tempo = float(recipe.get("tempo", 100))
    bpb = int(recipe.get("beats_per_bar", 4))
    bars = int(recipe.get("bars", 8))
    spb = 60.0 / tempo
    beats = bpb * bars
    total = beats * spb
    if not 20.0 <= total <= 40.0:
        raise RecipeError(f"{where}: the loop lasts {total:.1f} s; keep music loops to 20-40 s")
    n = int(round(total * SR))
    stereo = bool(recipe.get("stereo", True))
    left = [0.0] * n
    right = [0.0] * n
    instruments = dict(load_instruments())
    instruments.update(recipe.get("instruments", {}))
    patterns = recipe.get("patterns", {})
    seed = int(recipe.get("seed", 1))
    cache = {}
    for k, track in enumerate(recipe.get("tracks", [])):
        tw = f"{where}.tracks[{k}]"
        check_keys(track, TRACK_KEYS, tw)
        inst_name = track.get("instrument")
        if inst_name not in instruments:
            raise RecipeError(f"{tw}.instrument: no instrument '{inst_name}'")
        inst = instruments[inst_name]
        events = parse_notes(track.get("notes", ""), patterns, f"{tw}.notes", bpb=bpb)
        length = sum(b for _, b, _ in events)
        if abs(length - beats) > 1e-6:
            raise RecipeError(f"{tw} ({track.get('name', inst_name)}): the notes last {length:g} beats, "
                              f"the loop {beats} ({bars} bars of {bpb})")
        gain = float(track.get("gain", 1.0)) * db_to_gain(float(track.get("db", 0.0)))
        pan = float(track.get("pan", 0.0))
        gl = math.cos((pan + 1.0) * math.pi / 4.0) * math.sqrt(2.0)
        gr = math.sin((pan + 1.0) * math.pi / 4.0) * math.sqrt(2.0)
        gate_frac = float(track.get("gate", 0.95))
        octave = 2.0 ** int(track.get("octave", 0))
        uses_noise = inst.get("wave") == "noise" or inst.get("wobble") is not None
        t = 0.0
        for e, (freqs, b, vel) in enumerate(events):
            start = int(round(t * spb * SR))
            for f in freqs:
                f *= octave
                gate = b * spb * gate_frac
                key = (inst_name, round(f, 4), round(gate, 6))
                if uses_noise:
                    rng = random.Random(seed * 1_000_003 + k * 10_007 + e)
                    sig = render_voice(inst, f, gate, rng, f"{where}.instruments.{inst_name}")
                else:
                    if key not in cache:
                        rng = random.Random(int(f * 1000) + seed)
                        cache[key] = render_voice(inst, f, gate, rng, f"{where}.instruments.{inst_name}")
                    sig = cache[key]
                if len(sig) > n:
                    raise RecipeError(f"{where}.instruments.{inst_name}: a note rings longer than the loop")
                g = gain * vel
                # The tail of a note that rings past the end wraps to the start: seamless loop.
                for i, v in enumerate(sig):
                    j = start + i
                    if j >= n:
                        j -= n
                    left[j] += v * g * gl
                    right[j] += v * g * gr
            t += b
    channels = [left, right] if stereo else [[(l + r) * 0.5 for l, r in zip(left, right)]]
    rv = recipe.get("reverb")
    out = []
    for c, ch in enumerate(channels):
        chain = {k: recipe[k] for k in ("lowpass", "highpass", "tempo") if k in recipe}
        if "delay" in recipe:
            chain["delay"] = _side_delay(recipe["delay"], c)
        ch = apply_effect_chain(ch, chain, where, circular=True)
        if rv is not None:
            check_keys(rv, {"mix", "room", "damp"}, where + ".reverb")
            wet = reverb(ch, float(rv.get("room", 0.7)), float(rv.get("damp", 0.4)), True, spread=23 * c)
            mix = float(rv.get("mix", 0.2))
            ch = [d + mix * w for d, w in zip(ch, wet)]
        out.append(dc_block(ch, circular=True))
    # Loops are matched by loudness (RMS), with the peak as a ceiling, so that changing
    # scenes does not change the level of the music.
    out = normalise(out, float(recipe.get("peak_db", MUSIC_PEAK_DB)))
    rms = math.sqrt(sum(v * v for ch in out for v in ch) / (len(out) * n))
    target = db_to_gain(float(recipe.get("rms_db", MUSIC_RMS_DB)))
    if rms > target:
        out = [[v * target / rms for v in ch] for ch in out]
    return out


_INSTRUMENTS = None


def load_instruments():
    """The shared instruments in instruments.json; a recipe may add or override its own."""
    global _INSTRUMENTS
    if _INSTRUMENTS is None:
        path = os.path.join(HERE, "instruments.json")
        try:
            with open(path, encoding="utf-8") as f:
                _INSTRUMENTS = json.load(f)
        except FileNotFoundError:
            _INSTRUMENTS = {}
        except json.JSONDecodeError as e:
            raise RecipeError(f"tools/synth/instruments.json:{e.lineno}: {e.msg}") from None
        _INSTRUMENTS.pop("about", None)
    return _INSTRUMENTS


def _side_delay(dl, channel):
    # The right echo comes a little later than the left: width without phase tricks.
    dl = dict(dl)
    if channel == 1:
        if "time" in dl:
            dl["time"] = float(dl["time"]) * 1.07
        else:
            dl["beats"] = float(dl.get("beats", 0.5)) * 1.07
    return dl


# ---------------------------------------------------------------- files

def to_pcm(channels):
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for frame in zip(*channels):
        for v in frame:
            s = int(round(v * 32767.0))
            frames += pack(32767 if s > 32767 else -32768 if s < -32768 else s)
    return bytes(frames)


def write_wav(path, channels):
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(to_pcm(channels))


def load_recipe(path):
    name = os.path.splitext(os.path.basename(path))[0]
    rel = os.path.relpath(path, os.path.join(HERE, "..", ".."))
    try:
        with open(path, encoding="utf-8") as f:
            recipe = json.load(f)
    except json.JSONDecodeError as e:
        raise RecipeError(f"{rel}:{e.lineno}: {e.msg}") from None
    if not isinstance(recipe, dict) or recipe.get("kind") not in ("effect", "music"):
        raise RecipeError(f"{rel}: 'kind' must be \"effect\" or \"music\"")
    return name, rel, recipe


def build(name, rel, recipe, out_dir):
    if recipe["kind"] == "effect":
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, render_effect(recipe, rel))
        return path
    channels = render_music(recipe, rel)
    oggenc = shutil.which("oggenc")
    ogg = os.path.join(out_dir, name + ".ogg")
    if oggenc is None:
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, channels)
        print(f"  oggenc not found (apt-get install -y vorbis-tools): left {name}.wav", file=sys.stderr)
        return path
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        write_wav(wav, channels)
        # A fixed stream serial keeps the file byte-for-byte reproducible.
        subprocess.run([oggenc, "-Q", "-q", "3", "--serial", "1", "-o", ogg, wav], check=True)
    stale = os.path.join(out_dir, name + ".wav")
    if os.path.exists(stale):
        os.remove(stale)
    return ogg


def main(argv=None):
    ap = argparse.ArgumentParser(description="Render the game's sound recipes into assets/audio/.")
    ap.add_argument("--only", action="append", metavar="NAME", help="render only this clip (repeatable)")
    ap.add_argument("--list", action="store_true", help="list the recipes and stop")
    ap.add_argument("--out", default=OUT, help="output folder (default: assets/audio)")
    args = ap.parse_args(argv)
    files = sorted(f for f in os.listdir(RECIPES) if f.endswith(".json"))
    names = {os.path.splitext(f)[0]: os.path.join(RECIPES, f) for f in files}
    wanted = args.only or list(names)
    missing = [w for w in wanted if w not in names]
    if missing:
        print(f"no recipe for {', '.join(missing)} (looked in tools/synth/recipes/)", file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    failed = 0
    for w in wanted:
        try:
            name, rel, recipe = load_recipe(names[w])
            if args.list:
                print(f"{name:12} {recipe['kind']:7} {recipe.get('about', '')}")
                continue
            path = build(name, rel, recipe, args.out)
            print(f"{os.path.basename(path):18} {os.path.getsize(path):8d} bytes")
        except RecipeError as e:
            print(f"error: {e}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
