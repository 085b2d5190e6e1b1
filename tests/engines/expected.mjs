// What the test enemy holds, written down once: its behaviours, its boxes, and what a sheet of
// it at scale 2 must show an engine. Every check (pixi.js in Node; Phaser 3 and 4, melonJS and
// kaplay in the browser) and the maker of the enemy read this table.
export const scale = 2;
export const frames = 4;
export const cell = 100 * scale;
// The enemies made from it: the same pictures and behaviours under two titles, so that a game
// that loads both must keep their animations apart.
export const titles = ['bat', 'rat'];

// Each behaviour's steps by frame (-1: a step without a frame).
export const behaviours = [
  [0, 1, 2],     // an ascending run: frame tag 0..2
  [3, 1, 1],     // not a run: an animation only
  [2],           // a run of one: frame tag 2..2
  [1, -1, 0],    // a step without a frame: an animation of frames 1 and 0
  [3, 2, 1],     // a reversed run: frame tag 1..3, reverse
  [0, 1, 2, 1],  // there and back: frame tag 0..2, pingpong
];
export const frameTags = [
  { behaviour: 1, from: 0, to: 2, direction: 'forward' },
  { behaviour: 3, from: 2, to: 2, direction: 'forward' },
  { behaviour: 5, from: 1, to: 3, direction: 'reverse' },
  { behaviour: 6, from: 0, to: 2, direction: 'pingpong' },
];
// A tag's, animation's or slice's name for the enemy `title`: the export's default format.
export const nameFor = (title, what) => `${title} ${what}`;
export const tagName = (title, tag) => nameFor(title, `behaviour ${tag.behaviour}`);
// The frames a tagged behaviour shows, looping: its steps.
export const tagSteps = (tag) => behaviours[tag.behaviour - 1];

// The boxes in use, by slice: frame and corners in frame pixels, and the value.
export const boxes = {
  'attack 1': [{ frame: 1, x0: 30, y0: 40, x1: 10, y1: 20, value: 5 }],
  'attack 2': [],
  'hit 1': [],
  'hit 2': [{ frame: 3, x0: 50, y0: 50, x1: 60, y1: 70, value: 1 }],
};

// A box's bounds as sprite tools take them: the corners and every pixel between, scaled.
export function bounds(b) {
  const left = Math.min(b.x0, b.x1), top = Math.min(b.y0, b.y1);
  return {
    x: left * scale, y: top * scale,
    w: (Math.abs(b.x1 - b.x0) + 1) * scale, h: (Math.abs(b.y1 - b.y0) + 1) * scale,
  };
}

// The frame names each behaviour's animation lists, given the name of frame f.
export function animationNames(nameOf, title = titles[0]) {
  const out = {};
  behaviours.forEach((steps, b) => {
    out[nameFor(title, `behaviour ${b + 1}`)] = steps.filter((f) => f >= 0).map(nameOf);
  });
  return out;
}

// Problems with the slices an engine was given, read by the keyframe rule of the format (a key
// holds on the following frames until the next; bounds of no size: no box): one per frame
// whose box is not the one drawn there, or absent where it is not in use.
export function sliceProblems(slices, title = titles[0]) {
  const problems = [];
  for (const [box, used] of Object.entries(boxes)) {
    const name = nameFor(title, box);
    const slice = (slices || []).find((s) => s.name === name);
    if (!slice) { problems.push(`no slice ${name}`); continue; }
    const keys = [...(slice.keys || [])].sort((a, b) => a.frame - b.frame);
    for (let f = 0; f < frames; f++) {
      const key = keys.filter((k) => k.frame <= f).pop();
      const seen = key && key.bounds.w > 0 && key.bounds.h > 0 ? key.bounds : null;
      const drawn = used.find((b) => b.frame === f);
      const want = drawn ? bounds(drawn) : null;
      if (JSON.stringify(seen) !== JSON.stringify(want))
        problems.push(`${name} on frame ${f}: ${JSON.stringify(seen)}, want ${JSON.stringify(want)}`);
    }
  }
  return problems;
}

// The first `count` frames of a loop of `play`, to compare what an engine plays with the steps.
export function looped(play, count) {
  return Array.from({ length: count }, (_, k) => play[k % play.length]);
}
