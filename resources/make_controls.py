#!/usr/bin/env python3
# Writes the three control pictures of the check box and the list as 24-bit Windows bitmaps:
# CHECKED and UNCHECKED (13 x 13) and COMBOBUTTON (13 x 17). Run from this folder; the output is
# checked in and compiled into the program through controls.qrc.
import struct

def write_bmp(path, pixels):
    h = len(pixels)
    w = len(pixels[0])
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):  # bottom-up rows
        line = bytearray()
        for (r, g, b) in pixels[y]:
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)

FRAME = (28, 81, 128)     # dark blue
TICK = (33, 33, 113)      # dark blue

def box(ticked):
    px = [[FRAME] * 13 for _ in range(13)]
    for y in range(1, 12):
        for x in range(1, 12):
            # light blue-grey, darker at the top-left corner, lighter towards the bottom-right
            t = (x + y - 2) / 20.0
            px[y][x] = (int(200 + 48 * t), int(210 + 40 * t), int(226 + 26 * t))
    if ticked:
        for x, top in ((3, 5), (4, 6), (5, 7), (6, 6), (7, 5), (8, 4), (9, 3)):
            for y in range(top, top + 3):
                px[y][x] = TICK
    return px

def combo_button():
    face, light, shadow, black = (212, 208, 200), (255, 255, 255), (128, 128, 128), (0, 0, 0)
    px = [[face] * 13 for _ in range(17)]
    for x in range(12):
        px[0][x] = light
        px[15][x] = shadow
    for y in range(16):
        px[y][0] = light
        px[y][11] = shadow
    for y in range(17):
        px[y][12] = black
    for x in range(13):
        px[16][x] = black
    for y, (a, b) in ((7, (4, 8)), (8, (5, 7)), (9, (6, 6))):
        for x in range(a, b + 1):
            px[y][x] = black
    return px

write_bmp('CHECKED.bmp', box(True))
write_bmp('UNCHECKED.bmp', box(False))
write_bmp('COMBOBUTTON.bmp', combo_button())
