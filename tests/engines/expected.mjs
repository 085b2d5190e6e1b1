// What the test enemy holds, written down once: its behaviours, its boxes, and what a sheet of
// it at scale 2 must show an engine. Both checks (pixi.js in Node, Phaser in the browser) and
// the maker of the enemy read this table.
export const scale = 2;
export const frames = 4;
export const cell = 100 * scale;

// Each behaviour's steps by frame (-1: a step without a frame).
export const behaviours = [
  [0, 1, 2],   // an ascending run: frame tag 0..2
  [3, 1, 1],   // not a run: an animation only
  [2],         // a run of one: frame tag 2..2
  [1, -1, 0],  // a step without a frame: an animation of frames 1 and 0
];
export const frameTags = [
  { name: 'behaviour 1', from: 0, to: 2 },
  { name: 'behaviour 3', from: 2, to: 2 },
];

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
export function animationNames(nameOf) {
  const out = {};
  behaviours.forEach((steps, b) => {
    out[`behaviour ${b + 1}`] = steps.filter((f) => f >= 0).map(nameOf);
  });
  return out;
}

// Problems with the slices an engine was given: one per slice key missing, extra, or with
// other bounds than its box.
export function sliceProblems(slices) {
  const problems = [];
  for (const [name, used] of Object.entries(boxes)) {
    const slice = (slices || []).find((s) => s.name === name);
    if (!slice) { problems.push(`no slice ${name}`); continue; }
    const keys = slice.keys || [];
    if (keys.length !== used.length)
      problems.push(`${name}: ${keys.length} keys, want ${used.length} (unused boxes absent)`);
    for (const box of used) {
      const key = keys.find((k) => k.frame === box.frame);
      const want = bounds(box);
      if (!key) problems.push(`${name}: no key on frame ${box.frame}`);
      else if (JSON.stringify(key.bounds) !== JSON.stringify(want))
        problems.push(`${name}: bounds ${JSON.stringify(key.bounds)}, want ${JSON.stringify(want)}`);
    }
  }
  return problems;
}
