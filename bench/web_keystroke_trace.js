// What the page does with one 512-row keystroke of bench/web_budgets.js
// ("10" and "1" in turn in EditQuartzDesiredBaud), from a trace of the
// renderer (the Tracing domain) and the page's own records:
//
//   writes          the DOM mutations of one key (MutationObserver), by kind
//   layouts         the layouts in the key's task and their dirty objects
//   forced layouts  layouts inside the page's input handler (a read of
//                   layout after a write), which should be none
//   handler, style, layout tree, layout, shaping
//                   the trace's own durations, medians over the keys; the
//                   trace slows every part, so compare them with each other
//                   and with another build's, not with the untraced figures
//
//   node bench/web_keystroke_trace.js SITE_DIR [CHROMIUM] [--keys N]
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { Browser } = require("../tests/view_web/cdp.js");
const { PageProbe } = require("../tests/view_web/page_probe.js");
const { startServer } = require("../tests/view_web/site_server.js");
const { Guard } = require("../tests/view_web/guard.js");

const args = process.argv.slice(2);
const at = args.indexOf("--keys");
const keyCount = at >= 0 ? Number(args.splice(at, 2)[1]) : 20;
const [siteDir, chromium = "/usr/bin/chromium"] = args;

// Every mutation under the body, and a layout at the end of the input
// event, as bench/web_keystroke_parts.js takes it.
const recorder = `(() => {
  window.mutations = [];
  new MutationObserver((list) => {
    for (const m of list) window.mutations.push(m.type + (m.attributeName ? " " + m.attributeName : ""));
  }).observe(document.body, { subtree: true, attributes: true, childList: true, characterData: true });
  document.addEventListener("input", () => { document.body.offsetHeight; });
})()`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[sorted.length >> 1] : 0;
};

function summarise(events, keys) {
  const mainThread = events.find((e) => e.name === "Layout").tid;
  const spans = events.filter((e) => e.tid === mainThread && e.ph === "X").sort((a, b) => a.ts - b.ts);
  const inside = (outer, name) =>
    spans.filter((e) => e.name === name && e.ts >= outer.ts && e.ts + e.dur <= outer.ts + outer.dur);
  const inputs = spans.filter((e) => e.name === "EventDispatch" && e.args.data && e.args.data.type === "input");
  // The key's task: the one that holds its input event.
  const tasks = inputs.map((input) => spans.find((e) => e.name === "RunTask" && e.ts <= input.ts && e.ts + e.dur >= input.ts + input.dur));
  const total = (outers, name) => median(outers.map((o) => inside(o, name).reduce((sum, e) => sum + e.dur, 0) / 1000));
  const handlers = inputs.map((input) => inside(input, "FunctionCall")[0]).filter(Boolean);
  // The recorder's listener, after the handler and its microtasks: the longest call after it.
  const ours = inputs.map((input, k) => inside(input, "FunctionCall")
    .filter((e) => handlers[k] && e.ts >= handlers[k].ts + handlers[k].dur)
    .sort((a, b) => b.dur - a.dur)[0]).filter(Boolean);
  const layouts = tasks.map((task) => inside(task, "Layout").map((e) => e.args.beginData.dirtyObjects).join(" + "));
  return {
    "keys traced": `${inputs.length} of ${keys}`,
    "layouts in a key's task, dirty objects": layouts[layouts.length >> 1],
    "forced layouts inside the page's handler": median(handlers.map((h) => inside(h, "Layout").length)),
    "page's handler (ms)": median(handlers.map((h) => h.dur / 1000)).toFixed(3),
    "style after it (ms)": total(ours, "UpdateLayoutTree").toFixed(3),
    "  of which the layout tree rebuilt (ms)": total(ours, "Document::rebuildLayoutTree").toFixed(3),
    "layout after it (ms)": total(ours, "Layout").toFixed(3),
    "  of which shaping (ms)": total(ours, "InlineNode::ShapeTextIncludingFirstLine").toFixed(3),
  };
}

async function main() {
  const server = guard.own(await startServer(siteDir));
  const browser = guard.own(Browser.launch(chromium));
  const events = [];
  browser.on((m) => { if (m.method === "Tracing.dataCollected") events.push(...m.params.value); });
  const complete = new Promise((resolve) => browser.on((m) => { if (m.method === "Tracing.tracingComplete") resolve(); }));
  let mutations = [];
  try {
    const page = await browser.newPage();
    const probe = new PageProbe(page);
    await page.navigate(`${server.origin}/`);
    await page.evaluate(`new Promise((r) => { const f = () => document.querySelector("[data-control=PageControl1]") ? r() : setTimeout(f, 10); f(); })`);
    await probe.click("EditQuartzDesiredBaud");
    await probe.selectAll();
    await probe.paste("10");
    await page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50)))");
    await page.evaluate(recorder);
    await browser.send("Tracing.start", {
      traceConfig: { includedCategories: ["devtools.timeline", "blink", "disabled-by-default-devtools.timeline"] },
      transferMode: "ReportEvents",
    });
    for (let i = 0; i < keyCount; ++i) {
      await probe.press(i % 2 ? "0" : "Backspace");
      await page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))");
    }
    await browser.send("Tracing.end");
    await complete;
    mutations = await page.evaluate("window.mutations");
  } finally {
    await browser.close();
    await server.stop();
    guard.done();
  }
  const kinds = {};
  for (const m of mutations) kinds[m] = (kinds[m] || 0) + 1;
  const perKey = Object.entries(kinds).map(([kind, n]) => `${kind} ${n / keyCount}`).join(", ");
  console.log(`load ${os.loadavg()[0].toFixed(1)}, ${keyCount} keys`);
  console.log(`| what | one key |\n| --- | ---: |\n| DOM mutations | ${perKey || "none"} |`);
  for (const [name, value] of Object.entries(summarise(events, keyCount))) console.log(`| ${name} | ${value} |`);
}

const guard = new Guard("web_keystroke_trace", 300000);
main().catch((error) => guard.fail(error.stack || error));
