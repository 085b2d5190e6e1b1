// The page around the editor: the canvas and its whole-number scaling, the page's events as
// the editor's input, the browser's storage for the enemies and the recovery copies, upload and
// download, fullscreen and the "leave page?" question. dabwick.js (the editor) calls the
// functions on Module.page; this file never reaches into the editor otherwise.
//
// Automation may set window.dabwickLaunch before this script runs:
//   { args: [...],            the editor's command line (default: none, the page's window)
//     files: {path: base64},  files put in the work folder before the start
//     storage: "memory",      a storage of its own that is gone with the page
//     folder: "/tmp/x" }      the work folder, for a memory storage (default /dabwick/enemies)
// window.dabwickEnded becomes {status, ms} when the editor ends (ms: how long it ran).
'use strict';

(function () {
  const ROOT = '/dabwick';             // the storage's mount point
  const WORK = ROOT + '/enemies';      // the editor's folder: enemies, palette, settings
  const STATE = ROOT + '/state';       // XDG_STATE_HOME: the recovery copies live below it
  const SHIPPED = ['default.pal', 'dabwik.prf', 'names.txt'];
  const launch = window.dabwickLaunch || {};
  const persistent = launch.storage !== 'memory';
  const work = !persistent && launch.folder ? launch.folder : WORK;

  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d', { alpha: false });
  const picture = context.createImageData(320, 200);
  const status = document.getElementById('status');
  const events = [];  // [kind, a, b] waiting for the next frame end
  let title = 'Dabwick 1.0';
  let firstFrameAt = null;

  const say = (text) => { status.textContent = text; };

  // --- the canvas --------------------------------------------------------------------------
  // The largest whole multiple of 320 x 200 device pixels that fits the space the page gives
  // the screen, placed on whole device pixels: at a device pixel ratio of 1.25 or 1.5 every
  // screen pixel is then as many device pixels wide as every other, so lines do not shimmer.
  // The browser keeps lengths in 1/64 of a CSS pixel, so sizes and places are whole numbers of
  // `step` device pixels, a length it keeps exactly (5 at 1.25, 3 at 1.5, 1 at 1 and 2).
  const gcd = (a, b) => (b ? gcd(b, a % b) : a);
  function exactStep(ratio) {
    for (let q = 1; q <= 640; ++q) {
      const units = q * 64 / ratio;
      if (Math.abs(units - Math.round(units)) < 1e-6) return q;
    }
    return 1;
  }
  function placeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const box = document.getElementById('screen').getBoundingClientRect();
    const step = exactStep(ratio);
    const every = step / gcd(step, 40);  // 320 k and 200 k are whole steps when k is a multiple
    const fits = Math.floor(Math.min(box.width * ratio / 320, box.height * ratio / 200));
    const scale = Math.max(1, fits >= every ? fits - fits % every : fits);
    const onStep = (v) => Math.round(v / step) * step;
    const left = onStep(box.width * ratio / 2 - 160 * scale);
    const top = onStep(box.height * ratio / 2 - 100 * scale);
    canvas.style.width = 320 * scale / ratio + 'px';
    canvas.style.height = 200 * scale / ratio + 'px';
    canvas.style.left = left / ratio + 'px';
    canvas.style.top = top / ratio + 'px';
  }
  window.addEventListener('resize', placeCanvas);
  document.addEventListener('fullscreenchange', placeCanvas);
  // A change of the ratio alone (the page zoomed, the window moved to another screen).
  (function watchRatio() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => { placeCanvas(); watchRatio(); }, { once: true });
  })();
  placeCanvas();

  // --- input -------------------------------------------------------------------------------
  const kind = { move: 1, down: 2, up: 3, keyDown: 4, keyUp: 5, character: 6, wheel: 7 };

  function screenPoint(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * 320 / r.width);
    const y = Math.floor((e.clientY - r.top) * 200 / r.height);
    return [Math.min(319, Math.max(0, x)), Math.min(199, Math.max(0, y))];
  }
  canvas.addEventListener('pointermove', (e) => events.push([kind.move, ...screenPoint(e)]));
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    events.push([kind.move, ...screenPoint(e)], [kind.down, e.button, 0]);
    e.preventDefault();
  });
  canvas.addEventListener('pointerup', (e) => {
    events.push([kind.move, ...screenPoint(e)], [kind.up, e.button, 0]);
    e.preventDefault();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  let wheelRest = 0;  // part of a notch not yet given
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    const perNotch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
    wheelRest -= e.deltaY / perNotch;
    const notches = Math.trunc(wheelRest);
    if (notches !== 0) {
      wheelRest -= notches;
      events.push([kind.wheel, notches, 0]);
    }
  }, { passive: false });

  // KeyboardEvent.code to the USB usage number of the key (the editor maps those to PC codes).
  const usage = { Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45,
    Equal: 46, BracketLeft: 47, BracketRight: 48, Backslash: 49, Semicolon: 51, Quote: 52,
    Backquote: 53, Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70,
    ScrollLock: 71, Pause: 72, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
    PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83,
    NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
    NumpadDecimal: 99, IntlBackslash: 100, ControlLeft: 224, ShiftLeft: 225, AltLeft: 226,
    MetaLeft: 227, ControlRight: 228, ShiftRight: 229, AltRight: 230 };
  for (let i = 0; i < 26; ++i) usage['Key' + String.fromCharCode(65 + i)] = 4 + i;
  for (let i = 1; i <= 9; ++i) usage['Digit' + i] = 29 + i;
  usage.Digit0 = 39;
  for (let i = 1; i <= 12; ++i) usage['F' + i] = 57 + i;
  for (let i = 1; i <= 9; ++i) usage['Numpad' + i] = 88 + i;
  usage.Numpad0 = 98;
  const CTRL = 224, ALT = 226;

  // Alt+N, Alt+W, Alt+PgUp and Alt+PgDn stand for Ctrl+N, Ctrl+W, Ctrl+PgUp and Ctrl+PgDn,
  // which the browser keeps for itself: while the key is held the editor sees Ctrl, not Alt.
  const standIns = new Set(['KeyN', 'KeyW', 'PageUp', 'PageDown']);
  let standingIn = null;

  function typing(e) { return e.target instanceof HTMLInputElement; }
  // A key whose value is one character types it whatever the modifiers: AltGr (which Windows
  // reports as Ctrl+Alt) and a Mac's Option give `\` and `~` on many keyboards. Ctrl alone or
  // Command keeps it a command (Ctrl+S), and so does Alt alone on a stand-in's key.
  function typedCharacter(e) {
    if (e.key.length !== 1 || e.metaKey) return false;
    if (e.ctrlKey && !e.altKey) return false;
    return !(e.altKey && !e.ctrlKey && standIns.has(e.code));
  }
  document.addEventListener('keydown', (e) => {
    if (typing(e)) return;
    const code = usage[e.code];
    if (code === undefined) return;
    e.preventDefault();
    if (e.altKey && !e.ctrlKey && standIns.has(e.code) && !e.repeat) {
      standingIn = e.code;
      // An Alt press the editor has not taken yet is dropped (a press and a release in one
      // frame would still show it held); one it has taken is released.
      const waiting = events.findIndex((v) => v[0] === kind.keyDown && (v[1] === ALT || v[1] === ALT + 4));
      if (waiting >= 0) events.splice(waiting, 1);
      else events.push([kind.keyUp, ALT, 0], [kind.keyUp, ALT + 4, 0]);
      events.push([kind.keyDown, CTRL, 0]);
    }
    events.push([kind.keyDown, code, e.repeat ? 1 : 0]);
    if (typedCharacter(e)) events.push([kind.character, e.key.charCodeAt(0), 0]);
  });
  document.addEventListener('keyup', (e) => {
    if (typing(e)) return;
    const code = usage[e.code];
    if (code === undefined) return;
    e.preventDefault();
    events.push([kind.keyUp, code, 0]);
    if (standingIn === e.code) {
      standingIn = null;
      events.push([kind.keyUp, CTRL, 0]);
    }
  });
  // Keys held when the page loses the focus would never come up.
  window.addEventListener('blur', () => {
    for (const code of Object.values(usage)) events.push([kind.keyUp, code, 0]);
    events.push([kind.up, 0, 0], [kind.up, 2, 0]);
  });

  // --- what the editor calls ---------------------------------------------------------------
  const page = {
    present(pointer) {
      picture.data.set(Module.HEAPU8.subarray(pointer, pointer + 320 * 200 * 4));
      context.putImageData(picture, 0, 0);
      if (firstFrameAt === null) {
        firstFrameAt = performance.now();
        window.dabwickFirstFrame = firstFrameAt;
      }
    },
    takeEvents(into, most) {
      const n = Math.min(most, events.length);
      const heap = Module.HEAP32;
      for (let i = 0; i < n; ++i) heap.set(events[i], (into >> 2) + i * 3);
      events.splice(0, n);
      return n;
    },
    setTitle(text) {
      title = text;
      document.title = text;
      rememberOpen();
    },
    setFrame(frame) {
      shownFrame = frame;
      rememberOpen();
    },
    toggleFullscreen() { toggleFullscreen(); },
    betweenFrames() {
      for (const job of betweenFrames.splice(0)) job();
    },
  };
  // Work that calls the editor's code while it runs waits for the next frame end (a call while
  // the editor sleeps would not return right); once the editor has ended it runs at once.
  const betweenFrames = [];
  let editorRunning = false;
  function atFrameEnd(job) {
    if (!editorRunning) return job();
    return new Promise((done, failed) => betweenFrames.push(() => {
      try {
        done(job());
      } catch (e) {
        failed(e);
      }
    }));
  }

  // The title is "Dabwick 1.0[ - NAME][ *][ (no recovery copy)]"; names hold no "*".
  function unsaved() { return / \*( |$)/.test(title); }
  // The document's name as the title shows it ("SUB\BAT"), or "".
  function documentName() {
    const m = /^Dabwick 1\.0 - (.*?)( \*)?( \(no recovery copy\))?$/.exec(title);
    return m ? m[1] : '';
  }

  function toggleFullscreen() {
    const screen = document.getElementById('screen');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else screen.requestFullscreen().catch(() => say('the browser refused fullscreen'));
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  window.addEventListener('beforeunload', (e) => {
    flushStorage();
    if (unsaved()) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  // --- storage -----------------------------------------------------------------------------
  // Only what this tab changed goes to the browser's storage, entry by entry: another tab's
  // files are never written over or removed by a tab that did not touch them. A tab tells the
  // others what it stored, and they take those entries in, so every tab sees every Save. Of two
  // tabs saving one enemy, the later save stands.
  const changed = new Set();  // paths below ROOT written, moved or removed since the last store
  let storing = false, again = false;
  let applying = false;       // another tab's entries being put in place: not stored again
  const channel = persistent && 'BroadcastChannel' in window ? new BroadcastChannel('dabwick-storage') : null;
  const unstored = () => changed.size + (storing || flushWaits ? 1 : 0);
  window.dabwickUnstored = unstored;  // for automation

  function withStore(mode, work, done) {
    IDBFS.getDB(ROOT, (error, db) => {
      if (error) return done(error);
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], mode);
      transaction.oncomplete = () => done(null);
      transaction.onerror = (e) => {
        e.preventDefault();
        done(transaction.error || 'a storage transaction failed');
      };
      work(transaction.objectStore(IDBFS.DB_STORE_NAME));
    });
  }
  const below = (path) => IDBKeyRange.bound(path + '/', path + '/\uffff');
  function localEntry(path) {
    let entry = null;
    IDBFS.loadLocalEntry(path, (error, e) => { entry = error ? null : e; });
    return entry;
  }
  // The entries to put for `path`: its folders up from ROOT, itself, and all below a folder.
  function entriesFor(path, into) {
    for (let at = path.lastIndexOf('/'); at > ROOT.length; at = path.lastIndexOf('/', at - 1)) {
      const folder = path.slice(0, at);
      const entry = into.has(folder) ? null : localEntry(folder);
      if (entry) into.set(folder, entry);
    }
    const entry = localEntry(path);
    if (!entry) return false;
    into.set(path, entry);
    if (FS.isDir(entry.mode))
      for (const name of FS.readdir(path)) if (name !== '.' && name !== '..') entriesFor(path + '/' + name, into);
    return true;
  }

  function flushStorage() {
    if (!persistent || !changed.size) return;
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    const paths = [...changed].sort();
    changed.clear();
    const puts = new Map(), gone = [];
    for (const path of paths) if (!entriesFor(path, puts)) gone.push(path);
    withStore('readwrite', (store) => {
      for (const path of gone) {
        store.delete(path);
        store.delete(below(path));
      }
      for (const [path, entry] of puts) store.put(entry, path);
    }, (error) => {
      storing = false;
      if (error) say('could not write the browser storage: ' + error);
      else {
        window.dabwickStored = (window.dabwickStored || 0) + 1;  // for automation
        // The files put and the paths removed, for automation to count.
        (window.dabwickStoredPaths = window.dabwickStoredPaths || []).push(
          ...[...puts.keys()].filter((p) => !FS.isDir(puts.get(p).mode)), ...gone);
        if (channel) channel.postMessage({ paths });
      }
      if (again) {
        again = false;
        flushStorage();
      }
    });
  }

  // Another tab stored `paths`: what storage now holds for them replaces this tab's copy.
  function takeIn(paths) {
    const found = new Map();
    withStore('readonly', (store) => {
      for (const path of paths) {
        store.get(path).onsuccess = (e) => found.set(path, e.target.result || null);
        const keys = store.getAllKeys(below(path));
        const values = store.getAll(below(path));
        values.onsuccess = () => keys.result.forEach((k, i) => found.set(k, values.result[i]));
      }
    }, (error) => {
      if (error) return;
      applying = true;
      try {
        for (const path of [...found.keys()].sort()) {
          const entry = found.get(path);
          if (entry) {
            makeFolders(path.slice(0, path.lastIndexOf('/')));
            IDBFS.storeLocalEntry(path, entry, () => {});
          }
          else if (exists(path)) removeTree(path);
        }
      } finally {
        applying = false;
      }
    });
  }
  function removeTree(path) {
    if (FS.isDir(FS.stat(path).mode)) {
      for (const name of FS.readdir(path)) if (name !== '.' && name !== '..') removeTree(path + '/' + name);
      FS.rmdir(path);
    } else {
      FS.unlink(path);
    }
  }
  if (channel) channel.onmessage = (e) => takeIn(e.data.paths || []);

  // A file written, moved or removed below the mount goes to storage at the next frame end
  // (the editor only yields between frames, so a Save is whole by then).
  function touched(path) {
    if (!path || applying) return;
    path = PATH.normalize(path.startsWith('/') ? path : FS.cwd() + '/' + path);
    if (!path.startsWith(ROOT + '/')) return;
    changed.add(path);
    if (!flushWaits) {
      flushWaits = true;
      setTimeout(() => {
        flushWaits = false;
        flushStorage();
      }, 0);
    }
  }
  let flushWaits = false;

  function watchWrites() {
    const watch = (name, paths) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        for (const p of paths(args)) touched(typeof p === 'string' ? p : '');
        return result;
      };
    };
    // A file closed after writing (not a folder read, not a file only read).
    const written = (stream) => stream && stream.node && FS.isFile(stream.node.mode) && (stream.flags & 3) !== 0;
    watch('close', ([stream]) => [written(stream) ? stream.path : '']);
    watch('rename', ([from, to]) => [from, to]);
    watch('unlink', ([path]) => [path]);
    watch('rmdir', ([path]) => [path]);
    watch('mkdir', ([path]) => [path]);
    // Writes into a file held open (the lock file's record of a save in progress).
    watch('write', ([stream]) => [written(stream) ? stream.path : '']);
    watch('ftruncate', ([fd]) => [FS.getStream(fd) ? FS.getStream(fd).path : '']);
    watch('truncate', ([path]) => [path]);
  }

  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (e) {
      return false;
    }
  }
  function makeFolders(path) {
    let at = '';
    for (const part of path.split('/').filter((p) => p)) {
      at += '/' + part;
      if (!exists(at)) FS.mkdir(at);
    }
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // --- the start-up files ---------------------------------------------------------------------
  // What start-up's own readers make of the palette, settings and name list in `folder`: null
  // when they read, otherwise {file: 1 palette, 2 settings, 3 name list, message}.
  function dataProblem(folder) {
    const pointer = Module.ccall('dabwick_data_files_problem', 'number', ['string'], [folder]);
    const text = UTF8ToString(pointer);
    Module._free(pointer);
    if (!text) return null;
    const tab = text.indexOf('\t');
    return { file: Number(text.slice(0, tab)), message: text.slice(tab + 1) };
  }
  // The name list the settings file in `folder` names (its first line), or ''.
  function nameListOf(folder) {
    const settings = findEntry(folder, 'dabwik.prf');
    if (!settings) return '';
    return new TextDecoder().decode(FS.readFile(settings)).split(/\r?\n/)[0].trim();
  }
  // Stored start-up files that start-up could not read give way to the shipped ones, so that
  // the editor starts; the page says which.
  function mendStartupFiles() {
    const mended = [];
    for (let round = 0; round < SHIPPED.length; ++round) {
      const problem = dataProblem(work);
      if (!problem) break;
      // A list the settings cannot find or read: the shipped settings and list, which go together.
      const names = problem.file === 1 ? ['default.pal'] : problem.file === 2 ? ['dabwik.prf']
        : ['dabwik.prf', 'names.txt'];
      for (const name of names) {
        const stored = findEntry(work, name);
        if (stored) FS.unlink(stored);
        FS.writeFile(work + '/' + name, FS.readFile('/shipped/' + name));
      }
      mended.push(problem.message);
    }
    if (mended.length)
      say('the stored start-up files could not be read (' + mended.join('; ') + '): the shipped ones are used');
  }

  function prepareFolders() {
    makeFolders(work);
    makeFolders(STATE);
    for (const name of SHIPPED)
      if (!exists(work + '/' + name)) FS.writeFile(work + '/' + name, FS.readFile('/shipped/' + name));
    if (persistent) mendStartupFiles();
    for (const [path, data] of Object.entries(launch.files || {})) {
      const full = path.startsWith('/') ? path : work + '/' + path;
      makeFolders(full.slice(0, full.lastIndexOf('/')));
      FS.writeFile(full, fromBase64(data));
    }
    flushStorage();
  }

  // --- upload and download -----------------------------------------------------------------
  function safeParts(path) {
    const parts = path.split(/[\\/]/).filter((p) => p && p !== '.');
    return parts.some((p) => p === '..') ? null : parts;
  }

  async function inflateRaw(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The entries of a .zip (stored or deflated), found through its central directory.
  async function readZip(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = bytes.length - 22;
    while (end >= 0 && view.getUint32(end, true) !== 0x06054b50) --end;
    if (end < 0) throw new Error('not a zip archive');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const entries = [];
    const decoder = new TextDecoder();
    for (let i = 0; i < count; ++i) {
      if (view.getUint32(at, true) !== 0x02014b50) throw new Error('a damaged zip archive');
      const method = view.getUint16(at + 10, true);
      const packedSize = view.getUint32(at + 20, true);
      const nameLength = view.getUint16(at + 28, true);
      const extra = view.getUint16(at + 30, true), comment = view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + extra + comment;
      if (name.endsWith('/')) continue;
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      const data = bytes.subarray(start, start + packedSize);
      if (method === 0) entries.push({ name, data: data.slice() });
      else if (method === 8) entries.push({ name, data: await inflateRaw(data) });
      else throw new Error(name + ': a compression this page cannot read');
    }
    return entries;
  }

  // The files of a .tar (ustar or plain).
  function readTar(bytes) {
    const entries = [];
    const decoder = new TextDecoder();
    const text = (from, length) => decoder.decode(bytes.subarray(from, from + length)).replace(/\0.*$/s, '');
    for (let at = 0; at + 512 <= bytes.length;) {
      const name = text(at, 100);
      if (!name) break;
      const size = parseInt(text(at + 124, 12).trim() || '0', 8);
      const type = String.fromCharCode(bytes[at + 156]);
      const prefix = text(at + 345, 155);
      if (type === '0' || type === '\0')
        entries.push({ name: (prefix ? prefix + '/' : '') + name, data: bytes.slice(at + 512, at + 512 + size) });
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return entries;
  }

  // Where uploaded files go in the work folder: an archive's or a folder's own layout, with a
  // top folder that holds no enemy file taken off; loose frame images go into the folder of
  // the one enemy file uploaded with them.
  function placeUploads(entries) {
    let lists = entries.map((e) => ({ parts: safeParts(e.name), data: e.data }));
    if (lists.some((e) => !e.parts || !e.parts.length)) throw new Error('a file name that leaves the folder');
    while (lists.length && lists.every((e) => e.parts.length > 1 && e.parts[0] === lists[0].parts[0]))
      lists = lists.map((e) => ({ parts: e.parts.slice(1), data: e.data }));
    const enemies = lists.filter((e) => e.parts.length === 1 && /\.kve$/i.test(e.parts[0]));
    const folder = FS.cwd();
    checkStartupUploads(folder, lists.filter((e) => e.parts.length === 1));
    for (const e of lists) {
      let parts = e.parts;
      if (parts.length === 1 && /\.spr$/i.test(parts[0])) {
        if (enemies.length !== 1) throw new Error('frame images need the one enemy file they belong to');
        parts = [enemies[0].parts[0].replace(/\.[^.]*$/, ''), parts[0]];
      }
      const path = folder + '/' + parts.join('/');
      makeFolders(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, e.data);
    }
    return lists.length;
  }

  // Uploaded start-up files (the palette, the settings, the name list they name) are read by
  // start-up's own readers, beside the folder's others, before anything is replaced: one that
  // cannot be read refuses the upload, and the folder's own stays.
  const CHECK = '/tmp/dabwick-upload-check';
  function checkStartupUploads(folder, loose) {
    const lower = (n) => n.toLowerCase();
    const uploaded = new Map(loose.map((e) => [lower(e.parts[0]), e]));
    const settings = uploaded.get('dabwik.prf');
    const list = settings ? new TextDecoder().decode(settings.data).split(/\r?\n/)[0].trim()
      : nameListOf(folder);
    const startup = ['default.pal', 'dabwik.prf', lower(list)];
    if (!startup.some((n) => uploaded.has(n))) return;
    if (exists(CHECK)) for (const n of FS.readdir(CHECK)) if (n !== '.' && n !== '..') FS.unlink(CHECK + '/' + n);
    makeFolders(CHECK);
    for (const name of startup) {
      if (!name || name.includes('/') || name.includes('\\')) continue;
      const e = uploaded.get(name);
      const stored = e ? null : findEntry(folder, name);
      if (e) FS.writeFile(CHECK + '/' + e.parts[0], e.data);
      else if (stored && FS.isFile(FS.stat(stored).mode)) FS.writeFile(CHECK + '/' + name, FS.readFile(stored));
    }
    const problem = dataProblem(CHECK);
    if (problem) throw new Error(problem.message + '; the folder keeps its own');
  }

  async function upload(files) {
    try {
      const entries = [];
      for (const file of files) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const path = file.webkitRelativePath || file.name;
        if (/\.zip$/i.test(file.name)) entries.push(...await readZip(bytes));
        else if (/\.tar$/i.test(file.name)) entries.push(...readTar(bytes));
        else entries.push({ name: path, data: bytes });
      }
      const n = await atFrameEnd(() => placeUploads(entries));
      say(n + ' file' + (n === 1 ? '' : 's') + ' uploaded; File > Open shows them');
    } catch (e) {
      say('nothing uploaded: ' + e.message);
    }
  }
  for (const id of ['upload', 'upload-folder']) {
    const input = document.getElementById(id);
    input.addEventListener('change', () => {
      upload([...input.files]);
      input.value = '';
      canvas.focus();
    });
  }

  // The entry of `folder` named `name` whatever its case, or null.
  function findEntry(folder, name) {
    if (!exists(folder)) return null;
    const wanted = name.toLowerCase();
    const hit = FS.readdir(folder).find((n) => n.toLowerCase() === wanted);
    return hit === undefined ? null : folder + '/' + hit;
  }

  const crcTable = (() => {
    const t = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      t[n] = c >>> 0;
    }
    return t;
  })();
  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  // A time as a .zip keeps it: the local time in the fields of DOS, the time in 2 s steps
  // (hour 5 bits, minute 6, seconds / 2 5), the date from 1980 (year 7 bits, month 4, day 5).
  function dosTime(date) {
    const year = Math.min(2107, Math.max(1980, date.getFullYear()));
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  // A .zip of stored (uncompressed) entries, each dated by its file: any system opens it.
  function writeZip(entries) {
    const encoder = new TextEncoder();
    const chunks = [], central = [];
    let offset = 0;
    for (const e of entries) {
      const name = encoder.encode(e.name), crc = crc32(e.data), size = e.data.length;
      const when = dosTime(e.time);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 10, true);
      local.setUint16(10, when.time, true);
      local.setUint16(12, when.date, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, size, true);
      local.setUint32(22, size, true);
      local.setUint16(26, name.length, true);
      const record = new DataView(new ArrayBuffer(46));
      record.setUint32(0, 0x02014b50, true);
      record.setUint16(4, 20, true);
      record.setUint16(6, 10, true);
      record.setUint16(12, when.time, true);
      record.setUint16(14, when.date, true);
      record.setUint32(16, crc, true);
      record.setUint32(20, size, true);
      record.setUint32(24, size, true);
      record.setUint16(28, name.length, true);
      record.setUint32(42, offset, true);
      chunks.push(local, name, e.data);
      central.push(record, name);
      offset += 30 + name.length + size;
    }
    const centralSize = central.reduce((n, c) => n + c.byteLength, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob([...chunks, ...central, end], { type: 'application/zip' });
  }

  // The current enemy (its file and its folder of frame images) as one .zip.
  function enemyArchive() {
    const name = documentName();
    if (!name) return null;
    const parts = name.split(/[\\/]/).filter((p) => p);
    let folder = FS.cwd();
    for (const p of parts.slice(0, -1)) {
      folder = findEntry(folder, p);
      if (!folder) return null;
    }
    const base = parts[parts.length - 1].replace(/\..*$/, '');
    const file = findEntry(folder, base + '.kve');
    if (!file) return null;
    const entry = (path) => ({ name: path.slice(folder.length + 1), data: FS.readFile(path), time: FS.stat(path).mtime });
    const entries = [entry(file)];
    const frames = findEntry(folder, base);
    if (frames && FS.isDir(FS.stat(frames).mode))
      for (const f of FS.readdir(frames).filter((n) => n !== '.' && n !== '..').sort())
        if (FS.isFile(FS.stat(frames + '/' + f).mode))
          entries.push(entry(frames + '/' + f));
    return { name: base, blob: writeZip(entries) };
  }

  document.getElementById('download').addEventListener('click', () => {
    const archive = enemyArchive();
    canvas.focus();
    if (!archive) {
      say('save the enemy first: there is no enemy file to download');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(archive.blob);
    link.download = archive.name + '.zip';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say(unsaved() ? 'downloaded the enemy as last saved' : 'downloaded ' + archive.name + '.zip');
  });

  // --- reopening ---------------------------------------------------------------------------
  // The enemy open in the page's own window, as saved, is opened again at the next visit, at the
  // frame it showed (work not saved is offered from its recovery copy instead).
  const OPEN_KEY = 'dabwick-open';
  let shownFrame = 0;
  function rememberOpen() {
    if (!persistent || launch.args || reopening) return;
    try {
      if (unsaved() || !documentName()) localStorage.removeItem(OPEN_KEY);
      else localStorage.setItem(OPEN_KEY, JSON.stringify({ name: documentName(), frame: shownFrame }));
    } catch (e) { /* no local storage: nothing reopens */ }
  }
  // The enemy file last open, as its path below the work folder is spelled, and its frame; or
  // null.
  function lastOpen() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(OPEN_KEY) || 'null');
    } catch (e) { return null; }
    if (!kept || typeof kept.name !== 'string') return null;
    const parts = kept.name.split(/[\\/]/).filter((p) => p && p !== '.' && p !== '..');
    if (!parts.length) return null;
    let folder = work;
    for (const p of parts.slice(0, -1)) {
      folder = findEntry(folder, p);
      if (!folder) return null;
    }
    const file = findEntry(folder, parts[parts.length - 1].replace(/\..*$/, '') + '.kve');
    const frame = Number.isInteger(kept.frame) ? Math.min(41, Math.max(0, kept.frame)) : 0;
    return file ? { path: file.slice(work.length + 1), name: kept.name, frame } : null;
  }
  // Once the enemy is open again, PgDn (pressed in one frame, let go in the next) until its
  // frame shows; any input of the user's ends it.
  let reopening = null;
  function stepToFrame() {
    if (!reopening) return;
    if (title === 'Dabwick 1.0 - ' + reopening.name) {
      if (shownFrame >= reopening.frame) {
        reopening = null;
        rememberOpen();
        return;
      }
      const PAGE_DOWN = usage.PageDown;
      events.push(reopening.down ? [kind.keyUp, PAGE_DOWN, 0] : [kind.keyDown, PAGE_DOWN, 0]);
      reopening.down = !reopening.down;
    }
    betweenFrames.push(stepToFrame);
  }
  function userInput(e) {
    if (reopening && e.isTrusted && title === 'Dabwick 1.0 - ' + reopening.name) reopening = null;
  }
  for (const type of ['keydown', 'pointerdown', 'wheel']) document.addEventListener(type, userInput, true);

  // --- start -------------------------------------------------------------------------------
  async function runEditor() {
    const reopen = persistent && !launch.args ? lastOpen() : null;
    const args = launch.args || (reopen ? ['--', reopen.path] : []);
    if (reopen && reopen.frame > 0) {
      reopening = { name: reopen.name, frame: reopen.frame, down: false };
      betweenFrames.push(stepToFrame);
    }
    const argv = Module._malloc((args.length + 2) * 4);
    const strings = ['dabwick', ...args].map((a) => {
      const size = lengthBytesUTF8(a) + 1;
      const p = Module._malloc(size);
      stringToUTF8(a, p, size);
      return p;
    });
    strings.forEach((p, i) => { Module.HEAP32[(argv >> 2) + i] = p; });
    Module.HEAP32[(argv >> 2) + strings.length] = 0;
    const started = performance.now();
    editorRunning = true;
    const statusCode = await Module.ccall('main', 'number', ['number', 'number'],
      [strings.length, argv], { async: true });
    const ms = performance.now() - started;
    editorRunning = false;
    page.betweenFrames();
    flushStorage();
    window.dabwickEnded = { status: statusCode, ms };
    say('the editor has ended (status ' + statusCode + '); reload the page to start it again');
  }

  // A plain visit (not one set up by automation) keeps the page's files for use offline.
  if (!window.dabwickLaunch && 'serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(() => {});

  window.Module = {
    canvas,
    page,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [() => {
      ENV.XDG_STATE_HOME = STATE;
      ENV.XDG_CONFIG_HOME = ROOT + '/config';  // view.ini, kept with the enemies
      FS.mkdir(ROOT);
      if (!persistent) return;
      FS.mount(IDBFS, {}, ROOT);
      addRunDependency('storage');
      FS.syncfs(true, (error) => {
        if (error) say('could not read the browser storage: ' + error);
        removeRunDependency('storage');
      });
    }],
    onRuntimeInitialized() {
      watchWrites();
      prepareFolders();
      FS.chdir(work);
      canvas.focus();
      setTimeout(runEditor, 0);
    },
  };
})();
