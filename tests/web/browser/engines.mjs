// The three engines the page is checked in, each behind the same small
// page: open it at a viewport, type keys, run a function in it (the
// canvas's pixels and the DOM are read that way), resize it, take a
// screenshot. Debian's Chromium through playwright-core, Firefox ESR through
// WebDriver BiDi (puppeteer-core), WebKitGTK's MiniBrowser through
// WebKitWebDriver (webdriver.mjs). None of them downloads a browser.
import { writeFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { launchBrowser, perform } from './support.mjs';
import { miniBrowser, startWebKitDriver } from './webdriver.mjs';

const deadlineMs = 30000;
// Between two looks of a wait.
const pause = () => new Promise((resolve) => setTimeout(resolve, 20));

// What a driver lacks, typed as the browser's own events would come to the
// page: a paste as its text, an input method's composition as its end.
function dispatchTextInput([kind, text]) {
  const field = document.getElementById('keyboard');
  if (kind === 'paste') {
    field.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertFromPaste', data: text, bubbles: true, cancelable: true }));
  } else {
    field.dispatchEvent(new CompositionEvent('compositionstart', { data: '', bubbles: true }));
    field.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertCompositionText', data: text, isComposing: true, bubbles: true, cancelable: true }));
    field.dispatchEvent(new CompositionEvent('compositionend', { data: text, bubbles: true }));
  }
}

// What every engine's page does alike on top of its own few calls.
function commonPage(own) {
  return {
    ...own,
    // Polls the function in the page until it gives a true value; a page
    // being loaded again answers nothing for a moment.
    async waitFor(fn, arg) {
      const deadline = Date.now() + deadlineMs;
      let failure = '';
      for (;;) {
        try {
          const value = await own.evaluate(fn, arg);
          if (value) return value;
        } catch (error) {
          failure = `: ${error.message}`;
        }
        if (Date.now() > deadline) throw new Error(`waited ${deadlineMs} ms for ${fn}${failure}`);
        await pause();
      }
    },
    // A layout follows a resize event, which comes before the next frame.
    async settled() {
      await own.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    },
    paste: own.paste ?? ((text) => own.evaluate(dispatchTextInput, ['paste', text])),
    compose: own.compose ?? ((text) => own.evaluate(dispatchTextInput, ['compose', text])),
    // One action of a session as support.mjs's perform takes it.
    async perform(action) {
      if (action.type !== undefined) await this.type(action.type);
      else if (action.press !== undefined) await this.press(action.press);
      else if (action.paste !== undefined) await this.paste(action.paste);
      else if (action.compose !== undefined) await this.compose(action.compose);
    },
  };
}

// Playwright's and Puppeteer's pages answer these calls by the same names;
// the page lives in a browser context of its own.
function drivenPage(page, context) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    click: (selector) => page.click(selector),
    screenshot: (path) => page.screenshot({ path }),
    errors: async () => errors,
    close: () => context.close(),
  };
}

async function chromium() {
  const browser = await launchBrowser();
  return {
    version: `Chromium ${browser.version()}`,
    narrowestWindow: 0,
    async newPage({ width, height, ratio = 1, phone = false }) {
      const context = await browser.newContext({
        viewport: { width, height }, deviceScaleFactor: ratio, isMobile: phone, hasTouch: phone,
      });
      await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      const page = await context.newPage();
      return commonPage({
        ...drivenPage(page, context),
        paste: (text) => perform(page, { paste: text }),
        compose: (text) => perform(page, { compose: text }),
        setViewport: (width, height) => page.setViewportSize({ width, height }),
      });
    },
    close: () => browser.close(),
  };
}

async function firefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.VEXLIN_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
  });
  const version = await browser.version();
  return {
    version: version.replace(/^firefox\//, 'Firefox ESR '),
    narrowestWindow: 0,
    async newPage({ width, height, ratio = 1 }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const setViewport = (width, height) => page.setViewport({ width, height, deviceScaleFactor: ratio });
      await setViewport(width, height);
      return commonPage({ ...drivenPage(page, context), setViewport });
    },
    close: () => browser.close(),
  };
}

// WebDriver's codes of the keys the tests press.
const webDriverKeys = {
  Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Escape: '\uE00C', ArrowLeft: '\uE012', ArrowUp: '\uE013',
};

// The window's size less the viewport's, once two looks agree.
async function barsAround(session) {
  const deadline = Date.now() + deadlineMs;
  for (let last = null; ; await pause()) {
    const [width, height] = await session.evaluate(() => [outerWidth - innerWidth, outerHeight - innerHeight]);
    if (last && last.width === width && last.height === height) return last;
    if (Date.now() > deadline) throw new Error("MiniBrowser's window did not settle");
    last = { width, height };
  }
}

async function webkit() {
  const driver = await startWebKitDriver();
  const capabilities = { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } };
  // A first window tells the version, the bars around the viewport, the
  // same for every window, and how narrow a window can be: no narrower
  // than MiniBrowser's bar of buttons (the answer to a window size is the
  // size taken).
  const probe = await driver.newSession(capabilities);
  const bars = await barsAround(probe);
  const narrowest = await probe.call('POST', '/window/rect', { width: 1, height: 1 });
  await probe.close();
  return {
    version: `WebKitGTK ${probe.capabilities.browserVersion}`,
    narrowestWindow: narrowest.width - bars.width,
    async newPage({ width, height }) {
      const session = await driver.newSession(capabilities);
      const keys = (values) =>
        session.keys(Array.from(values).flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]));
      // Under load the page learns of the window's new size a while after.
      const setViewport = async (width, height) => {
        await session.call('POST', '/window/rect', { width: width + bars.width, height: height + bars.height });
        const deadline = Date.now() + deadlineMs;
        const sized = ([width, height]) => innerWidth === width && innerHeight === height;
        while (!(await session.evaluate(sized, [width, height]))) {
          if (Date.now() > deadline) throw new Error(`MiniBrowser's viewport did not become ${width}x${height}`);
          await pause();
        }
      };
      try {
        await setViewport(width, height);
      } catch (error) {
        await session.close();
        throw error;
      }
      return commonPage({
        async goto(url) {
          await session.call('POST', '/url', { url });
          // WebDriver tells of no page errors: the page keeps them.
          await session.evaluate(() => {
            window.pageErrors = [];
            window.addEventListener('error', (event) => window.pageErrors.push(event.message));
          });
        },
        evaluate: (fn, arg) => session.evaluate(fn, arg),
        type: keys,
        press: (key) => keys([webDriverKeys[key] ?? key]),
        async click(selector) {
          const element = await session.call('POST', '/element', { using: 'css selector', value: selector });
          await session.call('POST', `/element/${Object.values(element)[0]}/click`, {});
        },
        setViewport,
        async screenshot(path) {
          writeFileSync(path, Buffer.from(await session.call('GET', '/screenshot'), 'base64'));
        },
        errors: () => session.evaluate(() => window.pageErrors ?? []),
        close: () => session.close(),
      });
    },
    close: driver.close,
  };
}

export const engines = { chromium, firefox, webkit };

export function launchEngine(name) {
  const launch = engines[name];
  if (!launch) throw new Error(`no engine ${name}: one of ${Object.keys(engines).join(', ')}`);
  return launch();
}
