"""The X server's screen as seen from outside, through libX11 (no extra packages): grab the
root window, tell a painted window from a blank one, save a picture for checking clicks."""

import ctypes
import ctypes.util
import struct
import time
import zlib


class _Funcs(ctypes.Structure):
    _fields_ = [(name, ctypes.c_void_p) for name in
                ("create_image", "destroy_image", "get_pixel", "put_pixel", "sub_image",
                 "add_pixel")]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("f", _Funcs)]


_ZPIXMAP = 2
_DESTROY = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(_XImage))


class Screen:
    def __init__(self, display_name):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.POINTER(_XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                      ctypes.c_ulong, ctypes.c_int]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._display = None
        for _ in range(20):  # a server that has just started may not answer at once
            self._display = self._x.XOpenDisplay(display_name.encode())
            if self._display:
                break
            time.sleep(0.1)
        if not self._display:
            raise RuntimeError("cannot open the display " + display_name)
        self._root = self._x.XDefaultRootWindow(self._display)

    def close(self):
        self._x.XCloseDisplay(self._display)

    def grab(self, width, height, y=0):
        """width x height pixels of the screen from (0, y), as 32-bit values (0x00RRGGBB)."""
        image = self._x.XGetImage(self._display, self._root, 0, y, width, height,
                                  ctypes.c_ulong(-1).value, _ZPIXMAP)
        if not image:
            return None
        img = image.contents
        raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        _DESTROY(img.f.destroy_image)(image)
        return memoryview(raw).cast("I")

    def grab_row(self, y, width):
        """One row of the screen: a cheap look at it (a whole screen takes milliseconds)."""
        return self.grab(width, 1, y)

    def save_png(self, path, width, height):
        pixels = self.grab(width, height)
        rows = bytearray()
        for y in range(height):
            rows.append(0)
            for p in pixels[y * width:(y + 1) * width]:
                rows += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
            out.write(chunk(b"IEND", b""))
