// The page's budgets in headless Chromium, through the DevTools protocol:
//
// - navigation to the first frame with results, against a plain static page
//   with the same elements and no module (the page's own document once it
//   has started, its scripts taken out), the two loaded in turn, each in a
//   fresh browser context so that nothing comes from a cache: at most 2 x;
// - a keystroke in EditQuartzDesiredBaud that rewrites the 512 rows, from
//   the key event to the frame laid out with its results: at most 0.4 ms;
//   beside it, for scale, the same keystroke on the plain page, which only
//   edits the field: the browser's own share;
// - the whole site, the sum of gzip -9 over its files: at most 160 KB.
//
//   node bench/web_budgets.js SITE_DIR [CHROMIUM] [--rounds N]
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { Browser } = require("../tests/view_web/cdp.js");
const { PageProbe } = require("../tests/view_web/page_probe.js");
const { startServer } = require("../tests/view_web/site_server.js");
const { Guard } = require("../tests/view_web/guard.js");
const { makePlainPage } = require("./plain_page.js");

const args = process.argv.slice(2);
const roundsAt = args.indexOf("--rounds");
const rounds = roundsAt >= 0 ? Number(args.splice(roundsAt, 2)[1]) : 15;
const [siteDir, chromium = "/usr/bin/chromium"] = args;
const keystrokes = 40;

// Marks the first frame that shows a result: the first animation frame after
// the result field has its text, as performance.now() from navigation start.
const firstFrameProbe = `(() => {
  const found = () => { const el = document.querySelector("[data-control=EditQuartzMode0Freq]"); return el && el.value; };
  const mark = () => requestAnimationFrame(() => { window.firstResultsFrame = performance.now(); });
  const observer = new MutationObserver(() => { if (found()) { observer.disconnect(); mark(); } });
  observer.observe(document, {subtree: true, childList: true});
  document.addEventListener("DOMContentLoaded", () => { if (found() && !window.firstResultsFrame) { observer.disconnect(); mark(); } });
})()`;

// From the key event reaching the page (its first listener) to the document
// laid out after the page has handled it, in ms; collected in window.keyTimes.
const keyProbe = `(() => {
  window.keyTimes = [];
  let down = 0;
  window.addEventListener("keydown", () => { down = performance.now(); }, true);
  document.addEventListener("input", () => {
    document.querySelector("[data-control=StringGridQuartzMode1]").getBoundingClientRect();
    document.body.offsetHeight;
    window.keyTimes.push(performance.now() - down);
  });
})()`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function pageIn(browser, context) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", browserContextId: context });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const { Session } = require("../tests/view_web/cdp.js");
  const page = new Session(browser, sessionId, targetId);
  await page.send("Page.enable");
  await page.send("Runtime.enable");
  return page;
}

async function firstFrame(browser, url) {
  const { browserContextId } = await browser.send("Target.createBrowserContext");
  const page = await pageIn(browser, browserContextId);
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: firstFrameProbe });
  await page.navigate(url);
  const ms = await page.evaluate(`new Promise((resolve) => { const f = () => window.firstResultsFrame ? resolve(window.firstResultsFrame) : setTimeout(f, 5); f(); })`);
  await browser.send("Target.disposeBrowserContext", { browserContextId });
  return ms;
}

// On the plain page (`plain`) the same keys only edit the field.
async function keystroke(browser, url, plain = false) {
  const page = await browser.newPage();
  const probe = new PageProbe(page);
  await page.navigate(url);
  await page.evaluate(`new Promise((r) => { const f = () => document.querySelector("[data-control=PageControl1]") ? r() : setTimeout(f, 10); f(); })`);
  await probe.click("EditQuartzDesiredBaud");
  await probe.selectAll();
  await probe.paste("10");
  const rows = await page.evaluate(`document.querySelector("[data-control=StringGridQuartzMode1] [role=grid]").getAttribute("aria-rowcount")`);
  if (!plain && Number(rows) !== 513) throw new Error(`the table has ${rows} rows with its header, not 513`);
  await page.evaluate(keyProbe);
  // Between "10" and "1": each keystroke rewrites every row.
  for (let i = 0; i < keystrokes; ++i) {
    await probe.press(i % 2 ? "0" : "Backspace");
    await page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))");
  }
  const times = await page.evaluate("window.keyTimes");
  await page.close();
  if (times.length !== keystrokes) throw new Error(`${times.length} of ${keystrokes} keystrokes reached the page`);
  return times;
}

function siteBytes(dir) {
  return fs.readdirSync(dir).filter((f) => fs.statSync(path.join(dir, f)).isFile())
    .reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(dir, f)), { level: 9 }).length, 0);
}

async function main() {
  const bytes = siteBytes(siteDir);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavolin-bench-site-"));
  fs.cpSync(siteDir, dir, { recursive: true });
  // Both pages isolated alike, for a timer fine enough for a keystroke.
  const server = guard.own(await startServer(dir, { isolated: true }));
  const browser = guard.own(Browser.launch(chromium));
  const figures = [];
  try {
    await makePlainPage(browser, server.origin, dir);
    const site = [];
    const plain = [];
    for (let i = 0; i < rounds; ++i) {
      // In turn, the order turning each round.
      const order = i % 2 ? ["plain", "site"] : ["site", "plain"];
      for (const which of order) {
        if (which === "site") site.push(await firstFrame(browser, `${server.origin}/`));
        else plain.push(await firstFrame(browser, `${server.origin}/plain.html`));
      }
    }
    const ratios = site.map((s, i) => s / plain[i]);
    figures.push(["first frame with results, page (ms)", median(site), null]);
    figures.push(["first frame with results, plain page (ms)", median(plain), null]);
    figures.push(["first frame with results, page / plain page", median(ratios), 2]);
    figures.push(["keystroke in EditQuartzDesiredBaud, 512 rows (ms)", median(await keystroke(browser, `${server.origin}/`)), 0.4]);
    figures.push(["the same keys on the plain page (ms)", median(await keystroke(browser, `${server.origin}/plain.html`, true)), null]);
    figures.push(["site, gzip -9 (KB)", bytes / 1024, 160]);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
    guard.done();
  }
  let missed = false;
  console.log("| figure | median | budget | median / budget |\n| --- | --- | --- | --- |");
  for (const [name, value, budget] of figures) {
    const share = budget ? (value / budget).toFixed(2) : "";
    if (budget && value > budget) missed = true;
    console.log(`| ${name} | ${value.toFixed(2)} | ${budget ?? ""} | ${share} |`);
  }
  process.exit(missed ? 1 : 0);
}

const guard = new Guard("web_budgets", 600000);
main().catch((error) => guard.fail(error.stack || error));
