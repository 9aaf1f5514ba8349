"""Arranges the scores in scores.py into MIDI, renders them with FluidSynth and folds each into a seamless loop.

Grid patterns have one character per sixteenth note of a 4/4 bar:
  drums  x hit, X accent, o ghost, . nothing
  chords x the chord (comp, pad), digits a chord tone counted upward (arp), R root, 3 third, 5 fifth,
         8 octave, 7 seventh (bass); '-' holds the note before, '.' is silence.
Melodies are tokens NOTE:beats (C5:1.5, r:1 for a rest, >E5:0.5 accented), bars split by '|'.
"""
import pathlib
import random
import subprocess
import tempfile

import numpy as np

import dsp
import midi
from scores import PIECES

SOUND_FONT = '/usr/share/sounds/sf2/FluidR3_GM.sf2'
STEP = midi.TICKS // 4           # a sixteenth
BAR = STEP * 16
TAIL_BARS = 2                    # rendered past the loop end so every release rings out
MUSIC_PEAK_DB = -6.0


def parse_bars(text):
    bars = [b.strip() for b in ' '.join(text.split()).split('|')]
    return [b for b in bars if b]


def chords_of(piece):
    """Per bar: list of (first step, chord) pairs; two symbols in a bar split it in halves."""
    out = []
    for bar in parse_bars(piece['chords']):
        symbols = bar.split()
        width = 16 // len(symbols)
        out.append([(i * width, midi.chord(s)) for i, s in enumerate(symbols)])
    return out


def chord_at(bar_chords, step):
    current = bar_chords[0][1]
    for start, c in bar_chords:
        if step >= start:
            current = c
    return current


def voicing(c, low):
    """Chord tones in close position from the first at or above low."""
    root, intervals, _ = c
    base = low + (root - low) % 12
    return sorted(base + i for i in intervals)


def bass_note(c, symbol, low):
    root, intervals, bass = c
    start = low + (bass - low) % 12
    if symbol == 'R':
        return start
    top = low + (root - low) % 12
    offset = {'3': intervals[1] if len(intervals) > 2 else 7, '5': 7, '8': 12,
              '7': intervals[3] if len(intervals) > 3 else 10}[symbol]
    n = top + offset
    while n - start > 14:
        n -= 12
    return n


def grid_notes(grid):
    """(step, length in steps, symbol) for each note of a grid."""
    grid = grid.replace(' ', '')
    assert len(grid) == 16, f'grid {grid!r} is not sixteen steps'
    notes = []
    for i, ch in enumerate(grid):
        if ch in '.-':
            continue
        length = 1
        while i + length < 16 and grid[i + length] == '-':
            length += 1
        notes.append((i, length, ch))
    return notes


def in_spans(spans, bar):
    """Whether bar is in a list of spans such as '1-8,17,25-32'."""
    for span in spans.split(','):
        lo, _, hi = span.partition('-')
        if int(lo) <= bar <= int(hi or lo):
            return True
    return False


def active(part, bar):
    return 'bars' not in part or in_spans(part['bars'], bar)


def pattern_for(part, bar):
    pattern = part['pattern']
    for spans, override in part.get('pattern_by_bar', {}).items():
        if in_spans(spans, bar):
            pattern = override
    if isinstance(pattern, list):
        return pattern[(bar - 1) % len(pattern)]
    return pattern


def arrange(name):
    piece = PIECES[name]
    rnd = random.Random(name)
    bars = chords_of(piece)
    tempo = midi.Track('tempo')
    tempo.meta(0, 0x51, int(round(60e6 / piece['tempo'])).to_bytes(3, 'big'))
    tempo.meta(0, 0x58, bytes([4, 2, 24, 8]))
    tracks = [tempo]
    for part in piece['parts']:
        t = midi.Track(part['name'])
        ch = part.get('channel', 0)
        if ch != 9:
            t.program(0, ch, part['program'])
        for cc, key in ((7, 'volume'), (10, 'pan'), (91, 'reverb'), (93, 'chorus')):
            t.control(0, ch, cc, part.get(key, {7: 100, 10: 64, 91: 40, 93: 0}[cc]))
        # (the channel volume stays at 100: levels are set on the rendered parts)
        vel = part.get('velocity', 90)
        style = part['style']
        if style == 'melody':
            place_melody(t, ch, part, vel, len(bars), rnd)
        for bar in range(1, len(bars) + 1):
            if style == 'melody' or not active(part, bar):
                continue
            at = (bar - 1) * BAR
            if style == 'drums':
                grids = dict(part['drums'])
                grids.update(part.get('fills', {}).get(bar, {}))
                for key, grid in part.get('accents', {}).get(bar, {}).items():
                    grids[f'+{key}'] = grid
                for key, grid in grids.items():
                    if isinstance(grid, list):
                        grid = grid[(bar - 1) % len(grid)]
                    for step, _, sym in grid_notes(grid):
                        v = {'x': vel, 'X': min(127, vel + 22), 'o': vel * 0.45}[sym]
                        t.note(at + step * STEP, STEP, 9, int(str(key).lstrip('+')), v + rnd.randint(-6, 6))
                continue
            for step, length, sym in grid_notes(pattern_for(part, bar)):
                c = chord_at(bars[bar - 1], step)
                tick, ticks = at + step * STEP, length * STEP - part.get('gap', 6)
                v = vel + rnd.randint(-7, 7) + (10 if step % 4 == 0 else 0)
                if style == 'bass':
                    t.note(tick, ticks, ch, bass_note(c, sym, part.get('low', 33)), v)
                elif style in ('comp', 'pad'):
                    for n in voicing(c, part.get('low', 55)):
                        t.note(tick, ticks, ch, n, v - 6)
                    if part.get('with_bass'):
                        t.note(tick, ticks, ch, bass_note(c, 'R', part['low'] - 12), v - 6)
                elif style == 'arp':
                    tones = voicing(c, part.get('low', 60))
                    k = int(sym)
                    t.note(tick, ticks, ch, tones[k % len(tones)] + 12 * (k // len(tones)), v)
        tracks.append(t)
    end = len(bars) * BAR
    return tracks, end


def place_melody(t, ch, part, vel, bar_count, rnd):
    bars = parse_bars(part['melody'])
    assert len(bars) == bar_count, f"{part['name']}: {len(bars)} bars of melody for {bar_count}"
    tick = 0
    for number, bar in enumerate(bars, 1):
        beats = 0.0
        for token in bar.split():
            accent = token.startswith('>')
            note, _, dur = token.lstrip('>').partition(':')
            ticks = int(round(float(dur) * midi.TICKS))
            if note != 'r' and active(part, number):
                v = vel + (18 if accent else 0) + rnd.randint(-5, 5) + (6 if beats % 1 == 0 else 0)
                legato = part.get('legato', 0.92)
                t.note(tick, int(ticks * legato), ch, midi.note_number(note) + part.get('transpose', 0), v)
            tick += ticks
            beats += float(dur)
        assert abs(beats - 4) < 1e-6, f"{part['name']} bar {number}: {beats} beats"


def loop_samples(piece):
    return int(round(len(chords_of(piece)) * 4 * 60.0 / piece['tempo'] * dsp.RATE))


def synthesize(tracks, end, gain):
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = pathlib.Path(tmp) / 'm.mid', pathlib.Path(tmp) / 'm.wav'
        midi.write(mid, tracks, end)
        subprocess.run(['fluidsynth', '-ni', '-q', '-g', str(gain), '-r', str(dsp.RATE),
                        '-o', 'synth.reverb.room-size=0.6', '-F', str(wav), SOUND_FONT, str(mid)],
                       check=True, stdout=subprocess.DEVNULL)
        return dsp.read_wav(wav)


def in_phase(stem, position):
    """Some synth presets play their two channels in opposite phase, which cancels on a mono speaker:
    such a part is folded to one channel and placed at its pan position."""
    if np.corrcoef(stem[:, 0], stem[:, 1])[0, 1] >= 0:
        return stem
    return dsp.pan((stem[:, 0] - stem[:, 1]) / 2, (position - 64) / 64)


def loudness(stem):
    """RMS in dB where the part sounds (its rests left out)."""
    m = dsp.mono_of(stem)
    sounding = m[np.abs(m) > 1e-4]
    return 20 * np.log10(np.sqrt(np.mean(sounding ** 2))) if len(sounding) else -200.0


def render(name):
    """The piece as a stereo float loop: exactly its bars long, its release tail folded over the start.

    Each part is rendered alone and set at its level (dB against the tune) before the parts are mixed."""
    piece = PIECES[name]
    tracks, end = arrange(name)
    length = loop_samples(piece) + TAIL_BARS * samples_per_bar(piece)
    x = np.zeros((length, 2))
    for part, track in zip(piece['parts'], tracks[1:]):
        stem = synthesize([tracks[0], track], end + TAIL_BARS * BAR, piece.get('gain', 0.25))
        if np.abs(stem).max() > 0.99:
            raise RuntimeError(f"{name}/{part['name']}: FluidSynth output clipped; lower its gain")
        stem = in_phase(stem, part.get('pan', 64))
        x += dsp.fit(stem, length) * 10 ** ((part.get('level', 0.0) - loudness(stem) - 20) / 20)
    n = loop_samples(piece)
    loop = x[:n].copy()
    tail = x[n:]
    loop[:len(tail)] += tail[:n]
    loop *= 10 ** ((piece['loudness'] - 20 * np.log10(np.sqrt(np.mean(loop ** 2)))) / 20)
    return dsp.limit_loop(loop, MUSIC_PEAK_DB)


def samples_per_bar(piece):
    return int(round(4 * 60.0 / piece['tempo'] * dsp.RATE))


def write_midi(name, path):
    tracks, end = arrange(name)
    midi.write(path, tracks, end)
