#!/usr/bin/env python3
"""Tests of the synthesiser: python3 -m unittest discover -s tools/synth -p 'test_*.py'"""

import json
import os
import tempfile
import unittest

import synth


def effect(**over):
    recipe = {"kind": "effect", "length": 0.3,
              "layers": [{"wave": "sine", "freq": "A5", "dur": 0.1, "a": 0.0005, "d": 0.1, "r": 0.05},
                         {"wave": "noise", "dur": 0.05, "d": 0.05, "highpass": 2000}]}
    recipe.update(over)
    return recipe


def loop(notes, **over):
    # 10 bars of 4 at 120 bpm: a 20 s loop, the shortest allowed.
    recipe = {"kind": "music", "tempo": 120, "bars": 10, "stereo": False,
              "instruments": {"bell": {"wave": "sine", "a": 0.002, "d": 1.5, "r": 0.5}},
              "tracks": [{"instrument": "bell", "notes": notes}]}
    recipe.update(over)
    return recipe


class RenderingIsReproducible(unittest.TestCase):
    def test_the_same_recipe_gives_the_same_bytes(self):
        for recipe in (effect(), loop("r:39 A4:1")):
            render = synth.render_effect if recipe["kind"] == "effect" else synth.render_music
            first = synth.to_pcm(render(recipe, "t"))
            again = synth.to_pcm(render(json.loads(json.dumps(recipe)), "t"))
            self.assertTrue(first == again, f"{recipe['kind']} renders differently the second time")

    def test_a_different_seed_changes_the_noise(self):
        a = synth.to_pcm(synth.render_effect(effect(), "t"))
        b = synth.to_pcm(synth.render_effect(effect(seed=2), "t"))
        self.assertNotEqual(hash(a), hash(b))


class EffectsAreCleanClips(unittest.TestCase):
    def test_an_effect_peaks_at_minus_3_dbfs_and_starts_and_ends_silent(self):
        (sig,) = synth.render_effect(effect(), "t")
        self.assertEqual(len(sig), round(0.3 * synth.SR))
        self.assertAlmostEqual(max(abs(v) for v in sig), synth.db_to_gain(-3.0), places=6)
        self.assertEqual(sig[0], 0.0)
        self.assertEqual(sig[-1], 0.0)

    def test_a_sharp_attack_survives_the_fade_in(self):
        recipe = effect(layers=[{"wave": "sine", "freq": 1000, "dur": 0.01, "a": 0.0003, "d": 0.01, "r": 0.01}])
        (sig,) = synth.render_effect(recipe, "t")
        first_ms = int(0.006 * synth.SR)
        self.assertAlmostEqual(max(abs(v) for v in sig[:first_ms]), synth.db_to_gain(-3.0), places=6)

    def test_layers_sharing_a_seed_repeat_at_the_same_moments(self):
        rep = {"count": 4, "every": 0.05, "jitter": 0.02, "gain_jitter": 0.5}
        click = {"wave": "sine", "freq": 800, "dur": 0.003, "a": 0.0003, "d": 0.003, "r": 0.002, "seed": 9}
        a = dict(click, repeat=rep)
        b = dict(click, repeat=dict(rep, pitch_jitter=3))  # jitters more, must not move in time
        buf_a, buf_b = [0.0] * 8000, [0.0] * 8000
        synth.render_layer(a, buf_a, 1, "t")
        synth.render_layer(b, buf_b, 1, "t")
        onsets = lambda buf: [i for i in range(1, len(buf)) if buf[i] != 0.0 and buf[i - 1] == 0.0]
        self.assertEqual(onsets(buf_a), onsets(buf_b))


class MusicLoopsAreSeamless(unittest.TestCase):
    def test_a_note_ringing_past_the_end_wraps_to_the_start(self):
        (sig,) = synth.render_music(loop("r:39 A4:1"), "t")
        n = len(sig)
        self.assertEqual(n, 20 * synth.SR)
        # The last note's tail is heard at the start, and the join is no bigger a step
        # than the steps inside the note.
        self.assertGreater(max(abs(v) for v in sig[:2000]), 0.05)
        inner = max(abs(sig[i + 1] - sig[i]) for i in range(n - 1))
        self.assertLessEqual(abs(sig[0] - sig[-1]), inner)

    def test_echo_and_reverb_carry_over_the_join(self):
        recipe = loop("A4:1 r:39", delay={"time": 0.3, "feedback": 0.4, "mix": 0.5},
                      reverb={"mix": 0.3, "room": 0.5, "damp": 0.5})
        (sig,) = synth.render_music(recipe, "t")
        n = len(sig)
        inner = max(abs(sig[i + 1] - sig[i]) for i in range(n - 1))
        self.assertLessEqual(abs(sig[0] - sig[-1]), inner)


class RecipeMistakesAreNamed(unittest.TestCase):
    def assertRecipeError(self, fn, *fragments):
        with self.assertRaises(synth.RecipeError) as ctx:
            fn()
        for f in fragments:
            self.assertIn(f, str(ctx.exception))

    def test_mistakes_name_the_place_and_the_fault(self):
        cases = [
            ("unknown key", lambda: synth.render_effect(effect(lenght=1), "x.json"), ["x.json", "lenght"]),
            ("layer typo", lambda: synth.render_effect(effect(layers=[{"wave": "sine", "frq": 3}]), "x.json"),
             ["x.json.layers[0]", "frq"]),
            ("bad wave", lambda: synth.render_effect(effect(layers=[{"wave": "sqare"}]), "x.json"), ["sqare"]),
            ("bad note", lambda: synth.render_effect(effect(layers=[{"freq": "H4"}]), "x.json"), ["H4"]),
            ("short track", lambda: synth.render_music(loop("A4:4 r:30"), "m.json"), ["34 beats", "40"]),
            ("short bar", lambda: synth.render_music(loop("| A4:3 | r:37 |"), "m.json"), ["bar 1", "3 beats"]),
            ("short later bar", lambda: synth.render_music(loop("| r:8 | A4:3 | r:29 |"), "m.json"),
             ["bar 3", "3 beats"]),
            ("no pattern", lambda: synth.render_music(loop("@verse r:40"), "m.json"), ["verse"]),
            ("no instrument", lambda: synth.render_music(
                dict(loop("r:40"), tracks=[{"instrument": "tuba", "notes": "r:40"}]), "m.json"), ["tuba"]),
            ("too long a loop", lambda: synth.render_music(dict(loop("r:48"), bars=12, tempo=60), "m.json"),
             ["48.0 s"]),
        ]
        for name, fn, fragments in cases:
            with self.subTest(name):
                self.assertRecipeError(fn, *fragments)

    def test_broken_json_names_its_file_and_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "oops.json")
            with open(path, "w") as f:
                f.write('{\n  "kind": "effect",\n  "length": 0.2\n  "layers": []\n}\n')
            with self.assertRaises(synth.RecipeError) as ctx:
                synth.load_recipe(path)
            self.assertIn("oops.json:4", str(ctx.exception))


class CommittedRecipes(unittest.TestCase):
    def test_every_recipe_loads_and_names_a_kind(self):
        files = [f for f in os.listdir(synth.RECIPES) if f.endswith(".json")]
        self.assertTrue(files)
        for f in files:
            with self.subTest(f):
                name, _, recipe = synth.load_recipe(os.path.join(synth.RECIPES, f))
                self.assertIn(recipe["kind"], ("effect", "music"))


if __name__ == "__main__":
    unittest.main()
