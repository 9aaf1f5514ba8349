"""The lobby's forest court: wind in the trees, rustling leaves and birds, as a seamless loop.

Everything is built on a circle of LOOP seconds: noise is shaped over the whole loop at once (so it
wraps), slow movements repeat a whole number of times, and a bird phrase running over the end
continues at the start."""
import numpy as np

import dsp
from dsp import RATE, pan

LOOP = 32.0


def circular_band(rng, n, lo, hi):
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / RATE)
    gain = 1 / np.sqrt(1 + (lo / np.maximum(f, 1e-3)) ** 4) / np.sqrt(1 + (f / hi) ** 4)
    return np.fft.irfft(spectrum * gain, n)


def slow_motion(rng, n, cycles, depth):
    """A smooth, positive movement made of sines that each fit the loop a whole number of times."""
    t = np.arange(n) / n
    out = np.ones(n)
    for c in cycles:
        out += depth * rng.uniform(0.4, 1.0) * np.sin(2 * np.pi * c * t + rng.uniform(0, 2 * np.pi))
    return np.maximum(out, 0.05)


def add_wrapped(buf, x, at):
    n = len(buf)
    at %= n
    first = min(len(x), n - at)
    buf[at:at + first] += x[:first]
    if first < len(x):
        buf[:len(x) - first] += x[first:]


def chirp(f_start, f_end, dur, shape=1.0, harmonics=(1.0, 0.15)):
    """A bird's syrinx note: a pure whistle gliding in pitch, with a little of its octave."""
    n = dsp.samples(dur)
    t = np.arange(n) / n
    f = f_start + (f_end - f_start) * t ** shape
    ph = 2 * np.pi * np.cumsum(f) / RATE
    env = np.sin(np.pi * t) ** 1.5
    return sum(a * np.sin((k + 1) * ph) for k, a in enumerate(harmonics)) * env


def warbler(rng):
    """A quick run of trilled notes, speeding up."""
    notes = []
    base = rng.uniform(3800, 5200)
    for i in range(rng.integers(9, 16)):
        f = base * rng.uniform(0.85, 1.15)
        notes.append((chirp(f * 1.2, f * 0.8, rng.uniform(0.025, 0.045)), 0.055 - 0.0015 * i))
    return phrase(notes)


def two_note(rng):
    """A clear 'tee-too' call, sometimes repeated."""
    hi, lo = rng.uniform(3000, 3600), rng.uniform(2300, 2700)
    notes = []
    for _ in range(rng.integers(2, 4)):
        notes += [(chirp(hi, hi * 0.97, 0.16), 0.2), (chirp(lo * 1.02, lo, 0.2), 0.45)]
    return phrase(notes)


def falling_song(rng):
    """Four or five sweet whistles stepping down, each sliding downward."""
    f = rng.uniform(3600, 4300)
    notes = []
    for _ in range(rng.integers(4, 6)):
        notes.append((chirp(f, f * 0.88, 0.12, shape=0.6), 0.17))
        f *= rng.uniform(0.88, 0.93)
    return phrase(notes)


def phrase(notes):
    total = sum(gap for _, gap in notes) + len(notes[-1][0]) / RATE
    out = np.zeros(dsp.samples(total))
    at = 0.0
    for note, gap in notes:
        dsp.add_at(out, note, dsp.samples(at))
        at += gap
    return out


def forest():
    rng = dsp.rng_for('forest')
    n = dsp.samples(LOOP)
    # wind: a low roar that rises and falls in gusts
    gusts = slow_motion(rng, n, cycles=(2, 3, 5, 7), depth=0.35)
    wind = np.stack([circular_band(rng, n, 60, 500), circular_band(rng, n, 60, 500)], axis=1)
    wind *= gusts[:, None] * 0.35
    # leaves: a soft hiss and thousands of tiny crackles of leaf on leaf, both following the gusts
    grain = slow_motion(rng, n, cycles=(41, 67, 97, 131), depth=0.5)
    leaves = np.stack([circular_band(rng, n, 1800, 8000), circular_band(rng, n, 1800, 8000)], axis=1)
    leaves *= ((gusts ** 2.2) * grain)[:, None] * 0.03
    crackle_ir = np.zeros(n)
    k = dsp.samples(0.004)
    crackle_ir[:k] = np.exp(-np.arange(k) / (k / 5)) * np.sin(2 * np.pi * 4200 * np.arange(k) / RATE)
    for c in range(2):
        density = 0.0025 * gusts ** 3
        clicks = (rng.random(n) < density) * rng.standard_normal(n)
        leaves[:, c] += np.fft.irfft(np.fft.rfft(clicks) * np.fft.rfft(crackle_ir), n) * 0.05
    # birds at their places around the court, near and far
    birds = np.zeros((n, 2))
    singers = [(warbler, -0.6, 1.0), (two_note, 0.5, 0.7), (falling_song, 0.1, 0.45), (warbler, 0.8, 0.35)]
    for song, position, nearness in singers:
        t = rng.uniform(0, 4)
        while t < LOOP:
            call = song(rng)
            if nearness < 0.6:
                call = dsp.lowpass(call, 5000)
            call = pan(call * nearness * rng.uniform(0.6, 1.0), position + rng.uniform(-0.1, 0.1))
            add_wrapped(birds[:, 0], call[:, 0], dsp.samples(t))
            add_wrapped(birds[:, 1], call[:, 1], dsp.samples(t))
            t += rng.uniform(3.0, 7.0)
    # the trees give the birds a short, soft echo (a circular convolution keeps the loop whole)
    tail_len = dsp.samples(0.6)
    echo = np.zeros((n, 2))
    for c in range(2):
        ir = np.zeros(n)
        ir[:tail_len] = rng.standard_normal(tail_len) * np.exp(-6.9 * np.arange(tail_len) / tail_len)
        ir /= np.sqrt(np.sum(ir ** 2))
        echo[:, c] = np.fft.irfft(np.fft.rfft(birds[:, c]) * np.fft.rfft(ir), n)
    x = wind + leaves + birds * 0.9 + echo * 0.2
    x *= 10 ** (-24 / 20) / np.sqrt(np.mean(x ** 2))
    return dsp.limit_loop(x, -6.0)
