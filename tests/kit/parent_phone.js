// A parent's phone that stays open while the TV goes on from game to game. Usage: node parent_phone.js
// It reads one command a line and answers each with one line of JSON, {"error": ...} when it fails:
//   open ADDRESS    loads the page
//   reload          loads it again
//   until STATE     waits, for at most 20 s, until the status line is in that state; then as "look"
//   named           waits until the pictures have loaded and the heading over them shows; then as "look"
//   look            {state, status, heading, action, choices, buttons: [{name, disabled, picked, box}], sideways,
//                   pushes}: pushes counts the taps sent since the start
//   tap INDEX       taps the INDEX-th choice and waits until the page has had the TV's answer; then as "look"
//   act             taps the button over the choices ("join", "open")
//   shot NAME       saves the screen as phone-NAME.png in LITTLESUMS_SHOTS, when that is set
const readline = require('node:readline');
const { chromium } = require('playwright-core');

let pushes = 0;
let lastTap = 0;
const look = async (page) => ({ pushes, ...(await page.evaluate(() => {
    const shows = (node) => node && !node.hidden && getComputedStyle(node).display !== 'none';
    const choices = document.getElementById('choices');
    return {
      state: document.body.dataset.state,
      status: document.getElementById('status').textContent,
      heading: shows(document.getElementById('heading')) ? document.getElementById('heading').textContent : '',
      action: shows(document.getElementById('action')) ? document.getElementById('action').textContent : '',
      choices: shows(choices),
      buttons: [...choices.querySelectorAll('button')].map((button) => ({
        name: button.textContent,
        disabled: button.disabled,
        picked: button.classList.contains('picked'),
        box: [button.offsetWidth, button.offsetHeight],
      })),
      sideways: document.documentElement.scrollWidth > innerWidth,
    };
  })) });

async function untilAnswered(page, act) {
  const pushed = page.waitForResponse((reply) => reply.url().includes('/push'), { timeout: 10000 });
  await act();
  await pushed;
  // Then the page asks the TV whether it has taken the tap.
  const outcomes = ['sent', 'refused', 'failed'];
  await page.waitForFunction((shown) => shown.includes(document.body.dataset.state), outcomes, { timeout: 3000 }).catch(() => {});
}

(async () => {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
  const page = await browser.newPage({ viewport: { width: 375, height: 667 } });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('request', (request) => { pushes += request.url().includes('/push'); });
  const recent = [];
  page.on('requestfinished', (request) => { recent.push(request.url().replace(/^http:\/\/[^/]*/, '')); recent.splice(0, recent.length - 12); });
  const commands = {
    open: async (address) => { await page.goto(address); return look(page); },
    reload: async () => { await page.reload(); return look(page); },
    look: () => look(page),
    async until(state) {
      await page.waitForFunction((wanted) => document.body.dataset.state === wanted, state, { timeout: 20000 });
      return look(page);
    },
    async named() {
      await page.waitForFunction(() => !document.getElementById('heading').hidden && [...document.images].every((image) => image.complete), null, { timeout: 20000 });
      return look(page);
    },
    async tap(index) {
      // The page takes a second tap within 400 ms for a finger's double tap; a parent's thumb is slower.
      await page.waitForTimeout(Math.max(0, lastTap + 450 - Date.now()));
      lastTap = Date.now();
      const button = page.locator('#choices button').nth(Number(index));
      if (await button.isDisabled()) {
        await button.click({ force: true });
        await page.waitForTimeout(500);
      } else {
        await untilAnswered(page, () => button.click({ timeout: 5000 }));
      }
      return look(page);
    },
    async act() {
      await page.locator('#action').click();
      await page.waitForTimeout(300);
      return look(page);
    },
    async shot(name) {
      if (process.env.LITTLESUMS_SHOTS) await page.screenshot({ path: `${process.env.LITTLESUMS_SHOTS}/phone-${name}.png` });
      return { problems };
    },
  };
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const [name, ...rest] = line.split(' ');
    if (name === 'quit') break;
    let answer;
    try {
      answer = await commands[name](rest.join(' '));
      if (problems.length) answer = { error: problems.join('; ') };
    } catch (error) {
      answer = { error: String(error.message).split('\n')[0], page: await look(page).catch(() => null), recent };
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  await browser.close();
})();
