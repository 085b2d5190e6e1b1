// Writes each enemy of the table as an indexed PNG sheet (one row of 100 x 100 cells, the
// shipped palette, colour 0 clear) and its JSON with the behaviours, speed and boxes, for
// `dabwick import` to make the enemy from. usage: node make.mjs FOLDER
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { enemies, framePixels, shippedPalette } from './enemies.mjs';

const folder = process.argv[2];
const palette = shippedPalette(`${folder}/default.pal`);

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

for (const enemy of enemies) {
  const width = 100 * enemy.frames, cells = [];
  for (let f = 0; f < enemy.frames; f++) cells.push(framePixels(f));
  const rows = [];
  for (let y = 0; y < 100; y++) {
    const row = Buffer.alloc(1 + width);
    for (let f = 0; f < enemy.frames; f++) row.set(cells[f].subarray(y * 100, y * 100 + 100), 1 + 100 * f);
    rows.push(row);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(100, 4);
  ihdr.set([8, 3, 0, 0, 0], 8);
  const png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('PLTE', Buffer.from(palette.flat())), chunk('tRNS', Buffer.from([0])),
    chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
  writeFileSync(`${folder}/${enemy.name}.png`, png);
  const json = {
    frames: Array.from({ length: enemy.frames }, (_, f) => ({ frame: { x: 100 * f, y: 0, w: 100, h: 100 } })),
    meta: {
      // A key holds until the next, as the format says: a box that ends gets a key of no size.
      slices: Object.entries(enemy.boxes).map(([name, used]) => ({
        name, keys: used.flatMap((b) => {
          const key = { frame: b.frame, bounds: { x: 0, y: 0, w: 1, h: 1 }, value: b.value,
            corners: { x0: b.x0, y0: b.y0, x1: b.x1, y1: b.y1 } };
          const ends = b.frame + 1 < enemy.frames && !used.some((o) => o.frame === b.frame + 1);
          return ends ? [key, { frame: b.frame + 1, bounds: { x: 0, y: 0, w: 0, h: 0 } }] : [key];
        }),
      })),
    },
    kv: {
      frame_delay: enemy.speed,
      behaviours: enemy.behaviours.map((steps, b) => ({
        text_a: `move ${b + 1}`, steps: steps.map((frame) => ({ frame, moves: [1, 0] })),
      })),
    },
  };
  writeFileSync(`${folder}/${enemy.name}.json`, JSON.stringify(json, null, 1));
}
