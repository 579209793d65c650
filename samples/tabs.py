"""Counts the words of the files named on the command line."""

import sys


def count_words(path):
    with open(path, encoding="utf-8") as handle:
        return sum(len(line.split()) for line in handle)


def main(paths):
    total = 0
    for path in paths:
        words = count_words(path)
        total += words
        print(f"{words:8d} {path}")
    if len(paths) > 1:
        print(f"{total:8d} total")


if __name__ == "__main__":
    main(sys.argv[1:])
