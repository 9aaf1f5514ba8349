"""Small signal toolkit for the sound generator: resonators, filters, envelopes, a room and file output.

Everything works on float64 numpy arrays at RATE; stereo signals have shape (n, 2).
"""
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return np.arange(n) / RATE


def samples(dur):
    return max(1, int(round(dur * RATE)))


def rng_for(name):
    """A generator seeded from a clip name, so every clip renders the same each time."""
    seed = 0
    for ch in name.encode():
        seed = (seed * 131 + ch) % (2**32)
    return np.random.default_rng(seed)


# --- Resonators and excitations ---------------------------------------------------------------

def modes(freqs, t60s, amps, dur, phases=None):
    """Impulse response of a bank of damped resonators (modal synthesis)."""
    t = seconds(samples(dur))
    out = np.zeros_like(t)
    phases = phases if phases is not None else [0.0] * len(freqs)
    for f, t60, a, ph in zip(freqs, t60s, amps, phases):
        if f >= RATE / 2:
            continue
        out += a * np.exp(-6.908 * t / t60) * np.sin(2 * np.pi * f * t + ph)
    return out


def pulse(width):
    """A raised-cosine force pulse: the shorter the contact, the brighter the strike."""
    n = max(2, samples(width))
    return 0.5 - 0.5 * np.cos(2 * np.pi * np.arange(n) / (n - 1))


def convolve(a, b):
    n = len(a) + len(b) - 1
    size = 1 << (n - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(a, size) * np.fft.rfft(b, size), size)[:n]


def strike(excitation, body):
    return convolve(excitation, body)


# --- Filters (applied in the frequency domain; signals are padded so decays do not wrap) ------

def spectral(x, gain_of_freq, pad=0.0):
    """Filters x by a real gain curve over frequency (zero phase)."""
    n = len(x) + samples(pad) if pad else len(x)
    spectrum = np.fft.rfft(x, n)
    f = np.fft.rfftfreq(n, 1 / RATE)
    return np.fft.irfft(spectrum * gain_of_freq(f), n)


def band(x, lo, hi, slope=2.0):
    """Band pass with soft Butterworth-like skirts; lo=0 or hi=None leaves that side open."""
    def g(f):
        out = np.ones_like(f)
        if lo:
            out /= np.sqrt(1 + (lo / np.maximum(f, 1e-3)) ** (2 * slope))
        if hi:
            out /= np.sqrt(1 + (f / hi) ** (2 * slope))
        return out
    return spectral(x, g)


def lowpass(x, hi, slope=2.0):
    return band(x, 0, hi, slope)


def highpass(x, lo, slope=2.0):
    return band(x, lo, None, slope)


def peak_gain(f, centre, q):
    """Magnitude of a two-pole resonance, 1 at its centre."""
    return 1.0 / np.sqrt(1 + (q * (f / centre - centre / np.maximum(f, 1e-3))) ** 2)


def resonate(x, centre, q):
    return spectral(x, lambda f: peak_gain(f, centre, q))


def sweep_filter(x, gain_of_freq_time, frame=1024):
    """Time-varying filter: overlap-added Hann frames, each shaped by gain_of_freq_time(f, t)."""
    hop = frame // 2
    n = len(x)
    padded = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    out = np.zeros_like(padded)
    win = np.hanning(frame + 1)[:-1]
    f = np.fft.rfftfreq(frame, 1 / RATE)
    for start in range(0, len(padded) - frame, hop):
        t = (start + hop - frame) / RATE
        seg = padded[start:start + frame] * win
        out[start:start + frame] += np.fft.irfft(np.fft.rfft(seg) * gain_of_freq_time(f, t), frame)
    return out[frame:frame + n]


# --- Envelopes and mixing -----------------------------------------------------------------------

def decay(n, t60, attack=0.0):
    t = seconds(n)
    env = np.exp(-6.908 * t / t60)
    if attack > 0:
        env *= np.minimum(1.0, t / attack)
    return env


def fit(x, n):
    """x cut or zero padded to n samples (along the first axis)."""
    if len(x) >= n:
        return x[:n]
    pad = [(0, n - len(x))] + [(0, 0)] * (x.ndim - 1)
    return np.pad(x, pad)


def add_at(buf, x, at):
    """Adds x into buf from sample index at, clipped to buf's length."""
    if at >= len(buf):
        return
    end = min(len(buf), at + len(x))
    buf[at:end] += x[:end - at]


def mono_of(x):
    return x if x.ndim == 1 else x.mean(axis=1)


def pan(x, position):
    """Mono to stereo; position -1 left .. +1 right, equal power."""
    angle = (position + 1) * np.pi / 4
    return np.stack([x * np.cos(angle), x * np.sin(angle)], axis=1)


def stereo(x):
    return x if x.ndim == 2 else np.stack([x, x], axis=1)


def mix(*signals):
    n = max(len(s) for s in signals)
    if any(s.ndim == 2 for s in signals):
        signals = [stereo(s) for s in signals]
    out = np.zeros((n,) + signals[0].shape[1:])
    for s in signals:
        out[:len(s)] += s
    return out


def fade(x, fade_in=0.003, fade_out=0.005):
    """Raised-cosine fades at both edges so a clip starts and ends on silence."""
    x = x.copy()
    for length, edge in ((fade_in, slice(None, None)), (fade_out, slice(None, None, -1))):
        n = min(len(x) // 2, samples(length))
        ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)
        view = x[edge]
        if x.ndim == 2:
            view[:n] *= ramp[:, None]
        else:
            view[:n] *= ramp
    return x


def trim_tail(x, floor_db=-70.0, keep=0.01):
    """Drops the silent tail below floor_db of the peak (keeping a little for the fade)."""
    mono = np.abs(x) if x.ndim == 1 else np.abs(x).max(axis=1)
    above = np.nonzero(mono > mono.max() * 10 ** (floor_db / 20))[0]
    end = min(len(x), (above[-1] if len(above) else len(x)) + samples(keep))
    return x[:end]


def normalize(x, peak_db):
    peak = np.abs(x).max()
    return x * (10 ** (peak_db / 20) / peak) if peak > 0 else x


def level(x, rms_db, peak_db):
    """Scales x to a loudness (RMS) and holds its peaks under peak_db with a soft knee."""
    x = x * (10 ** (rms_db / 20) / max(np.sqrt(np.mean(x ** 2)), 1e-12))
    ceiling = 10 ** (peak_db / 20)
    knee = ceiling * 0.7
    over = np.abs(x) > knee
    soft = knee + (ceiling - knee) * np.tanh((np.abs(x) - knee) / (ceiling - knee))
    return np.where(over, np.sign(x) * soft, x)


def limit_loop(x, ceiling_db, block=64, reach=3, release=0.08):
    """A look-ahead peak limiter for a loop: its gain curve wraps around, so the seam stays whole."""
    n = len(x)
    blocks = -(-n // block)
    peaks = np.abs(np.resize(stereo(x), (blocks * block, 2))).max(axis=1).reshape(blocks, block).max(axis=1)
    near = np.max([np.roll(peaks, k) for k in range(-reach, reach + 1)], axis=0)
    ceiling = 10 ** (ceiling_db / 20)
    want = np.minimum(1.0, ceiling / np.maximum(near, 1e-12))
    step = block / RATE / release
    gain = want.copy()
    for _ in range(2):                    # twice round, so the start learns from the end
        g = gain[-1]
        for b in range(blocks):
            g = min(want[b], g + step)
            gain[b] = g
    centres = np.arange(blocks) * block + block / 2
    curve = np.interp(np.arange(n), np.concatenate([[centres[-1] - blocks * block], centres, [centres[0] + blocks * block]]),
                      np.concatenate([[gain[-1]], gain, [gain[0]]]))
    return x * (curve[:, None] if x.ndim == 2 else curve)


# --- A room --------------------------------------------------------------------------------------

def room(x, t60, wet, width=1.0, predelay=0.012, damping=4000.0, rng=None, early=True):
    """Places a signal in a room: a decorrelated stereo tail of decaying, darkening noise."""
    rng = rng or np.random.default_rng(1)
    n = samples(t60 * 1.1)
    t = seconds(n)
    tail = []
    for _ in range(2):
        noise = rng.standard_normal(n)
        # higher bands die faster: three bands with their own decays
        low = lowpass(noise, 700) * np.exp(-6.908 * t / t60)
        mid = band(noise, 700, 3000) * np.exp(-6.908 * t / (t60 * 0.75))
        high = band(noise, 3000, damping * 2) * np.exp(-6.908 * t / (t60 * 0.45))
        ir = low + mid + high
        ir *= np.minimum(1.0, t / 0.008)
        ir = np.concatenate([np.zeros(samples(predelay)), ir])
        if early:
            for delay, gain in ((0.007, 0.5), (0.013, 0.35), (0.021, 0.25)):
                k = samples(delay * (0.9 + 0.2 * rng.random()))
                if k < len(ir):
                    ir[k] += gain * 8
        tail.append(ir / np.sqrt(np.sum(ir ** 2)))
    dry = stereo(x)
    wet_l = convolve(dry[:, 0], tail[0])
    wet_r = convolve(dry[:, 1], tail[1])
    mid = (wet_l + wet_r) / 2
    side = (wet_l - wet_r) / 2 * width
    wet_sig = np.stack([mid + side, mid - side], axis=1)
    return mix(dry, wet_sig * wet)


# --- Files ---------------------------------------------------------------------------------------

def write_wav(path, x):
    x = np.clip(x, -1.0, 1.0)
    pcm = np.round(x * 32767).astype('<i2')
    with wave.open(str(path), 'wb') as w:
        w.setnchannels(1 if x.ndim == 1 else 2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(str(path), 'rb') as w:
        channels, rate = w.getnchannels(), w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(np.float64) / 32768
    assert rate == RATE, f'{path}: {rate} Hz'
    return data.reshape(-1, channels) if channels > 1 else data
