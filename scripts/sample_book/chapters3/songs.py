# The songs of chapter 3, as synth.tune() takes them: (note name or None for a rest, beats).
# The clapping song of 3-1 (our own tune): two bars sung, then two claps, twice.
CLAP_SONG = [("C5", 1), ("C5", 1), ("G4", 1), ("A4", 1), ("G4", 1), (None, 1), (None, 2),
             ("E4", 1), ("F4", 1), ("G4", 1), ("E4", 1), ("C4", 1), (None, 1), (None, 2)]
CLAP_BEATS = [6, 7, 14, 15]
# The chain song of 3-3: each phrase begins on the note the last one ended on.
CHAIN_SONG = [("C4", 1), ("E4", 1), ("G4", 2), ("G4", 1), ("A4", 1), ("C5", 2),
              ("C5", 1), ("A4", 1), ("G4", 2), ("G4", 1), ("E4", 1), ("C4", 2)]
# The drummer's song of 3-4.
DRUM_SONG = [("G4", 1), ("G4", 1), ("E4", 1), ("C4", 1), ("D4", 1), ("E4", 1), ("C4", 2),
             ("G4", 1), ("A4", 1), ("G4", 1), ("E4", 1), ("D4", 1), ("D4", 1), ("C4", 2)]
