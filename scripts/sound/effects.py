"""The game's sound effects, each modelled on what makes the real sound.

Every function returns a float signal (mono or stereo) at dsp.RATE; make.py levels, fades and writes it.
"""
import numpy as np

import dsp
from dsp import RATE, add_at, band, decay, fit, highpass, lowpass, mix, modes, pan, pulse, room, samples, strike

# --- The ball, the table, the floor, the net -----------------------------------------------------

# The 40 mm plastic shell rings high and briefly; its first mode gives the bounce its pitch.
BALL_MODES = ([1850, 4550, 7300, 10200], [0.020, 0.014, 0.009, 0.006], [1.0, 0.9, 0.6, 0.35])
# The table top: a 25 mm board on a frame, its low plate modes give the hollow body under the click.
TABLE_MODES = ([142, 231, 318, 447, 602, 811, 1090, 1460], [0.16, 0.13, 0.11, 0.09, 0.075, 0.06, 0.05, 0.04])


def ball_shell(rng, pitch=1.0, damping=1.0):
    f, t60, a = BALL_MODES
    f = [x * pitch * (1 + 0.01 * rng.standard_normal()) for x in f]
    return modes(f, [t * damping for t in t60], a, 0.08, rng.uniform(0, 2 * np.pi, len(f)))


def table_body(rng, where):
    """Plate modes weighted by where on the board the ball lands (a node there mutes a mode)."""
    f, t60 = TABLE_MODES
    amps = [0.5 * abs(np.sin(np.pi * (k + 1) * where + 0.3)) / (1 + 0.25 * k) for k in range(len(f))]
    f = [x * (1 + 0.015 * rng.standard_normal()) for x in f]
    return modes(f, t60, amps, 0.3)


def hit_table(variant):
    rng = dsp.rng_for(f'table{variant}')
    contact = pulse(0.00012 + 0.00003 * variant)
    click = strike(contact, ball_shell(rng, pitch=1.0 + 0.03 * (variant - 2)))
    body = strike(contact, table_body(rng, where=0.21 + 0.17 * variant))
    x = mix(click, body * 0.3)
    return room(x, t60=0.45, wet=0.10, width=0.6, rng=rng)


def bound_floor():
    """On the hall floor: no board to sing, a slightly softer contact and more of the room."""
    rng = dsp.rng_for('floor')
    contact = pulse(0.0004)
    click = strike(contact, ball_shell(rng, pitch=0.93, damping=0.8))
    thud = strike(contact, modes([95, 170], [0.03, 0.02], [0.25, 0.12], 0.08))
    x = lowpass(mix(click, thud), 6000)
    return room(x, t60=0.7, wet=0.22, width=0.9, rng=rng)


def hit_net():
    """The ball brushes the net tape: a muffled tick, the cloth's flutter, a faint ring of the posts."""
    rng = dsp.rng_for('net')
    contact = pulse(0.0012)
    tick = strike(contact, ball_shell(rng, pitch=0.9, damping=0.6)) * 0.6
    n = samples(0.18)
    flutter = band(rng.standard_normal(n), 300, 2500) * decay(n, 0.12, 0.004)
    flutter *= 1 + 0.6 * np.sin(2 * np.pi * 38 * dsp.seconds(n))
    posts = strike(contact, modes([1730, 2870, 4120], [0.25, 0.18, 0.12], [0.05, 0.03, 0.02], 0.3))
    return room(mix(tick, flutter * 0.08, posts), t60=0.45, wet=0.1, rng=rng)


# --- Rackets: a wooden blade under sponge rubber -------------------------------------------------

# Blade (five plies of wood) and handle: plate modes in the mid range, a handle bending mode below.
BLADE_MODES = [118, 520, 910, 1380, 1870, 2540, 3420]
BLADE_T60 = [0.05, 0.04, 0.035, 0.03, 0.026, 0.02, 0.014]


def blade(rng, ring=1.0, weight=None):
    weight = weight or [0.2, 0.45, 0.8, 1.0, 0.9, 0.6, 0.4]
    f = [x * (1 + 0.01 * rng.standard_normal()) for x in BLADE_MODES]
    return modes(f, [t * ring for t in BLADE_T60], weight, 0.35, rng.uniform(0, 2 * np.pi, len(f)))


def brush(rng, length, lo, hi, rise=0.35):
    """Rubber gripping and dragging over the ball: a short burst of friction noise."""
    n = samples(length)
    t = np.arange(n) / n
    env = np.where(t < rise, t / rise, ((1 - t) / (1 - rise)) ** 1.5)
    grain = 1 + 0.5 * np.sin(2 * np.pi * 210 * dsp.seconds(n) + rng.uniform(0, 6))
    return band(rng.standard_normal(n), lo, hi) * env * grain


# kind: contact (s), blade ring, ball level, brush (s, lo, hi, level), body thump level, room wet
HIT_KINDS = {
    1: dict(contact=0.00035, snap=0.3, ring=1.0, ball=0.8, brush=None, thump=0.0, wet=0.08),            # Serve
    2: dict(contact=0.0008, snap=0.05, ring=0.5, ball=0.3, brush=None, thump=0.0, wet=0.05),            # Block
    3: dict(contact=0.0005, snap=0.12, ring=0.8, ball=0.4, brush=(0.06, 1800, 7500, 0.5), thump=0.0, wet=0.07),   # Cut
    4: dict(contact=0.0003, snap=0.35, ring=1.0, ball=0.8, brush=(0.018, 2500, 8000, 0.3), thump=0.08, wet=0.08),  # Stroke
    5: dict(contact=0.00024, snap=0.45, ring=1.2, ball=0.9, brush=(0.024, 3000, 9000, 0.22), thump=0.18, wet=0.1),  # Drive
    6: dict(contact=0.00016, snap=1.0, ring=3.5, ball=3.2, brush=None, thump=0.7, wet=0.16),          # Smash
}


def hit_ball(kind):
    p = HIT_KINDS[kind]
    rng = dsp.rng_for(f'hit{kind}')
    # the hard topsheet meets the ball first (a brief snap), then the sponge gives (the long push)
    contact = dsp.mix(pulse(p['contact']), pulse(0.0001) * p['snap'] * 12)
    wood = strike(contact, blade(rng, p['ring']))
    shell = strike(contact, ball_shell(rng, pitch=0.97)) * p['ball']
    parts = [wood, shell]
    if p['brush']:
        length, lo, hi, level = p['brush']
        rub = brush(rng, length, lo, hi)
        parts.append(rub / np.abs(rub).max() * level * np.abs(wood).max())
    if p['thump']:
        # a hard swing drives the arm and the whole racket: a low, short push of air and wood
        n = samples(0.09)
        thump = lowpass(rng.standard_normal(n), 260) * decay(n, 0.05, 0.002)
        thump = thump / np.abs(thump).max() * p['thump'] * np.abs(wood).max()
        parts.append(mix(thump, strike(contact, modes([88, 176], [0.08, 0.05], [0.4, 0.2], 0.2)) * p['thump']))
    return room(mix(*parts), t60=0.6, wet=p['wet'], width=0.7, rng=rng)


# --- The audience --------------------------------------------------------------------------------

def clap_bank(rng, count=48):
    """Single hand claps: a burst of air squeezed between the palms, coloured by the cupped hands."""
    bank = []
    for _ in range(count):
        n = samples(0.04)
        burst = rng.standard_normal(n) * decay(n, rng.uniform(0.012, 0.03), 0.0006)
        centre = rng.uniform(700, 2600)
        c = lowpass(dsp.resonate(burst, centre, rng.uniform(1.5, 4.5)) + 0.06 * highpass(burst, 3000), 7000)
        bank.append(c / np.abs(c).max())
    return bank


VOWELS = {  # formant frequencies (Hz) and bandwidths of a few open cheering vowels
    'a': ([800, 1200, 2600], [90, 110, 160]),
    'o': ([500, 850, 2600], [80, 100, 150]),
    'e': ([500, 1850, 2600], [70, 110, 160]),
    'u': ([350, 700, 2500], [70, 90, 150]),
    'i': ([300, 2250, 3000], [60, 120, 180]),
    'æ': ([660, 1700, 2450], [90, 120, 160]),
}


def formant_gain(f, formants, bandwidths):
    g = np.zeros_like(f)
    for k, (F, B) in enumerate(zip(formants, bandwidths)):
        g += (1.0 / (1 + k)) / (1 + ((f - F) / (B / 2)) ** 2)
    return g


def voice(rng, n, f0, contour, vowels, level_env, breath=0.1):
    """One voice by additive synthesis: glottal harmonics shaped by moving formants.

    contour: multiplier of f0 over time; vowels: vowel names crossfaded over the voice's length."""
    t = np.arange(n) / n
    jitter = 1 + 0.012 * np.cumsum(rng.standard_normal(n)) / np.sqrt(n) * 4
    vib = 1 + 0.012 * np.sin(2 * np.pi * rng.uniform(4.5, 6.5) * np.arange(n) / RATE)
    freq = f0 * contour * jitter * vib
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    # formant tracks interpolated between the vowels
    pos = t * (len(vowels) - 1)
    i0 = np.minimum(pos.astype(int), len(vowels) - 2) if len(vowels) > 1 else np.zeros(n, int)
    frac = pos - i0 if len(vowels) > 1 else np.zeros(n)
    tracks = []
    for k in range(3):
        fs = np.array([VOWELS[v][0][k] for v in vowels], float)
        bs = np.array([VOWELS[v][1][k] for v in vowels], float)
        if len(vowels) > 1:
            tracks.append((fs[i0] * (1 - frac) + fs[i0 + 1] * frac, bs[i0] * (1 - frac) + bs[i0 + 1] * frac))
        else:
            tracks.append((np.full(n, fs[0]), np.full(n, bs[0])))
    out = np.zeros(n)
    for h in range(1, 40):
        fh = freq * h
        if fh.min() > 5000:
            break
        g = np.zeros(n)
        for k, (F, B) in enumerate(tracks):
            g += (1.0 / (1 + k)) / (1 + ((fh - F) / (B / 2)) ** 2)
        out += np.sin(h * phase) * g / h ** 0.7 * (fh < 6000)
    noise = band(rng.standard_normal(n), 600, 4000) * breath
    return (out + noise) * level_env


def crowd(stage):
    """Reaction to a point: from a few polite hands (stage 1) to a packed hall on its feet (stage 6)."""
    rng = dsp.rng_for(f'crowd{stage}')
    s = (stage - 1) / 5.0                       # 0 .. 1
    dur = 1.7 + 1.3 * s
    n = samples(dur)
    clappers = int(7 + 280 * s ** 1.6)
    voices = int(3 + 110 * s ** 1.4)
    bank = clap_bank(rng)
    out = np.zeros((n, 2))
    # clapping: each person claps at their own rate, joining in and tiring at their own moment
    for _ in range(clappers):
        rate = rng.uniform(3.2, 5.5) * (1 + 0.25 * s)
        start = rng.uniform(0.0, 0.25) + rng.exponential(0.05)
        stop = dur * rng.uniform(0.45, 0.9)
        position = rng.uniform(-0.9, 0.9)
        distance = rng.uniform(0.3, 1.0)
        gains = pan(np.ones(1), position)[0] * distance
        clap = bank[rng.integers(len(bank))]
        t = start
        while t < stop:
            fade_out = max(0.0, 1 - max(0.0, t - stop * 0.6) / (stop * 0.4))
            g = fade_out * rng.uniform(0.6, 1.0)
            at = samples(t)
            add_at(out[:, 0], clap * g * gains[0], at)
            add_at(out[:, 1], clap * g * gains[1], at)
            t += (1 / rate) * rng.uniform(0.85, 1.15)
    out /= max(np.sqrt(np.mean(out ** 2)), 1e-9)
    out *= 0.1
    # voices: murmured approval at first, cheers and shouts in the later stages
    vox = np.zeros((n, 2))
    for v in range(voices):
        female = rng.random() < 0.45
        f0 = rng.uniform(190, 260) if female else rng.uniform(95, 150)
        length = rng.uniform(0.4, 0.9) * dur if s > 0.3 else rng.uniform(0.3, 0.6)
        m = samples(length)
        start = samples(rng.uniform(0.0, 0.3 + 0.2 * (1 - s)))
        t = np.arange(m) / m
        if s < 0.3 or rng.random() < 0.25:     # a murmur: speech-like syllables, little pitch travel
            syll = 0.5 + 0.5 * np.sin(2 * np.pi * rng.uniform(3.5, 5.5) * t * length + rng.uniform(0, 6)) ** 2
            contour = 1 + 0.1 * np.sin(2 * np.pi * 1.3 * t * length)
            words = list(rng.choice(list(VOWELS), 4))
            env = syll * np.sin(np.pi * t) ** 0.8 * 0.5
        else:                                   # a cheer: rising then falling "woo", "yeah", "hey"
            lift = 1 + rng.uniform(0.4, 0.9) * s
            contour = 1 + (lift - 1) * np.sin(np.pi * np.minimum(1, t * 1.4)) ** 1.2
            words = [['u', 'o'], ['e', 'æ', 'a'], ['e', 'i'], ['a', 'o']][rng.integers(4)]
            env = np.minimum(1, t / 0.06) * (1 - t) ** 1.3
        sig = voice(rng, m, f0 * (1 + 0.4 * s * (not female and rng.random() < 0.3)), contour, words, env,
                    breath=0.08 + 0.1 * s)
        sig = pan(sig, rng.uniform(-0.85, 0.85)) * rng.uniform(0.4, 1.0)
        add_at(vox[:, 0], sig[:, 0], start)
        add_at(vox[:, 1], sig[:, 1], start)
    # a few fingers-in-mouth whistles once the hall is full
    for _ in range(int(4 * max(0.0, s - 0.4) / 0.6 * 2)):
        m = samples(rng.uniform(0.4, 0.8))
        t = np.arange(m) / m
        f = rng.uniform(2200, 3000) * (1 + 0.15 * np.sin(np.pi * t) - 0.1 * t)
        w = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.sin(np.pi * t) ** 0.5 + 0.05 * rng.standard_normal(m)
        w = pan(w, rng.uniform(-0.8, 0.8)) * 0.25
        at = samples(rng.uniform(0.05, 0.4))
        add_at(vox[:, 0], w[:, 0], at)
        add_at(vox[:, 1], w[:, 1], at)
    vox /= max(np.sqrt(np.mean(vox ** 2)), 1e-9)
    vox *= 0.1 * (0.35 + 2.2 * s)
    # the crowd swells and settles as a whole
    t = dsp.seconds(n)
    swell = np.minimum(1, t / (0.05 + 0.1 * s)) * np.clip((dur - t) / (0.35 * dur), 0, 1)
    x = (out + vox) * swell[:, None]
    return room(x, t60=0.8 + 1.4 * s, wet=0.25 + 0.3 * s, width=1.0, rng=rng)


# --- Interface instruments -----------------------------------------------------------------------

def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def bar_note(freq, length=0.6, mallet=0.0012, kind='marimba', level=1.0):
    """A struck bar: marimba (tuned overtones), glockenspiel (free-bar overtones) or a soft wood block."""
    ratios, t60s, amps = {
        'marimba': ([1, 3.99, 9.9], [0.5, 0.18, 0.05], [1.0, 0.35, 0.1]),
        'glock': ([1, 2.756, 5.404, 8.933], [1.1, 0.5, 0.25, 0.12], [1.0, 0.45, 0.25, 0.12]),
        'wood': ([1, 2.57, 4.3], [0.06, 0.035, 0.02], [1.0, 0.5, 0.25]),
        'bell': ([0.5, 1, 1.19, 1.5, 2.0, 2.5, 3.0], [1.6, 1.2, 0.9, 0.8, 0.6, 0.4, 0.3],
                 [0.4, 1.0, 0.5, 0.35, 0.35, 0.2, 0.12]),
    }[kind]
    body = modes([freq * r for r in ratios], [t * length / 0.6 for t in t60s], amps, length * 1.5)
    return strike(pulse(mallet), body) * level


def sequence(notes, gap, **kw):
    """Notes (MIDI numbers or None for a rest) one after another, gap seconds apart."""
    parts = [(i * gap, bar_note(midi_hz(n), **kw)) for i, n in enumerate(notes) if n is not None]
    n = samples(parts[-1][0]) + max(len(p) for _, p in parts)
    out = np.zeros(n)
    for at, p in parts:
        add_at(out, p, samples(at))
    return out


def whoosh(rng, dur, lo, hi, rising=True, level=1.0):
    """Moving air: noise through a resonant band that slides, swelling and fading."""
    n = samples(dur)
    noise = rng.standard_normal(n)

    def g(f, t):
        u = np.clip(t / dur, 0, 1)
        u = u if rising else 1 - u
        centre = lo * (hi / lo) ** u
        return dsp.peak_gain(f, centre, 2.5)
    x = dsp.sweep_filter(noise, g)
    t = np.arange(n) / n
    return x * np.sin(np.pi * t) ** 1.5 * level


def shimmer(rng, dur, centre=6000, density=60):
    """Glitter: many tiny high bell pings scattered over dur seconds."""
    n = samples(dur + 0.3)
    out = np.zeros((n, 2))
    for _ in range(int(density * dur)):
        f = centre * rng.uniform(0.7, 1.5)
        ping = modes([f, f * 2.76], [0.15, 0.08], [1, 0.3], 0.2)
        at = rng.uniform(0, dur)
        fade = 1 - at / dur
        p = pan(ping * fade * rng.uniform(0.3, 1.0), rng.uniform(-0.8, 0.8))
        add_at(out[:, 0], p[:, 0], samples(at))
        add_at(out[:, 1], p[:, 1], samples(at))
    return out / max(np.abs(out).max(), 1e-9)


def tick(freq=3200, width=0.00025, length=0.03):
    """A small plastic switch: a click through two short high modes."""
    return strike(pulse(width), modes([freq, freq * 1.73, freq * 0.41], [length, length * 0.6, length * 0.8],
                                      [1.0, 0.5, 0.35], length * 2))


def select():
    return room(mix(tick(2900), bar_note(midi_hz(84), 0.12, kind='wood', level=0.6)), 0.3, 0.06)


def panel_on(soft=False):
    rng = dsp.rng_for('panel' + ('soft' if soft else ''))
    air = whoosh(rng, 0.16, 900, 5000, level=0.25)
    pop = sequence([76, 83] if not soft else [79], 0.055, length=0.22, kind='marimba')
    x = mix(air * 0.6, np.concatenate([np.zeros(samples(0.06)), pop]))
    return room(x, 0.4, 0.1, rng=rng)


def check_box():
    a = tick(3600, length=0.018)
    b = tick(2500, length=0.025) * 0.8
    out = np.zeros(samples(0.08))
    add_at(out, a, 0)
    add_at(out, b, samples(0.028))
    return out


def turn_off():
    """A soft falling bloop: a bubble-like resonance gliding down."""
    n = samples(0.2)
    t = dsp.seconds(n)
    f = 900 * (0.45 ** (t / 0.2))
    x = np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.15, 0.004)
    return room(mix(x, tick(1800, length=0.02) * 0.4), 0.3, 0.08)


def refuse():
    """Refusal: two dull, low knocks a semitone apart, buzzy like a muffled reed."""
    out = np.zeros(samples(0.36))
    for i, note in enumerate((50, 49)):
        n = samples(0.13)
        t = dsp.seconds(n)
        f = midi_hz(note)
        x = sum(np.sin(2 * np.pi * f * h * t) / h for h in range(1, 12, 2))
        x = lowpass(x, 1400) * decay(n, 0.11, 0.004)
        knock = strike(pulse(0.002), modes([f * 2, f * 5.1], [0.05, 0.03], [0.5, 0.3], 0.1))
        add_at(out, mix(x, knock), samples(0.16 * i))
    return room(out, 0.3, 0.05)


def message():
    return room(mix(sequence([84, 91], 0.09, length=0.7, kind='glock')), 0.6, 0.14)


def coin_clink(rng, pitch=1.0, level=1.0):
    """A coin: a small metal disc whose plate modes are inharmonic and long."""
    ratios = [1, 1.59, 2.14, 2.30, 2.65, 2.92, 3.50]
    f0 = 2150 * pitch
    body = modes([f0 * r * (1 + 0.004 * rng.standard_normal()) for r in ratios],
                 [0.35, 0.28, 0.22, 0.2, 0.16, 0.14, 0.1], [1.0, 0.7, 0.5, 0.45, 0.35, 0.3, 0.2], 0.5,
                 rng.uniform(0, 6, len(ratios)))
    return strike(pulse(0.00015), body) * level


def coin():
    rng = dsp.rng_for('coin')
    out = np.zeros(samples(0.55))
    add_at(out, coin_clink(rng, 1.0), 0)
    add_at(out, coin_clink(rng, 1.33, 0.8), samples(0.07))
    return room(out, 0.5, 0.1, rng=rng)


def purchase_gold():
    """A handful of coins poured onto a pile, then the till's bright chime."""
    rng = dsp.rng_for('gold')
    out = np.zeros((samples(1.0), 2))
    for i in range(14):
        at = 0.03 * i + rng.uniform(0, 0.03)
        c = pan(coin_clink(rng, rng.uniform(0.85, 1.4), rng.uniform(0.3, 0.8) * (1 - i / 18)), rng.uniform(-0.6, 0.6))
        add_at(out[:, 0], c[:, 0], samples(at))
        add_at(out[:, 1], c[:, 1], samples(at))
    chime = pan(sequence([88, 95], 0.08, length=0.6, kind='glock') * 0.6, 0.0)
    add_at(out[:, 0], chime[:, 0], samples(0.36))
    add_at(out[:, 1], chime[:, 1], samples(0.36))
    return room(out, 0.6, 0.12, rng=rng)


def purchase_item():
    rng = dsp.rng_for('item')
    out = np.zeros(samples(0.9))
    add_at(out, coin_clink(rng, 1.1, 0.6), 0)
    add_at(out, sequence([79, 84, 88], 0.07, length=0.6, kind='marimba'), samples(0.05))
    return room(mix(out, whoosh(rng, 0.25, 1500, 6000, level=0.15)), 0.6, 0.12, rng=rng)


def upgrade():
    rng = dsp.rng_for('upgrade')
    notes = sequence([72, 76, 79, 84], 0.06, length=0.5, kind='marimba')
    return room(mix(notes, fit(shimmer(rng, 0.3, 5000), len(notes)) * 0.12), 0.6, 0.12, rng=rng)


def refine_success():
    rng = dsp.rng_for('refine')
    notes = sequence([72, 79, 84, 88, 91], 0.065, length=0.9, kind='glock')
    strike_ring = coin_clink(rng, 0.7, 0.5)
    x = mix(notes, strike_ring, shimmer(rng, 0.6, 6500) * 0.2)
    return room(x, 0.9, 0.16, rng=rng)


def level_up():
    """A rising bell arpeggio over a warm sustained chord, with glitter."""
    rng = dsp.rng_for('levelup')
    arp = sequence([67, 72, 76, 79, 84, 88], 0.075, length=1.0, kind='glock')
    n = samples(1.6)
    t = dsp.seconds(n)
    chord = np.zeros(n)
    for note in (60, 64, 67, 72):
        f = midi_hz(note)
        chord += sum(np.sin(2 * np.pi * f * h * t * (1 + 0.002 * h)) / h ** 1.3 for h in range(1, 7))
    chord *= np.clip((t - 0.42) / 0.05, 0, 1) * np.exp(-np.maximum(t - 0.42, 0) / 0.5) * 0.12
    x = mix(arp, chord, shimmer(rng, 1.0, 6000) * 0.15)
    return room(x, 1.2, 0.2, rng=rng)


def buff_apply():
    """A power rising: a chorused tone sweeping up an octave and a half, glitter at the top."""
    rng = dsp.rng_for('buff')
    n = samples(0.6)
    t = dsp.seconds(n)
    out = np.zeros((n, 2))
    for detune, side in ((0.994, -0.6), (1.0, 0.0), (1.006, 0.6)):
        f = 330 * detune * 2 ** (1.5 * (t / 0.6) ** 0.7)
        x = np.sin(2 * np.pi * np.cumsum(f) / RATE) + 0.3 * np.sin(4 * np.pi * np.cumsum(f) / RATE)
        out += pan(x * np.sin(np.pi * np.minimum(1, t / 0.6)) ** 0.8, side)
    return room(mix(out * 0.3, shimmer(rng, 0.5, 5500) * 0.15), 0.7, 0.15, rng=rng)


def gacha_roll():
    """The card spins up: ratchet ticks speeding up over rising air, peaking as the card turns (0.35 s)."""
    rng = dsp.rng_for('roll')
    dur = 0.38
    out = np.zeros(samples(dur + 0.15))
    t = 0.0
    while t < dur:
        rate = 18 + 50 * (t / dur) ** 1.2
        click = tick(rng.uniform(2400, 3400) * (1 + 0.3 * t / dur), length=0.01) * (0.4 + 0.6 * t / dur)
        add_at(out, click, samples(t))
        t += 1 / rate
    air = whoosh(rng, dur + 0.1, 500, 5000, level=0.35)
    return room(mix(out, air), 0.5, 0.1, rng=rng)


def gacha_result():
    """The reveal: a bright strike of bells at once, a cymbal-like splash of metal and glitter after."""
    rng = dsp.rng_for('reveal')
    bells = np.zeros(samples(1.6))
    for note in (72, 76, 79, 84):
        add_at(bells, bar_note(midi_hz(note), 1.0, kind='bell', level=0.5), 0)
    n = samples(0.9)
    splash = highpass(rng.standard_normal(n), 4500) * decay(n, 0.6, 0.002) * 0.12
    glitter = shimmer(rng, 1.0, 7000) * 0.15
    return room(mix(bells, splash, glitter), 1.3, 0.22, rng=rng)


def challenge_fail():
    x = sequence([67, 63, 60], 0.13, length=0.5, kind='marimba')
    thud = strike(pulse(0.003), modes([90, 150], [0.15, 0.1], [1, 0.5], 0.3)) * 0.6
    out = np.zeros(len(x) + samples(0.3))
    add_at(out, x, 0)
    add_at(out, thud, samples(0.26))
    return room(out, 0.6, 0.1)


def give_up():
    """A deflating slide down: a soft reed tone sagging a fifth."""
    n = samples(0.75)
    t = dsp.seconds(n)
    f = midi_hz(64) * 2 ** (-7 / 12 * (t / 0.75) ** 1.4)
    ph = 2 * np.pi * np.cumsum(f * (1 + 0.01 * np.sin(2 * np.pi * 5 * t))) / RATE
    x = sum(np.sin(h * ph) / h ** 1.5 for h in range(1, 8))
    x *= np.minimum(1, t / 0.03) * np.clip((0.75 - t) / 0.3, 0, 1)
    return room(lowpass(x, 2500), 0.6, 0.1)


def dialogue():
    """The tutorial's typing: light key taps at the pace the coach's line appears, trailing off."""
    rng = dsp.rng_for('typing')
    taps = 18
    out = np.zeros(samples(taps * 0.05 + 0.1))
    t = 0.0
    for i in range(taps):
        key = strike(pulse(0.0003), modes([rng.uniform(2500, 3500), rng.uniform(5200, 6400), 900],
                                          [0.012, 0.008, 0.02], [1, 0.4, 0.3], 0.05))
        trail = min(1.0, (taps - i) / (taps / 3))
        add_at(out, key * rng.uniform(0.6, 1.0) * trail, samples(t))
        t += 0.05 * rng.uniform(0.8, 1.2)
    return out


def transition():
    rng = dsp.rng_for('transition')
    x = whoosh(rng, 0.55, 300, 5000)
    n = len(x)
    position = np.linspace(-0.8, 0.8, n)
    angle = (position + 1) * np.pi / 4
    return room(np.stack([x * np.cos(angle), x * np.sin(angle)], axis=1), 0.6, 0.15, rng=rng)


def brass(notes, starts, length, level=0.2):
    """A bright, brassy synth voice: harmonics opening with the attack."""
    total = samples(max(starts) + length + 0.1)
    out = np.zeros(total)
    for note, at in zip(notes, starts):
        n = samples(length)
        t = dsp.seconds(n)
        f = midi_hz(note)
        opening = 1 - np.exp(-t / 0.04)
        x = sum(np.sin(2 * np.pi * f * h * t) * opening ** (h / 2) / h for h in range(1, 10))
        x *= np.minimum(1, t / 0.015) * np.exp(-t / (length * 0.7))
        add_at(out, x * level, samples(at))
    return out


def win_game():
    rng = dsp.rng_for('win')
    arp = sequence([72, 72, 72, 79, None, 76, 79, 84], 0.11, length=1.1, kind='glock')
    chord = brass([60, 64, 67, 72], [0.78] * 4, 1.0, 0.12)
    return room(mix(arp, chord, np.concatenate([np.zeros(samples(0.8)), shimmer(rng, 0.8)[:, 0] * 0.12])), 1.2, 0.2, rng=rng)


def lose_game():
    x = sequence([67, 66, 65, 60], 0.2, length=0.9, kind='marimba')
    low = brass([48], [0.6], 0.9, 0.15)
    return room(mix(x, lowpass(low, 1200)), 0.9, 0.14)


def whistle():
    """A referee's pea whistle: a high tone warbling as the pea spins in the chamber, and breath."""
    rng = dsp.rng_for('whistle')
    dur = 0.55
    n = samples(dur)
    t = dsp.seconds(n)
    rate = 34 + 4 * np.sin(2 * np.pi * 1.5 * t)
    warble = np.sin(2 * np.pi * np.cumsum(rate) / RATE)
    f = 2750 * (1 + 0.03 * warble)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    tone = np.sin(ph) + 0.12 * np.sin(2 * ph) + 0.04 * np.sin(3 * ph)
    tone *= 1 + 0.35 * warble
    breath = band(rng.standard_normal(n), 2000, 7000) * 0.06
    env = np.minimum(1, t / 0.02) * np.clip((dur - t) / 0.06, 0, 1)
    return room((tone + breath) * env, 0.9, 0.18, rng=rng)


def deuce():
    """A two-note hall announcement chime, high then low."""
    return room(mix(sequence([79, 72], 0.28, length=1.2, kind='bell')), 1.2, 0.2)


def game_point():
    return room(mix(sequence([72, 76, 79, 84], 0.1, length=0.8, kind='bell')), 1.1, 0.2)


def start():
    """The title's start: a strong confirming chord, bells over a warm pad, rising glitter."""
    rng = dsp.rng_for('start')
    arp = sequence([67, 72, 76, 84], 0.05, length=1.0, kind='glock')
    chord = brass([60, 67, 72, 76], [0.15] * 4, 1.0, 0.1)
    return room(mix(arp, chord, fit(shimmer(rng, 0.8, 6000)[:, 0], len(chord)) * 0.15,
                    whoosh(rng, 0.4, 600, 6000, level=0.25)), 1.0, 0.18, rng=rng)


# name: (builder, target peak in dBFS[, target loudness as RMS in dBFS])
EFFECTS = {
    'HitTable01': (lambda: hit_table(1), -3.0),
    'HitTable02': (lambda: hit_table(2), -3.0),
    'HitTable03': (lambda: hit_table(3), -3.0),
    'BoundFlore': (bound_floor, -4.0),
    'HitNet': (hit_net, -5.0),
    'HitBall01': (lambda: hit_ball(1), -3.5),
    'HitBall02': (lambda: hit_ball(2), -5.0),
    'HitBall03': (lambda: hit_ball(3), -4.0),
    'HitBall04': (lambda: hit_ball(4), -3.5),
    'HitBall05': (lambda: hit_ball(5), -3.0),
    'HitBall06': (lambda: hit_ball(6), -3.0, -25.5),  # the hardest hit is the loudest: levelled by loudness
    # the audience is levelled by loudness (a bigger hall is louder), its peaks held under -3 dBFS
    **{f'GetScore0{s}': ((lambda s=s: crowd(s)), -3.0, -28.0 + 2.0 * s) for s in range(1, 7)},
    'SelectEfx': (select, -4.0),
    'PanelOnEfx': (panel_on, -4.0),
    'PanelEfx': (lambda: panel_on(soft=True), -4.0),
    'CheckBox': (check_box, -5.0),
    'TurnOff': (turn_off, -4.0),
    'BtnNo01Efx': (refuse, -3.0),
    'Message': (message, -4.0),
    'Coin01Efx': (coin, -3.0),
    'PurchaseGold': (purchase_gold, -3.0),
    'PurchaseItem': (purchase_item, -3.0),
    'UpgradeEfx': (upgrade, -3.0),
    'RefineSuccess': (refine_success, -3.0),
    'LevelUp': (level_up, -3.0),
    'BuffApply': (buff_apply, -3.0),
    'GachaRoll': (gacha_roll, -3.0),
    'GachaResult': (gacha_result, -3.0),
    'ChallengeFail': (challenge_fail, -3.0),
    'GiveUp': (give_up, -6.0),
    'Dialogue': (dialogue, -6.0),
    'Transition': (transition, -3.0),
    'WinGameEfx': (win_game, -3.0),
    'LoseGameEfx': (lose_game, -3.0),
    'GameStart': (whistle, -5.0),
    'Deuce': (deuce, -3.0),
    'GamePoint': (game_point, -3.0),
    'StartEfx': (start, -3.0),
}
