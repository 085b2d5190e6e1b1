// Reads every exported sprite with ase-parser (an Aseprite reader from npm, pinned by
// package-lock.json) and checks it against the table: the canvas, the palette, every frame's
// duration and pixels (each cel unpacked and put at its place), one tag for each behaviour that
// plays a run, and the slices with their keys held from frame to frame as the format says.
// usage: node check.mjs FOLDER
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { boxNames, bounds, duration, enemies, expectedTag, framePixels, shippedPalette } from './enemies.mjs';

const Aseprite = createRequire(import.meta.url)('ase-parser');
const folder = process.argv[2];
const palette = shippedPalette(`${folder}/default.pal`);
const failures = [];
const expect = (ok, what) => { if (!ok) failures.push(what); };
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

for (const enemy of enemies) {
  const name = `${enemy.name}.aseprite`;
  const ase = new Aseprite(readFileSync(`${folder}/${name}`), name);
  ase.parse();
  const at = (what) => `${name}: ${what}`;
  expect(ase.width === 100 && ase.height === 100, at(`canvas ${ase.width} x ${ase.height}`));
  expect(ase.colorDepth === 8, at(`colour depth ${ase.colorDepth}`));
  expect(ase.paletteIndex === 0, at(`transparent index ${ase.paletteIndex}`));
  expect(ase.numFrames === enemy.frames, at(`${ase.numFrames} frames`));
  expect(ase.layers.length === 1 && ase.layers[0].flags.visible, at('one visible layer'));

  const colours = ase.palette.colors.map((c) => [c.red, c.green, c.blue]);
  expect(colours.length === 256 && same(colours, palette), at('the palette is not default.pal'));

  for (let f = 0; f < enemy.frames; f++) {
    const frame = ase.frames[f];
    expect(frame.frameDuration === duration(enemy.speed), at(`frame ${f} lasts ${frame.frameDuration} ms`));
    const shown = new Uint8Array(100 * 100);
    for (const cel of frame.cels)
      for (let y = 0; y < cel.h; y++)
        for (let x = 0; x < cel.w; x++) shown[(cel.ypos + y) * 100 + cel.xpos + x] = cel.rawCelData[y * cel.w + x];
    expect(frame.cels.length === 1, at(`frame ${f} has ${frame.cels.length} cels`));
    expect(Buffer.compare(Buffer.from(shown), Buffer.from(framePixels(f))) === 0, at(`frame ${f}'s pixels`));
  }

  const tags = [];
  enemy.behaviours.forEach((steps, b) => {
    const tag = expectedTag(steps, enemy.frames);
    if (tag) tags.push({ name: `${enemy.name} behaviour ${b + 1}`, ...tag });
  });
  const read = ase.tags.map((t) => ({
    name: t.name, from: t.from, to: t.to, animDirection: t.animDirection, repeat: t.repeat,
  }));
  expect(same(read, tags), at(`tags ${JSON.stringify(read)}, not ${JSON.stringify(tags)}`));

  // Each box's slice: held key by key, it must show the box on exactly the frames in use, with
  // a key only where the box starts, moves or ends.
  for (const box of boxNames) {
    const used = enemy.boxes[box] ?? [];
    // Named as the sheets name them: the enemy's name, then the box's.
    const slice = ase.slices.find((s) => s.name === `${enemy.name} ${box}`);
    if (used.length === 0) {
      expect(!slice, at(`a slice for the unused ${box}`));
      continue;
    }
    if (!slice) {
      expect(false, at(`no slice for ${box}`));
      continue;
    }
    let held = null, changes = 0, previous = null;
    for (let f = 0; f < enemy.frames; f++) {
      const key = slice.keys.find((k) => k.frameNumber === f);
      if (key) held = key.width > 0 && key.height > 0 ? { x: key.x, y: key.y, width: key.width, height: key.height } : null;
      const inUse = used.find((b) => b.frame === f);
      const want = inUse ? bounds(inUse) : null;
      expect(same(held, want), at(`${box} at frame ${f}: ${JSON.stringify(held)}, not ${JSON.stringify(want)}`));
      if (!same(want, previous)) changes++;
      previous = want;
    }
    expect(slice.keys.length === changes, at(`${box} has ${slice.keys.length} keys, not ${changes}`));
  }
}

if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`ase-parser: ${enemies.length} sprites ok`);
