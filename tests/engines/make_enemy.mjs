// Writes the pictures and JSON of the test enemy (an RGBA sheet of four 100 x 100 cells and a
// JSON with its behaviours and boxes under "kv" and the slices), for `dabwick import` to make
// the enemy from. usage: node make_enemy.mjs FOLDER
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { behaviours, boxes, frames } from './expected.mjs';

const folder = process.argv[2];
const width = 100 * frames, height = 100;

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
  return Buffer.concat([head, data, crc]);
}
// Frame f: a filled square whose place and colour change with f; the rest transparent.
const rows = [];
for (let y = 0; y < height; y++) {
  const row = Buffer.alloc(1 + width * 4);
  for (let x = 0; x < width; x++) {
    const f = Math.floor(x / 100), fx = x % 100;
    if (fx >= 10 + 10 * f && fx < 40 + 10 * f && y >= 20 && y < 60)
      row.set([60 * f + 40, 200 - 40 * f, 120, 255], 1 + x * 4);
  }
  rows.push(row);
}
const ihdr = Buffer.alloc(13);
ihdr.writeUInt32BE(width, 0);
ihdr.writeUInt32BE(height, 4);
ihdr.set([8, 6, 0, 0, 0], 8);
const png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
  chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
writeFileSync(`${folder}/made.png`, png);

const json = {
  frames: Array.from({ length: frames }, (_, f) => ({ frame: { x: 100 * f, y: 0, w: 100, h: 100 } })),
  meta: {
    slices: Object.entries(boxes).map(([name, used]) => ({
      // A key holds until the next: an empty one ends each box on the frame after it.
      name, keys: used.flatMap((b) => [{ frame: b.frame, bounds: { x: 0, y: 0, w: 1, h: 1 },
        value: b.value, corners: { x0: b.x0, y0: b.y0, x1: b.x1, y1: b.y1 } },
      ...(b.frame + 1 < frames ? [{ frame: b.frame + 1, bounds: { x: 0, y: 0, w: 0, h: 0 } }] : [])]),
    })),
  },
  kv: {
    frame_delay: 6,
    behaviours: behaviours.map((steps, b) => ({
      text_a: `move ${b + 1}`, steps: steps.map((frame) => ({ frame, moves: [1, 0] })),
    })),
  },
};
writeFileSync(`${folder}/made.json`, JSON.stringify(json, null, 1));
