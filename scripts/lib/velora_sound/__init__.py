# The Velora sound kit: a small standard-library synthesiser (synth) and the interface sounds drawn with it.
