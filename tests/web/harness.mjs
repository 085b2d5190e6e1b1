// Starts the page's server and headless Chromium (Debian's, driven over the DevTools protocol
// by playwright-core), and opens the page with a launch of the editor.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export async function startServer(folder, here) {
  const server = spawn('python3', [join(here, '../../web/serve.py'), folder, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\S+/.exec(String(d));
      if (m) resolve(m[0]);
    });
    server.on('exit', () => reject(new Error('the page server ended')));
  });
  return { url, stop: () => server.kill() };
}

// `options` may ask for another deviceScaleFactor.
export async function startBrowser(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'dabwick-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--force-color-profile=srgb'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
    viewport: { width: 1000, height: 700 }, acceptDownloads: true, ...options,
  });
  return {
    context,
    stop: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page with `launch` (see web/page.js) set before its scripts run; `before(page)` may
// set the page up before it loads.
export async function openPage(context, url, launch, before) {
  const page = await context.newPage();
  if (before) await before(page);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error('page:', m.text()); });
  if (launch) await page.addInitScript((l) => { window.dabwickLaunch = l; }, launch);
  await page.goto(url);
  return page;
}

export async function waitForEnd(page, timeout = 120000) {
  await page.waitForFunction(() => window.dabwickEnded !== undefined, null, { timeout });
  return page.evaluate(() => window.dabwickEnded.status);
}

// A file of the page's file system, as a Buffer.
export async function readPageFile(page, path) {
  const data = await page.evaluate((p) => {
    const bytes = FS.readFile(p);
    let s = '';
    for (const b of bytes) s += String.fromCharCode(b);
    return btoa(s);
  }, path);
  return Buffer.from(data, 'base64');
}
