// Sheets packed by free-tex-packer (trimmed, some frames turned a quarter) imported by `dabwick
// import`, both its json-array layout and its Phaser 3 multi-atlas one: four source pictures in
// the palette's colours are packed, imported, exported again one picture a frame, and every
// pixel of each frame must be the source's (its colour, or empty where it is empty).
// usage: node packed_check.mjs DABWICK   (in a folder holding default.pal; prints the problems,
// exit status 1 if any)
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { packAsync } from 'free-tex-packer-core';
import { Jimp } from 'jimp';

const dabwick = process.argv[2];
const problems = [];

// The palette file: a 7-byte header, then 256 colours of three 16-bit 6-bit components, each
// widened to 8 bits as the exported pictures widen them.
const pal = readFileSync('default.pal');
const colour = (i) => [0, 1, 2].map((c) => {
  const v = pal.readUInt16LE(7 + 2 * (3 * i + c));
  return (v << 2) | (v >> 4);
});
const key = (c) => c.join(',');
const count = {};
for (let i = 1; i < 256; i++) count[key(colour(i))] = (count[key(colour(i))] || 0) + 1;
const unshared = [];
for (let i = 1; i < 256; i++) if (count[key(colour(i))] === 1) unshared.push(i);

// Frame f: a block whose colours change along x and y differently, empty around it, of a size
// that makes the packer turn the tall ones.
const blocks = [[5, 5, 70, 30], [8, 3, 25, 90], [2, 10, 60, 40], [40, 6, 30, 85]];
const sourceIndex = (f, x, y) => {
  const [bx, by, bw, bh] = blocks[f];
  if (x < bx || y < by || x >= bx + bw || y >= by + bh) return 0;
  return unshared[(3 * x + 7 * y + 11 * f) % unshared.length];
};

const images = [];
for (let f = 0; f < blocks.length; f++) {
  const image = new Jimp({ width: 100, height: 100, color: 0 });
  for (let y = 0; y < 100; y++)
    for (let x = 0; x < 100; x++) {
      const i = sourceIndex(f, x, y);
      if (i === 0) continue;
      const [r, g, b] = colour(i);
      image.setPixelColor(((r << 24) | (g << 16) | (b << 8) | 255) >>> 0, x, y);
    }
  images.push({ path: `bat_${f}.png`, contents: await image.getBuffer('image/png') });
}

function run(args) {
  const result = spawnSync(dabwick, args, { encoding: 'utf8' });
  if (result.status !== 0) problems.push(`dabwick ${args.join(' ')}: ${result.stderr.trim()}`);
  return result.status === 0;
}

async function check(exporter, name) {
  const files = await packAsync(images, {
    textureName: name, width: 256, height: 100, allowRotation: true, allowTrim: true, padding: 0,
    exporter, removeFileExtension: false, detectIdentical: false, packer: 'MaxRectsBin',
    packerMethod: 'BestShortSideFit',
  });
  for (const file of files) writeFileSync(file.name, file.buffer);
  const json = JSON.parse(readFileSync(`${name}.json`, 'utf8'));
  const frames = json.frames || json.textures[0].frames;
  if (!frames.some((f) => f.rotated)) problems.push(`${exporter}: the packer turned no frame`);
  if (!frames.every((f) => f.trimmed)) problems.push(`${exporter}: the packer left a frame whole`);
  if (!run(['import', `${name}.png`, '--data', `${name}.json`, '--to', `${name}.kve`])) return;
  if (!run(['export', `${name}.kve`, '--frames', `${name}-{frame}.png`])) return;
  for (let f = 0; f < blocks.length; f++) {
    const back = await Jimp.read(`${name}-${f}.png`);
    let wrong = 0;
    for (let y = 0; y < 100; y++)
      for (let x = 0; x < 100; x++) {
        const i = sourceIndex(f, x, y), c = back.getPixelColor(x, y);
        const got = [(c >>> 24) & 255, (c >>> 16) & 255, (c >>> 8) & 255, c & 255];
        const same = i === 0 ? got[3] === 0 : got[3] === 255 && key(got.slice(0, 3)) === key(colour(i));
        wrong += !same;
      }
    if (wrong) problems.push(`${exporter}: frame ${f} has ${wrong} pixels other than its source's`);
  }
}

await check('JsonArray', 'packed');
await check('Phaser3', 'multi');
for (const p of problems) console.log(`free-tex-packer: ${p}`);
if (problems.length === 0) console.log('free-tex-packer: ok (trimmed and turned frames, json-array and multi-atlas)');
process.exit(problems.length === 0 ? 0 : 1);
