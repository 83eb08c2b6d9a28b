# The music: three looping pieces written as melodies over chord progressions, played on gentle instruments.
# Each function returns the float samples of one seamless loop (peak −3 dBFS).
from .score import Song, arpeggio, bassline, pulse, sustained


def menu_theme():
    """"Mus_Menu": warm and inviting. F major, 84 bpm, 24 bars (A B A'). A flute sings over harp arpeggios, a soft
    string pad and a round bass; in B the bells answer the flute; a soft kick and shaker join from B on. The last
    bar turns to C so the loop falls back onto F."""
    song = Song(bpm=84, bars=24, seed=11)
    song.layer("harp", "harp", 0.55, 0.5)
    song.layer("pad", "pad", 0.5, 0.6)
    song.layer("bass", "bass", 0.75, 0.1)
    song.layer("flute", "flute", 0.8, 0.45)
    song.layer("bell", "bell", 0.35, 0.6)
    song.layer("kick", "kick", 0.45, 0.0)
    song.layer("shaker", "shaker", 0.25, 0.2)
    a = "F | Dm | Bb | C | F | Am | Bb | C"
    song.chords(0, a)
    song.chords(8, "Dm | Bb | F | C | Dm | Bb | Gm | C")
    song.chords(16, "F | Dm | Bb | C | F | Am | Bb:2 C:2 | F:2 C7:2")
    tune_a = ("C5:1.5 A4:.5 C5:1 F5:1 | E5:1 D5:1 A4:2 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 r:1 |"
              " C5:1.5 A4:.5 C5:1 F5:1 | G5:1 E5:1 C5:2 | D5:1.5 C5:.5 Bb4:1 D5:1 | C5:2 G4:1 r:1")
    tune_b = ("F5:1 E5:1 D5:1 A4:1 | Bb4:1.5 C5:.5 D5:2 | C5:1 A4:1 F4:1 A4:1 | C5:2 Bb4:1 G4:1 |"
              " F5:1 E5:1 D5:1 F5:1 | Bb5:1.5 A5:.5 F5:2 | G5:1 F5:1 D5:1 Bb4:1 | C5:2 E5:1 G5:1")
    tune_a2 = ("C5:1.5 A4:.5 C5:1 F5:1 | E5:1 D5:1 A4:2 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 r:1 |"
               " C5:1.5 A4:.5 C5:1 F5:1 | G5:1 E5:1 C5:2 | D5:1 F5:1 E5:1 G5:1 | A5:2 G5:1 Bb4:1")
    song.melody("flute", 0, tune_a, 0.9)
    song.melody("flute", 8, tune_b, 0.85)
    song.melody("flute", 16, tune_a2, 0.95)
    # The bells answer the second half of every B phrase an octave up, and ring at each phrase start.
    song.melody("bell", 9, "r:2 D6:1 F6:1 | r:4 | r:4 | r:2 C6:1 E6:1", 0.6)
    song.melody("bell", 13, "r:2 D6:1 F6:1 | r:4 | r:4 | r:2 E6:1 G6:1", 0.6)
    for bar in (0, 4, 16, 20):
        song.play("bell", bar, 0, "F6" if bar % 8 == 0 else "C6", 2, 0.45)
    every = range(24)
    arpeggio(song, "harp", every, 53, 77, [0, 2, 4, 5, 6, 5, 4, 2], 0.5, 0.75)
    sustained(song, "pad", every, 55, 69, 0.8)
    bassline(song, "bass", every, [(0, 0, 2), (2, 2, 2)], low=36)
    pulse(song, "kick", range(8, 24), [(0, 0.8), (2.5, 0.4)])
    pulse(song, "shaker", range(8, 24), [(0.5, 0.6), (1.5, 0.45), (2.5, 0.6), (3.5, 0.45)])
    return song.render()


def map_theme():
    """"Mus_Map": light and travelling. G major, 100 bpm, 32 bars (A B A' C). A walking bass and pizzicato
    off-beats keep moving under a flute tune; the marimba plays an ostinato, then takes the tune in B; a woodblock
    clip-clop and a shaker ride along; the bridge C on Em–C–G–D turns back home."""
    song = Song(bpm=100, bars=32, seed=23)
    song.layer("pizz", "pizz", 0.5, 0.35)
    song.layer("pad", "pad", 0.35, 0.6)
    song.layer("bass", "bass", 0.75, 0.1)
    song.layer("flute", "flute", 0.75, 0.45)
    song.layer("marimba", "marimba", 0.55, 0.35)
    song.layer("wood", "wood", 0.3, 0.15)
    song.layer("shaker", "shaker", 0.22, 0.15)
    song.layer("kick", "kick", 0.4, 0.0)
    song.chords(0, "G | D | Em | C | G | C | D | D")
    song.chords(8, "C | G | Am | D | C | G | Am:2 D:2 | G")
    song.chords(16, "G | D | Em | C | G | C | Am:2 D:2 | G")
    song.chords(24, "Em | C | G | D | Em | C | Am | D")
    tune_a = ("D5:1 G5:1 B5:1 A5:.5 G5:.5 | F#5:1.5 E5:.5 D5:2 | E5:1 G5:1 B5:1 G5:1 | A5:2 G5:1 E5:1 |"
              " D5:1 G5:1 B5:1 D6:1 | C6:1 B5:.5 A5:.5 G5:1 E5:1 | F#5:1 A5:1 D5:1 E5:.5 F#5:.5 | A5:3 r:1")
    tune_b = ("E5:.5 G5:.5 C6:1 B5:1 G5:1 | D5:.5 G5:.5 B5:1 A5:1 G5:1 | C5:.5 E5:.5 A5:1 G5:1 E5:1 |"
              " F#5:1 A5:1 D6:2 | E6:1 D6:.5 C6:.5 B5:1 G5:1 | B5:1 A5:.5 G5:.5 D5:2 | C5:1 E5:1 F#5:1 A5:1 |"
              " G5:3 r:1")
    tune_a2 = ("D5:1 G5:1 B5:1 A5:.5 G5:.5 | F#5:1.5 E5:.5 D5:2 | E5:1 G5:1 B5:1 G5:1 | A5:2 G5:1 E5:1 |"
               " D5:1 G5:1 B5:1 D6:1 | C6:1 B5:.5 A5:.5 G5:1 E5:1 | C6:1 A5:1 F#5:1 A5:1 | G5:2 D5:1 B4:1")
    tune_c = ("B4:2 E5:2 | G5:2 E5:1 C5:1 | D5:2 B4:1 D5:1 | A4:3 r:1 |"
              " B4:1 E5:1 G5:1 B5:1 | C6:2 G5:2 | A5:1 G5:1 E5:1 C5:1 | D5:2 F#5:1 A5:1")
    song.melody("flute", 0, tune_a, 0.9)
    song.melody("marimba", 8, tune_b, 0.9)
    song.melody("flute", 8, "r:4 | r:4 | r:4 | r:2 A5:2 | r:4 | r:4 | r:4 | D5:1 E5:1 F#5:1 r:1", 0.6)
    song.melody("flute", 16, tune_a2, 0.95)
    song.melody("flute", 24, tune_c, 0.8)
    every = range(32)
    arpeggio(song, "marimba", list(range(0, 8)) + list(range(16, 32)), 67, 84, [0, 1, 2, 1], 0.5, 0.45)
    arpeggio(song, "pizz", every, 55, 72, [0, 1], 1.0, 0.6, held=0.4)
    # Off-beats only: the pizzicato "pah" on 2 and 4 comes from a second pass shifted by a beat.
    song.layers["pizz"]["notes"] = [n for n in song.layers["pizz"]["notes"]
                                    if round((n[0] / song.beat) % 2) == 1]
    sustained(song, "pad", range(24, 32), 55, 69, 0.7)
    bassline(song, "bass", every, [(0, 0, 1), (1, 1, 1), (2, 2, 1), (3, "next", 1)], low=38)
    pulse(song, "wood", every, [(0, 0.9), (1, 0.5), (1.5, 0.4), (2, 0.8), (3, 0.5), (3.5, 0.4)])
    pulse(song, "shaker", range(8, 32), [(0.5, 0.6), (1.5, 0.5), (2.5, 0.6), (3.5, 0.5)])
    pulse(song, "kick", range(8, 24), [(0, 0.7), (2, 0.5)])
    return song.render()


def meadow_theme():
    """"Mus_Meadow": the chapter I levels — busy and cheerful without tiring. C major, 116 bpm, 36 bars
    (A B A' C D). A marimba ostinato, plucked off-beats, a bouncing bass, kick, brush and shaker keep the work
    going; the flute tune of A and A' alternates with a bell tune (B) and a quiet breakdown (C) where only the
    bells call over the pad, so the tune is not heard all the time; D turns back to the top."""
    song = Song(bpm=116, bars=36, seed=37)
    song.layer("marimba", "marimba", 0.5, 0.3)
    song.layer("pizz", "pizz", 0.42, 0.3)
    song.layer("pad", "pad", 0.35, 0.6)
    song.layer("bass", "bass", 0.7, 0.1)
    song.layer("flute", "flute", 0.72, 0.4)
    song.layer("bell", "bell", 0.4, 0.55)
    song.layer("kick", "kick", 0.45, 0.0)
    song.layer("brush", "brush", 0.3, 0.15)
    song.layer("shaker", "shaker", 0.22, 0.1)
    song.chords(0, "C | Am | F | G | C | Am | Dm:2 G:2 | C")
    song.chords(8, "F | G | Em | Am | Dm | G | C | G")
    song.chords(16, "C | Am | F | G | C | Am | Dm:2 G:2 | C")
    song.chords(24, "Am | F | C | G | Am | F | Dm | G")
    song.chords(32, "C | F | Dm | G")
    tune_a = ("E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | A5:1 G5:.5 E5:.5 C5:2 | F5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1 |"
              " G5:1.5 F5:.5 D5:2 | E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1 | A5:1 C6:.5 A5:.5 E5:2 |"
              " F5:1 A5:1 G5:1 B4:1 | C5:3 r:1")
    tune_b = ("A5:1 C6:1 F5:2 | B5:1 D6:1 G5:2 | G5:1 B5:1 E5:1 G5:1 | A5:3 r:1 |"
              " F5:1 A5:1 D6:1 C6:1 | B5:1 A5:1 G5:1 F5:1 | E5:1 G5:1 C6:2 | D6:2 B5:1 G5:1")
    tune_d = "G5:2 E5:2 | A5:2 F5:2 | F5:1 E5:1 D5:1 C5:1 | B4:2 D5:2"
    song.melody("flute", 0, tune_a, 0.9)
    song.melody("bell", 8, tune_b, 0.8)
    song.melody("flute", 8, "r:4 | r:4 | r:4 | r:2 E5:1 C5:1 | r:4 | r:4 | r:4 | r:2 B4:1 D5:1", 0.55)
    song.melody("flute", 16, tune_a, 0.95)
    song.melody("bell", 24, "A5:4 | C6:4 | G5:4 | B5:2 D6:2 | A5:4 | C6:4 | D6:2 F6:2 | D6:2 B5:2", 0.6)
    song.melody("flute", 32, tune_d, 0.85)
    every = range(36)
    arpeggio(song, "marimba", every, 60, 77, [0, 2, 1, 2, 3, 2, 1, 2], 0.5, 0.5)
    pulse_bars = [b for b in every if not 24 <= b < 32]
    arpeggio(song, "pizz", pulse_bars, 55, 70, [1, 2], 0.5, 0.55, held=0.3)
    song.layers["pizz"]["notes"] = [n for n in song.layers["pizz"]["notes"]
                                    if round((n[0] / song.beat) * 2) % 2 == 1]
    sustained(song, "pad", range(24, 36), 55, 69, 0.8)
    sustained(song, "pad", range(8, 16), 55, 69, 0.45)
    bassline(song, "bass", every, [(0, 0, 1), (1.5, 2, 0.5), (2, 3, 1), (3, 2, 1)], low=36)
    pulse(song, "kick", pulse_bars, [(0, 0.8), (2, 0.7)])
    pulse(song, "kick", range(24, 32), [(0, 0.5)])
    pulse(song, "brush", pulse_bars, [(1, 0.6), (3, 0.6)])
    pulse(song, "shaker", every, [(0.5, 0.55), (1, 0.3), (1.5, 0.55), (2.5, 0.55), (3, 0.3), (3.5, 0.55)])
    return song.render()


TRACKS = {
    "Mus_Menu": (menu_theme, "warm, inviting: F major, 84 bpm; flute over harp, pad and bass"),
    "Mus_Map": (map_theme, "light, travelling: G major, 100 bpm; walking bass, pizzicato, marimba, flute"),
    "Mus_Meadow": (meadow_theme, "busy, cheerful: C major, 116 bpm; marimba, plucks, flute and bells"),
}
