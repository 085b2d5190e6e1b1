// Phaser's loaders on exported sheets, in the browser: the Aseprite loader (aseprite.png and
// .json, frame names '{frame}') must make an animation of each frame tag with its frames in
// order; the atlas loader (atlas.png and .json, the usual names) must give every frame at its
// cell, and the JSON's animations map must name frames Phaser has. The outcome goes into
// #result: "PASS" or the problems, one a line.
import { animationNames, cell, frames, frameTags, sliceProblems } from './expected.mjs';

const problems = [];
const done = () => {
  document.getElementById('result').textContent =
    problems.length === 0 ? 'PASS' : problems.map((p) => `Phaser: ${p}`).join('\n');
};

function checkAseprite(scene) {
  const made = scene.anims.createFromAseprite('kv');
  const names = made.map((a) => a.key).sort();
  const want = frameTags.map((t) => t.name).sort();
  if (JSON.stringify(names) !== JSON.stringify(want))
    problems.push(`Aseprite animations ${names.join(', ')}, want ${want.join(', ')}`);
  for (const tag of frameTags) {
    const anim = scene.anims.get(tag.name);
    if (!anim) continue;
    const got = anim.frames.map((f) => f.textureFrame);
    const expected = [];
    for (let f = tag.from; f <= tag.to; f++) expected.push(String(f));
    if (JSON.stringify(got) !== JSON.stringify(expected))
      problems.push(`${tag.name} plays ${got.join(',')}, want ${expected.join(',')}`);
  }
  problems.push(...sliceProblems(scene.cache.json.get('kv').meta.slices));
}

function checkAtlas(scene) {
  const texture = scene.textures.get('atlas');
  const source = texture.getSourceImage();
  if (source.width > 4096) problems.push(`the atlas is ${source.width} pixels wide`);
  for (let f = 0; f < frames; f++) {
    const frame = texture.get(`bat ${f}`);
    const x = (f * cell) % source.width, y = Math.floor((f * cell) / source.width) * cell;
    if (frame.name !== `bat ${f}` || frame.cutX !== x || frame.cutY !== y ||
        frame.cutWidth !== cell || frame.cutHeight !== cell)
      problems.push(`atlas frame bat ${f}: ${frame.name} at ${frame.cutX},${frame.cutY}`);
  }
  // The animations map made into Phaser animations: each behaviour, its frames in order.
  const json = scene.cache.json.get('atlas-data');
  const want = animationNames((f) => `bat ${f}`);
  for (const [name, list] of Object.entries(want)) {
    if (JSON.stringify(json.animations[name]) !== JSON.stringify(list)) {
      problems.push(`animations["${name}"] is ${JSON.stringify(json.animations[name])}`);
      continue;
    }
    const anim = scene.anims.create({
      key: `atlas ${name}`, frames: list.map((n) => ({ key: 'atlas', frame: n })),
    });
    const got = anim ? anim.frames.map((f) => f.textureFrame) : [];
    if (JSON.stringify(got) !== JSON.stringify(list))
      problems.push(`atlas ${name} plays ${got.join(',')}, want ${list.join(',')}`);
  }
}

new Phaser.Game({
  type: Phaser.HEADLESS,
  width: 64,
  height: 64,
  banner: false,
  audio: { noAudio: true },
  scene: {
    preload() {
      this.load.aseprite('kv', 'aseprite.png', 'aseprite.json');
      this.load.atlas('atlas', 'atlas.png', 'atlas.json');
      this.load.json('atlas-data', 'atlas.json');
      this.load.on('loaderror', (file) => problems.push(`could not load ${file.src}`));
    },
    create() {
      try {
        checkAseprite(this);
        checkAtlas(this);
      } catch (e) {
        problems.push(`threw ${e}`);
      }
      done();
    },
  },
});
