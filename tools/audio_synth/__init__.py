# The project's sound synthesiser: music and sound effects made from code (Python standard library only).
