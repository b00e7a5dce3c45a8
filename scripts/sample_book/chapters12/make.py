#!/usr/bin/env python3
# Writes the pages, movies and sounds of chapters 1 and 2 into the book folder:
#   python3 scripts/sample_book/chapters12/make.py book
import sys

import cards
import chain
import movies
import photos
import players
import sections

if __name__ == "__main__":
    book = sys.argv[1]
    movies.write_all(book)
    players.write_all(book)
    photos.write_all(book)
    chain.write_all(book)
    cards.write_all(book)
    sections.write_all(book)
