// A small client of the Chrome DevTools protocol over --remote-debugging-pipe:
// the browser reads commands on its fd 3 and writes answers and events on
// fd 4, each message JSON ended by a NUL byte. Every command has a time limit,
// so a browser that stops answering fails the test instead of hanging it.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const commandTimeoutMs = 20000;

class Browser {
  static launch(executable, extraArgs = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tavolin-chromium-"));
    const args = [
      "--headless=new", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
      "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--no-sandbox",
      "--disable-extensions", "--disable-background-networking", "--disable-sync",
      "--disable-component-update", "--disable-features=Translate,MediaRouter",
      "--hide-scrollbars=false", "--force-device-scale-factor=1", "--window-size=800,700",
      ...extraArgs, "about:blank",
    ];
    // A process group of its own, so that a guard can end all of it.
    const child = spawn(executable, args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], detached: true });
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = "";
    this.exited = false;
    child.stderr.on("data", (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    let buffer = Buffer.alloc(0);
    child.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    child.on("exit", () => {
      this.exited = true;
      for (const { reject } of this.pending.values()) reject(new Error(`chromium exited\n${this.stderr}`));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      clearTimeout(waiting.timer);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.exited) return Promise.reject(new Error("chromium has exited"));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer in ${commandTimeoutMs} ms`));
      }, commandTimeoutMs);
      this.pending.set(id, { resolve, reject, timer, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  // Resolves with the first event of this name (of this session) that `accept` takes.
  waitFor(method, sessionId, accept = () => true, timeoutMs = commandTimeoutMs) {
    return new Promise((resolve, reject) => {
      const listener = (message) => {
        if (message.method !== method || message.sessionId !== sessionId) return;
        if (!accept(message.params)) return;
        clearTimeout(timer);
        this.listeners = this.listeners.filter((l) => l !== listener);
        resolve(message.params);
      };
      const timer = setTimeout(() => {
        this.listeners = this.listeners.filter((l) => l !== listener);
        reject(new Error(`no ${method} in ${timeoutMs} ms`));
      }, timeoutMs);
      this.listeners.push(listener);
    });
  }

  on(listener) { this.listeners.push(listener); }

  async newPage() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Session(this, sessionId, targetId);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    return page;
  }

  // At once, for a guard that ends the test: the browser's whole process group.
  kill() {
    try { process.kill(-this.child.pid, "SIGKILL"); } catch { this.child.kill("SIGKILL"); }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }

  async close() {
    if (!this.exited) {
      try { await this.send("Browser.close"); } catch { /* it may be gone already */ }
      await new Promise((resolve) => {
        if (this.exited) return resolve();
        const timer = setTimeout(() => { this.child.kill("SIGKILL"); resolve(); }, 5000);
        this.child.on("exit", () => { clearTimeout(timer); resolve(); });
      });
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class Session {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }
  waitFor(method, accept, timeoutMs) { return this.browser.waitFor(method, this.sessionId, accept, timeoutMs); }

  // The value of a JavaScript expression in the page; promises are awaited.
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) {
      const details = result.exceptionDetails;
      throw new Error(`in the page: ${details.exception ? details.exception.description : details.text}`);
    }
    return result.result.value;
  }

  async navigate(url) {
    const loaded = this.waitFor("Page.loadEventFired");
    const answer = await this.send("Page.navigate", { url });
    if (answer.errorText) throw new Error(`${url}: ${answer.errorText}`);
    await loaded;
  }

  async close() { await this.browser.send("Target.closeTarget", { targetId: this.targetId }); }
}

module.exports = { Browser, Session };
