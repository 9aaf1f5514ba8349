"""Numbers that stand in for listening: level, loudness, brightness, decay and the clip's edges."""
import numpy as np

from dsp import RATE


def mono(x):
    return x if x.ndim == 1 else x.mean(axis=1)


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def peak_db(x):
    return db(np.abs(x).max())


def rms_db(x):
    return db(np.sqrt(np.mean(x ** 2)))


def centroid(x):
    """Spectral centroid in Hz, weighted by power."""
    spectrum = np.abs(np.fft.rfft(mono(x))) ** 2
    f = np.fft.rfftfreq(len(mono(x)), 1 / RATE)
    return float((f * spectrum).sum() / max(spectrum.sum(), 1e-12))


def band_share(x, lo, hi):
    """Share of the power between lo and hi Hz."""
    spectrum = np.abs(np.fft.rfft(mono(x))) ** 2
    f = np.fft.rfftfreq(len(mono(x)), 1 / RATE)
    return float(spectrum[(f >= lo) & (f < hi)].sum() / max(spectrum.sum(), 1e-12))


def envelope(x, window=0.005):
    m = np.abs(mono(x))
    k = max(1, int(window * RATE))
    return np.convolve(m, np.ones(k) / k, mode='same')


def decay_time(x, drop_db=30.0):
    """Seconds from the envelope's peak until it stays drop_db below it."""
    env = envelope(x)
    top = int(env.argmax())
    below = env < env[top] * 10 ** (-drop_db / 20)
    after = np.nonzero(~below[top:])[0]
    return (after[-1] + 1) / RATE if len(after) else 0.0


def attack_time(x):
    env = envelope(x, 0.001)
    top = int(env.argmax())
    start = np.nonzero(env > env[top] * 0.1)[0][0]
    return (top - start) / RATE


def edges(x):
    """Largest absolute sample among the first and last 8 samples."""
    return float(max(np.abs(x[:8]).max(), np.abs(x[-8:]).max()))


def seam(x):
    """Jump across the loop point relative to the typical step between neighbouring samples."""
    step = np.abs(np.diff(x, axis=0))
    typical = np.percentile(step, 99)
    jump = np.abs(x[0] - x[-1]).max()
    return float(jump / max(typical, 1e-9))


def describe(name, x):
    return (f'{name:15s} {len(x) / RATE:6.2f} s  peak {peak_db(x):6.1f} dBFS  rms {rms_db(x):6.1f}  '
            f'centroid {centroid(x):6.0f} Hz  attack {attack_time(x) * 1000:5.1f} ms  '
            f'decay30 {decay_time(x) * 1000:6.0f} ms  ch {1 if x.ndim == 1 else x.shape[1]}')
