// WebKitGTK's MiniBrowser through WebKitWebDriver, on an X server of its
// own: a W3C WebDriver client of the few commands the tests use, on
// fetch, since the page needs no more of the protocol than that.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';

const deadlineMs = 30000;

// Starts a program and gives it back with a promise of its end, and the
// end's account once it has ended, so that a wait can stop early when the
// program has died or never started.
function start(command, args, options) {
  const child = spawn(command, args, options);
  child.ended = new Promise((resolve) => {
    const end = (account) => {
      child.endedAs = account;
      resolve(account);
    };
    child.on('exit', (code, signal) => end(`${command} ended (${code ?? signal})`));
    child.on('error', (error) => end(`${command} did not start: ${error.message}`));
  });
  return child;
}

// Xvfb picks a free display and writes its number to the descriptor.
async function startXvfb() {
  const xvfb = start('Xvfb', ['-displayfd', '3', '-screen', '0', '3900x2700x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let written = '';
  const display = new Promise((resolve) => {
    xvfb.stdio[3].on('data', (data) => {
      written += data;
      if (written.includes('\n')) resolve(written.trim());
    });
  });
  const shown = await Promise.race([display, xvfb.ended, timeout('Xvfb to give its display')]);
  if (!/^\d+$/.test(shown)) throw new Error(shown);
  return { xvfb, display: `:${shown}` };
}

function timeout(what) {
  return new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error(`no ${what} within ${deadlineMs} ms`)), deadlineMs).unref();
  });
}

// WebKitWebDriver takes a port of our choosing only.
function freePort() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// In Debian's libwebkit2gtk-4.1-0, under the library folder of the
// machine's architecture.
export function miniBrowser() {
  if (process.env.VEXLIN_MINIBROWSER) return process.env.VEXLIN_MINIBROWSER;
  const libraries = readdirSync('/usr/lib').filter((name) => name.endsWith('-linux-gnu'));
  const found = libraries
    .flatMap((triplet) => readdirSync(`/usr/lib/${triplet}`).map((name) => `/usr/lib/${triplet}/${name}/MiniBrowser`))
    .filter((path) => /\/webkit2gtk-4\.\d+\//.test(path) && existsSync(path));
  if (found.length === 0) throw new Error("no WebKitGTK MiniBrowser (Debian's libwebkit2gtk-4.1-0)");
  return found.sort().at(-1);
}

// The driver, ready for sessions; close() ends it and its X server.
export async function startWebKitDriver() {
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const driver = start('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const base = `http://127.0.0.1:${port}`;
  const close = () => {
    driver.kill();
    xvfb.kill();
  };
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    const ready = await fetch(`${base}/status`).then((response) => response.ok, () => false);
    if (ready) break;
    if (Date.now() > deadline || driver.endedAs) {
      close();
      throw new Error(`WebKitWebDriver did not answer on port ${port}${driver.endedAs ? `: ${driver.endedAs}` : ''}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return { newSession: (capabilities) => newSession(base, capabilities), close };
}

async function command(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const { value } = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
  return value;
}

async function newSession(base, capabilities) {
  const { sessionId, capabilities: granted } = await command(base, 'POST', '/session', {
    capabilities: { alwaysMatch: capabilities },
  });
  const call = (method, path, body) => command(base, method, `/session/${sessionId}${path}`, body);
  return {
    capabilities: granted,
    call,
    // The function's own text runs in the page; a promise it returns is
    // awaited there.
    async evaluate(fn, arg) {
      const outcome = await call('POST', '/execute/async', {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn})(arguments[0]))
            .then((value) => done({ value }), (error) => done({ error: String((error && error.stack) || error) }));`,
        args: [arg ?? null],
      });
      if (outcome.error !== undefined) throw new Error(outcome.error);
      return outcome.value;
    },
    keys: (keyActions) => call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: keyActions }] }),
    close: () => call('DELETE', ''),
  };
}
