// RGBA bytes to a PNG file, with node's own zlib: the last step of painting the page's icons.
//
//   node rgba_to_png.mjs IN.rgba WIDTH HEIGHT OUT.png

import fs from 'node:fs';
import zlib from 'node:zlib';

const [input, w, h, output] = process.argv.slice(2);
const width = Number(w), height = Number(h);
const pixels = fs.readFileSync(input);
if (!(width > 0 && height > 0) || pixels.length !== width * height * 4) {
  console.error(`rgba_to_png: ${input} does not hold ${w}x${h} RGBA pixels`);
  process.exit(1);
}

const table = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(bytes) {
  let c = -1;
  for (const b of bytes) c = table[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, deflate, no filter method, not interlaced
const rows = Buffer.alloc(height * (width * 4 + 1));
for (let y = 0; y < height; y++) pixels.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
fs.writeFileSync(output, Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0)),
]));
