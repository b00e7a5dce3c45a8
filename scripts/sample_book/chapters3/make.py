#!/usr/bin/env python3
# Writes the pages and sounds of chapter 3 into the book folder:
#   python3 scripts/sample_book/chapters3/make.py book
# The page kit, the drawings and the voices of chapters 1 and 2 are used from chapters12.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "chapters12"))

import exercises  # noqa: E402
import others  # noqa: E402

if __name__ == "__main__":
    book = sys.argv[1]
    exercises.write_all(book)
    others.write_all(book)
