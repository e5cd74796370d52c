// Tabs of one phone's browser on the TV's page, as when its QR code was scanned several times. Usage: node phone_tabs.js
// It reads one command a line and answers each with one line of JSON, {"error": ...} when it fails.
//   open ADDRESS COUNT   opens the page in that many tabs of one browser at once, which the TV sees as one device
//   reload               loads every tab's page again, all at once, as a browser does that comes back to them
//   count                counts from now on, for "watch"
//   watch MS             lets that much time go by; then {tabs: [{asked, answered, failed, seen}]}: for each tab, since
//                        "count", the polls of /state that it sent and those answered 200, and how each of its requests
//                        that failed ended; and every state that its status line has been in since it was opened
const readline = require('node:readline');
const { launch } = require('./chromium.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

(async () => {
  const browser = await launch();
  const context = await browser.newContext({ viewport: { width: 375, height: 667 } });
  await context.addInitScript(() => {
    window.seenStates = [];
    new MutationObserver(() => {
      const state = document.body?.dataset.state;
      if (state && window.seenStates[window.seenStates.length - 1] !== state) window.seenStates.push(state);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
  });
  const problems = [];
  const tabs = [];
  const seen = (tab) => tab.page.evaluate(() => window.seenStates);
  const open = async (address) => {
    const tab = { page: await context.newPage(), asked: 0, answered: 0, failed: [], seenBefore: [] };
    const isState = (request) => new URL(request.url()).pathname === '/state';
    tab.page.on('pageerror', (error) => problems.push(error.message));
    tab.page.on('request', (request) => { if (isState(request)) tab.asked += 1; });
    tab.page.on('requestfinished', async (request) => {
      const status = (await request.response())?.status();
      if (status === 200 && isState(request)) tab.answered += 1;
      if (status !== 200) tab.failed.push(`${request.url()}: status ${status}`);
    });
    tab.page.on('requestfailed', (request) => tab.failed.push(`${request.url()}: ${request.failure()?.errorText}`));
    tabs.push(tab);
    await tab.page.goto(address);
  };
  const commands = {
    async open(words) {
      const [address, count] = words.split(' ');
      await Promise.all(Array.from({ length: Number(count) }, () => open(address)));
      return {};
    },
    async reload() {
      await Promise.all(tabs.map(async (tab) => {
        tab.seenBefore.push(...(await seen(tab)));
        await tab.page.reload();
      }));
      return {};
    },
    count() {
      for (const tab of tabs) Object.assign(tab, { asked: 0, answered: 0, failed: [] });
      return {};
    },
    async watch(ms) {
      await sleep(Number(ms));
      const tally = [];
      for (const tab of tabs) {
        const { asked, answered, failed, seenBefore } = tab;
        tally.push({ asked, answered, failed, seen: [...seenBefore, ...(await seen(tab))] });
      }
      return { tabs: tally };
    },
  };
  for await (const line of readline.createInterface({ input: process.stdin })) {
    const [, name, rest = ''] = line.match(/^(\S+) ?(.*)$/) ?? [];
    if (name === 'quit') break;
    let answer;
    try {
      answer = await commands[name](rest);
      if (problems.length) answer = { error: problems.join('; ') };
    } catch (error) {
      answer = { error: String(error.message).split('\n')[0] };
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  await browser.close();
})();
