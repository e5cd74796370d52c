// The tests' Chromium. Its profile, its crash reports and what its libraries keep go into a folder of its own, which is
// removed when the browser goes, so that nothing of it lands in the developer's HOME.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

/** Launches the system's Chromium, headless, with HOME and the XDG folders in a new folder. */
async function launch() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'littlesums-chromium-'));
  const remove = () => fs.rmSync(folder, { recursive: true, force: true });
  const home = {
    HOME: folder,
    XDG_CONFIG_HOME: path.join(folder, '.config'),
    XDG_CACHE_HOME: path.join(folder, '.cache'),
    XDG_DATA_HOME: path.join(folder, '.local/share'),
  };
  let browser;
  try {
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', env: { ...process.env, ...home } });
  } catch (error) {
    remove();
    throw error;
  }
  // Closed, crashed or killed with this script.
  browser.on('disconnected', remove);
  process.on('exit', remove);
  return browser;
}

module.exports = { launch };
