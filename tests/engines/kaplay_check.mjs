// kaplay's Aseprite loader (loadAseprite) on exported sheets, in the browser: bat.png and
// .json and rat.png and .json in one game. Each frame tag must become an animation of that
// enemy's sprite that, played, shows the behaviour's steps in turn (there and back for a
// ping-pong); every frame must lie a cell from the last. kaplay reads no tag direction but
// "pingpong" (a reversed tag plays forward), so a reversed run is played through the JSON's
// animations map, which every behaviour is played from too, made into kaplay animations. The outcome goes
// into #result: "PASS" or the problems, one a line.
import kaplay from './node_modules/kaplay/dist/kaplay.mjs';
import { animationNames, cell, frames, frameTags, looped, tagName, tagSteps, titles } from './expected.mjs';

const problems = [];
const done = (version) => {
  document.getElementById('result').textContent = problems.length === 0
    ? 'PASS' : problems.map((p) => `kaplay ${version}: ${p}`).join('\n');
};

// The frames a kaplay sprite of `title` shows as it plays `anim`, looping: stepped by its
// update, which moves one frame each time the frame's time has passed (sped up so that every
// update is one frame's time).
function played(title, anim, count) {
  const obj = k.add([k.sprite(title)]);
  obj.play(anim, { loop: true });
  obj.animSpeed = 1e12;
  const seen = [];
  for (let n = 0; n < count; n++) {
    seen.push(obj.frame);
    obj.update();
  }
  obj.destroy();
  return seen;
}

const k = kaplay({ width: 64, height: 64, global: false, debug: false, background: [0, 0, 0] });
for (const title of titles) k.loadAseprite(title, `${title}.png`, `${title}.json`);
k.onLoad(async () => {
  try {
    for (const title of titles) {
      const json = await (await fetch(`${title}.json`)).json();
      const data = k.getSprite(title).data;
      if (data.frames.length !== frames) problems.push(`${title}: ${data.frames.length} frames`);
      // kaplay packs the sheet into an atlas of its own: the frames lie a cell apart there.
      const across = data.tex.width, down = data.tex.height;
      data.frames.forEach((q, f) => {
        const x = Math.round((q.x - data.frames[0].x) * across);
        if (x !== f * cell || Math.round(q.w * across) !== cell || Math.round(q.h * down) !== cell)
          problems.push(`${title} frame ${f} at ${x} ${q.w * across}x${q.h * down}`);
      });
      for (const tag of frameTags) {
        const name = tagName(title, tag), anim = data.anims[name];
        if (anim === undefined) { problems.push(`${title}: no animation ${name}`); continue; }
        if (tag.direction === 'reverse') continue;  // kaplay plays it forward: below
        const want = looped(tagSteps(tag), 2 * tagSteps(tag).length);
        const got = played(title, name, want.length);
        if (JSON.stringify(got) !== JSON.stringify(want))
          problems.push(`${name} plays ${got.join(',')}, want ${want.join(',')}`);
      }
      // Every behaviour from the animations map (frame names '{frame}'), as a kaplay animation.
      for (const [name, list] of Object.entries(animationNames((f) => String(f), title))) {
        if (JSON.stringify(json.animations[name]) !== JSON.stringify(list)) {
          problems.push(`animations["${name}"] is ${JSON.stringify(json.animations[name])}`);
          continue;
        }
        if (list.length === 0) continue;
        data.anims[`${name} steps`] = { frames: list.map(Number), speed: 14, loop: true };
        const want = looped(list.map(Number), 2 * list.length);
        const got = played(title, `${name} steps`, want.length);
        if (JSON.stringify(got) !== JSON.stringify(want))
          problems.push(`${name} from the animations map plays ${got.join(',')}, want ${want.join(',')}`);
      }
    }
  } catch (e) {
    problems.push(`threw ${e}`);
  }
  done(k.VERSION);
});
