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
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, symlinkSync, writeFileSync, copyFileSync } from 'node:fs';
import { connect } from 'node:net';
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

// A Save and then the file dialog within the same second: the page's file system keeps whole
// seconds, so the folder's times have not moved, yet the dialog lists what the Save wrote. The
// page's clock stands still, so that every step falls within one second.
const SAME_SECOND = `keydown 57
keyup 57
mouse 21 21; down left       # a dab: something to save
up left
mouse 140 5; down left       # File > Save As "bat"
up left
mouse 140 48; down left
up left
text bat
char 13
wait 8
mouse 140 5; down left       # File > Open at once: BAT.kve is listed
up left
mouse 140 28; down left
up left
wait 3
shot open.png
mouse 60 67                  # its row, OK
down left
up left
mouse 185 157
down left
up left
wait 8
mouse 30 30; down left       # another dab, saved as "dragon"
up left
mouse 140 5; down left
up left
mouse 140 48; down left
up left
text dragon
char 13
wait 8
mouse 140 5; down left       # File > Save As at once: the folders listed are ., .., BAT, DRAGON
up left
mouse 140 48; down left
up left
wait 3
shot save-as.png
mouse 190 91                 # DRAGON's row: into it
down left
up left
wait 3
shot into.png
text copy                    # saved there as DRAGON\COPY.kve
char 13
wait 8
`;
async function sameSecond(context, url) {
  const dir = scratch();
  writeFileSync(join(dir, 'run.txt'), SAME_SECOND);
  const args = ['--headless', '--script', 'run.txt', '--screenshot', 'end.png'];
  const files = base64Files(folderFiles(dir));
  execFileSync(dabwick, args, { cwd: dir, stdio: 'inherit' });
  const page = await openPage(context, url, { storage: 'memory', folder: dir, args, files },
    (p) => p.clock.setFixedTime(new Date('2027-01-02T12:00:00.250Z')));
  check(await waitForEnd(page) === 0, 'a Save and a dialog in the same second end with status 0 in the page');
  sameFiles(await pageFiles(page, dir), folderFiles(dir), 'a Save and a dialog in the same second');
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

function withSub() {
  const dir = scratch();
  execFileSync('mkdir', [join(dir, 'SUB')]);
  writeFileSync(join(dir, 'SUB', 'notes.txt'), '');
  return dir;
}
// Characters typed with AltGr (Ctrl and Alt down, as Windows sends it) or Option are typed:
// "sub", AltGr+\, "b", AltGr+~ (with Shift), "1" names SUB\B~1; then Alt+PgDn stands for
// Ctrl+PgDn and moves the frame on.
async function otherKeyboards(context, url) {
  const page = await startedPage(context, url, { storage: 'memory', files: { 'SUB/notes.txt': '' } });
  await click(page, 21, 21);  // a dab
  await click(page, 140, 5);
  await click(page, 140, 48);
  const altGr = async (key, shift) => {
    await page.keyboard.down('Control');
    await page.keyboard.down('Alt');
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
    await page.keyboard.up('Alt');
    await page.keyboard.up('Control');
  };
  await page.keyboard.type('sub');
  await altGr('Backslash');
  await page.keyboard.type('b');
  await altGr('Backquote', true);
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.title === 'Dabwick 1.0 - SUB\\B~1', null, { timeout: 10000 }).catch(() => {});
  const saved = await page.evaluate(() => { try { return FS.stat('/dabwick/enemies/SUB/B~1.kve').size > 0; } catch (e) { return false; } });
  check(saved, `AltGr's \\ and ~ are typed into a name: SUB\\B~1.kve is saved (${await page.title()})`);
  await page.mouse.move(...await point(page, 21, 21));
  await page.waitForTimeout(100);
  await page.keyboard.down('Alt');
  await page.keyboard.press('PageDown');
  await page.keyboard.up('Alt');
  await page.waitForTimeout(300);
  const dir = nativeRun('keydown 57\nkeyup 57\nmouse 21 21\ndown left\nup left\nmouse 140 5\ndown left\nup left\n' +
    'mouse 140 48\ndown left\nup left\ntext sub\\b~1\nchar 13\nwait 8\nmouse 21 21\nwait 2\n' +
    'keydown 29\nkeydown 81\nwait 2\nkeyup 81\nkeyup 29\nwait 10\n', withSub());
  const differ = await canvasMatches(page, readFileSync(join(dir, 'end.png')));
  check(differ === 0, `Alt+PgDn stands for Ctrl+PgDn: the frame moves on, as native (${differ} bytes differ)`);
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
  // Stored once nothing waits to be stored.
  await page.waitForFunction(() => window.dabwickUnstored() === 0, null, { timeout: 10000 }).catch(() => {});
  await page.reload();
  await page.waitForFunction(() => window.dabwickFirstFrame !== undefined, null, { timeout: 20000 });
  const after = await readPageFile(page, WORK + '/KEEP.kve').catch(() => Buffer.alloc(0));
  check(before.length > 0 && after.equals(before), 'a reload keeps the saved enemy KEEP.kve');
  await page.close();
}

// --- tabs ------------------------------------------------------------------------------------
async function saveAs(page, name) {
  await click(page, 140, 5);
  await click(page, 140, 48);
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => document.title === 'Dabwick 1.0 - ' + n, name.toUpperCase(), { timeout: 10000 }).catch(() => {});
  await page.waitForFunction(() => window.dabwickUnstored() === 0, null, { timeout: 10000 }).catch(() => {});
}
const pageHas = (page, path) => page.evaluate((p) => { try { FS.stat(p); return true; } catch (e) { return false; } }, path);
const stored = (page) => page.evaluate(() => window.dabwickUnstored() === 0);

// Tabs of one browser: each stores only the files it changed, and takes in what the others
// stored, so an idle tab never removes another's Save, and of two Saves of one enemy the later
// one stands. (A browser of its own, so that no other test's tab takes part.)
async function tabs(_, url) {
  const own = await startBrowser();
  try {
    const a = await startedPage(own.context, url);
    const b = await startedPage(own.context, url);
    await click(a, 21, 21);
    await a.evaluate(() => { window.dabwickStoredPaths = []; });
    await saveAs(a, 'alpha');
    const paths = await a.evaluate(() => window.dabwickStoredPaths);
    const foreign = paths.filter((p) => !/^\/dabwick\/enemies\/(ALPHA\.kve|ALPHA\/[^/]+|\.ALPHA\.k[^/]*)$/i.test(p) &&
      !p.startsWith('/dabwick/state/'));
    check(paths.some((p) => /ALPHA\.kve$/.test(p)) && paths.some((p) => /ALPHA\/a0\.spr$/.test(p)) && foreign.length === 0,
      `a Save of ALPHA stores only its own files (${paths.length} stored${foreign.length ? '; also ' + foreign.join(', ') : ''})`);
    await b.waitForTimeout(5000);  // the other tab idles
    check(await pageHas(b, WORK + '/ALPHA.kve'), 'the idle tab has taken in ALPHA');
    const c = await startedPage(own.context, url);
    check(await pageHas(c, WORK + '/ALPHA.kve'), 'after 5 s of the other tab idling, a new tab finds ALPHA');
    await c.close();

    // Both tabs save SAME, b later: b's bytes stand, in storage and in a.
    await saveAs(a, 'same');
    for (let i = 0; i < 50 && !await pageHas(b, WORK + '/SAME.kve'); ++i) await b.waitForTimeout(100);
    await click(b, 140, 5);  // b opens SAME (File > Open, its first row is ALPHA, the second SAME)
    await click(b, 140, 28);
    await b.waitForTimeout(200);
    await click(b, 60, 75);
    await click(b, 185, 157);
    await b.waitForFunction(() => document.title === 'Dabwick 1.0 - SAME', null, { timeout: 10000 }).catch(() => {});
    await click(b, 60, 60);  // another dab, saved
    await b.keyboard.press('Control+KeyS');
    await b.waitForFunction(() => document.title === 'Dabwick 1.0 - SAME', null, { timeout: 10000 }).catch(() => {});
    await b.waitForFunction(() => window.dabwickUnstored() === 0, null, { timeout: 10000 }).catch(() => {});
    const later = await readPageFile(b, WORK + '/SAME/a0.spr');
    for (let i = 0; i < 50 && !(await readPageFile(a, WORK + '/SAME/a0.spr')).equals(later); ++i) await a.waitForTimeout(100);
    const next = await startedPage(own.context, url);
    const kept = await readPageFile(next, WORK + '/SAME/a0.spr');
    const inA = await readPageFile(a, WORK + '/SAME/a0.spr');
    check(later.length > 0 && kept.equals(later) && inA.equals(later),
      'two tabs saving one enemy keep the later save: in storage and in the other tab');
    await Promise.all([a.close(), b.close(), next.close()]);
  } finally {
    await own.stop();
  }
}

// A reload keeps the view's choices (view.ini lives in the page's storage) and reopens the enemy
// that was open, at the frame it showed: the same screen as before the reload.
async function reloadKeepsView(_, url) {
  const own = await startBrowser();
  try {
    const page = await startedPage(own.context, url);
    await click(page, 21, 21);
    await saveAs(page, 'view');
    await click(page, 25, 115);  // the next-frame button, twice: frame 2 shows
    await click(page, 25, 115);
    await page.keyboard.press('KeyO');  // the onion skin
    await page.waitForTimeout(100);
    await page.keyboard.press('KeyG');  // the grid
    await page.waitForTimeout(300);
    await page.waitForFunction(() => window.dabwickUnstored() === 0, null, { timeout: 10000 }).catch(() => {});
    const before = await canvasPixels(page);
    const ini = await readPageFile(page, '/dabwick/config/dabwick/view.ini').catch(() => Buffer.alloc(0));
    const open = await page.evaluate(() => localStorage.getItem('dabwick-open'));
    check(open === '{"name":"VIEW","frame":2}', `the page keeps the enemy and its frame to reopen (${open})`);
    await page.reload();
    await page.waitForFunction(() => window.dabwickFirstFrame !== undefined, null, { timeout: 20000 });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.title === 'Dabwick 1.0 - VIEW', null, { timeout: 10000 }).catch(() => {});
    await page.waitForTimeout(600);
    check(/grid=1/.test(ini.toString()) && (await page.title()) === 'Dabwick 1.0 - VIEW' && (await canvasPixels(page)) === before,
      `a reload keeps view.ini's choices and reopens the enemy at its frame: the same screen (${await page.title()}; ${ini.toString().replace(/\n/g, ' ')})`);
    await page.close();
  } finally {
    await own.stop();
  }
}

// At device pixel ratios of 1.25 and 1.5 the canvas is a whole multiple of 320 x 200 device
// pixels placed on whole device pixels: in a screenshot every screen pixel is a square of the
// same whole number of device pixels, each of the canvas's own colour.
async function sharpAtAnyRatio(_, url) {
  for (const ratio of [1.25, 1.5]) {
    const own = await startBrowser({ deviceScaleFactor: ratio });
    try {
      const page = await startedPage(own.context, url, { storage: 'memory' });
      await page.mouse.move(0, 0);
      await page.waitForTimeout(300);
      const shot = await page.screenshot({ scale: 'device' });
      const result = await page.evaluate(async (b64) => {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
          { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const off = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        off.drawImage(bitmap, 0, 0);
        const seen = off.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const canvas = document.getElementById('canvas');
        const own = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
        const r = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio;
        const left = r.left * ratio, top = r.top * ratio, width = r.width * ratio, height = r.height * ratio;
        const scale = width / 320;
        // Layout keeps 1/64 of a CSS pixel; the canvas is painted on the device pixels nearest.
        const whole = (v) => Math.abs(v - Math.round(v)) < 0.05;
        if (!whole(left) || !whole(top) || !whole(scale) || Math.abs(height - 200 * scale) > 0.05)
          return { scale, left, top, width, height, differ: -1 };
        const k = Math.round(scale), x0 = Math.round(left), y0 = Math.round(top);
        let differ = 0, first = null;
        for (let y = 0; y < 200 * k; ++y)
          for (let x = 0; x < 320 * k; ++x) {
            const s = ((y0 + y) * bitmap.width + x0 + x) * 4;
            const o = (Math.floor(y / k) * 320 + Math.floor(x / k)) * 4;
            if (seen[s] !== own[o] || seen[s + 1] !== own[o + 1] || seen[s + 2] !== own[o + 2]) {
              if (!differ) first = [x, y, [...seen.slice(s, s + 3)], [...own.slice(o, o + 3)]];
              ++differ;
            }
          }
        return { scale: k, left: x0, top: y0, differ, first };
      }, shot.toString('base64'));
      check(result.differ === 0,
        `at a device pixel ratio of ${ratio} every screen pixel is ${result.scale} x ${result.scale} device pixels of its colour (${JSON.stringify(result)})`);
      await page.close();
    } finally {
      await own.stop();
    }
  }
}

// A plain visit installs the service worker; with the network off, a reload still shows the
// editor from the kept files.
async function offline(_, url) {
  const own = await startBrowser();
  try {
    const page = await openPage(own.context, url);
    await page.waitForFunction(() => window.dabwickFirstFrame !== undefined, null, { timeout: 20000 });
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100; ++i) {
        const cache = await caches.open('dabwick-page');
        if ((await cache.keys()).length >= 9) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      return false;
    });
    check(kept, 'a visit keeps the page\'s files for use offline');
    await own.context.setOffline(true);
    await page.reload();
    const started = await page.waitForFunction(() => window.dabwickFirstFrame !== undefined, null, { timeout: 20000 })
      .then(() => true, () => false);
    const title = await page.title();
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()).catch(() => null));
    check(started && title === 'Dabwick 1.0', `with the network off, a reload shows the editor (${title})`);
    check(manifest && manifest.display === 'standalone' && manifest.icons.length === 2,
      'the web app manifest names the page, its icons and display standalone, offline too');
    await own.context.setOffline(false);
    await page.close();
  } finally {
    await own.stop();
  }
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
  await page.waitForFunction(() => window.dabwickUnstored() === 0, null, { timeout: 10000 });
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
    entries[name].dosTime = [bytes.readUInt16LE(at + 10), bytes.readUInt16LE(at + 12)];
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
  // Each entry is dated by its file: the local time in DOS's fields (hour << 11 | minute << 5 |
  // seconds / 2; year - 1980 << 9 | month << 5 | day).
  const times = await page.evaluate((names) => names.map((n) => {
    const t = FS.stat('/dabwick/enemies/' + n).mtime;
    return [(t.getHours() << 11) | (t.getMinutes() << 5) | (t.getSeconds() >> 1),
      ((t.getFullYear() - 1980) << 9) | ((t.getMonth() + 1) << 5) | t.getDate()];
  }), Object.keys(zipped));
  const undated = Object.keys(zipped).filter((n, i) => zipped[n].dosTime.join() !== times[i].join() || times[i][1] < (40 << 9));
  check(undated.length === 0, `the download's entries carry their files' times (${undated.join(', ') || 'all'})`);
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

// --- hostile start-up files and requests --------------------------------------------------------
function tarOf(entries) {
  const blocks = [];
  for (const [name, data] of Object.entries(entries)) {
    const header = Buffer.alloc(512);
    header.write(name, 0);
    header.write('0000644\0', 100);
    header.write(data.length.toString(8).padStart(11, '0') + '\0', 124);
    header.write('0', 156);
    blocks.push(header, data, Buffer.alloc((512 - data.length % 512) % 512));
  }
  return Buffer.concat([...blocks, Buffer.alloc(1024)]);
}
const shipped = (name) => readFileSync(join(repo, 'data', name));
// A file written in the page's storage, as the page stores what is written: waited for until
// a storing begun after the write has finished.
async function storedWrite(page, path, text) {
  const before = await page.evaluate(([p, t]) => {
    FS.writeFile(p, t);
    return window.dabwickStored || 0;
  }, [path, text]);
  await page.waitForFunction((n) => window.dabwickStored > n && window.dabwickUnstored() === 0, before, { timeout: 10000 });
}
const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);

// In a browser of its own: a tab of another test left open would store its own copy of the
// files over these (tabs do not yet merge their writes).
async function damagedStartupFiles(_, url) {
  const own = await startBrowser();
  try {
    await damagedStartupFilesIn(own.context, url);
  } finally {
    await own.stop();
  }
}
async function damagedStartupFilesIn(context, url) {
  const page = await startedPage(context, url);
  // Each upload carries an enemy too: nothing of it lands when a start-up file is refused.
  const enemy = Buffer.from('not looked at');
  const cases = [
    ['default.pal', Buffer.from('JASC-P'), 'default.pal: ends too soon (error 62)'],
    ['dabwik.prf', Buffer.from('names.txt\r\nfast\r\n'), 'dabwik.prf: cannot be read (error 13)'],
    ['names.txt', Buffer.from(' 3 \r\nHitPts\r\n'), 'names.txt: ends too soon (error 62)'],
  ];
  for (const [name, bytes, message] of cases) {
    await page.setInputFiles('#upload', { name: 'mod.tar', mimeType: 'application/x-tar',
      buffer: tarOf({ [name]: bytes, 'REFUSED.kve': enemy }) });
    await page.waitForFunction(() => /uploaded/.test(document.getElementById('status').textContent), null, { timeout: 10000 }).catch(() => {});
    const said = await statusText(page);
    const kept = await readPageFile(page, WORK + '/' + name);
    const landed = await page.evaluate(() => { try { FS.stat('/dabwick/enemies/REFUSED.kve'); return true; } catch (e) { return false; } });
    check(said.startsWith('nothing uploaded: ' + message) && kept.equals(shipped(name)) && !landed,
      `a damaged ${name} uploaded is refused with the reader's message and the stored one kept (${said})`);
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
  }
  // A sound one goes in.
  const delay = Buffer.from('names.txt\r\n 9 \r\n');
  await page.setInputFiles('#upload', { name: 'dabwik.prf', mimeType: 'text/plain', buffer: delay });
  await page.waitForFunction(() => /uploaded/.test(document.getElementById('status').textContent), null, { timeout: 10000 }).catch(() => {});
  check((await readPageFile(page, WORK + '/dabwik.prf')).equals(delay), `a sound dabwik.prf uploaded replaces the stored one (${await statusText(page)})`);
  // A stored palette damaged anyway (as by an older page): the next visit starts with the shipped one.
  await storedWrite(page, '/dabwick/enemies/default.pal', 'JASC-P');
  await page.close();
  const next = await startedPage(context, url);
  const said = await statusText(next);
  const palette = await readPageFile(next, WORK + '/default.pal');
  check(palette.equals(shipped('default.pal')) && /default\.pal: ends too soon \(error 62\).*shipped/.test(said),
    `a damaged stored palette gives way to the shipped one, and the page says so (${said})`);
  const title = await next.title();
  check(title === 'Dabwick 1.0', `and the editor runs (${title})`);
  // The settings uploaded before stay: only what could not be read was replaced.
  check((await readPageFile(next, WORK + '/dabwik.prf')).equals(delay), 'the sound stored settings stay');
  await storedWrite(next, '/dabwick/enemies/dabwik.prf', shipped('dabwik.prf').toString());
  await next.close();
}

// The page's server: files inside its folder only, no listings, 400 for what it cannot read.
async function serverRefuses() {
  const dir = mkdtempSync(join(tmpdir(), 'dabwick-serve-'));
  const site = join(dir, 'site');
  execFileSync('mkdir', ['-p', join(site, 'folder')]);
  writeFileSync(join(site, 'index.html'), 'page');
  writeFileSync(join(site, 'folder', 'file.txt'), 'inside');
  writeFileSync(join(dir, 'secret.txt'), 'outside');
  symlinkSync(join(dir, 'secret.txt'), join(site, 'out.txt'));
  symlinkSync(dir, join(site, 'up'));
  symlinkSync('folder/file.txt', join(site, 'in.txt'));
  const served = await startServer(site, here);
  const port = Number(new URL(served.url).port);
  // A raw request, as a browser would never send it: the status line of the answer.
  const ask = (target) => new Promise((done) => {
    const socket = connect(port, '127.0.0.1', () => socket.end(`GET ${target} HTTP/1.1\r\nHost: x\r\n\r\n`));
    let answer = '';
    socket.on('data', (d) => { answer += d; });
    socket.on('close', () => done(answer.split('\r\n')[0]));
    socket.on('error', () => done('dropped'));
  });
  const cases = [
    ['/', '200'], ['/folder/file.txt', '200'], ['/in.txt', '200'],
    ['/%00', '400'], ['/%ff', '400'], ['/a%00b', '400'], ['nothing-slash', '400'],
    ['/out.txt', '404'], ['/up/secret.txt', '404'], ['/../secret.txt', '404'], ['/%2e%2e/secret.txt', '404'],
    ['/folder/', '404'], ['/up/', '404'],
  ];
  for (const [target, want] of cases) {
    const line = await ask(target);
    check(line.split(' ')[1] === want, `the server answers ${target} with ${want} (${line})`);
  }
  served.stop();
  rmSync(dir, { recursive: true, force: true });
}

const server = await startServer(pageDir, here);
const browser = await startBrowser();
try {
  const only = process.env.DABWICK_PAGE_ONLY;  // one test by name, while working on it
  for (const [name, test] of [['scenarios', scenarios], ['same second', sameSecond], ['real input', realInput],
    ['other keyboards', otherKeyboards], ['wheel', wheelZooms], ['chords', chords],
    ['reload', reloadKeepsSaved], ['crashed tab', crashedTabRecovers],
    ['upload and download', uploadThenDownload], ['damaged start-up files', damagedStartupFiles],
    ['server', serverRefuses], ['tabs', tabs], ['reload keeps the view', reloadKeepsView],
    ['device pixels', sharpAtAnyRatio], ['offline', offline]]) {
    if (only && name !== only) continue;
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
