// A parent's phone. Usage: node phone_browser.js ADDRESS ERRAND ARGUMENT
const assert = require('node:assert');
const { launch } = require('./chromium.js');
const { draw: drawStrokes } = require('./strokes.js');

const pushed = (page) => page.waitForResponse((reply) => reply.url().includes('/push'));

async function tap(page, button) {
  const box = await button.boundingBox();
  assert(box.width >= 44 && box.height >= 44, 'a button is smaller than a thumb');
  await Promise.all([pushed(page), button.click()]);
}

async function draw(page, strokes) {
  await drawStrokes(page, strokes);
  // The page sends one drawing at a time; the last is on its way when the line has been quiet for a while.
  await page.waitForTimeout(1000);
}

async function shot(page, name) {
  if (process.env.LITTLESUMS_SHOTS) await page.screenshot({ path: `${process.env.LITTLESUMS_SHOTS}/phone-${name}.png` });
}

const errands = {
  number: (page, number) => tap(page, page.getByRole('button', { name: number, exact: true })),

  async picture(page, index) {
    await page.waitForFunction(() => document.images.length > 0 && [...document.images].every((image) => image.naturalWidth > 0));
    await tap(page, page.getByRole('button').nth(Number(index)));
  },

  draw,

  // Writes on the first digit, waits for the TV to turn to `digit`, and writes one stroke on that.
  async rewrite(page, digit) {
    const writing = () => page.locator('#digit').textContent();
    await page.locator('#digit').filter({ hasText: /^1$/ }).waitFor();
    await draw(page, 2);
    await shot(page, 'rewrite-1');
    await page.locator('#digit').filter({ hasText: new RegExp(`^${digit}$`) }).waitFor({ timeout: 30000 });
    assert.equal(await writing(), digit);
    assert(await page.evaluate(() => {
      const paper = document.getElementById('paper');
      return paper.getContext('2d').getImageData(0, 0, paper.width, paper.height).data.every((value) => value === 0);
    }), 'the strokes of the last digit are still on the paper');
    await shot(page, 'rewrite-2');
    await draw(page, 1);
    assert.equal(await page.locator('body').getAttribute('data-state'), 'drawing');
  },

  activity: (page, title) => page.getByText(title).waitFor(),
};

(async () => {
  const [address, errand, argument] = process.argv.slice(2);
  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport: { width: 375, height: 667 } });
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('request', (request) => /^(data:|http:\/\/127\.0\.0\.1)/.test(request.url()) || problems.push(request.url()));
    await page.goto(address);
    await errands[errand](page, argument);
    assert(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'the page scrolls sideways');
    assert.deepEqual(problems, []);
    await shot(page, errand);
  } finally {
    await browser.close();
  }
})();
