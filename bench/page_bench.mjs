// The page against the native program on the same machine: a main-loop pass of a long painting
// script, run headless in the page (headless Chromium) and natively in one run; the size of the
// module; the time from the page's load to its first frame; the whole run of the shorter script. Run by hand (or by CI, which prints
// it): node bench/page_bench.mjs BUILD_DIR PAGE_DIR  (tests/web's npm packages installed).
// Each side runs the script at two lengths and the difference is taken, so that start-up (the
// process, the page's module) is not counted in the pass. The rounds interleave the two sides,
// and each length's fastest run stands for it: on a shared machine a run is only ever slowed by
// what else runs, so the fastest is the nearest to the work's own cost (the median is printed
// beside it).
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { startServer, startBrowser, openPage, waitForEnd } from '../tests/web/harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, '..');
const [build, pageDir] = process.argv.slice(2).map((p) => p && resolve(p));
const ROUNDS = Number(process.env.DABWICK_ROUNDS || 7);

// Leaves the title, takes colour 40 and paints zigzag strokes over the canvas view, `frames`
// frames of a held brush in all.
function paintingScript(frames) {
  const lines = ['keydown 57', 'keyup 57', 'mouse 55 144', 'down left', 'up left'];
  let x = 2, y = 2, dx = 3, dy = 1;
  for (let f = 0; f < frames; ++f) {
    if (f % 200 === 0) lines.push('up left', `mouse ${x} ${y}`, 'down left');
    x += dx;
    y += dy;
    if (x < 2 || x > 98) { dx = -dx; x += 2 * dx; }
    if (y < 2 || y > 98) { dy = -dy; y += 2 * dy; }
    lines.push(`mouse ${x} ${y}`);
  }
  lines.push('up left');
  return lines.join('\n') + '\n';
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const dir = mkdtempSync(join(tmpdir(), 'dabwick-page-bench-'));
for (const f of ['default.pal', 'dabwik.prf', 'names.txt']) copyFileSync(join(repo, 'data', f), join(dir, f));
const lengths = [24000, 100000];
const scripts = lengths.map(paintingScript);

function nativeMs(script) {
  writeFileSync(join(dir, 'paint.txt'), script);
  const t = process.hrtime.bigint();
  execFileSync(join(build, 'dabwick'), ['--headless', '--script', 'paint.txt'], { cwd: dir });
  return Number(process.hrtime.bigint() - t) / 1e6;
}

const server = await startServer(pageDir, join(repo, 'tests/web'));
const browser = await startBrowser();
async function pageMs(script) {
  const page = await openPage(browser.context, server.url, { storage: 'memory',
    args: ['--headless', '--script', 'paint.txt'], files: { 'paint.txt': Buffer.from(script).toString('base64') } });
  await waitForEnd(page, 300000);
  const ms = await page.evaluate(() => window.dabwickEnded.ms);
  await page.close();
  return ms;
}
async function firstFrameMs() {
  const page = await openPage(browser.context, server.url, { storage: 'memory' });
  await page.waitForFunction(() => window.dabwickFirstFrame !== undefined, null, { timeout: 20000 });
  const ms = await page.evaluate(() => window.dabwickFirstFrame);  // from the start of navigation
  await page.close();
  return ms;
}

try {
  const runs = { native: lengths.map(() => []), page: lengths.map(() => []) };
  const first = [];
  for (let r = 0; r < ROUNDS; ++r) {
    for (let i = 0; i < scripts.length; ++i) {
      runs.native[i].push(nativeMs(scripts[i]));
      runs.page[i].push(await pageMs(scripts[i]));
    }
    first.push(await firstFrameMs());
  }
  const passes = lengths[1] - lengths[0];
  const pass = (ms) => (ms[1] - ms[0]) * 1000 / passes;  // microseconds
  const fastest = (side) => pass(runs[side].map((v) => Math.min(...v)));
  const middle = (side) => median(runs[side][0].map((_, r) => pass([runs[side][0][r], runs[side][1][r]])));
  const native = fastest('native'), inPage = fastest('page');
  const ratio = inPage / native;
  // The whole run of the shorter script, start-up and first passes included: the process's
  // start against the module's, as a user meets them.
  const whole = (side) => Math.min(...runs[side][0]);
  const wholeRatio = whole('page') / whole('native');
  console.log(`whole run of the ${lengths[0]}-pass script, fastest of ${ROUNDS} rounds:`);
  console.log(`  native ${whole('native').toFixed(0)} ms, page ${whole('page').toFixed(0)} ms, ` +
    `page / native ${wholeRatio.toFixed(2)} (target at most 1.5); medians ` +
    `${median(runs.native[0]).toFixed(0)} and ${median(runs.page[0]).toFixed(0)} ms`);
  const wasm = readFileSync(join(pageDir, 'dabwick.wasm'));
  console.log(`main-loop pass of a painting script, fastest of ${ROUNDS} rounds:`);
  console.log(`  native ${native.toFixed(2)} us, page ${inPage.toFixed(2)} us, ` +
    `page / native ${ratio.toFixed(2)} (target at most 1.5)`);
  console.log(`  the rounds' medians: native ${middle('native').toFixed(2)} us, ` +
    `page ${middle('page').toFixed(2)} us, page / native ${(middle('page') / middle('native')).toFixed(2)}`);
  console.log(`module: dabwick.wasm ${(wasm.length / 1024).toFixed(0)} KB, ` +
    `${(gzipSync(wasm, { level: 9 }).length / 1024).toFixed(0)} KB gzipped (targets 2048 KB, 600 KB); ` +
    `dabwick.js ${(statSync(join(pageDir, 'dabwick.js')).size / 1024).toFixed(0)} KB`);
  console.log(`first frame ${median(first).toFixed(0)} ms after the page's load began (target 1000 ms)`);
} finally {
  await browser.stop();
  server.stop();
  rmSync(dir, { recursive: true, force: true });
}
