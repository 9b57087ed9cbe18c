#!/usr/bin/env python3
"""Writes the built vehicles' engine clips (16-bit mono 44.1 kHz WAV) under assets/Resources/Sounds/Vehicles/:
the engine start (a starter whine, then the engine catching and revving) and the idle loop.
Synthesised from tones and seeded noise with the building blocks of gen_sounds.py, so reruns are identical."""
import math
import os
import random
import zlib

from gen_sounds import RATE, TAU, loop_crossfade, lowpass, mix_into, noise, normalise, silence, write_wav


def engine_tone(seconds, rpm_at, rng, roughness=0.35):
    """A firing engine: pulses at the firing rate rpm_at(t) Hz through a low-pass body, with rumble."""
    n = int(seconds * RATE)
    phase, out = 0.0, []
    for i in range(n):
        f = rpm_at(i / RATE)
        phase += TAU * f / RATE
        pulse = max(0.0, math.sin(phase)) ** 3 + 0.4 * math.sin(2 * phase) + 0.25 * math.sin(0.5 * phase)
        out.append(pulse)
    body = lowpass(lowpass(out, 900), 700)
    rumble = lowpass(noise(seconds, rng), 220)
    return [b + roughness * r for b, r in zip(body, rumble)]


def engine_start(rng):
    starter = silence(0.0)
    crank = engine_tone(0.7, lambda t: 9 + 4 * math.sin(TAU * 3 * t), rng, 0.6)
    crank = [s * (0.5 + 0.5 * abs(math.sin(TAU * 5 * i / RATE))) for i, s in enumerate(crank)]
    mix_into(starter, crank, 0.0, 0.6)
    rev = engine_tone(1.0, lambda t: 28 + 50 * math.exp(-((t - 0.35) / 0.25) ** 2) + 10 * t, rng)
    rev = [s * min(1.0, i / (0.05 * RATE)) for i, s in enumerate(rev)]
    mix_into(starter, rev, 0.6, 1.0)
    return starter


def engine_idle(rng):
    idle = engine_tone(1.7, lambda t: 30 + 1.5 * math.sin(TAU * 2 * t), rng)
    return loop_crossfade(idle, 0.2)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "assets", "Resources", "Sounds", "Vehicles")
    for name, make, peak in (("EngineStart", engine_start, 0.7), ("EngineIdle", engine_idle, 0.5)):
        samples = normalise(make(random.Random(zlib.crc32(name.encode()))), peak)
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
        print(f"Sounds/Vehicles/{name}  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
