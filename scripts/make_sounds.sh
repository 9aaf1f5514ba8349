#!/usr/bin/env bash
# Synthesises the game's sound effects and music loops with SoX into assets/sound.
# The generated files are committed; rerun this only to change them (needs the sox package).
set -euo pipefail
cd "$(dirname "$0")/../assets/sound"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=(-r 22050 -c 1 -b 16)

fx() {  # name, then sox synth arguments and effects
    local name=$1; shift
    sox -n "${rate[@]}" "$name.wav" "$@"
}
tone() {  # file seconds wave frequency [gain]
    sox -n "${rate[@]}" "$1" synth "$2" "$3" "$4" fade q 0.005 "$2" 0.03 gain "${5:--6}"
}
melody() {  # output wave seconds-per-note gain notes...
    local out=$1 wave=$2 len=$3 gain=$4; shift 4
    local parts=() i=0
    for n in "$@"; do
        if [ "$n" = "-" ]; then
            sox -n "${rate[@]}" "$tmp/m$i.wav" trim 0 "$len"
        else
            sox -n "${rate[@]}" "$tmp/m$i.wav" synth "$len" "$wave" "$n" fade q 0.005 "$len" 0.04 gain "$gain"
        fi
        parts+=("$tmp/m$i.wav"); i=$((i + 1))
    done
    sox "${parts[@]}" "$out.wav"
}

# Racket hits, one per hit kind: Serve, Block, Cut, Stroke, Drive, Smash.
hit() {
    sox -n "${rate[@]}" "$tmp/h1.wav" synth 0.07 sine "$2"-"$3" fade q 0 0.07 0.06 gain "$4"
    sox -n "${rate[@]}" "$tmp/h2.wav" synth 0.03 pinknoise fade q 0 0.03 0.025 gain "$5"
    sox -m "$tmp/h1.wav" "$tmp/h2.wav" "$1.wav"
}
hit HitBall01 1300 900 -4 -14
hit HitBall02 1100 800 -6 -16
hit HitBall03 900 600 -5 -12
hit HitBall04 1200 850 -3 -12
hit HitBall05 1000 650 -2 -8
hit HitBall06 800 400 0 -4
for i in 1 2 3; do fx "HitTable0$i" synth 0.045 sine $((1700 + i * 150))-$((1300 + i * 100)) fade q 0 0.045 0.04 gain -5; done
fx BoundFlore synth 0.09 sine 420-260 fade q 0 0.09 0.08 gain -6

tone "$tmp/a.wav" 0.05 sine 660; tone "$tmp/b.wav" 0.07 sine 990; sox "$tmp/a.wav" "$tmp/b.wav" PanelOnEfx.wav
fx SelectEfx synth 0.06 sine 880 fade q 0.003 0.06 0.04 gain -6
fx CheckBox synth 0.03 square 1400 fade q 0 0.03 0.025 gain -14
fx TurnOff synth 0.12 sine 700-350 fade q 0 0.12 0.08 gain -7
tone "$tmp/a.wav" 0.09 square 196 -14; sox "$tmp/a.wav" "$tmp/a.wav" BtnNo01Efx.wav
fx Message synth 0.25 sine 1046 fade q 0.005 0.25 0.2 gain -9
melody UpgradeEfx square 0.06 -14 523 659 784
melody RefineSuccess square 0.07 -13 523 659 784 1046
melody LevelUp square 0.08 -12 392 523 659 784 1046 1046
melody Coin01Efx square 0.06 -14 988 1319
melody PurchaseGold square 0.06 -14 988 1319 1568
melody PurchaseItem square 0.07 -14 784 1046
fx BuffApply synth 0.5 sine 600-1500 tremolo 18 60 fade q 0.02 0.5 0.2 gain -10
fx GachaRoll synth 0.8 square 60 synth 0.8 pinknoise amod 1 fade q 0 0.8 0.1 gain -16
melody GachaResult triangle 0.1 -9 784 988 1175 1568
melody ChallengeFail square 0.12 -14 392 330 262
melody GiveUp triangle 0.15 -10 330 262 196
melody LoseGameEfx triangle 0.2 -8 392 370 349 262
melody WinGameEfx square 0.1 -12 523 523 523 784 - 659 784 1046 1046
fx GameStart synth 0.6 sine 2600 tremolo 30 50 fade q 0.01 0.6 0.1 gain -12
melody Deuce triangle 0.16 -8 659 523
melody GamePoint triangle 0.14 -8 784 988 784
fx Dialogue synth 0.03 square 1200 fade q 0 0.03 0.02 gain -18 pad 0 0.04 repeat 7
fx Transition synth 0.5 pinknoise sinc 400-4000 fade q 0.1 0.5 0.3 gain -12
for i in 1 2 3 4 5 6; do
    fx "GetScore0$i" synth 1.6 pinknoise lowpass $((1500 + i * 300)) tremolo $((9 + i)) 70 fade q 0.2 1.6 0.8 gain -14
done

# Music loops (ogg): bass and an arpeggio over four chords.
loop() {  # name seconds-per-note gain-lead gain-bass chords-as-"root third fifth"...
    local name=$1 len=$2 lead=$3 bass=$4; shift 4
    local leads=() basses=() i=0
    for chord in "$@"; do
        read -r r t f <<<"$chord"
        for n in "$r" "$t" "$f" "$t" "$r" "$t" "$f" "$t"; do
            sox -n "${rate[@]}" "$tmp/l$i.wav" synth "$len" triangle "$((n * 2))" fade q 0.005 "$len" 0.05 gain "$lead"
            leads+=("$tmp/l$i.wav"); i=$((i + 1))
        done
        sox -n "${rate[@]}" "$tmp/b$i.wav" synth "$(echo "$len * 8" | bc)" sine "$((r / 2))" fade q 0.02 "$(echo "$len * 8" | bc)" 0.2 gain "$bass"
        basses+=("$tmp/b$i.wav")
    done
    sox "${leads[@]}" "$tmp/lead.wav"
    sox "${basses[@]}" "$tmp/bass.wav"
    sox -m "$tmp/lead.wav" "$tmp/bass.wav" -C 3 "$name.ogg" repeat 1
}
loop TitleBGM 0.22 -16 -10 "262 330 392" "220 262 330" "175 220 262" "196 247 294"
loop TrainingBGM 0.18 -17 -11 "294 370 440" "247 294 370" "196 247 294" "220 277 330"
loop MatchBGM 0.14 -16 -10 "220 262 330" "175 220 262" "262 330 392" "196 247 294"
loop FeverBGM 0.11 -15 -9 "330 415 494" "277 330 415" "220 277 330" "247 311 370"
sox -n "${rate[@]}" -C 3 ForestAmbient.ogg synth 12 brownnoise lowpass 500 gain -24 fade q 1 12 1
