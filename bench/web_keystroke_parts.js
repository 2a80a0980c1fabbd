// Where the 512-row keystroke of bench/web_budgets.js goes, in headless
// Chromium: the same keys ("10" and "1" in turn in EditQuartzDesiredBaud) on
// the page, on its plain copy (no script) and on a page with one <input> and
// nothing else, each split by performance.now() marks taken in the page:
//
//   key to beforeinput   the key event's own listeners (capture on window first)
//   browser's edit       beforeinput to the input event (the field's text edited)
//   page's handler       the input event's listeners, the page's own among them
//   layout               the layout that the handler's writes need
//   frame                from the next animation frame to a task queued in it:
//                        the frame's style, paint and commit on the main thread
//
// and, beside them, the browser's edit made from a script
// (document.execCommand) with no key event: the edit without the input
// pipeline. Medians over the keys of each round, then the median of rounds.
//
//   node bench/web_keystroke_parts.js SITE_DIR [CHROMIUM] [--rounds N] [--cores N]
//
// --cores N runs Chromium on N cores (taskset), as bench/run does the native
// programs; 0 (the default) leaves it on all of them, as bench/web_budgets.js.
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { Browser } = require("../tests/view_web/cdp.js");
const { PageProbe } = require("../tests/view_web/page_probe.js");
const { startServer } = require("../tests/view_web/site_server.js");
const { Guard } = require("../tests/view_web/guard.js");
const { makePlainPage } = require("./plain_page.js");

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args.splice(at, 2)[1]) : fallback;
};
const rounds = option("--rounds", 3);
const cores = option("--cores", 0);
const [siteDir, chromium = "/usr/bin/chromium"] = args;
const keystrokes = 40;

// Marks of each key, pushed to window.keyParts once the frame after it ran.
const partsProbe = `(() => {
  window.keyParts = [];
  let t = null;
  const now = () => performance.now();
  window.addEventListener("keydown", () => { t = {down: now()}; }, true);
  window.addEventListener("beforeinput", () => { if (t) t.before = now(); }, true);
  window.addEventListener("input", () => { if (t) t.input = now(); }, true);
  document.addEventListener("input", () => {
    if (!t) return;
    const k = t;
    t = null;
    k.handled = now();
    const grid = document.querySelector("[data-control=StringGridQuartzMode1]");
    if (grid) grid.getBoundingClientRect();
    document.body.offsetHeight;
    k.laidOut = now();
    requestAnimationFrame(() => {
      k.frame = now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { k.framed = now(); window.keyParts.push(k); };
      channel.port2.postMessage(0);
    });
  });
})()`;

// The same edits from a script: delete the last character, type "0" back.
const scriptEdits = (selector, count) => `(() => {
  const field = document.querySelector(${JSON.stringify(selector)});
  field.focus();
  field.setSelectionRange(field.value.length, field.value.length);
  const times = [];
  let start = 0;
  const listener = () => { times.push(performance.now() - start); };
  field.addEventListener("input", listener, true);
  for (let i = 0; i < ${count}; ++i) {
    // The layout of the page's writes for the edit before, not this edit's.
    document.body.offsetHeight;
    start = performance.now();
    document.execCommand(i % 2 ? "insertText" : "delete", false, "0");
  }
  field.removeEventListener("input", listener, true);
  return times;
})()`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const fieldSelector = "[data-control=EditQuartzDesiredBaud]";

async function keys(browser, url, lone) {
  const page = await browser.newPage();
  const probe = new PageProbe(page);
  await page.navigate(url);
  const selector = lone ? "input" : fieldSelector;
  await page.evaluate(`new Promise((r) => { const f = () => document.querySelector(${JSON.stringify(selector)}) && (${lone} || document.querySelector("[data-control=PageControl1]")) ? r() : setTimeout(f, 10); f(); })`);
  if (lone) {
    await page.evaluate(`(() => { const f = document.querySelector("input"); f.focus(); })()`);
  } else {
    await probe.click("EditQuartzDesiredBaud");
  }
  await probe.selectAll();
  await probe.paste("10");
  await page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))");
  await page.evaluate(partsProbe);
  for (let i = 0; i < keystrokes; ++i) {
    await probe.press(i % 2 ? "0" : "Backspace");
    await page.evaluate("new Promise((r) => { const f = () => window.keyParts.length > " + i + " ? setTimeout(r, 0) : setTimeout(f, 1); f(); })");
  }
  const parts = await page.evaluate("window.keyParts");
  const scripted = await page.evaluate(scriptEdits(selector, keystrokes));
  await page.close();
  const pick = (f) => median(parts.map(f));
  return {
    "key to beforeinput": pick((k) => k.before - k.down),
    "browser's edit": pick((k) => k.input - k.before),
    "page's handler": pick((k) => k.handled - k.input),
    layout: pick((k) => k.laidOut - k.handled),
    "key event to laid out (bench/web_budgets.js)": pick((k) => k.laidOut - k.down),
    frame: pick((k) => k.framed - k.frame),
    "the edit from a script": median(scripted),
  };
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavolin-bench-parts-"));
  fs.cpSync(siteDir, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, "lone.html"), "<!DOCTYPE html>\n<title>one field</title><input>\n");
  let executable = chromium;
  if (cores > 0) {
    const list = Array.from({ length: cores }, (_, i) => i).join(",");
    executable = path.join(dir, "chromium-on-cores");
    fs.writeFileSync(executable, `#!/bin/sh\nexec taskset -c ${list} ${chromium} "$@"\n`, { mode: 0o755 });
  }
  const server = guard.own(await startServer(dir, { isolated: true }));
  const browser = guard.own(Browser.launch(executable));
  const results = { page: [], plain: [], lone: [] };
  try {
    await makePlainPage(browser, server.origin, dir);
    for (let i = 0; i < rounds; ++i) {
      results.page.push(await keys(browser, `${server.origin}/`, false));
      results.plain.push(await keys(browser, `${server.origin}/plain.html`, false));
      results.lone.push(await keys(browser, `${server.origin}/lone.html`, true));
    }
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
    guard.done();
  }
  const names = Object.keys(results.page[0]);
  const load = os.loadavg()[0].toFixed(1);
  console.log(`Chromium ${execFileSync(chromium, ["--version"]).toString().trim()}, ${cores || "all"} cores, ${rounds} rounds of ${keystrokes} keys, load ${load}`);
  console.log("| part (ms) | page | plain page | one <input> |\n| --- | ---: | ---: | ---: |");
  for (const name of names) {
    const cell = (which) => median(results[which].map((r) => r[name])).toFixed(3);
    console.log(`| ${name} | ${cell("page")} | ${cell("plain")} | ${cell("lone")} |`);
  }
}

const guard = new Guard("web_keystroke_parts", 600000);
main().catch((error) => guard.fail(error.stack || error));
