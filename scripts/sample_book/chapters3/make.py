#!/usr/bin/env python3
# Writes the pages and sounds of chapter 3 into the book folder:
#   python3 scripts/sample_book/chapters3/make.py book
# The page kit and the drawings of chapters 1 and 2 are used from chapters12, the voices and the
# feedback from the shared synth.py and feedback.py one folder up.
import os
import sys

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[1:1] = [os.path.join(SCRIPTS, "chapters12"), SCRIPTS]

import exercises  # noqa: E402
import others  # noqa: E402

if __name__ == "__main__":
    book = sys.argv[1]
    exercises.write_all(book)
    others.write_all(book)
