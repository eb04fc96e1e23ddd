#!/usr/bin/python3
"""Makes the demo game's media once: the atlas of its pictures (one texture and its
sprite-sheet property list, frames named after the sprite models), the loading screen's
picture "Default.png", the bitmap font "Demo" (BMFont text form with one page), the
window icon and the sounds (mp3s made by Debian's lame, which only this script needs).
The results are committed; run it again only to change them:

    /usr/bin/python3 tools/demo/make_media.py      (needs python3-pil and lame)
"""

import math
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

from pictures import ATLAS_ID, SPRITES

MEDIA = Path(__file__).resolve().parent / "media"
GLYPH_SCALE = 3  # Pillow's built-in bitmap font is small; glyphs are drawn three times as large
FIRST_CHAR, LAST_CHAR = 32, 126
ATLAS_WIDTH, ATLAS_PADDING = 512, 2
OUTLINE = (90, 30, 20, 255)


def canvas(name):
    image = Image.new("RGBA", SPRITES[name][1], (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def character(name, body):
    image, draw = canvas(name)
    draw.rounded_rectangle((6, 14, 42, 60), radius=10, fill=body, outline=OUTLINE, width=2)
    draw.ellipse((10, 0, 38, 26), fill=(250, 210, 170, 255), outline=OUTLINE, width=2)
    draw.ellipse((17, 9, 21, 13), fill=(20, 20, 20, 255))
    draw.ellipse((27, 9, 31, 13), fill=(20, 20, 20, 255))
    return image


def ground():
    image, draw = canvas("ground")
    draw.rectangle((0, 0, 255, 31), fill=(120, 80, 40, 255))
    draw.rectangle((0, 0, 255, 7), fill=(70, 170, 60, 255))
    for x in range(0, 256, 32):
        draw.line((x, 12, x + 16, 28), fill=(100, 65, 30, 255), width=3)
    return image


def button(name, face):
    image, draw = canvas(name)
    draw.rounded_rectangle((2, 2, 237, 77), radius=18, fill=face, outline=(20, 40, 90, 255), width=4)
    draw.polygon(((100, 20), (100, 60), (145, 40)), fill=(255, 255, 255, 255))
    return image


def round_button():
    image, draw = canvas("round button")
    draw.ellipse((2, 2, 69, 69), fill=(60, 120, 220, 255), outline=(20, 40, 90, 255), width=4)
    return image


def coin():
    image, draw = canvas("coin")
    draw.ellipse((1, 1, 22, 22), fill=(250, 200, 40, 255), outline=(160, 110, 10, 255), width=2)
    draw.rectangle((10, 6, 13, 17), fill=(255, 240, 150, 255))
    return image


def enemy():
    image, draw = canvas("enemy")
    draw.pieslice((2, 2, 45, 70), 180, 360, fill=(120, 40, 160, 255), outline=(50, 10, 70, 255), width=2)
    draw.rectangle((8, 34, 39, 39), fill=(50, 10, 70, 255))
    draw.ellipse((13, 14, 19, 22), fill=(255, 255, 255, 255))
    draw.ellipse((28, 14, 34, 22), fill=(255, 255, 255, 255))
    return image


def checkpoint():
    image, draw = canvas("checkpoint")
    draw.rectangle((4, 2, 7, 63), fill=(200, 200, 200, 255))
    draw.polygon(((8, 4), (30, 14), (8, 24)), fill=(40, 200, 80, 255))
    return image


def magnet():
    image, draw = canvas("magnet")
    draw.arc((4, 2, 35, 33), 180, 360, fill=(220, 40, 40, 255), width=8)
    draw.rectangle((4, 17, 11, 37), fill=(220, 40, 40, 255))
    draw.rectangle((28, 17, 35, 37), fill=(220, 40, 40, 255))
    draw.rectangle((4, 30, 11, 37), fill=(230, 230, 230, 255))
    draw.rectangle((28, 30, 35, 37), fill=(230, 230, 230, 255))
    return image


def pictures():
    return {
        "hero": character("hero", (230, 90, 60, 255)),
        "runner": character("runner", (60, 150, 230, 255)),
        "ground": ground(),
        "button": button("button", (60, 120, 220, 255)),
        "button selected": button("button selected", (90, 160, 255, 255)),
        "round button": round_button(),
        "coin": coin(),
        "enemy": enemy(),
        "checkpoint": checkpoint(),
        "magnet": magnet(),
    }


def shelves(images):
    """Frame rectangles {name: (x, y, w, h)} packed in rows, tallest first, and the height used."""
    frames, x, y, row = {}, 0, 0, 0
    for name in sorted(images, key=lambda n: (-images[n].height, n)):
        width, height = images[name].size
        if x + width > ATLAS_WIDTH:
            x, y, row = 0, y + row + ATLAS_PADDING, 0
        frames[name] = (x, y, width, height)
        x += width + ATLAS_PADDING
        row = max(row, height)
    return frames, y + row


def plist(frames, texture, size):
    def entry(name, rect):
        x, y, w, h = rect
        return (f"  <key>VqModelSprite_ID{SPRITES[name][0]}</key>\n  <dict>\n"
                f"   <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>\n"
                f"   <key>offset</key><string>{{0,0}}</string>\n"
                f"   <key>rotated</key><false/>\n"
                f"   <key>sourceSize</key><string>{{{w},{h}}}</string>\n  </dict>\n")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n <key>frames</key>\n <dict>\n'
            + "".join(entry(name, frames[name]) for name in sorted(frames, key=lambda n: SPRITES[n][0]))
            + ' </dict>\n <key>metadata</key>\n <dict>\n  <key>format</key><integer>2</integer>\n'
            f'  <key>size</key><string>{{{size[0]},{size[1]}}}</string>\n'
            f'  <key>textureFileName</key><string>{texture}</string>\n </dict>\n</dict>\n</plist>\n')


def atlas():
    images = pictures()
    assert set(images) == set(SPRITES), "every sprite has a picture"
    frames, used = shelves(images)
    size = (ATLAS_WIDTH, 1 << max(7, (used - 1).bit_length()))
    sheet = Image.new("RGBA", size, (0, 0, 0, 0))
    for name, (x, y, _, _) in frames.items():
        sheet.paste(images[name], (x, y))
    sheet.save(MEDIA / "atlas.png", optimize=True)
    (MEDIA / "atlas.plist").write_text(plist(frames, f"atlas_ID{ATLAS_ID}.png", size), encoding="ascii")


def splash():
    """The loading screen's picture: a dark sky with a low sun, fitted to the window."""
    image = Image.new("RGB", (284, 160), (20, 30, 70))
    draw = ImageDraw.Draw(image)
    draw.ellipse((192, 60, 252, 120), fill=(250, 170, 60))
    draw.rectangle((0, 120, 283, 159), fill=(40, 90, 40))
    image.save(MEDIA / "Default.png", optimize=True)


def icon():
    """One 32 by 32 picture as a 32-bit bitmap of double height (the colour rows, bottom
    up, then the 1-bit AND mask), the ICO form SDL_image reads; it refuses PNG entries."""
    side = 32
    image = Image.new("RGBA", (side, side), (40, 60, 120, 255))
    ImageDraw.Draw(image).polygon(((10, 6), (10, 26), (26, 16)), fill=(250, 200, 40, 255))
    rows = b"".join(bytes(channel for (r, g, b, a) in (image.getpixel((x, y)) for x in range(side))
                          for channel in (b, g, r, a)) for y in reversed(range(side)))
    mask = bytes(((side + 31) // 32) * 4 * side)  # all clear: every pixel shown
    bitmap = struct.pack("<IiiHHIIiiII", 40, side, 2 * side, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    entry = bitmap + rows + mask
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(entry), 6 + 16)
    (MEDIA / "icon.ico").write_bytes(header + entry)


def font():
    """Every printable ASCII character on one page, one fixed-width cell each."""
    source = ImageFont.load_default()
    cell_width, cell_height = 6, 11
    columns = 16
    rows = math.ceil((LAST_CHAR - FIRST_CHAR + 1) / columns)
    page = Image.new("L", (columns * cell_width, rows * cell_height), 0)
    draw = ImageDraw.Draw(page)
    for code in range(FIRST_CHAR, LAST_CHAR + 1):
        index = code - FIRST_CHAR
        draw.text(((index % columns) * cell_width, (index // columns) * cell_height), chr(code), font=source, fill=255)
    page = page.resize((page.width * GLYPH_SCALE, page.height * GLYPH_SCALE), Image.NEAREST)
    white = Image.new("RGBA", page.size, (255, 255, 255, 0))
    white.putalpha(page)
    white.save(MEDIA / "font" / "demo_0.png", optimize=True)

    width, height = cell_width * GLYPH_SCALE, cell_height * GLYPH_SCALE
    lines = [
        'info face="Demo" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=0 '
        'padding=0,0,0,0 spacing=0,0' % height,
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (height, height - 2 * GLYPH_SCALE,
                                                                              page.width, page.height),
        'page id=0 file="demo_0.png"',
        "chars count=%d" % (LAST_CHAR - FIRST_CHAR + 1),
    ]
    for code in range(FIRST_CHAR, LAST_CHAR + 1):
        index = code - FIRST_CHAR
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15" % (
            code, (index % columns) * width, (index // columns) * height, width, height, width))
    (MEDIA / "font" / "demo.fnt").write_text("\n".join(lines) + "\n", encoding="ascii")


def sound(name, seconds, pitch):
    """A short beep, mono, 22.05 kHz, as a 32 kbit/s mp3; `pitch(t)` is its frequency in Hz."""
    rate = 22050
    samples = []
    for n in range(int(rate * seconds)):
        t = n / rate
        envelope = 1.0 - t / seconds
        samples.append(int(12000 * envelope * math.sin(2 * math.pi * pitch(t) * t)))
    with tempfile.TemporaryDirectory() as scratch:
        wav = Path(scratch) / "sound.wav"
        with wave.open(str(wav), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(struct.pack("<%dh" % len(samples), *samples))
        subprocess.run(["lame", "--quiet", "-b", "32", "-m", "m", str(wav), str(MEDIA / name)], check=True)


if __name__ == "__main__":
    (MEDIA / "font").mkdir(parents=True, exist_ok=True)
    for stale in ("hero.png", "ground.png", "button.png", "button_selected.png"):
        (MEDIA / stale).unlink(missing_ok=True)
    atlas()
    splash()
    icon()
    font()
    sound("click.mp3", 0.12, lambda t: 880 - 2000 * t)
    sound("jump.mp3", 0.15, lambda t: 400 + 1500 * t)
    sound("coin.mp3", 0.1, lambda t: 1300 if t < 0.04 else 1750)
