// Parents' phones that stay open while the TV goes on from game to game, with a link of our own between them and the
// TV that can be slow or lossy. Usage: node parent_phone.js
// It reads one command a line and answers each with one line of JSON, {"error": ...} when it fails. "@N command"
// gives the command to phone N (from 0, each in a browser context of its own); without it, phone 0 has it.
//   open ADDRESS    loads the page
//   reload          loads it again
//   until STATE     waits, for at most 20 s, until the status line is in that state (or one of "a|b"); then as "look"
//   named           waits until the pictures have loaded and the heading over them shows; then as "look"
//   look            {state, status, wraps, title, heading, action, choices, paper, buttons, sideways, pushes, pushed,
//                   seen}: wraps counts the lines of the status line beyond those of its text; buttons
//                   [{name, disabled, picked, theirs, box, tag}], theirs marking another phone's pick, and tag whether
//                   its label fits: within the button's width and the screen, and clear of the status line and its
//                   shadow; pushes counts the taps sent since the start, pushed is the target of the last, seen every
//                   state that the status line has been in since the page loaded, in order
//   tap INDEX       taps the INDEX-th choice and waits until the page has had the TV's answer; then as "look"
//   click INDEX     taps it and goes on at once
//   act             taps the button over the choices ("join", "open")
//   wait MS         lets that much time go by
//   draw STROKES    draws that many strokes on the paper
//   size W H        makes the screen that size; then as "look"
//   shot NAME       saves the screen as phone-NAME.png in LITTLESUMS_SHOTS, when that is set
//   link ADDRESS    puts the link in front of the TV at ADDRESS: {"address"} is where phones then open the page
//   from ADDRESS    the link reaches the TV from that local address (127.0.0.2): to the TV, another device
//   delay MS [PATH...]
//                   every request through the link (or each for one of those paths) waits that long on its way there,
//                   and its reply on its way back
//   drop request|reply PATH COUNT [after PATH2]
//                   the next COUNT requests through the link for PATH (once one for PATH2 has passed) are cut off
//                   before they reach the TV, or after it has answered them, without a reply
//   refuse on|off   the link turns every connection away, or takes them again
//   hold PATH [MS]  the next request through the link for PATH waits on its way to the TV for MS ms, or without MS
//                   until "release"; the page meanwhile gives up on it, as it would on a stalled Wi-Fi
//   release         lets every held request go on to the TV
const http = require('node:http');
const readline = require('node:readline');
const { launch } = require('./chromium.js');
const { draw } = require('./strokes.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** The link: a small HTTP proxy in front of the TV. */
const link = {
  target: null, server: null, port: 0, delay: 0, delayed: [], drops: [], sockets: new Set(), passed: new Set(),
  holds: [], held: [], from: undefined,

  async start(address) {
    this.target = new URL(address);
    this.server = http.createServer((request, reply) => this.carry(request, reply));
    this.server.keepAliveTimeout = 60000;
    this.server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.on('close', () => this.sockets.delete(socket));
    });
    await new Promise((resolve) => this.server.listen(this.port, '127.0.0.1', resolve));
    this.port = this.server.address().port;
    return { address: `http://127.0.0.1:${this.port}/` };
  },

  /** The drop rule that this request meets, and uses up; null when none does. */
  dropFor(path) {
    const rule = this.drops.find((d) => d.count > 0 && path.startsWith(d.path) && (!d.after || this.passed.has(d.after)));
    if (rule) rule.count -= 1;
    return rule;
  },

  /** Until when this request is held on its way: a promise, or null when no hold is set for it. */
  holdFor(path) {
    const at = this.holds.findIndex((h) => path.startsWith(h.path));
    if (at < 0) return null;
    const [hold] = this.holds.splice(at, 1);
    return new Promise((resolve) => {
      this.held.push(resolve);
      if (hold.ms) setTimeout(resolve, hold.ms);
    });
  },

  release() {
    for (const resolve of this.held.splice(0)) resolve();
    return {};
  },

  /** A request has had its reply, or lost it. */
  passes(path) {
    for (const d of this.drops) if (d.after && path.startsWith(d.after)) this.passed.add(d.after);
  },

  async carry(request, reply) {
    const body = [];
    for await (const chunk of request) body.push(chunk);
    const path = request.url;
    const rule = this.dropFor(path);
    const delay = this.delayed.length === 0 || this.delayed.some((d) => path.startsWith(d)) ? this.delay : 0;
    await sleep(delay);
    await this.holdFor(path);
    if (rule?.what === 'request') return this.cut(reply, path);
    const onward = http.request({
      host: this.target.hostname, port: this.target.port, localAddress: this.from, path, method: request.method,
      headers: { ...request.headers, host: this.target.host, connection: 'close' },
    }, async (answer) => {
      const parts = [];
      for await (const chunk of answer) parts.push(chunk);
      await sleep(delay);
      if (rule?.what === 'reply' || reply.socket.destroyed) return this.cut(reply, path);
      reply.writeHead(answer.statusCode, answer.headers);
      reply.end(Buffer.concat(parts), () => this.passes(path));
    });
    onward.on('error', () => this.cut(reply, path));
    onward.end(Buffer.concat(body));
  },

  cut(reply, path) {
    reply.socket.destroy();
    this.passes(path);
  },

  async refuse(on) {
    if (on && this.server.listening) {
      const closed = new Promise((resolve) => this.server.close(resolve));
      for (const socket of this.sockets) socket.destroy();
      await closed;
    } else if (!on && !this.server.listening) {
      await new Promise((resolve) => this.server.listen(this.port, '127.0.0.1', resolve));
    }
    return {};
  },
};

// Every state that the status line goes into, in order, from the first moment of each page.
const recordStates = () => {
  window.seenStates = [];
  new MutationObserver(() => {
    const state = document.body?.dataset.state;
    if (state && window.seenStates[window.seenStates.length - 1] !== state) window.seenStates.push(state);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
};

const look = async (phone) => ({ pushes: phone.pushes, pushed: phone.pushed, ...(await phone.page.evaluate(() => {
    const shows = (node) => node && !node.hidden && getComputedStyle(node).display !== 'none';
    const choices = document.getElementById('choices');
    const status = document.getElementById('status');
    // The status line's lines, as the tops of its characters.
    const tops = new Set();
    for (const text of status.childNodes) {
      for (let i = 0; i < (text.data?.length ?? 0); ++i) {
        const range = document.createRange();
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        const [rect] = range.getClientRects();
        if (rect && text.data[i] !== '\n') tops.add(Math.round(rect.top));
      }
    }
    // The label of another phone's pick is drawn around the button, so its box is worked out from its style.
    const tagFits = (button) => {
      const label = getComputedStyle(button, '::after');
      const card = button.getBoundingClientRect();
      const left = card.left + parseFloat(label.marginLeft), top = card.top + parseFloat(label.top);
      const right = left + parseFloat(label.width), bottom = top + parseFloat(label.height);
      const shadow = parseFloat(getComputedStyle(status).boxShadow.match(/-?[\d.]+px/g)?.[1] ?? 0);
      return left >= card.left && right <= card.right && left >= 0 && right <= innerWidth &&
        top >= status.getBoundingClientRect().bottom + shadow;
    };
    return {
      state: document.body.dataset.state,
      status: status.textContent,
      wraps: tops.size - status.textContent.split('\n').length,
      title: document.querySelector('h1').textContent,
      heading: shows(document.getElementById('heading')) ? document.getElementById('heading').textContent : '',
      action: shows(document.getElementById('action')) ? document.getElementById('action').textContent : '',
      choices: shows(choices),
      paper: shows(document.getElementById('drawing')),
      buttons: [...(choices?.querySelectorAll('button') ?? [])].map((button) => ({
        name: button.textContent,
        disabled: button.disabled,
        picked: button.classList.contains('picked'),
        theirs: button.classList.contains('theirs'),
        box: [button.offsetWidth, button.offsetHeight],
        tag: button.classList.contains('theirs') ? tagFits(button) : null,
      })),
      sideways: document.documentElement.scrollWidth > innerWidth,
      seen: window.seenStates,
    };
  })) });

/** Taps a live button and waits until the page has had the TV's answer: false when the button fell asleep first. */
async function untilAnswered(page, button) {
  const pushed = page.waitForResponse((reply) => reply.url().includes('/push'), { timeout: 10000 });
  try {
    await button.click({ timeout: 5000 });
  } catch (error) {
    pushed.catch(() => {});
    if (await button.isDisabled()) return false;
    throw error;
  }
  await pushed;
  // Then the page asks the TV whether it has taken the tap.
  const outcomes = ['sent', 'refused', 'failed', 'right', 'wrong'];
  await page.waitForFunction((shown) => shown.includes(document.body.dataset.state), outcomes, { timeout: 3000 }).catch(() => {});
  return true;
}

(async () => {
  const browser = await launch();
  const problems = [];
  const phones = [];
  const phone = async (index) => {
    if (phones[index]) return phones[index];
    const context = await browser.newContext({ viewport: { width: 375, height: 667 } });
    await context.addInitScript(recordStates);
    const made = { page: await context.newPage(), pushes: 0, pushed: '', lastTap: 0 };
    made.page.on('pageerror', (error) => problems.push(error.message));
    made.page.on('request', (request) => {
      if (!request.url().includes('/push')) return;
      made.pushes += 1;
      made.pushed = new URL(request.url()).search;
    });
    phones[index] = made;
    return made;
  };
  const commands = {
    open: async (p, address) => { await p.page.goto(address); return look(p); },
    reload: async (p) => { await p.page.reload(); return look(p); },
    look: (p) => look(p),
    async until(p, states) {
      await p.page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state), states.split('|'), { timeout: 20000 });
      return look(p);
    },
    async named(p) {
      await p.page.waitForFunction(() => !document.getElementById('heading').hidden && [...document.images].every((image) => image.complete), null, { timeout: 20000 });
      return look(p);
    },
    async tap(p, index) {
      // The page takes one tap at a time; a parent's thumb is slower than that anyway.
      await p.page.waitForTimeout(Math.max(0, p.lastTap + 450 - Date.now()));
      p.lastTap = Date.now();
      const button = p.page.locator('#choices button').nth(Number(index));
      // A button asleep, or one that fell asleep between the look and the tap, as under a real thumb.
      if ((await button.isDisabled()) || !(await untilAnswered(p.page, button))) {
        await button.click({ force: true });
        await p.page.waitForTimeout(500);
      }
      return look(p);
    },
    async click(p, index) {
      await p.page.locator('#choices button').nth(Number(index)).click({ force: true });
      return look(p);
    },
    async act(p) {
      await p.page.locator('#action').click();
      await p.page.waitForTimeout(300);
      return look(p);
    },
    async wait(p, ms) { await sleep(Number(ms)); return look(p); },
    async draw(p, strokes) { await draw(p.page, Number(strokes)); return look(p); },
    async size(p, dimensions) {
      const [width, height] = dimensions.split(' ').map(Number);
      await p.page.setViewportSize({ width, height });
      return look(p);
    },
    async shot(p, name) {
      if (process.env.LITTLESUMS_SHOTS) await p.page.screenshot({ path: `${process.env.LITTLESUMS_SHOTS}/phone-${name}.png` });
      return { problems };
    },
    link: (p, address) => link.start(address),
    from: (p, address) => {
      link.from = address;
      return {};
    },
    delay: (p, words) => {
      const [ms, ...paths] = words.split(' ');
      Object.assign(link, { delay: Number(ms), delayed: paths });
      return {};
    },
    drop(p, words) {
      const [what, path, count, , after] = words.split(' ');
      link.drops.push({ what, path, count: Number(count), after });
      return {};
    },
    refuse: (p, on) => link.refuse(on === 'on'),
    hold(p, words) {
      const [path, ms = 0] = words.split(' ');
      link.holds.push({ path, ms: Number(ms) });
      return {};
    },
    release: () => link.release(),
  };
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const [, index = '0', name, rest = ''] = line.match(/^(?:@(\d+) )?(\S+) ?(.*)$/) ?? [];
    if (name === 'quit') break;
    let answer;
    let p = null;
    try {
      p = await phone(Number(index));
      answer = await commands[name](p, rest);
      if (problems.length) answer = { error: problems.join('; ') };
    } catch (error) {
      answer = { error: String(error.message).split('\n')[0], page: p && await look(p).catch(() => null) };
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  await browser.close();
  // The link would keep node going.
  process.exit(0);
})();
