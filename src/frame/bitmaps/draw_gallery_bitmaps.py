#!/usr/bin/env python3
"""Draws the five gallery bitmaps of the expert library: 60 x 40 pixels, 16 colours (4-bit BMP).

Run it in this directory to write DLL.bmp, COMPONENT.bmp, TABLE.bmp, SPLASH.bmp and TESSEL.bmp.
"""
import struct

WIDTH, HEIGHT = 60, 40
# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

# A 5 x 7 font for the few letters the pictures use.
FONT = {
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
}


class Picture:
    def __init__(self, background):
        self.pixels = [[background] * WIDTH for _ in range(HEIGHT)]

    def dot(self, x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, colour)
            self.dot(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, colour)
            self.dot(x1, y, colour)

    def raised(self, x0, y0, x1, y1):
        """A silver button face with a white top-left and a gray bottom-right edge."""
        self.fill(x0, y0, x1, y1, SILVER)
        self.fill(x0, y0, x1, y0, WHITE)
        self.fill(x0, y0, x0, y1, WHITE)
        self.fill(x0, y1, x1, y1, GRAY)
        self.fill(x1, y0, x1, y1, GRAY)

    def text(self, x, y, letters, colour):
        for letter in letters:
            for row, line in enumerate(FONT[letter]):
                for column, mark in enumerate(line):
                    if mark == "#":
                        self.dot(x + column, y + row, colour)
            x += 6

    def page(self, x0, y0, x1, y1):
        """A sheet of paper with a folded top-right corner."""
        self.fill(x0, y0, x1, y1, WHITE)
        self.frame(x0, y0, x1, y1, BLACK)
        for i in range(6):
            for j in range(6 - i):
                self.dot(x1 - j, y0 + i, TEAL)
        for i in range(6):
            self.dot(x1 - 5 + i, y0 + i, BLACK)

    def save(self, file_name):
        row_size = (WIDTH * 4 + 31) // 32 * 4
        image_size = row_size * HEIGHT
        offset = 14 + 40 + 4 * len(PALETTE)
        data = bytearray()
        data += struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
        data += struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, image_size, 3780, 3780, 16, 0)
        for red, green, blue in PALETTE:
            data += bytes((blue, green, red, 0))
        for y in reversed(range(HEIGHT)):
            row = bytearray(row_size)
            for x in range(0, WIDTH, 2):
                row[x // 2] = (self.pixels[y][x] << 4) | self.pixels[y][x + 1]
            data += row
        with open(file_name, "wb") as out:
            out.write(data)


def dll():
    picture = Picture(TEAL)
    picture.page(12, 3, 47, 36)
    picture.text(21, 10, "DLL", NAVY)
    for y in (22, 26, 30):
        picture.fill(17, y, 42, y, GRAY)
    return picture


def component():
    picture = Picture(TEAL)
    picture.raised(8, 2, 51, 37)
    # A chip with its legs on both sides.
    picture.fill(20, 9, 39, 30, BLACK)
    picture.fill(22, 11, 24, 13, GRAY)
    for y in range(11, 30, 4):
        picture.fill(16, y, 19, y + 1, GRAY)
        picture.fill(40, y, 43, y + 1, GRAY)
    picture.frame(15, 8, 44, 31, NAVY)
    return picture


def table():
    picture = Picture(TEAL)
    picture.fill(4, 4, 55, 35, WHITE)
    picture.fill(4, 4, 55, 10, NAVY)
    picture.frame(4, 4, 55, 35, BLACK)
    for y in range(16, 35, 6):
        picture.fill(5, y, 54, y, SILVER)
    for x in (21, 38):
        picture.fill(x, 5, x, 34, GRAY)
    picture.fill(7, 13, 17, 13, BLACK)
    picture.fill(24, 13, 33, 13, BLACK)
    picture.fill(41, 13, 51, 13, BLACK)
    return picture


def splash():
    picture = Picture(TEAL)
    picture.raised(5, 5, 54, 34)
    picture.fill(8, 8, 51, 31, NAVY)
    # A bright burst in the middle of the window.
    cx, cy = 29, 19
    for x in range(8, 52):
        for y in range(8, 32):
            dx, dy = abs(x - cx), abs(y - cy)
            if dx + 2 * dy <= 14 or 2 * dx + dy <= 14:
                picture.dot(x, y, YELLOW)
            if dx + dy <= 4:
                picture.dot(x, y, RED)
    return picture


def tessel():
    picture = Picture(TEAL)
    picture.page(2, 4, 23, 35)
    picture.text(5, 12, ".H", BLACK)
    picture.page(36, 4, 57, 35)
    picture.text(38, 16, "PAS", NAVY)
    for y in (27, 31):
        picture.fill(39, y, 54, y, GRAY)
    # The arrow from the header to the unit.
    picture.fill(25, 19, 32, 20, YELLOW)
    for i in range(4):
        picture.fill(31 + i, 16 + i, 31 + i, 23 - i, YELLOW)
    return picture


for name, draw in (("DLL", dll), ("COMPONENT", component), ("TABLE", table),
                   ("SPLASH", splash), ("TESSEL", tessel)):
    draw().save(name + ".bmp")
