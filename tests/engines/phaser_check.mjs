// Phaser's loaders on exported sheets, in the browser, for whichever Phaser the page loaded
// (phaser.html: Phaser 3, phaser4.html: Phaser 4). The Aseprite loader (bat.png and .json and
// rat.png and .json, frame names '{frame}') must make an animation of each frame tag, and
// playing it must show the behaviour's steps in turn, a reversed run backwards and a
// there-and-back run there and back; the two enemies, loaded into one game, keep their own
// animations. The atlas loader (atlas.png and .json, the usual names) must give every frame at
// its cell, and the JSON's animations map must name frames Phaser has. The outcome goes into
// #result: "PASS" or the problems, one a line.
import {
  animationNames, cell, frames, frameTags, looped, sliceProblems, tagName, tagSteps, titles,
} from './expected.mjs';

const problems = [];
const engine = `Phaser ${Phaser.VERSION}`;
const done = () => {
  document.getElementById('result').textContent =
    problems.length === 0 ? 'PASS' : problems.map((p) => `${engine}: ${p}`).join('\n');
};

// The frames an animation shows as it plays, looping, stepped one frame time at a time.
function played(scene, textureKey, animKey, count) {
  const sprite = scene.add.sprite(0, 0, textureKey);
  sprite.play({ key: animKey, repeat: -1 });
  const anim = scene.anims.get(animKey);
  const seen = [];
  for (let k = 0; k < count; k++) {
    seen.push(sprite.anims.currentFrame.textureKey === textureKey
      ? Number(sprite.anims.currentFrame.textureFrame) : `${sprite.anims.currentFrame.textureKey}?`);
    sprite.anims.update(0, anim.msPerFrame);
  }
  sprite.destroy();
  return seen;
}

function checkAseprite(scene) {
  const made = {};
  for (const title of titles) made[title] = scene.anims.createFromAseprite(title).map((a) => a.key);
  for (const title of titles) {
    const names = [...made[title]].sort();
    const want = frameTags.map((t) => tagName(title, t)).sort();
    if (JSON.stringify(names) !== JSON.stringify(want))
      problems.push(`${title}: Aseprite animations ${names.join(', ')}, want ${want.join(', ')}`);
    for (const tag of frameTags) {
      const key = tagName(title, tag);
      if (!scene.anims.get(key)) continue;
      const steps = tagSteps(tag);
      const want = looped(steps, 2 * steps.length);
      const got = played(scene, title, key, want.length);
      if (JSON.stringify(got) !== JSON.stringify(want))
        problems.push(`${key} plays ${got.join(',')}, want ${want.join(',')}`);
    }
    problems.push(...sliceProblems(scene.cache.json.get(title).meta.slices, title));
  }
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
      for (const title of titles) this.load.aseprite(title, `${title}.png`, `${title}.json`);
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
