// pixi.js's own sheet parser (Spritesheet, as Assets uses it) on an exported JSON, in Node:
// every frame a texture at its cell, every behaviour an animation of its frames in order.
// usage: node pixi_check.mjs SHEET.json NAMES   (NAMES: the frame names with {frame}, as
// --filename-format gave them; prints the problems; exit status 1 if any)
import { readFileSync } from 'node:fs';
import { animationNames, cell, frames, scale, sliceProblems, titles } from './expected.mjs';

// pixi asks the browser who it runs in as it loads; Node 20 has no navigator.
globalThis.navigator ??= { userAgent: 'node' };
const { Spritesheet, Texture, TextureSource } = await import('pixi.js');

const [jsonPath, names] = process.argv.slice(2);
const data = JSON.parse(readFileSync(jsonPath, 'utf8'));
const problems = [];
const size = data.meta.size;
if (size.w > 4096) problems.push(`the sheet is ${size.w} pixels wide, past 4096`);
const texture = new Texture({ source: new TextureSource({ width: size.w, height: size.h }) });
const sheet = new Spritesheet(texture, data);
await sheet.parse();

const nameOf = (f) => names.replace('{frame}', String(f));
if (Object.keys(sheet.textures).length !== frames)
  problems.push(`${Object.keys(sheet.textures).length} textures, want ${frames}`);
for (let f = 0; f < frames; f++) {
  const t = sheet.textures[nameOf(f)];
  if (!t) { problems.push(`no texture ${nameOf(f)}`); continue; }
  // pixi takes meta.scale as the sheet's resolution: a frame is 100 x 100 of its units, each
  // `scale` picture pixels, just as the enemy's frames are 100 x 100.
  const r = t.frame, unit = cell / scale;
  const want = { x: ((f * cell) % size.w) / scale, y: Math.floor((f * cell) / size.w) * unit };
  if (r.x !== want.x || r.y !== want.y || r.width !== unit || r.height !== unit)
    problems.push(`${nameOf(f)} at ${r.x},${r.y} ${r.width}x${r.height}, want ${want.x},${want.y}`);
}
for (const [name, names] of Object.entries(animationNames(nameOf, titles[0]))) {
  const got = sheet.animations[name];
  if (!got) { problems.push(`no animation ${name}`); continue; }
  const want = names.map((n) => sheet.textures[n]);
  if (got.length !== want.length || got.some((t, i) => t !== want[i]))
    problems.push(`${name}: ${got.length} textures, not ${names.join(', ')} in order`);
}
problems.push(...sliceProblems(data.meta.slices));
for (const p of problems) console.log(`pixi.js: ${p}`);
if (problems.length === 0) console.log(`pixi.js: ok (${jsonPath})`);
process.exit(problems.length === 0 ? 0 : 1);
