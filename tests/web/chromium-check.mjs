// The browser build in headless Chromium (Debian's, driven by playwright-core): the
// page loads and draws; the autoplay bot wins two levels; a screenshot shows the road
// and the HUD; a reload keeps the stored level; a drag on the canvas starts play.
// Prints the figures (first frame, frame time, bot speed) as it goes.
// With NATIVE_LANESWEEP (the native program) the bot's levels must end on the same
// frames as a native headless run of the same seed.
//   node tests/web/chromium-check.mjs BUILD_WEB_DIR   (PLAYWRIGHT_DIR: where playwright-core is)
import { createRequire } from 'module';
import { createServer } from 'http';
import { readFile } from 'fs/promises';
import { execFileSync } from 'child_process';
import path from 'path';

const require = createRequire(path.join(process.env.PLAYWRIGHT_DIR || process.cwd(), 'node_modules') + '/');
const { chromium } = require('playwright-core');
const folder = path.resolve(process.argv[2] || 'build-web');
const fail = (message) => { console.error('web test: FAILED: ' + message); process.exit(1); };

// The page's files on a loopback port of the moment.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };
const server = createServer(async (request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  if (name.includes('..')) { response.writeHead(400); response.end(); return; }
  try {
    const body = await readFile(path.join(folder, name));
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    response.end(body);
  } catch { response.writeHead(404); response.end(); }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const executable = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath: executable, headless: true, timeout: 60000,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
const page = await context.newPage();
const lines = [];
page.on('console', (message) => lines.push(message.text()));
page.on('pageerror', (error) => lines.push('page error: ' + error.message));
const waitForLine = async (test, seconds, what) => {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const found = lines.find(test);
    if (found) return found;
    const error = lines.find((line) => line.startsWith('page error') || /^lanesweep: .*(error|cannot)/i.test(line));
    if (error) fail(`${what}: ${error}`);
    if (Date.now() > deadline) fail(`${what}: not seen in ${seconds} s; the page said:\n${lines.slice(-30).join('\n')}`);
    await page.waitForTimeout(250);
  }
};
const gameSeconds = (line) => Number((/^t=([0-9.]+)s/.exec(line) || [])[1]);

try {
  // The bot's two levels.
  const loadStart = Date.now();
  await page.goto(`${origin}/?seed=7&autoplay=1&levels=2`);
  const first = await waitForLine((line) => line.startsWith('lanesweep: first frame after'), 60, 'first frame');
  console.log('web test: ' + first.replace('lanesweep: ', ''));
  const firstWon = await waitForLine((line) => / level 1 won$/.test(line), 150, 'level 1 won');
  const wallAtFirst = Date.now();
  // Mid-level: the road under the truck and the HUD above it.
  await page.waitForTimeout(8000);
  const shot = await page.locator('#canvas').screenshot({ path: path.join(folder, '..', 'build-web-obj', 'web-test-shot.png') });
  const pixels = await page.evaluate(async (bytes) => {
    const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const draw = canvas.getContext('2d');
    draw.drawImage(image, 0, 0);
    const region = (x, y, w, h) => Array.from(draw.getImageData(x, y, w, h).data);
    return { width: image.width, height: image.height, road: region(20, 860, 130, 80), sky: region(0, 0, 540, 30),
             hud: region(0, 40, 540, 100) };
  }, Array.from(shot));
  if (pixels.width !== 540 || pixels.height !== 960) fail(`the canvas is ${pixels.width} x ${pixels.height}, not 540 x 960`);
  const colours = (data) => { const out = []; for (let i = 0; i < data.length; i += 4) out.push(data.slice(i, i + 3)); return out; };
  const mean = (list) => [0, 1, 2].map((c) => list.reduce((sum, p) => sum + p[c], 0) / list.length);
  const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  // The road beside the truck: one even, lit surface, not the sky (each level paints its own).
  const road = colours(pixels.road);
  const roadColour = mean(road);
  const even = road.filter((p) => distance(p, roadColour) < 40).length / road.length;
  const skyColour = mean(colours(pixels.sky));
  if (even < 0.8 || distance(roadColour, skyColour) < 40 || Math.max(...roadColour) < 60) {
    fail(`no road beside the truck (colour ${roadColour.map(Math.round)}, ${Math.round(even * 100)}% even; sky ${skyColour.map(Math.round)})`);
  }
  // The HUD above the road: the level's white numbers and progress bars over the sky.
  const white = colours(pixels.hud).filter(([r, g, b]) => r > 225 && g > 225 && b > 225).length;
  if (white < 300) fail(`no HUD at the top of the screenshot (${white} white pixels)`);
  console.log('web test: the screenshot shows the road and the HUD');

  const secondWon = await waitForLine((line) => / level 2 won$/.test(line), 150, 'level 2 won');
  const wallSeconds = (Date.now() - wallAtFirst) / 1000;
  const speed = (gameSeconds(secondWon) - gameSeconds(firstWon)) / wallSeconds;
  await waitForLine((line) => line === 'lanesweep: the run has ended', 30, 'the run ends after 2 levels');
  if (process.env.NATIVE_LANESWEEP) {
    const data = execFileSync('mktemp', ['-d'], { encoding: 'utf8' }).trim();
    const native = execFileSync(process.env.NATIVE_LANESWEEP,
      ['--headless', '--autoplay', '--levels', '2', '--seed', '7', '--data-dir', data], { encoding: 'utf8' });
    execFileSync('rm', ['-rf', data]);
    const won = (text) => text.filter((line) => / level \d+ won$/.test(line)).join('\n');
    if (won(lines) !== won(native.split('\n'))) {
      fail(`the page's game differs from the native one of the same seed:\n${won(lines)}\nnative:\n${won(native.split('\n'))}`);
    }
    console.log('web test: the same seed plays the same game as the native build: ' + won(lines).replace(/\n/g, ', '));
  }
  const frames = await page.evaluate(() => ({ count: Module.lanesweepFrames, ms: Module.lanesweepFrameMs }));
  console.log(`web test: the bot won 2 levels; ${speed.toFixed(2)} game s per wall s; ` +
              `${(frames.ms / frames.count).toFixed(2)} ms a frame over ${frames.count} frames at 540 x 960; ` +
              `${((Date.now() - loadStart) / 1000).toFixed(0)} s in all`);
  // The store's last write-out has reached IndexedDB.
  await page.waitForFunction(() => (Module.savesWritten || 0) > 0, null, { timeout: 10000 });

  // A reload starts at the stored level; a drag starts the level.
  lines.length = 0;
  await page.goto(`${origin}/?seed=7`);
  const idle = await waitForLine((line) => / scene=Game level=\d+ /.test(line), 60, 'progress after the reload');
  if (!/ level=3 /.test(idle)) fail('the reload did not keep the stored level 3: ' + idle);
  if (!/ stage=1 /.test(idle)) fail('the level started without a drag: ' + idle);
  console.log('web test: the reload keeps level 3');
  const box = await page.locator('#canvas').boundingBox();
  const x = box.x + box.width / 2, y = box.y + box.height * 0.7;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let step = 1; step <= 10; ++step) { await page.mouse.move(x + step * 8, y); await page.waitForTimeout(30); }
  for (let step = 10; step >= 0; --step) { await page.mouse.move(x + step * 8, y); await page.waitForTimeout(30); }
  await page.mouse.up();
  await waitForLine((line) => / level=3 stage=[2-9]/.test(line), 60, 'play after a drag on the canvas');
  console.log('web test: a drag on the canvas starts play');

  // Parameters the page refuses, saying why, before anything runs.
  for (const [query, reason] of [['?seed=12ab', '?seed= takes a whole number'],
                                 ['?levels=-1', '?levels= takes a whole number'],
                                 ['?host-config=http://example.com/host.json', 'must name a file of this site']]) {
    lines.length = 0;
    await page.goto(origin + '/' + query);
    await waitForLine((line) => line.includes(reason), 30, 'the page refuses ' + query);
    if (await page.evaluate(() => Module.lanesweepFrames || 0)) fail(query + ' was refused but the game ran');
  }
  console.log('web test: bad URL parameters are refused with their reason');
  console.log('web test: passed');
} finally {
  await browser.close();
  server.close();
}
