// The table of enemies the Aseprite export is checked on, written down once: how many frames,
// the speed, each behaviour's steps (-1: a step without a frame) and the boxes in use. The
// maker of the enemies and the check both read it; what a sprite must hold is worked out here
// from these facts and the format's rules, never from the program's output.
import { readFileSync } from 'node:fs';

const run = (from, to) => Array.from({ length: to - from + 1 }, (_, k) => from + k);

export const enemies = [
  {
    name: 'all42', frames: 42, speed: 6,
    behaviours: [
      run(0, 29),                    // ascending, the longest a behaviour holds
      run(12, 41).reverse(),         // descending
      [5, 6, 7, 8, 7, 6],            // there and back
      [9, 8, 7, 8],                  // back and there
      [10, 12, 11],                  // no run
      [3, 3, 3],                     // one frame three times: a tag repeated three times
      [20, 21, 22, 20, 21, 22],      // a run twice
      [4, -1, 5],                    // a step without a frame: no run
      [41],                          // a run of one
      [],                            // no steps
    ],
    boxes: {
      'attack 1': [{ frame: 2, x0: 30, y0: 40, x1: 10, y1: 20, value: 5 },
        { frame: 3, x0: 30, y0: 40, x1: 10, y1: 20, value: 5 },
        { frame: 4, x0: 0, y0: 0, x1: 99, y1: 99, value: 7 }],
      'hit 1': [{ frame: 0, x0: 50, y0: 50, x1: 60, y1: 70, value: 1 },
        { frame: 41, x0: 1, y0: 2, x1: 3, y1: 4, value: 99 }],
      'hit 2': [{ frame: 10, x0: 0, y0: 0, x1: 0, y1: 0, value: 3 }],
    },
  },
  {
    name: 'slow', frames: 3, speed: 70,
    behaviours: [[2, 1, 0], [0, 1, 2, 1], [1], [0, -1, 1], [0, 1]],
    boxes: { 'attack 2': [{ frame: 1, x0: 5, y0: 5, x1: 6, y1: 6, value: 2 }] },
  },
  {
    name: 'fast', frames: 2, speed: 0,
    behaviours: [[1, 0], [1, 0, 1, 0]],
    boxes: {},
  },
];

export const boxNames = ['attack 1', 'attack 2', 'hit 1', 'hit 2'];

// Frame f's pixels as palette indices, 100 x 100: a block whose place, size and colour change
// with f, and on even frames a dot at the bottom-right corner.
export function framePixels(f) {
  const pixels = new Uint8Array(100 * 100);
  const left = (f * 2) % 60, top = f % 50, w = 20 + (f % 10), h = 30;
  for (let y = top; y < top + h; y++)
    for (let x = left; x < left + w; x++) pixels[y * 100 + x] = 16 + f;
  if (f % 2 === 0) pixels[99 * 100 + 99] = 255;
  return pixels;
}

// The 256 colours of the shipped default.pal as the sprite shows them: a 7-byte header, then
// 16-bit components, each 6-bit value widened to (v << 2) | (v >> 4).
export function shippedPalette(path) {
  const bytes = readFileSync(path);
  const colours = [];
  for (let i = 0; i < 256; i++) {
    const c = [0, 1, 2].map((k) => bytes.readInt16LE(7 + 2 * (3 * i + k)) & 63);
    colours.push(c.map((v) => (v << 2) | (v >> 4)));
  }
  return colours;
}

// The tag a behaviour's steps make, as the format's directions play a run from..to: forward,
// reverse, there and back without the ends twice (ping-pong), or that starting at `to`; the
// shortest such play that the steps repeat whole, its repeat count the plays (0, for ever,
// when there is one), forward before the others where both fit.
export function expectedTag(steps, frames) {
  if (steps.length === 0 || steps.some((s) => s < 0 || s >= frames)) return null;
  for (let period = 1; period <= steps.length; period++) {
    if (steps.length % period !== 0) continue;
    const once = steps.slice(0, period);
    if (!steps.every((s, k) => s === once[k % period])) continue;
    const from = Math.min(...once), to = Math.max(...once);
    const up = run(from, to), down = [...up].reverse();
    const plays = {
      Forward: up, Reverse: down,
      'Ping-pong': [...up, ...down.slice(1, -1)],
      'Ping-pong Reverse': [...down, ...up.slice(1, -1)],
    };
    for (const [direction, frameList] of Object.entries(plays))
      if (frameList.length === period && frameList.every((v, k) => v === once[k])) {
        const repeat = steps.length / period;
        return { from, to, animDirection: direction, repeat: repeat > 1 ? repeat : 0 };
      }
  }
  return null;
}

// The bounds a box covers: its corners and every pixel between.
export function bounds(b) {
  return {
    x: Math.min(b.x0, b.x1), y: Math.min(b.y0, b.y1),
    width: Math.abs(b.x1 - b.x0) + 1, height: Math.abs(b.y1 - b.y0) + 1,
  };
}

// A frame's time: the speed's passes of 1/70 s (at least one) in milliseconds, rounded.
export const duration = (speed) => Math.round((Math.max(speed, 1) * 1000) / 70);
