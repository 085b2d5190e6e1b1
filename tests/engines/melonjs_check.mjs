// melonJS on an exported sheet, in the browser: its TextureAtlas, which tells a TexturePacker
// atlas by meta.app, must take atlas.json (the json-array layout, the usual names) and give
// every frame at its cell; each behaviour of the JSON's animations map, made into an animation
// of a melonJS sprite, must show the behaviour's frames in turn as it plays. The outcome goes
// into #result: "PASS" or the problems, one a line.
import * as me from './node_modules/melonjs/build/index.js';
import { animationNames, cell, frames, looped } from './expected.mjs';

const problems = [];
const done = () => {
  document.getElementById('result').textContent = problems.length === 0
    ? 'PASS' : problems.map((p) => `melonJS ${me.version}: ${p}`).join('\n');
};

async function load(src) {
  const image = new Image();
  image.src = src;
  await image.decode();
  return image;
}

async function check() {
  const json = await (await fetch('atlas.json')).json();
  const image = await load('atlas.png');
  const app = new me.Application(64, 64, { parent: document.body, renderer: me.CANVAS });
  await app.init();
  const atlas = new me.TextureAtlas(json, image);
  if (atlas.format !== 'texturepacker') problems.push(`read as ${atlas.format}`);
  const names = [];
  for (let f = 0; f < frames; f++) {
    const name = `bat ${f}`;
    names.push(name);
    const region = atlas.getRegion(name);
    const x = (f * cell) % image.width, y = Math.floor((f * cell) / image.width) * cell;
    if (!region) { problems.push(`no region ${name}`); continue; }
    if (region.offset.x !== x || region.offset.y !== y || region.width !== cell ||
        region.height !== cell)
      problems.push(`${name} at ${region.offset.x},${region.offset.y} ${region.width}x${region.height}`);
  }
  const sprite = atlas.createAnimationFromName(names);
  for (const [name, list] of Object.entries(animationNames((f) => `bat ${f}`))) {
    if (JSON.stringify(json.animations[name]) !== JSON.stringify(list)) {
      problems.push(`animations["${name}"] is ${JSON.stringify(json.animations[name])}`);
      continue;
    }
    if (list.length === 0) continue;
    const delay = json.frames[0].duration;
    sprite.addAnimation(name, list, delay);
    sprite.setCurrentAnimation(name);
    const want = looped(list, 2 * list.length), got = [];
    for (let k = 0; k < want.length; k++) {
      got.push(sprite.getAnimationFrameObjectByIndex(sprite.getCurrentAnimationFrame()).name);
      sprite.update(delay);
    }
    if (JSON.stringify(got) !== JSON.stringify(want))
      problems.push(`${name} plays ${got.join(',')}, want ${want.join(',')}`);
  }
}

check().catch((e) => problems.push(`threw ${e}`)).finally(done);
