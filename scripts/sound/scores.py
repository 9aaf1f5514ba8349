"""The game's music, as scores. Each piece loops: its last bar leads back into its first.

Each part has a level in dB against the tune (0); music.py renders the parts one by one and mixes them at those levels.
Chords are one per bar (two in a bar split it in halves). See music.py for the pattern and melody notation.
"""

KICK, SIDE, SNARE, CLAP, HAT, PEDAL, OPEN, CRASH, RIDE, TAMB, SHAKER = 36, 37, 38, 39, 42, 44, 46, 49, 51, 54, 70
TOM_LO, TOM_MID, TOM_HI = 45, 47, 50

# --- Training: calm and bright; nylon guitar, vibraphone and flute over a soft groove ------------

TRAINING_MELODY_A = '''
B4:1 D5:1 G5:1.5 F#5:0.5 | A5:1 F#5:1 D5:2 | E5:1 G5:1 B5:1.5 A5:0.5 | G5:1 E5:1 C5:2 |
'''
TRAINING = dict(
    loudness=-22,  # RMS of the loop in dBFS; peaks are held at -6 dBFS
    tempo=92,
    chords='''
        G | D/F# | Em | C | G | D | C | D |
        Em | C | G | D | Em | C | Am7 | D |
        G | D/F# | Em | C | Am7 | D | G | D
    ''',
    parts=[
        dict(name='vibraphone', level=0, style='melody', program=11, channel=0, pan=70, reverb=70, velocity=88,
             melody=TRAINING_MELODY_A + '''
        D5:1 G5:0.5 A5:0.5 B5:1 G5:1 | A5:1.5 F#5:0.5 D5:1 F#5:1 | E5:1 G5:1 C6:1 B5:0.5 A5:0.5 | A5:3 r:1 |
        B5:1.5 A5:0.5 G5:1 E5:1 | G5:1.5 E5:0.5 C5:2 | D5:1 G5:1 B5:1 D6:1 | D6:1 A5:0.5 B5:0.5 F#5:2 |
        G5:1 B5:1 E6:1.5 D6:0.5 | C6:1 G5:1 E5:2 | A5:1 C6:1 E6:1 D6:0.5 C6:0.5 | A5:1 B5:0.5 A5:0.5 F#5:1 A5:1 |
        ''' + TRAINING_MELODY_A + '''
        C6:1 B5:1 A5:1 G5:1 | F#5:1 A5:1 D6:2 | B5:1.5 A5:0.5 G5:2 | r:2 A4:1 C5:1
        '''),
        dict(name='flute', level=-4, style='melody', program=73, channel=1, pan=44, reverb=80, velocity=80, legato=0.98,
             melody='''
        r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 |
        G4:2 B4:2 | C5:2 G4:2 | B4:4 | A4:2 D5:2 | B4:2 G4:2 | E4:2 G4:2 | C5:2 E5:2 | D5:3 C5:1 |
        r:4 | r:4 | r:4 | r:4 | E5:4 | D5:2 F#5:2 | D5:4 | r:4
        '''),
        dict(name='guitar', level=-4, style='arp', program=24, channel=2, pan=40, reverb=50, velocity=72, low=52,
             pattern='0-2-1-3-2-4-3-2-', gap=0),
        dict(name='bass', level=-5, style='bass', program=32, channel=3, pan=64, reverb=20, velocity=84, low=33,
             pattern=['R-------5-------', 'R-------5---R---']),
        dict(name='strings', level=-10, style='pad', program=49, channel=4, pan=84, reverb=90, velocity=60, low=55,
             pattern='x---------------', gap=0, bars='9-24'),
        dict(name='drums', level=-9, style='drums', channel=9, reverb=40, velocity=70,
             drums={KICK: 'x.......x.......', SIDE: '....x.......x...', SHAKER: 'o.x.o.x.o.x.o.x.'},
             fills={8: {SIDE: '....x.......x.x.'}, 16: {SIDE: '....x.....x.x.xx'},
                    24: {SIDE: '....x.......x.xx', TAMB: '............x...'}},
             accents={9: {RIDE: 'x.......x.......'}}),
    ])

# --- Match: driven; synth bass in eighths, four on the floor, a saw lead ------------------------

MATCH = dict(
    loudness=-20,  # RMS of the loop in dBFS; peaks are held at -6 dBFS
    tempo=128,
    chords='''
        Am | Am | F | G | Am | Am | F | G |
        Am | F | C | G | Am | F | C | E |
        Dm | Am | F | E | Dm | Am | Bb | E |
        F | G | Am | Am | F | G | E | E
    ''',
    parts=[
        dict(name='lead', level=0, style='melody', program=81, channel=0, pan=64, reverb=45, chorus=30, velocity=92,
             legato=0.85, melody='''
        r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 |
        A4:0.5 C5:0.5 E5:1 C5:0.5 D5:0.5 A4:1 | F4:0.5 A4:0.5 C5:1 A4:0.5 C5:0.5 F5:1 |
        E5:1 G5:0.5 E5:0.5 C5:1 G4:1 | D5:1.5 B4:0.5 G4:1 B4:1 |
        A4:0.5 C5:0.5 E5:1 A5:1 G5:0.5 E5:0.5 | F5:1 E5:0.5 F5:0.5 A5:1 F5:1 |
        G5:1 E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 | G#5:2 B5:1 E5:1 |
        F5:1.5 E5:0.5 D5:1 A4:1 | C5:1.5 B4:0.5 A4:1 E5:1 | A5:1 G5:0.5 F5:0.5 C5:1 F5:1 | E5:1 G#5:1 B5:1 G#5:1 |
        D6:1 C6:0.5 A5:0.5 F5:1 A5:1 | E5:1 C5:0.5 E5:0.5 A5:2 | Bb5:1 A5:0.5 G5:0.5 F5:1 D5:1 |
        E5:1 F5:0.5 G#5:0.5 B5:1 D6:1 |
        >C6:1.5 A5:0.5 F5:1 A5:1 | >D6:1.5 B5:0.5 G5:1 B5:1 | >E6:1 C6:0.5 D6:0.5 A5:1 C6:0.5 D6:0.5 | E6:3 r:1 |
        >C6:1.5 A5:0.5 F5:1 C6:1 | >D6:1.5 B5:0.5 G5:1 D6:1 | >E6:1 B5:0.5 D6:0.5 G#5:1 B5:1 | E5:2 r:2
        '''),
        dict(name='arp', level=-9, style='arp', program=80, channel=1, pan=90, reverb=40, velocity=70, low=64,
             pattern='0.1.2.1.3.2.1.2.', bars='1-8,25-32'),
        dict(name='keys', level=-8, style='comp', program=4, channel=2, pan=38, reverb=40, velocity=78, low=57,
             pattern='x-.x-.x---.x-.x.'),
        dict(name='bass', level=-4, style='bass', program=38, channel=3, pan=64, reverb=10, velocity=96, low=28,
             pattern='R-R-R-R-R-R-8-R-', pattern_by_bar={'25-32': 'R-RRR-R-8-R-R-8R'}, gap=12),
        dict(name='strings', level=-10, style='pad', program=50, channel=4, pan=64, reverb=80, velocity=66, low=52,
             pattern='x-------x-------', gap=0, bars='17-32'),
        dict(name='brass', level=-7, style='comp', program=61, channel=5, pan=50, reverb=60, velocity=86, low=58,
             pattern='x-.....x-.......', bars='25-32'),
        dict(name='drums', level=-2, style='drums', channel=9, reverb=30, velocity=92,
             drums={KICK: 'x...x...x...x...', SNARE: '....x.......x...', HAT: 'x.x.x.x.x.x.x.x.', OPEN: '..............x.'},
             fills={8: {SNARE: '....x.......xxxx'}, 16: {SNARE: '....x...x.x.xxxx'},
                    24: {SNARE: '....x.......x.x.', TOM_HI: '.............x..', TOM_MID: '..............x.',
                         TOM_LO: '...............x'},
                    **{b: {HAT: 'xoxoxoxoxoxoxoxo', CLAP: '....x.......x...'} for b in range(25, 32)},
                    32: {HAT: 'xoxoxoxoxoxo....', SNARE: '....x...xxxxXXXX'}},
             accents={1: {CRASH: 'x...............'}, 9: {CRASH: 'x...............'},
                      17: {CRASH: 'x...............'}, 25: {CRASH: 'X...............'}}),
    ])

# --- Fever: urgent; D minor at 160, a sixteenth-note square arpeggio under a saw melody -------

FEVER = dict(
    loudness=-19.5,  # RMS of the loop in dBFS; peaks are held at -6 dBFS
    tempo=160,
    chords='''
        Dm | Bb | C | A | Dm | Bb | C | A |
        Dm | Dm/C | Bb | A | Gm | Bb | C | A7 |
        Dm | Bb | C | A | Dm | Bb | Gm | A |
        Bb | C | Dm | Dm | Bb | C | A | A7
    ''',
    parts=[
        dict(name='lead', level=0, style='melody', program=81, channel=0, pan=64, reverb=45, chorus=30, velocity=94,
             legato=0.85, transpose=-12, melody='''
        r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 |
        D5:1 F5:1 A5:2 | F5:1 E5:1 D5:1 C5:1 | D5:2 F5:1 Bb5:1 | A5:2 C#6:1 E6:1 |
        D6:1.5 C6:0.5 Bb5:1 G5:1 | F5:1.5 G5:0.5 Bb5:1 D6:1 | E6:1 D6:0.5 C6:0.5 G5:1 C6:1 | C#6:2 G5:1 E5:1 |
        >A5:1 D6:1 F6:1 D6:1 | >F6:1 D6:1 Bb5:1 F5:1 | >G5:1 C6:1 E6:1 C6:1 | E6:2 C#6:2 |
        D6:0.5 E6:0.5 F6:1 E6:0.5 D6:0.5 A5:1 | Bb5:1 D6:1 F6:1 D6:1 | G5:0.5 A5:0.5 Bb5:1 D6:1 G6:1 |
        >E6:1.5 C#6:0.5 A5:2 |
        >F6:2 D6:1 Bb5:1 | >G6:2 E6:1 C6:1 | >A6:1 F6:1 D6:1 A5:1 | F6:1 E6:1 D6:2 |
        D6:1 F6:1 Bb5:1 D6:1 | E6:1 G6:1 C6:1 E6:1 | C#6:1 E6:1 A6:2 | G6:1 E6:1 C#6:1 A5:1
        '''),
        dict(name='arp', level=-6, style='arp', program=80, channel=1, pan=84, reverb=35, velocity=76, low=62,
             pattern='0123210123210123', gap=10),
        dict(name='bass', level=-4, style='bass', program=39, channel=3, pan=64, reverb=10, velocity=98, low=26,
             pattern='R-8-R-8-R-8-R-8-', gap=14),
        dict(name='strings', level=-8, style='pad', program=44, channel=4, pan=40, reverb=70, velocity=74, low=50,
             pattern='x---------------', gap=0),
        dict(name='brass', level=-6, style='comp', program=61, channel=5, pan=56, reverb=60, velocity=92, low=58,
             pattern='x-....x-....x-..', bars='17-32'),
        dict(name='drums', level=-2, style='drums', channel=9, reverb=30, velocity=94,
             drums={KICK: ['x...x...x...x...', 'x...x...x...x.x.'], SNARE: '....x.......x...',
                    HAT: 'xoxoxoxoxoxoxoxo'},
             fills={8: {SNARE: '....x.......xxxx'}, 16: {SNARE: '....x...xxxxXXXX'},
                    24: {TOM_HI: '........x.x.....', TOM_MID: '............x.x.', TOM_LO: '..............xx'},
                    32: {SNARE: 'x.x.x.x.xxxxXXXX', HAT: 'x...x...x.......'}},
             accents={1: {CRASH: 'X...............'}, 9: {CRASH: 'x...............'},
                      17: {CRASH: 'X...............'}, 25: {CRASH: 'X...............'}}),
    ])

# --- Title: a bright anthem in D; brass tune, strings, piano, timpani --------------------------

TITLE = dict(
    loudness=-21,  # RMS of the loop in dBFS; peaks are held at -6 dBFS
    tempo=104,
    chords='''
        D | A/C# | Bm | G | D | A | G | A |
        Bm | G | D | A | Bm | G | Em | A |
        G | A | F#m | Bm | G | A | D | Asus4 A
    ''',
    parts=[
        dict(name='brass', level=0, style='melody', program=61, channel=0, pan=64, reverb=70, velocity=90,
             legato=0.95, melody='''
        F#4:1 A4:1 D5:1.5 E5:0.5 | E5:1.5 C#5:0.5 A4:2 | B4:1 D5:1 F#5:1.5 E5:0.5 | D5:1 B4:1 G4:2 |
        A4:1 D5:1 F#5:1 A5:1 | C#5:1 E5:0.5 F#5:0.5 E5:1 A4:1 | D5:1 B4:1 D5:1 G5:1 | E5:3 r:1 |
        F#5:1.5 E5:0.5 D5:1 B4:1 | D5:1.5 B4:0.5 G4:2 | A4:1 D5:1 F#5:1 A5:1 | A5:1.5 G5:0.5 E5:2 |
        F#5:1 B5:1 A5:1 F#5:1 | G5:1.5 F#5:0.5 D5:2 | E5:1 G5:1 B5:1 A5:0.5 G5:0.5 | A5:2 C#5:1 E5:1 |
        >D6:1.5 B5:0.5 G5:2 | >C#6:1.5 A5:0.5 E5:2 | F#5:1 A5:1 C#6:1 A5:1 | B5:2 D6:2 |
        B5:1 G5:1 D6:1.5 C#6:0.5 | C#6:1 A5:1 E6:2 | D6:2 A5:1 F#5:1 | D5:1 E5:1 C#5:1 E5:1
        '''),
        dict(name='glockenspiel', level=-9, style='melody', program=9, channel=1, pan=90, reverb=80, velocity=76,
             transpose=12, bars='17-24', melody='''
        r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 |
        D6:1.5 B5:0.5 G5:2 | C#6:1.5 A5:0.5 E5:2 | F#5:1 A5:1 C#6:1 A5:1 | B5:2 D6:2 |
        B5:1 G5:1 D6:1.5 C#6:0.5 | C#6:1 A5:1 E6:2 | D6:2 A5:1 F#5:1 | r:4
        '''),
        dict(name='piano', level=-7, style='arp', program=0, channel=2, pan=40, reverb=50, velocity=74, low=62,
             pattern='0-1-2-3-2-1-2-3-'),
        dict(name='bass', level=-4, style='bass', program=33, channel=3, pan=64, reverb=20, velocity=90, low=33,
             pattern='R---R-5-R---R-5-', pattern_by_bar={'24': 'R-------R-R-R-R-'}),
        dict(name='strings', level=-5, style='pad', program=48, channel=4, pan=84, reverb=90, velocity=72, low=50,
             pattern='x-------x-------', gap=0),
        dict(name='timpani', level=-6, style='bass', program=47, channel=5, pan=64, reverb=70, velocity=96, low=38,
             pattern='R...............', bars='1,9,17,24', pattern_by_bar={'24': 'R.......RRRRRRRR'}),
        dict(name='drums', level=-7, style='drums', channel=9, reverb=50, velocity=86,
             drums={KICK: 'x.....x.x.......', SNARE: '....x.......x...', HAT: 'x.x.x.x.x.x.x.x.'},
             fills={8: {SNARE: '....x.......x.xx'}, 16: {SNARE: '....x.......xxxx'},
                    24: {SNARE: '....x...x.x.xxxx', HAT: 'x.x.x.x.........'}},
             accents={1: {CRASH: 'x...............'}, 9: {CRASH: 'x...............'},
                      17: {CRASH: 'X...............'}}),
    ])

PIECES = {'TitleBGM': TITLE, 'TrainingBGM': TRAINING, 'MatchBGM': MATCH, 'FeverBGM': FEVER}
