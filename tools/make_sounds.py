#!/usr/bin/env python3
"""Makes the sample game's sounds and their sound list.

Short tones and noises, drawn sample by sample: the same files every run.
The music track is written as WAV and encoded to Ogg Vorbis with ffmpeg
(bit-exact settings, so the encoder adds nothing that changes per run).

    tools/make_sounds.py [output folder]   (default Game/DataLoc/Sounds)
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def envelope(i, count, attack, release):
    t = i / RATE
    left = (count - i) / RATE
    return min(1.0, t / attack if attack > 0 else 1.0, left / release if release > 0 else 1.0)


def tone(freqs, seconds, volume, attack=0.005, release=0.05):
    count = int(seconds * RATE)
    return [volume * envelope(i, count, attack, release) *
            sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs) for i in range(count)]


def click():
    return tone([1800.0, 2600.0], 0.06, 0.6, attack=0.001, release=0.04)


def info():
    return tone([880.0], 0.15, 0.5) + tone([1320.0], 0.2, 0.5)


def rain(seconds=2.0):
    # Filtered noise from a fixed linear congruential generator; the loop
    # point is smoothed by cross-fading the ends.
    count = int(seconds * RATE)
    state = 12345
    raw = []
    smooth = 0.0
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        smooth = 0.7 * smooth + 0.3 * ((state >> 8) / float(1 << 22) - 0.5)
        raw.append(smooth)
    fade = int(0.1 * RATE)
    for i in range(fade):
        w = i / fade
        raw[i] = raw[i] * w + raw[count - fade + i] * (1 - w)
    return [0.8 * s for s in raw[: count - fade]]


def melody():
    notes = [523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.0, 698.46]
    out = []
    for n in notes:
        out += tone([n, n / 2], 0.5, 0.4, attack=0.02, release=0.15)
    return out


def hall_tune(notes):
    def make():
        out = []
        for n in notes:
            out += tone([n, n * 1.5], 0.4, 0.35, attack=0.02, release=0.12)
        return out
    return make
def arrival():
    """The intro cut-scene's sound: a slow rising chord under the keeper's steps."""
    out = []
    for n in (220.0, 261.63, 329.63, 392.0, 329.63, 293.66):
        out += tone([n, n * 1.5], 1.0, 0.3, attack=0.2, release=0.3)
    return out


def closing():
    """The closing music of the story."""
    notes = [392.0, 523.25, 659.25, 783.99, 659.25, 523.25, 587.33, 523.25]
    out = []
    for n in notes:
        out += tone([n, n / 2, n * 0.75], 0.75, 0.35, attack=0.05, release=0.3)
    return out



def crackle():
    """A broken lamp's electric crackle: a few short bursts of harsh noise."""
    state = 4242
    out = []
    for burst in (0.018, 0.01, 0.025, 0.012):
        count = int(burst * RATE)
        for i in range(count):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (state >> 8) / float(1 << 22) - 0.5
            out.append(0.9 * noise * envelope(i, count, 0.001, 0.004))
        out += [0.0] * int(0.012 * RATE)
    return out


def thunder():
    """Thunder in the distance: low rumbling noise that swells and dies away."""
    count = int(2.5 * RATE)
    state = 777
    low = 0.0
    lower = 0.0
    out = []
    for i in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        low = 0.97 * low + 0.03 * ((state >> 8) / float(1 << 22) - 0.5)
        lower = 0.9 * lower + 0.1 * low
        t = i / RATE
        swell = min(1.0, t / 0.15) * math.exp(-1.4 * t)
        out.append(6.0 * lower * swell)
    return out

SOUNDS = [
    # name, file, type, loop, volume, samples
    ("I_Click", "I_Click.wav", 0, 0, 1.0, click),
    ("I_Info", "I_Info.wav", 0, 0, 0.8, info),
    ("AS_Dojd_s_grozoi", "AS_Rain.wav", 2, 1, 0.7, rain),
    ("Music_Menu", "Music_Menu.ogg", 1, 1, 0.8, melody),
    # Effects of the game panel and its windows share the two short sounds.
    ("Podskazka_gotova", "I_Info.wav", 2, 0, 0.8, info),
    ("Poyavlenie_podskazki", "I_Info.wav", 2, 0, 0.8, info),
    ("Poyavlenie_hinta", "I_Info.wav", 2, 0, 0.8, info),
    ("Popadanie_obekta_na_igrovuyu_panel", "I_Click.wav", 2, 0, 0.8, click),
    ("Vzyatie_obekta_s_igrovoi_paneli", "I_Click.wav", 2, 0, 0.8, click),
    ("Sbrasyvanie_obekta_na_igrovuyu_panel", "I_Click.wav", 2, 0, 0.8, click),
    ("Vzyatie_prizrachnogo_obekta", "I_Info.wav", 2, 0, 0.8, info),
    ("Otkrytie_dnevnika", "I_Click.wav", 2, 0, 0.8, click),
    ("Zakrytie_dnevnika", "I_Click.wav", 2, 0, 0.8, click),
    ("Otkrytie_okna", "I_Click.wav", 2, 0, 0.8, click),
    ("Poluchenie_obekta", "I_Info.wav", 2, 0, 0.8, info),
    ("Zakrytie_okna", "I_Click.wav", 2, 0, 0.8, click),
    # The hall's random music: two short tracks played once each, the
    # chapter choosing the next after a pause.
    ("Music_Hall_1", "Music_Hall_1.ogg", 1, 0, 0.7, hall_tune([392.0, 440.0, 493.88, 523.25, 493.88, 440.0])),
    ("Music_Hall_2", "Music_Hall_2.ogg", 1, 0, 0.7, hall_tune([329.63, 293.66, 261.63, 293.66, 329.63, 261.63])),
    # Walking through a portal: on to the next room, back to the last one.
    ("Perehod_na_sleduyuschii_bek", "I_Click.wav", 2, 0, 0.8, click),
    ("Perehod_na_predyduschii_bek", "I_Click.wav", 2, 0, 0.8, click),
    # The cut-scenes: the intro's sound and the closing music of the final one.
    ("Intro_sound", "Intro_sound.ogg", 0, 0, 0.8, arrival),
    ("track03", "track03.ogg", 1, 0, 0.8, closing),
    # The library's broken wall lamp crackles as it sparks; thunder follows
    # the lightning in its window.
    ("Lamp_crackle", "Lamp_crackle.wav", 2, 0, 0.6, crackle),
    ("Window_thunder", "Window_thunder.wav", 2, 0, 0.8, thunder),
    # The map: a place's name comes up under the pointer.
    ("Poyavlenie_vyplyvayuschego_hinta", "I_Info.wav", 2, 0, 0.8, info),
    # The puzzles: the mosaic's pick and exchange, the hexagons' turn, the
    # moons' first choice, partner and wrong choice, and the wins.
    ("Klik_po_kusochku_mozaiki", "I_Click.wav", 2, 0, 0.8, click),
    ("Smena_kusochkov_mozaiki", "I_Click.wav", 2, 0, 0.8, click),
    ("OK_01", "I_Info.wav", 2, 0, 0.9, info),
    ("Mozaika_provorachivaetsya", "I_Click.wav", 2, 0, 0.7, click),
    ("OK_3", "I_Info.wav", 2, 0, 0.9, info),
    ("47_Vydelyaem_pervuyu_lunu", "I_Click.wav", 2, 0, 0.8, click),
    ("47_Klikaem_po_vtoroi_lune", "I_Click.wav", 2, 0, 0.8, click),
    ("47_Klikaem_po_toi_je_samoi_lune", "I_Info.wav", 2, 0, 0.6, info),
    # The rail puzzle: a piece taken, thrown back, laid, refused.
    ("Berem_kusochek_relsy", "I_Click.wav", 2, 0, 0.8, click),
    ("Sbrasyvaem_kusochek", "I_Click.wav", 2, 0, 0.8, click),
    ("Kusochek_relsy_kusochek_vstavilsya", "I_Info.wav", 2, 0, 0.8, info),
    ("Kusochek_relsy_nedopustimoe_mesto", "I_Click.wav", 2, 0, 0.8, click),
    # The further puzzle rooms off the road. The picture swap: a tile
    # taken, dropped, swapped, and the picture whole.
    ("45_Vydelyaem_kusochek", "I_Click.wav", 2, 0, 0.8, click),
    ("45_Klikaem_po_kusochku_esche_raz", "I_Click.wav", 2, 0, 0.6, click),
    ("45_Klikaem_po_drugomu_kusochku", "I_Click.wav", 2, 0, 0.8, click),
    ("45_Vse_sobrano_pravilno", "I_Info.wav", 2, 0, 0.9, info),
    # The part insertion twins: a part taken, dropped, fitted.
    ("Detal_Berem", "I_Click.wav", 2, 0, 0.8, click),
    ("Detal_Padaet", "I_Click.wav", 2, 0, 0.7, click),
    ("Detal_Vstavlyaem", "I_Info.wav", 2, 0, 0.8, info),
    # The clamps: a clamp pulled out, a clamp inserted.
    ("Vytyagivaem_klemmu", "I_Click.wav", 2, 0, 0.8, click),
    ("Vstavlyaem_klemmu", "I_Click.wav", 2, 0, 0.8, click),
]

# The second puzzles: the scales' stones landing on the pan and on the
# table, the piano's eight notes (a scale from middle C), a skull moved or
# with nowhere to go, the turntable's buttons and its win.
def piano_note(key):
    freq = 261.63 * 2 ** ([0, 2, 4, 5, 7, 9, 11, 12][key - 3] / 12.0)
    return lambda: [s * math.exp(-3.0 * i / RATE) for i, s in enumerate(tone([freq, 2 * freq], 0.8, 0.6, 0.004, 0.2))]


SOUNDS += [
    ("Kamushek_na_chashu_vesov", "I_Click.wav", 2, 0, 0.8, click),
    ("Kamushek_na_stol", "I_Click.wav", 2, 0, 0.8, click),
] + [(f"Piano_{key:02d}", f"Piano_{key:02d}.wav", 2, 0, 0.8, piano_note(key)) for key in range(3, 11)] + [
    ("Cherep_peredvinulsya", "I_Click.wav", 2, 0, 0.8, click),
    ("Cherepu_nekuda_dvigatsya", "I_Info.wav", 2, 0, 0.6, info),
    ("Najimaem_na_knopku", "I_Click.wav", 2, 0, 0.8, click),
    ("OK_2", "I_Info.wav", 2, 0, 0.9, info),
]

# The train's steam engine: a long hiss, started as each sway of a carriage
# begins (longer than the sway's rise, so it starts once a sway).
def steam():
    rng = random.Random(3)
    count = int(RATE * 2.6)
    return [0.5 * envelope(i, count, 0.3, 0.9) * (rng.random() * 2.0 - 1.0) for i in range(count)]


SOUNDS += [("AS_Parovoz_3", "AS_Parovoz_3.wav", 2, 0, 0.6, steam)]

# The symbol wheel: two symbols swap, the wheel turns. The figurines: one
# lifted, a second chosen, one set down, all home.
SOUNDS += [
    ("48_Dva_simvola_menyayutsya_mestami", "I_Click.wav", 2, 0, 0.8, click),
    ("48_Povorot_chetyreh_simvolov", "I_Click.wav", 2, 0, 0.8, click),
    ("51_Pripodnimaem_figurku", "I_Click.wav", 2, 0, 0.8, click),
    ("51_Klikaem_po_vtoroi_figurke", "I_Click.wav", 2, 0, 0.8, click),
    ("51_Stavim_figurku", "I_Click.wav", 2, 0, 0.7, click),
    ("51_Vse_figurki_rasstavleny_pravilno", "I_Info.wav", 2, 0, 0.9, info),
]

# The log pile: a log taken, refused, knocking on another; the rower's arm
# grabbed and let go; the axe through a round, on it, beside it; the brush
# taken, put back, dipped, painting.
SOUNDS += [
    ("Berem_brevno", "I_Click.wav", 2, 0, 0.8, click),
    ("Nepravilno_vstavlyaem_brevno", "I_Info.wav", 2, 0, 0.6, info),
    ("Brevno_ostanovilos", "I_Click.wav", 2, 0, 0.5, click),
    ("Najimaem_klavishei_na_ruku", "I_Click.wav", 2, 0, 0.8, click),
    ("Otpuskaem_klavishu_s_ruki", "I_Click.wav", 2, 0, 0.6, click),
    ("Topor_brevno", "I_Click.wav", 2, 0, 1.0, click),
    ("Topor_ne_v_schel", "I_Click.wav", 2, 0, 0.8, click),
    ("Topor_mimo", "I_Click.wav", 2, 0, 0.6, click),
    ("Berem_kist", "I_Click.wav", 2, 0, 0.8, click),
    ("Brosaem_kist", "I_Click.wav", 2, 0, 0.7, click),
    ("Namazyvaem_kist_v_krasku", "I_Click.wav", 2, 0, 0.8, click),
    ("Krasim_kartinu", "I_Click.wav", 2, 0, 0.8, click),
]

# The angel sliders: an angel against a stop, an angel at the height.
# Spot the differences: a click on a difference, a click beside them.
SOUNDS += [
    ("Upiraetsya_v_ogranichitel", "I_Click.wav", 2, 0, 0.7, click),
    ("Fiksirovannoe_polojenie", "I_Info.wav", 2, 0, 0.8, info),
    ("Click_yes", "I_Info.wav", 2, 0, 0.8, info),
    ("Click_no", "I_Click.wav", 2, 0, 0.7, click),
]

# The mirror: a piece taken, put in, dropped back, refused; the disc rings:
# a press, a dial or ring settling, and the rings solved.
SOUNDS += [
    ("Berem_kusochek_zerkala", "I_Click.wav", 2, 0, 0.8, click),
    ("Vstavlyaem_kusochek_zerkala", "I_Info.wav", 2, 0, 0.8, info),
    ("Sbrasyvaem_kusochek_zerkala", "I_Click.wav", 2, 0, 0.7, click),
    ("Nepravilno_kusochek_zerkala", "I_Click.wav", 2, 0, 0.6, click),
    ("55_Klikaem_1", "I_Click.wav", 2, 0, 0.7, click),
    ("55_Disk_fiksiruetsya", "I_Click.wav", 2, 0, 0.8, click),
    ("55_Vse_sobrano_pravilno", "I_Info.wav", 2, 0, 0.9, info),
]

# The digit locks: a wheel turned; the book shelf: a book clicked, two books
# changing places; the flowers: one taken, one put down.
SOUNDS += [
    ("Provorachivaetsya_odna_cifra", "I_Click.wav", 2, 0, 0.7, click),
    ("Klikaem_po_knige", "I_Click.wav", 2, 0, 0.7, click),
    ("Dve_knigi_menyayutsya_mestami", "I_Info.wav", 2, 0, 0.8, info),
    ("Berem_cvetochek", "I_Click.wav", 2, 0, 0.8, click),
    ("Kladem_cvetochek", "I_Info.wav", 2, 0, 0.8, info),
]

LIST_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Sound list of the sample game (made by tools/make_sounds.py). -->
<Sounds>
"""


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Game", "DataLoc", "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    lines = [LIST_HEAD]
    for name, file_name, kind, loop, volume, make in SOUNDS:
        target = os.path.join(out_dir, file_name)
        if file_name.endswith(".ogg"):
            with tempfile.TemporaryDirectory() as tmp:
                wav = os.path.join(tmp, "track.wav")
                write_wav(wav, make())
                subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", wav, "-c:a", "libvorbis", "-q:a", "2",
                                "-fflags", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1", target],
                               check=True)
        else:
            write_wav(target, make())
        lines.append(f'  <Sound Name="{name}" File="{file_name}" Type="{kind}" Loop="{loop}" Volume="{volume}"/>\n')
    lines.append("</Sounds>\n")
    with open(os.path.join(out_dir, "Sounds.xml"), "w", encoding="utf-8") as f:
        f.write("".join(lines))


if __name__ == "__main__":
    main()
