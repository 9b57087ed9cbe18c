#!/usr/bin/env python3
"""Writes the game's sound clips (16-bit mono 44.1 kHz WAV) under assets/Resources/Sounds/.

Every clip is synthesised from tones and seeded noise, so running the script again gives identical files.
Usage: tools/gen_sounds.py [output folder]
"""
import array
import math
import os
import random
import sys
import wave
import zlib

RATE = 44100
TAU = 2.0 * math.pi


# ---- building blocks -------------------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst when needed."""
    start = int(at * RATE)
    if len(dst) < start + len(src):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, s in enumerate(src):
        dst[start + i] += s * gain
    return dst


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def envelope(samples, attack, decay):
    """Linear attack (seconds) then exponential decay with time constant `decay` (seconds)."""
    out = []
    a = max(1, int(attack * RATE))
    k = 1.0 / (decay * RATE)
    for i, s in enumerate(samples):
        g = i / a if i < a else math.exp(-(i - a) * k)
        out.append(s * g)
    return out


def fade_out(samples, seconds):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - i / n
    return samples


def lowpass(samples, cutoff):
    y, out = 0.0, []
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def bandpass(samples, centre, q, glide_to=None):
    """RBJ biquad band-pass (constant peak gain); the centre glides exponentially to glide_to when given."""
    end = glide_to or centre
    x1 = x2 = y1 = y2 = 0.0
    out = []
    n = max(1, len(samples) - 1)
    for i, x in enumerate(samples):
        if i == 0 or end != centre:
            w = TAU * centre * (end / centre) ** (i / n) / RATE
            alpha = math.sin(w) / (2.0 * q)
            b0, b2 = alpha, -alpha
            a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def sweep(seconds, f0, f1, shape="sine", curve=1.0):
    """A tone gliding from f0 to f1 Hz (exponential glide when curve > 1)."""
    n = int(seconds * RATE)
    phase, out = 0.0, []
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if curve > 1.0 else f0 + (f1 - f0) * t
        phase += TAU * f / RATE
        if shape == "sine":
            out.append(math.sin(phase))
        elif shape == "tri":
            out.append(2.0 / math.pi * math.asin(math.sin(phase)))
        else:  # saw
            out.append(((phase / TAU) % 1.0) * 2.0 - 1.0)
    return out


def modes(seconds, partials, rng=None, jitter=0.0):
    """Sum of damped sinusoids: partials are (frequency Hz, amplitude, decay seconds)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for f, amp, dec in partials:
        if rng:
            f *= 1.0 + rng.uniform(-jitter, jitter)
        w = TAU * f / RATE
        k = 1.0 / (dec * RATE)
        ph = rng.uniform(0, TAU) if rng else 0.0
        for i in range(n):
            out[i] += amp * math.exp(-i * k) * math.sin(w * i + ph)
    return out


def thump(seconds, f0, f1, decay):
    return envelope(sweep(seconds, f0, f1, curve=2.0), 0.002, decay)


def crackles(seconds, rate_per_s, rng, length=0.004, cutoff=2500.0):
    """Random short pops, as in fire."""
    out = silence(seconds)
    count = int(seconds * rate_per_s)
    for _ in range(count):
        pop = envelope(noise(length * 4, rng), 0.0005, length)
        pop = highpass(pop, cutoff)
        mix_into(out, pop, rng.uniform(0.0, seconds - length * 4), rng.uniform(0.2, 1.0))
    return out


def loop_crossfade(samples, seconds):
    """Makes a clip loop seamlessly: its tail is faded into its head and removed."""
    n = int(seconds * RATE)
    head, tail = samples[:n], samples[-n:]
    body = samples[n:-n]
    joined = [tail[i] * (1.0 - i / n) + head[i] * (i / n) for i in range(n)]
    return body + joined


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


# ---- clips ------------------------------------------------------------------------------------------------

def click(rng):
    s = envelope(sweep(0.05, 2400, 1800), 0.0005, 0.008)
    return mix_into(s, envelope(highpass(noise(0.01, rng), 3000), 0.0002, 0.002), 0.0, 0.3)


def item_spawn(rng):
    s = envelope(sweep(0.18, 320, 760, curve=2.0), 0.004, 0.06)
    return mix_into(s, envelope(sweep(0.12, 640, 1520, curve=2.0), 0.004, 0.04), 0.0, 0.35)


def menu_swipe(rng):
    # A band of noise gliding upwards, swelling and fading.
    s = bandpass(noise(0.28, rng), 500.0, 1.2, glide_to=3000.0)
    return [x * math.sin(math.pi * i / len(s)) ** 2 for i, x in enumerate(s)]


def group_element(rng):
    s = modes(0.2, [(1800, 1.0, 0.03), (2700, 0.5, 0.02), (4100, 0.3, 0.012)])
    return mix_into(s, modes(0.15, [(1350, 0.8, 0.03), (2025, 0.4, 0.02)]), 0.05)


def coins_collect(rng):
    s = []
    for at, f in ((0.0, 987.8), (0.09, 1318.5)):
        tone = modes(0.4, [(f, 1.0, 0.12), (f * 2, 0.3, 0.06), (f * 3, 0.12, 0.03)])
        mix_into(s, tone, at)
    return fade_out(s, 0.05)


def place(rng, pitch):
    s = thump(0.22, 180 * pitch, 70 * pitch, 0.05)
    tap = envelope(lowpass(noise(0.06, rng), 1800 * pitch), 0.001, 0.012)
    mix_into(s, tap, 0.0, 0.6)
    mix_into(s, modes(0.12, [(420 * pitch, 0.25, 0.03), (960 * pitch, 0.12, 0.015)]), 0.0)
    return s


def step(rng, pitch, size=1.0):
    s = envelope(bandpass(noise(0.14 * size, rng), 700 * pitch, 0.9), 0.003, 0.025 * size)
    mix_into(s, thump(0.1 * size, 120 * pitch, 60 * pitch, 0.02 * size), 0.0, 0.5)
    return s


def flesh_hit(rng, power):
    s = thump(0.25, 140 + 40 * power, 55, 0.04 + 0.02 * power)
    slap = envelope(bandpass(noise(0.08, rng), 900 + 300 * power, 0.8), 0.001, 0.015)
    return mix_into(s, slap, 0.0, 0.7)


def voice(seconds, f0, f1, formants, rng, breath=0.15):
    """A saw glide through formant filters, for groans and cries."""
    src = sweep(seconds, f0, f1, shape="saw", curve=2.0)
    vib = [1.0 + 0.03 * math.sin(TAU * 5.5 * i / RATE) for i in range(len(src))]
    src = [s * v for s, v in zip(src, vib)]
    src = mix_into(src, lowpass(noise(seconds, rng), 3000), 0.0, breath)
    out = silence(seconds)
    for centre, q, gain in formants:
        mix_into(out, bandpass(src, centre, q), 0.0, gain)
    return out


def pain(rng, pitch):
    s = voice(0.38, 230 * pitch, 150 * pitch, [(700, 6, 1.0), (1150, 8, 0.6), (2600, 10, 0.25)], rng)
    env = [min(1.0, i / (0.02 * RATE)) * math.exp(-max(0, i - 0.05 * RATE) / (0.12 * RATE)) for i in range(len(s))]
    return [a * b for a, b in zip(s, env)]


def death(rng):
    s = voice(0.9, 200, 85, [(600, 6, 1.0), (1000, 7, 0.5), (2400, 10, 0.2)], rng, breath=0.25)
    env = [min(1.0, i / (0.03 * RATE)) * (1.0 - i / len(s)) ** 1.5 for i in range(len(s))]
    return [a * b for a, b in zip(s, env)]


# Surface impacts: (modal partials, noise band centre Hz, noise decay s, ring length s).
SURFACES = {
    "Metal": ([(523, 1.0, 0.25), (1370, 0.6, 0.18), (2410, 0.45, 0.12), (3720, 0.3, 0.08)], 3500, 0.01, 0.5),
    "Wood": ([(210, 1.0, 0.05), (545, 0.7, 0.035), (980, 0.35, 0.02)], 1400, 0.012, 0.2),
    "Stone": ([(160, 0.6, 0.03), (410, 0.3, 0.02)], 900, 0.03, 0.25),
    "Glass": ([(1850, 1.0, 0.2), (3300, 0.7, 0.14), (5120, 0.5, 0.09), (7010, 0.3, 0.05)], 6000, 0.006, 0.45),
    "Ground": ([(90, 0.8, 0.05), (180, 0.3, 0.03)], 500, 0.04, 0.25),
    "Default": ([(140, 0.8, 0.04), (330, 0.4, 0.03)], 1200, 0.015, 0.2),
}


def surface_impact(rng, surface, power):
    parts, band, ndecay, length = SURFACES[surface]
    length *= 0.6 + 0.4 * power
    scaled = [(f, a, d * (0.6 + 0.5 * power)) for f, a, d in parts]
    s = modes(length, scaled, rng, jitter=0.03)
    hit = envelope(bandpass(noise(length, rng), band * (0.8 + 0.3 * power), 0.7), 0.0005, ndecay * (0.7 + power))
    mix_into(s, hit, 0.0, 0.8 + 0.6 * power)
    if surface == "Stone":
        mix_into(s, crackles(length * 0.6, 60 * power + 20, rng, 0.003, 1500), 0.0, 0.5)
    if surface == "Glass" and power > 0.9:
        for _ in range(8):
            tink = modes(0.2, [(rng.uniform(3000, 7500), 1.0, 0.04)], rng)
            mix_into(s, tink, rng.uniform(0.02, length - 0.2), rng.uniform(0.1, 0.35))
    return fade_out(s, 0.02)


def block_break(rng, pitch):
    """A wooden building block splitting: a heavy knock and the crackle of its splinters."""
    s = surface_impact(rng, "Wood", 1.0)
    s += silence(0.4)
    mix_into(s, crackles(0.45, 110, rng, 0.004, 2400 * pitch), 0.015, 0.7)
    mix_into(s, thump(0.25, 140 * pitch, 60 * pitch, 0.08), 0.0, 0.6)
    return fade_out(s, 0.05)


def flesh_impact(rng, power):
    return fade_out(flesh_hit(rng, power), 0.02)


def gunshot(rng, heavy=False):
    length = 0.55 if heavy else 0.4
    crack = envelope(noise(length, rng), 0.0003, 0.03 if heavy else 0.018)
    s = lowpass(crack, 5000)
    mix_into(s, envelope(lowpass(noise(length, rng), 900), 0.002, 0.12 if heavy else 0.07), 0.0, 0.9)
    mix_into(s, thump(length, 150, 45, 0.09 if heavy else 0.05), 0.0, 1.2)
    return fade_out(s, 0.05)


def explosion(rng, seconds=1.6):
    rumble = lowpass(lowpass(noise(seconds, rng), 500), 350)
    s = envelope(rumble, 0.004, seconds * 0.25)
    s = normalise(s, 1.0)
    mix_into(s, thump(seconds, 90, 28, seconds * 0.2), 0.0, 1.0)
    mix_into(s, envelope(highpass(noise(0.3, rng), 1500), 0.0005, 0.03), 0.0, 0.4)
    mix_into(s, crackles(seconds * 0.6, 40, rng, 0.006, 800), 0.05, 0.3)
    return fade_out(s, 0.2)


def knife_stab(rng):
    swish = bandpass(noise(0.12, rng), 3200, 1.5)
    swish = [x * math.sin(math.pi * i / len(swish)) for i, x in enumerate(swish)]
    s = swish
    mix_into(s, flesh_hit(rng, 0.6), 0.08, 0.9)
    mix_into(s, envelope(bandpass(noise(0.15, rng), 1800, 2.0), 0.005, 0.04), 0.09, 0.4)
    return fade_out(s, 0.02)


def knife_swing(rng):
    s = bandpass(noise(0.22, rng), 2600, 1.2)
    return [x * math.sin(math.pi * i / len(s)) ** 2 for i, x in enumerate(s)]


def burn_loop(rng):
    seconds = 2.5
    roar = lowpass(lowpass(noise(seconds + 0.3, rng), 400), 300)
    roar = [x * (0.8 + 0.2 * math.sin(TAU * 0.9 * i / RATE)) for i, x in enumerate(roar)]
    roar = normalise(roar, 0.5)
    mix_into(roar, crackles(seconds + 0.3, 35, rng, 0.004, 1800), 0.0, 0.9)
    return loop_crossfade(roar, 0.3)


def acid_loop(rng):
    seconds = 2.0
    fizz = highpass(noise(seconds + 0.25, rng), 4000)
    fizz = [x * (0.6 + 0.4 * abs(math.sin(TAU * 7.0 * i / RATE + math.sin(TAU * 0.7 * i / RATE))))
            for i, x in enumerate(fizz)]
    fizz = normalise(fizz, 0.5)
    mix_into(fizz, crackles(seconds + 0.25, 90, rng, 0.002, 3500), 0.0, 0.6)
    return loop_crossfade(fizz, 0.25)


def ignite(rng):
    s = envelope(lowpass(noise(0.5, rng), 1200), 0.03, 0.12)
    s = normalise(s, 1.0)
    mix_into(s, crackles(0.4, 40, rng, 0.004, 2000), 0.0, 0.5)
    return fade_out(s, 0.05)


def laser(rng):
    s = envelope(sweep(0.3, 2200, 300, shape="tri", curve=2.0), 0.002, 0.09)
    return mix_into(s, envelope(sweep(0.3, 3300, 450, curve=2.0), 0.002, 0.07), 0.0, 0.4)


# ---- music ------------------------------------------------------------------------------------------------

def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def music_theme(rng):
    """24 s at 80 bpm: C, Am, F, G twice; soft pad, plucked arpeggio and sine bass; tails wrap to loop."""
    beat = 60.0 / 80.0
    bar = beat * 4
    chords = [(48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62])] * 2
    total = int(bar * len(chords) * RATE)
    out = [0.0] * total

    def add_wrapped(src, at, gain):
        start = int(at * RATE)
        for i, s in enumerate(src):
            out[(start + i) % total] += s * gain

    def pluck(hz, seconds):
        return modes(seconds, [(hz, 1.0, 0.35), (hz * 2, 0.35, 0.2), (hz * 3, 0.1, 0.1)])

    def pad(hz, seconds):
        n = int(seconds * RATE)
        w = TAU * hz / RATE
        return [(math.sin(w * i) + 0.3 * math.sin(2 * w * i + 0.5)) * math.sin(math.pi * i / n) ** 2
                for i in range(n)]

    arpeggio = [0, 1, 2, 1, 0, 2, 1, 2]
    for c, (root, notes) in enumerate(chords):
        t0 = c * bar
        for hz in notes:
            add_wrapped(pad(note_hz(hz), bar * 1.25), t0 - bar * 0.1, 0.07)
        add_wrapped(envelope(sweep(bar, note_hz(root - 12), note_hz(root - 12)), 0.02, 1.2), t0, 0.22)
        add_wrapped(envelope(sweep(bar / 2, note_hz(root - 12 + 7), note_hz(root - 12 + 7)), 0.02, 0.6),
                    t0 + beat * 2, 0.12)
        for k, idx in enumerate(arpeggio):
            octave = 12 if (k % 4 == 3) else 0
            add_wrapped(pluck(note_hz(notes[idx] + 12 + octave), 1.2), t0 + k * beat / 2,
                        0.1 + 0.03 * rng.uniform(-1, 1))
        if c % 2 == 1:  # a soft bell on every second chord
            add_wrapped(modes(2.0, [(note_hz(notes[2] + 24), 1.0, 0.6), (note_hz(notes[2] + 24) * 2.76, 0.2, 0.3)]),
                        t0 + beat * 3, 0.05)
    return out


# ---- output -----------------------------------------------------------------------------------------------

def syringe_liquid(rng):
    """A soft hiss with small bubbles, as the syringe's liquid runs in."""
    seconds = 1.2
    s = fade_out(envelope(bandpass(noise(seconds, rng), 3000, 1.5), 0.05, 0.9), 0.2)
    mix_into(s, crackles(seconds, 25, rng, 0.003, 1500), 0.0, 0.4)
    return s


def syringe_empty(rng):
    """The plunger reaching the end: a short plastic click."""
    return modes(0.12, [(1900, 1.0, 0.015), (3400, 0.5, 0.01)], rng, 0.02)


def clips():
    """(resource path under Sounds/, generator, peak); each clip's noise is seeded by its name."""
    table = [
        ("Click", click, 0.6),
        ("ItemSpawn", item_spawn, 0.6),
        ("MenuSwipe", menu_swipe, 0.5),
        ("GroupElement", group_element, 0.6),
        ("CoinsCollect", coins_collect, 0.6),
    ]
    for i, pitch in enumerate((1.0, 0.85, 1.15, 0.7), 1):
        table.append((f"Place{i}", lambda r, p=pitch: place(r, p), 0.7))
    for i, pitch in enumerate((1.0, 0.9, 1.1, 0.95), 1):
        table.append((f"Step{i}", lambda r, p=pitch: step(r, p), 0.5))
    table.append(("StepMedium", lambda r: step(r, 0.75, 1.3), 0.6))
    table.append(("StepLarge", lambda r: step(r, 0.5, 1.7), 0.7))
    for i, power in enumerate((0.4, 0.7, 1.0), 1):
        table.append((f"Hit{i}", lambda r, p=power: flesh_hit(r, p), 0.8))
    table.append(("Pain1", lambda r: pain(r, 1.0), 0.6))
    table.append(("Pain2", lambda r: pain(r, 1.2), 0.6))
    table.append(("Death", death, 0.7))
    bands = (("Light", 0.3), ("Medium", 0.65), ("Heavy", 1.0))
    for band, power in bands:
        table.append((f"Impact/Flesh{band}", lambda r, p=power: flesh_impact(r, p), 0.3 + 0.5 * power))
    for surface in SURFACES:
        for band, power in bands:
            table.append((f"Impact/{surface}{band}", lambda r, s=surface, p=power: surface_impact(r, s, p),
                          0.3 + 0.5 * power))
    table += [
        ("Gunshot", gunshot, 0.9),
        ("GunshotHeavy", lambda r: gunshot(r, heavy=True), 0.95),
        ("Laser", laser, 0.6),
        ("Explosion", explosion, 0.95),
        ("ExplosionSmall", lambda r: explosion(r, 0.8), 0.85),
        ("KnifeStab", knife_stab, 0.8),
        ("KnifeSwing", knife_swing, 0.5),
        ("Ignite", ignite, 0.6),
        ("BurnLoop", burn_loop, 0.5),
        ("AcidLoop", acid_loop, 0.45),
        ("Music/Theme", music_theme, 0.55),
        ("SyringeLiquid", syringe_liquid, 0.4),
        ("SyringeEmpty", syringe_empty, 0.6),
        ("BlockBreak1", lambda r: block_break(r, 1.0), 0.8),
        ("BlockBreak2", lambda r: block_break(r, 0.8), 0.8),
    ]
    return table


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Sounds")
    total = 0
    for name, make, peak in clips():
        samples = normalise(make(random.Random(zlib.crc32(name.encode()))), peak)
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, samples)
        total += os.path.getsize(path)
        print(f"Sounds/{name}  {len(samples) / RATE:.2f} s")
    print(f"{total / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
