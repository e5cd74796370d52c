// A parent's phone: opens the link of a login code in Chromium and confirms. Usage: node confirm_login.js LINK
const { launch } = require('../kit/chromium.js');

(async () => {
  const link = new URL(process.argv[2]);
  // The code names the TV's address on the home network; the same port answers on loopback.
  link.hostname = '127.0.0.1';
  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport: { width: 390, height: 844 } });
    await page.goto(link.href);
    await page.getByRole('button', { name: '确认登录' }).click();
    await page.getByText('登录成功').waitFor();
  } finally {
    await browser.close();
  }
})();
