#!/usr/bin/env python3
# Writes the pages, movies and sounds of chapters 1 and 2 into the book folder:
#   python3 scripts/sample_book/chapters12/make.py book
# The voices come from the shared synth.py one folder up.
import os
import sys

sys.path.insert(1, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import cards  # noqa: E402
import chain  # noqa: E402
import movies  # noqa: E402
import music  # noqa: E402
import photos  # noqa: E402
import players  # noqa: E402
import sections  # noqa: E402

if __name__ == "__main__":
    book = sys.argv[1]
    movies.write_all(book)
    players.write_all(book)
    photos.write_all(book)
    chain.write_all(book)
    cards.write_all(book)
    sections.write_all(book)
    music.write_all(book)
