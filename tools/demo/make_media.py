#!/usr/bin/python3
"""Makes the demo game's media once: small PNG pictures, the bitmap font "Demo" (BMFont
text form with one page), the window icon and the button's click sound (an mp3 made by
Debian's lame, which only this script needs). The results are committed; run it again
only to change them:

    /usr/bin/python3 tools/demo/make_media.py      (needs python3-pil and lame)
"""

import math
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

MEDIA = Path(__file__).resolve().parent / "media"
GLYPH_SCALE = 3  # Pillow's built-in bitmap font is small; glyphs are drawn three times as large
FIRST_CHAR, LAST_CHAR = 32, 126


def save(image, name):
    image.save(MEDIA / name, optimize=True)


def hero():
    image = Image.new("RGBA", (48, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((6, 14, 42, 60), radius=10, fill=(230, 90, 60, 255), outline=(90, 30, 20, 255), width=2)
    draw.ellipse((10, 0, 38, 26), fill=(250, 210, 170, 255), outline=(90, 30, 20, 255), width=2)
    draw.ellipse((17, 9, 21, 13), fill=(20, 20, 20, 255))
    draw.ellipse((27, 9, 31, 13), fill=(20, 20, 20, 255))
    save(image, "hero.png")


def ground():
    image = Image.new("RGBA", (256, 32), (120, 80, 40, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 255, 7), fill=(70, 170, 60, 255))
    for x in range(0, 256, 32):
        draw.line((x, 12, x + 16, 28), fill=(100, 65, 30, 255), width=3)
    save(image, "ground.png")


def button(name, face, edge):
    image = Image.new("RGBA", (240, 80), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((2, 2, 237, 77), radius=18, fill=face, outline=edge, width=4)
    draw.polygon(((100, 20), (100, 60), (145, 40)), fill=(255, 255, 255, 255))
    save(image, name)


def icon():
    image = Image.new("RGBA", (32, 32), (40, 60, 120, 255))
    ImageDraw.Draw(image).polygon(((10, 6), (10, 26), (26, 16)), fill=(250, 200, 40, 255))
    image.save(MEDIA / "icon.ico", sizes=[(32, 32)])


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


def click():
    """A 0.12 s falling beep, mono, 22.05 kHz, as a 32 kbit/s mp3."""
    rate, seconds = 22050, 0.12
    samples = []
    for n in range(int(rate * seconds)):
        t = n / rate
        envelope = 1.0 - t / seconds
        samples.append(int(12000 * envelope * math.sin(2 * math.pi * (880 - 2000 * t) * t)))
    with tempfile.TemporaryDirectory() as scratch:
        wav = Path(scratch) / "click.wav"
        with wave.open(str(wav), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(struct.pack("<%dh" % len(samples), *samples))
        subprocess.run(["lame", "--quiet", "-b", "32", "-m", "m", str(wav), str(MEDIA / "click.mp3")], check=True)


if __name__ == "__main__":
    (MEDIA / "font").mkdir(parents=True, exist_ok=True)
    hero()
    ground()
    button("button.png", (60, 120, 220, 255), (20, 40, 90, 255))
    button("button_selected.png", (90, 160, 255, 255), (20, 40, 90, 255))
    icon()
    font()
    click()
