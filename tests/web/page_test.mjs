// The browser page against the native program, in headless Chromium:
//  - the scenario scripts run in the page (headless, as natively) and every screenshot and
//    saved file is byte for byte the native run's;
//  - real input events sent through the DevTools protocol reach the editor: a click on File
//    opens the menu (the canvas shows the native screen), typed text names a Save As;
//  - an enemy saved in the page's storage is there again after a reload;
//  - an upload then a download of an enemy gives the same bytes;
//  - closing the page with unsaved work asks the browser's "leave page?" question.
// usage: node page_test.mjs NATIVE_BUILD_DIR PAGE_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer, startBrowser, openPage, waitForEnd, readPageFile } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, '../..');
const [nativeBuild, pageDir] = process.argv.slice(2).map((p) => p && resolve(p));
if (!nativeBuild || !pageDir) {
  console.error('usage: node page_test.mjs NATIVE_BUILD_DIR PAGE_DIR');
  process.exit(2);
}
const dabwick = join(nativeBuild, 'dabwick');
const SHIPPED = ['default.pal', 'dabwik.prf', 'names.txt'];
const WORK = '/dabwick/enemies';

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
}

// --- folders on both sides ---------------------------------------------------------------
function scratch() {
  const dir = mkdtempSync(join(tmpdir(), 'dabwick-page-'));
  for (const f of SHIPPED) copyFileSync(join(repo, 'data', f), join(dir, f));
  return dir;
}
function folderFiles(dir) {
  const files = {};
  const walk = (d) => {
    for (const name of readdirSync(d)) {
      const p = join(d, name);
      if (statSync(p).isDirectory()) walk(p);
      else files[relative(dir, p)] = readFileSync(p);
    }
  };
  walk(dir);
  return files;
}
async function pageFiles(page, folder = WORK) {
  const listed = await page.evaluate((root) => {
    const out = {};
    const walk = (d, prefix) => {
      for (const name of FS.readdir(d)) {
        if (name === '.' || name === '..') continue;
        const p = d + '/' + name;
        if (FS.isDir(FS.stat(p).mode)) walk(p, prefix + name + '/');
        else {
          let s = '';
          for (const b of FS.readFile(p)) s += String.fromCharCode(b);
          out[prefix + name] = btoa(s);
        }
      }
    };
    walk(root, '');
    return out;
  }, folder);
  return Object.fromEntries(Object.entries(listed).map(([k, v]) => [k, Buffer.from(v, 'base64')]));
}
function sameFiles(a, b, what) {
  const names = [...new Set([...Object.keys(a), ...Object.keys(b)])].sort();
  const differ = names.filter((n) => !a[n] || !b[n] || !a[n].equals(b[n]));
  // DABWICK_PAGE_DUMP=DIR keeps both sides of what differs, to look at.
  if (process.env.DABWICK_PAGE_DUMP)
    for (const n of differ) {
      const stem = join(process.env.DABWICK_PAGE_DUMP, what.replace(/\W+/g, '_') + '-' + n.replace(/\//g, '_'));
      if (a[n]) writeFileSync(stem + '.page', a[n]);
      if (b[n]) writeFileSync(stem + '.native', b[n]);
    }
  check(differ.length === 0 && names.length > 0,
    `${what}: ${names.length} files the same` + (differ.length ? ` (differ: ${differ.join(', ')})` : ''));
}
const base64Files = (files) => Object.fromEntries(Object.entries(files).map(([k, v]) => [k, v.toString('base64')]));

// A shot every few lines, so that screens along the way are compared too (a shot line takes no
// frame, so the run is the same).
function withShots(script, every) {
  let n = 0;
  return script.split('\n').map((line, i) => {
    const bare = line.replace(/#.*/, '').trim();
    if (!bare || i % every !== 0) return line;
    return line + `\nshot shot-${String(n++).padStart(3, '0')}.png`;
  }).join('\n');
}

// --- the scenario scripts --------------------------------------------------------------------
async function scenarios(context, url) {
  const chains = [
    ['draw_enemy.txt', 'open_and_save_as.txt'],
    ['boxes_and_behaviours.txt', 'open_and_save_as.txt'],
    ['rotate_and_blur.txt'],
  ];
  for (const chain of chains) {
    const dir = scratch();
    let pageSide = folderFiles(dir);
    for (const name of chain) {
      const script = withShots(readFileSync(join(repo, 'tests/scenarios', name), 'utf8'), 7);
      writeFileSync(join(dir, 'run.txt'), script);
      const args = ['--headless', '--script', 'run.txt', '--screenshot', 'end.png'];
      execFileSync(dabwick, args, { cwd: dir, stdio: 'inherit' });
      pageSide['run.txt'] = Buffer.from(script);
      // The page works in a folder of the same name: the file browser shows it.
      const page = await openPage(context, url,
        { storage: 'memory', folder: dir, args, files: base64Files(pageSide) });
      const status = await waitForEnd(page);
      check(status === 0, `${name} ends with status 0 in the page (${status})`);
      pageSide = await pageFiles(page, dir);
      await page.close();
      sameFiles(pageSide, folderFiles(dir), `${chain.join(' then ')}: after ${name}`);
    }
    rmSync(dir, { recursive: true, force: true });
  }
  // The same script through the page's own backend (drawn and paced at 70 frames a second, each
  // frame end yielding to the browser) instead of the headless player.
  const dir = scratch();
  const script = withShots(readFileSync(join(repo, 'tests/scenarios/rotate_and_blur.txt'), 'utf8'), 7);
  writeFileSync(join(dir, 'run.txt'), script);
  execFileSync(dabwick, ['--headless', '--script', 'run.txt', '--screenshot', 'end.png'], { cwd: dir });
  const page = await openPage(context, url, { storage: 'memory', folder: dir,
    args: ['--script', 'run.txt', '--screenshot', 'end.png'], files: { 'run.txt': Buffer.from(script).toString('base64') } });
  check(await waitForEnd(page) === 0, 'rotate_and_blur.txt paced in the page ends with status 0');
  sameFiles(await pageFiles(page, dir), folderFiles(dir), 'rotate_and_blur.txt paced in the page');
  await page.close();
  rmSync(dir, { recursive: true, force: true });
}

// --- real input ----------------------------------------------------------------------------
// The canvas point of screen pixel (x, y), in the middle of its square.
async function point(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return [box.x + (x + 0.5) * box.width / 320, box.y + (y + 0.5) * box.height / 200];
}
async function click(page, x, y) {
  await page.mouse.move(...await point(page, x, y));
  await page.waitForTimeout(60);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
  await page.waitForTimeout(150);
}
async function startedPage(context, url, launch) {
  const page = await openPage(context, url, launch);
  await page.waitForFunction(() => window.dabwickFirstFrame !== undefined, null, { timeout: 20000 });
  await page.keyboard.press('Space');  // leaves the title
  await page.waitForTimeout(300);
  return page;
}
// The canvas as RGBA, and a native screenshot (an indexed PNG) decoded in the page as RGBA.
async function canvasMatches(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const off = new OffscreenCanvas(320, 200).getContext('2d');
    off.drawImage(bitmap, 0, 0);
    const want = off.getImageData(0, 0, 320, 200).data;
    const got = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 320, 200).data;
    let differ = 0;
    for (let i = 0; i < want.length; ++i) if (want[i] !== got[i]) ++differ;
    return differ;
  }, png.toString('base64'));
}
function nativeRun(script, dir = scratch()) {
  writeFileSync(join(dir, 'run.txt'), script);
  execFileSync(dabwick, ['--headless', '--script', 'run.txt', '--screenshot', 'end.png'], { cwd: dir });
  return dir;
}

async function realInput(context, url) {
  const page = await startedPage(context, url, { storage: 'memory' });
  await click(page, 140, 5);  // File
  await page.mouse.move(...await point(page, 140, 5));
  await page.waitForTimeout(200);
  const dir = nativeRun('keydown 57\nkeyup 57\nwait 5\nmouse 140 5\ndown left\nup left\nwait 10\n');
  const differ = await canvasMatches(page, readFileSync(join(dir, 'end.png')));
  check(differ === 0, `a click on File opens the menu: the canvas is the native screen (${differ} bytes differ)`);
  await click(page, 140, 48);  // Save As
  await page.waitForTimeout(200);
  await page.keyboard.type('hello');
  await page.keyboard.press('Enter');
  await page.waitForFunction((p) => { try { FS.stat(p); return true; } catch (e) { return false; } },
    WORK + '/HELLO.kve', { timeout: 10000 }).catch(() => {});
  // Then Ctrl+N, which the browser keeps: Alt+N stands for it.
  nativeRun('keydown 57\nkeyup 57\nmouse 140 5\ndown left\nup left\nmouse 140 48\ndown left\nup left\n' +
    'text hello\nchar 13\nwait 8\nkeydown 29\nkeydown 49\nwait 2\nkeyup 49\nkeyup 29\nwait 10\n', dir);
  // The file appears at the save's first rename; the title changes once the save is done and the
  // main loop runs again, so that is waited for before the file is read.
  await page.waitForFunction(() => document.title === 'Dabwick 1.0 - HELLO', null, { timeout: 10000 })
    .catch(() => {});
  // Names are typed the DOS way: the editor takes them in capitals.
  const saved = await readPageFile(page, WORK + '/HELLO.kve').catch(() => Buffer.alloc(0));
  check(saved.length > 0 && saved.equals(readFileSync(join(dir, 'HELLO.kve'))),
    'typed text names a Save As: HELLO.kve is the native one');
  check((await page.title()) === 'Dabwick 1.0 - HELLO', `the page's title names it (${await page.title()})`);
  await page.waitForTimeout(200);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyN');
  await page.keyboard.up('Alt');
  await page.waitForTimeout(300);
  const boxDiffer = await canvasMatches(page, readFileSync(join(dir, 'end.png')));
  if (process.env.DABWICK_PAGE_DUMP && boxDiffer) {
    await page.locator('#canvas').screenshot({ path: join(process.env.DABWICK_PAGE_DUMP, 'alt-n.page.png') });
    copyFileSync(join(dir, 'end.png'), join(process.env.DABWICK_PAGE_DUMP, 'alt-n.native.png'));
  }
  check(boxDiffer === 0, `Alt+N stands for Ctrl+N: File > New's box, as native (${boxDiffer} bytes differ)`);
  await page.close();
  rmSync(dir, { recursive: true, force: true });
}

// The wheel turned away from the user over the canvas view zooms in about the pointer.
async function wheelZooms(context, url) {
  const page = await startedPage(context, url, { storage: 'memory' });
  await page.mouse.move(...await point(page, 50, 50));
  await page.waitForTimeout(100);
  await page.mouse.wheel(0, -100);
  await page.waitForTimeout(300);
  const dir = nativeRun('keydown 57\nkeyup 57\nwait 5\nmouse 50 50\nwait 2\nwheel 1\nwait 10\n');
  const differ = await canvasMatches(page, readFileSync(join(dir, 'end.png')));
  check(differ === 0, `a wheel notch over the canvas view zooms in, as native (${differ} bytes differ)`);
  await page.close();
  rmSync(dir, { recursive: true, force: true });
}

// --- chords ----------------------------------------------------------------------------------
// A chord as automation sends it: Ctrl down, the key down and up, Ctrl up, within one frame.
// Ten Ctrl+D duplicate a dab's frame, five PgUp go back, a second dab, ten Ctrl+PgDn carry that
// frame on; then ten Ctrl+V paste frame 0 (copied by Edit > Copy) solid over it, each cancelled
// by Ctrl+Z: after each paste the second dab is hidden and the first shows where it was (V would
// flip the frame instead). The end is the native screen of the same input with each chord on one
// script line.
async function canvasPixel(page, x, y) {
  return page.evaluate(([x, y]) => Array.from(
    document.getElementById('canvas').getContext('2d').getImageData(x, y, 1, 1).data).join(','), [x, y]);
}
async function chords(context, url) {
  const page = await startedPage(context, url, { storage: 'memory' });
  let native = 'keydown 57\nkeyup 57\nwait 5\n';
  const clickBoth = async (x, y) => {
    await click(page, x, y);
    native += `mouse ${x} ${y}\ndown left\nup left\nwait 2\n`;
  };
  const press = async (key, code, times = 1) => {
    for (let i = 0; i < times; ++i) {
      await page.keyboard.press(key);
      await page.waitForTimeout(120);
      const parts = code.map((c) => `keydown ${c}`).concat(code.slice().reverse().map((c) => `keyup ${c}`));
      native += parts.join('; ') + '\nwait 2\n';
    }
  };
  await clickBoth(55, 144);  // colour 40
  await clickBoth(31, 31);   // a dab at frame pixel (30, 30)
  await press('Control+KeyD', [29, 32], 10);
  await press('PageUp', [73], 5);
  await clickBoth(41, 31);   // a second dab, at (40, 30)
  await press('Control+PageDown', [29, 81], 10);
  await press('Home', [71]);
  await clickBoth(170, 5);   // Edit > Copy: frame 0 to the clipboard
  await clickBoth(170, 28);
  await press('End', [79]);
  await page.mouse.move(...await point(page, 250, 150));
  native += 'mouse 250 150\nwait 2\n';
  await page.waitForTimeout(150);
  const dab = await canvasPixel(page, 31, 31), empty = await canvasPixel(page, 20, 60);
  let pasted = 0;
  for (let i = 0; i < 10; ++i) {
    await press('Control+KeyV', [29, 47]);
    await page.waitForTimeout(100);
    if (await canvasPixel(page, 31, 31) === dab && await canvasPixel(page, 41, 31) === empty &&
        await canvasPixel(page, 31, 70) === empty) ++pasted;
    await press('Control+KeyZ', [29, 44]);
  }
  check(pasted === 10, `Ctrl+V at automation speed pastes, 10 of 10 (${pasted})`);
  await page.waitForTimeout(300);
  const dir = nativeRun(native + 'wait 10\n');
  const differ = await canvasMatches(page, readFileSync(join(dir, 'end.png')));
  check(differ === 0, `chords at automation speed (Ctrl+D, Ctrl+PgDn, Ctrl+V, Ctrl+Z) end as native (${differ} bytes differ)`);
  await page.close();
  rmSync(dir, { recursive: true, force: true });
}

// --- storage, upload and download -------------------------------------------------------------
async function reloadKeepsSaved(context, url) {
  const page = await startedPage(context, url);
  await click(page, 140, 5);
  await click(page, 140, 48);
  await page.keyboard.type('keep');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.dabwickStored > 0 &&
    (() => { try { FS.stat('/dabwick/enemies/KEEP.kve'); return true; } catch (e) { return false; } })(),
  null, { timeout: 10000 }).catch(() => {});
  const before = await readPageFile(page, WORK + '/KEEP.kve').catch(() => Buffer.alloc(0));
  const stored = await page.evaluate(() => window.dabwickStored);
  await page.waitForFunction((n) => window.dabwickStored > n, stored, { timeout: 10000 }).catch(() => {});
  await page.reload();
  await page.waitForFunction(() => window.dabwickFirstFrame !== undefined, null, { timeout: 20000 });
  const after = await readPageFile(page, WORK + '/KEEP.kve').catch(() => Buffer.alloc(0));
  check(before.length > 0 && after.equals(before), 'a reload keeps the saved enemy KEEP.kve');
  await page.close();
}

// The canvas's pixels with the pointer out of the way, as text.
async function canvasPixels(page) {
  await page.mouse.move(...await point(page, 250, 150));
  await page.waitForTimeout(100);
  return page.evaluate(() => {
    const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 320, 200).data;
    let s = '';
    for (let i = 0; i < data.length; i += 4) s += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return btoa(s);
  });
}

// A tab closed with unsaved work (no Save, no "leave page?" answered: as a crash leaves it) is
// offered its work on the next visit.
async function crashedTabRecovers(context, url) {
  const page = await startedPage(context, url);
  await click(page, 50, 50);  // a dab of the brush: unsaved work
  const copies = '/dabwick/state/dabwick/recovery';
  const copyWritten = () => page.evaluate((root) => {
    try {
      return FS.readdir(root).filter((n) => n[0] !== '.').some((d) =>
        FS.readdir(root + '/' + d).some((f) => f !== '.' && f !== '..' && !/lock/i.test(f)));
    } catch (e) {
      return false;
    }
  }, copies);
  for (let i = 0; i < 50 && !await copyWritten(); ++i) await page.waitForTimeout(100);
  const stored = await page.evaluate(() => window.dabwickStored);
  await page.waitForFunction((n) => window.dabwickStored > n, stored, { timeout: 10000 });
  check(/ \*$/.test(await page.title()), `the dab is unsaved work (${await page.title()})`);
  const painted = await canvasPixels(page);
  await page.close();  // no beforeunload: the tab is simply gone
  const next = await startedPage(context, url);
  await next.waitForTimeout(300);
  await click(next, 119, 114);  // Yes, recover it
  await next.waitForFunction(() => / \*$/.test(document.title), null, { timeout: 10000 }).catch(() => {});
  await next.waitForTimeout(300);
  check(/ \*$/.test(await next.title()) && (await canvasPixels(next)) === painted,
    `the next visit recovers the unsaved work: the same screen (${await next.title()})`);
  const left = await next.evaluate((root) => FS.readdir(root).filter((n) => n[0] !== '.').length, copies);
  check(left === 1, `only the new tab's own copy folder is left (${left})`);
  await next.close();
}

// The entries of a .zip whose entries are stored.
function storedZip(bytes) {
  const entries = {};
  for (let at = 0; bytes.readUInt32LE(at) === 0x04034b50;) {
    const size = bytes.readUInt32LE(at + 18), nameLength = bytes.readUInt16LE(at + 26);
    const extra = bytes.readUInt16LE(at + 28);
    const name = bytes.subarray(at + 30, at + 30 + nameLength).toString();
    const start = at + 30 + nameLength + extra;
    entries[name] = bytes.subarray(start, start + size);
    at = start + size;
  }
  return entries;
}

async function uploadThenDownload(context, url) {
  const dir = nativeRun(readFileSync(join(repo, 'tests/scenarios/draw_enemy.txt'), 'utf8'));
  const enemy = folderFiles(dir);
  const wanted = Object.fromEntries(Object.entries(enemy).filter(([n]) => /^DRAGON/.test(n)));
  const page = await startedPage(context, url, { storage: 'memory' });
  const loose = Object.entries(wanted).map(([n, data]) => ({ name: n.split('/').pop(), mimeType: 'application/octet-stream', buffer: data }));
  await page.setInputFiles('#upload', loose);
  await page.waitForFunction(() => /uploaded/.test(document.getElementById('status').textContent), null, { timeout: 10000 }).catch(() => {});
  // File > Open, the first row of the list, OK, as open_and_save_as.txt does.
  await click(page, 140, 5);
  await click(page, 140, 28);
  await page.waitForTimeout(200);
  await click(page, 60, 67);
  await click(page, 185, 157);
  await page.waitForFunction(() => /DRAGON/.test(document.title), null, { timeout: 10000 }).catch(() => {});
  check(/DRAGON/.test(await page.title()), `the uploaded enemy opens (${await page.title()})`);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), page.click('#download')]);
  const zipPath = join(dir, 'download.zip');
  await download.saveAs(zipPath);
  const zipped = storedZip(readFileSync(zipPath));
  sameFiles(zipped, wanted, 'upload then download of DRAGON');
  // The same archive uploaded into a fresh page lands as the same files.
  const second = await startedPage(context, url, { storage: 'memory' });
  await second.setInputFiles('#upload', zipPath);
  await second.waitForFunction(() => /uploaded/.test(document.getElementById('status').textContent), null, { timeout: 10000 }).catch(() => {});
  const landed = Object.fromEntries(Object.entries(await pageFiles(second)).filter(([n]) => /^DRAGON/.test(n)));
  sameFiles(landed, wanted, 'the downloaded .zip uploaded again');
  await second.close();
  // Unsaved work: closing the page asks the browser's own question.
  let asked = false;
  page.on('dialog', async (d) => { asked = d.type() === 'beforeunload'; await d.dismiss(); });
  await click(page, 50, 50);  // a dab of the brush on the canvas view
  await page.waitForTimeout(200);
  await page.close({ runBeforeUnload: true });
  await new Promise((r) => setTimeout(r, 500));
  check(asked, 'closing the page with unsaved work asks "leave page?"');
  rmSync(dir, { recursive: true, force: true });
}

const server = await startServer(pageDir, here);
const browser = await startBrowser();
try {
  for (const [name, test] of [['scenarios', scenarios], ['real input', realInput], ['wheel', wheelZooms],
    ['chords', chords],
    ['reload', reloadKeepsSaved], ['crashed tab', crashedTabRecovers],
    ['upload and download', uploadThenDownload]]) {
    try {
      await test(browser.context, server.url);
    } catch (e) {
      check(false, `${name}: ${e.stack || e}`);
    }
  }
} finally {
  await browser.stop();
  server.stop();
}
console.log(failures ? `${failures} checks failed` : 'page tests: ok');
process.exit(failures ? 1 : 0);
