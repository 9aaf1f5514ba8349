#!/usr/bin/env python3
"""Renders every sound of the game into assets/sound.

    scripts/sound/make.py              everything (effects, ambient loop, music)
    scripts/sound/make.py effects      only the effects (or: ambient, music)
    scripts/sound/make.py --only NAME  one clip
    scripts/sound/make.py --report     measures the committed clips without rendering
    scripts/sound/make.py --midi DIR   writes the scores as MIDI files into DIR (to open in a sequencer)

Needs Debian's python3-numpy; the music also fluidsynth, fluid-soundfont-gm and vorbis-tools.
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import analyze  # noqa: E402
import dsp  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parents[2] / 'assets' / 'sound'
LONG_EFFECT = 0.8  # seconds
LOOPS = {'TitleBGM', 'TrainingBGM', 'MatchBGM', 'FeverBGM', 'ForestAmbient'}


def render_effect(name):
    import effects
    build, peak, *loudness = effects.EFFECTS[name]
    x = dsp.fade(dsp.trim_tail(build(), floor_db=-60.0), 0.002, 0.008)
    x = dsp.level(x, loudness[0], peak) if loudness else dsp.normalize(x, peak)
    # short effects stay plain PCM (nothing to decode before a bounce); long ones are compressed
    if len(x) > LONG_EFFECT * dsp.RATE:
        encode_ogg(name, x, 4, peak)
    else:
        write_wav(name, x)
    print(analyze.describe(name, x))


def write_wav(name, x):
    (OUT / f'{name}.ogg').unlink(missing_ok=True)
    dsp.write_wav(OUT / f'{name}.wav', x)


def encode_ogg(name, x, quality, peak_db):
    """Encodes to Ogg Vorbis; when the codec lifts the peak over peak_db, the clip is lowered and encoded again."""
    (OUT / f'{name}.wav').unlink(missing_ok=True)
    for _ in range(3):
        with tempfile.TemporaryDirectory() as tmp:
            wav = pathlib.Path(tmp) / f'{name}.wav'
            dsp.write_wav(wav, x)
            subprocess.run(['oggenc', '-Q', '--serial', '1', '-q', str(quality), '-o', str(OUT / f'{name}.ogg'), str(wav)], check=True)
        over = analyze.peak_db(decode_ogg(OUT / f'{name}.ogg')) - peak_db
        if over <= 0.2:
            return
        x = x * 10 ** (-(over + 0.1) / 20)


def decode_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / 'x.wav'
        subprocess.run(['oggdec', '-Q', '-o', str(wav), str(path)], check=True)
        return dsp.read_wav(wav)


def render_ambient():
    import ambient
    x = ambient.forest()
    encode_ogg('ForestAmbient', x, 1, -6.0)
    print(analyze.describe('ForestAmbient', x), f' seam {analyze.seam(x):.2f}')


def render_music(name):
    import music
    x = music.render(name)
    encode_ogg(name, x, 2, music.MUSIC_PEAK_DB)
    print(analyze.describe(name, x), f' seam {analyze.seam(x):.2f}')


def report():
    for path in sorted(OUT.iterdir()):
        x = dsp.read_wav(path) if path.suffix == '.wav' else decode_ogg(path)
        extra = f'  seam {analyze.seam(x):.2f}' if path.stem in LOOPS else f'  edge {analyze.edges(x):.4f}'
        print(analyze.describe(path.stem, x) + extra + f'  {path.stat().st_size // 1024} KiB')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('what', nargs='*', default=['effects', 'ambient', 'music'])
    ap.add_argument('--only')
    ap.add_argument('--report', action='store_true')
    ap.add_argument('--midi')
    args = ap.parse_args()
    if args.report:
        return report()
    if args.midi:
        import music
        for name in music.PIECES:
            music.write_midi(name, pathlib.Path(args.midi) / f'{name}.mid')
        return
    import effects
    import music
    if args.only:
        if args.only in effects.EFFECTS:
            render_effect(args.only)
        elif args.only == 'ForestAmbient':
            render_ambient()
        else:
            render_music(args.only)
        return
    if 'effects' in args.what:
        for name in effects.EFFECTS:
            render_effect(name)
    if 'ambient' in args.what:
        render_ambient()
    if 'music' in args.what:
        for name in music.PIECES:
            render_music(name)


if __name__ == '__main__':
    main()
