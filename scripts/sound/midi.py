"""A minimal Standard MIDI File writer (format 1) and a chord-symbol reader."""
import re
import struct

TICKS = 480  # per quarter note


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name=''):
        self.events = []  # (tick, order, bytes)
        if name:
            self.meta(0, 0x03, name.encode())

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + varlen(len(data)) + data))

    def control(self, tick, channel, number, value):
        self.events.append((tick, 1, bytes([0xB0 | channel, number, value])))

    def program(self, tick, channel, program):
        self.events.append((tick, 1, bytes([0xC0 | channel, program])))

    def note(self, tick, length, channel, key, velocity):
        key = max(0, min(127, key))
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 3, bytes([0x90 | channel, key, velocity])))
        self.events.append((tick + max(1, length), 2, bytes([0x80 | channel, key, 0])))

    def encode(self, end_tick):
        data = b''
        now = 0
        for tick, _, ev in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += varlen(tick - now) + ev
            now = tick
        data += varlen(max(0, end_tick - now)) + b'\xFF\x2F\x00'
        return b'MTrk' + struct.pack('>I', len(data)) + data


def write(path, tracks, end_tick):
    head = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), TICKS)
    with open(path, 'wb') as f:
        f.write(head + b''.join(t.encode(end_tick) for t in tracks))


NOTE_NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
QUALITIES = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10), 'maj7': (0, 4, 7, 11),
    'sus4': (0, 5, 7), 'sus2': (0, 2, 7), 'dim': (0, 3, 6), 'add9': (0, 4, 7, 14), '6': (0, 4, 7, 9),
    'm6': (0, 3, 7, 9), '5': (0, 7), 'm9': (0, 3, 7, 10, 14), 'aug': (0, 4, 8),
}


def pitch_class(name):
    pc = NOTE_NAMES[name[0]]
    for accidental in name[1:]:
        pc += 1 if accidental == '#' else -1
    return pc % 12


def note_number(text):
    """'C4' is 60, 'F#5' is 78, 'Bb3' is 58."""
    m = re.fullmatch(r'([A-G])([#b]*)(-?\d)', text)
    if not m:
        raise ValueError(f'bad note {text!r}')
    shift = sum(1 if a == '#' else -1 for a in m.group(2))
    return 12 * (int(m.group(3)) + 1) + NOTE_NAMES[m.group(1)] + shift


def chord(symbol):
    """'F#m7/C#' -> (root pitch class, intervals, bass pitch class)."""
    m = re.fullmatch(r'([A-G][#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?', symbol)
    if not m or m.group(2) not in QUALITIES:
        raise ValueError(f'bad chord {symbol!r}')
    root = pitch_class(m.group(1))
    bass = pitch_class(m.group(3)) if m.group(3) else root
    return root, QUALITIES[m.group(2)], bass
