// The page in headless Chromium: real key and mouse events through the
// DevTools protocol, checked against the scenario driver's texts, the
// accessibility tree, the geometry of each page, the fault report, the
// site's installability and its use offline. The test starts and ends its
// own server and browser; a guard ends it with a failure instead of a hang.
//
//   node page_test.js SITE_DIR NODE DRIVER [CHROMIUM]
"use strict";
const assert = require("node:assert/strict");
const { Browser } = require("./cdp.js");
const { PageProbe } = require("./page_probe.js");
const { startServer } = require("./site_server.js");
const { driverLines, driverStates } = require("./driver.js");
const { Guard } = require("./guard.js");

const [siteDir, node, driver, chromium = "/usr/bin/chromium"] = process.argv.slice(2);
const guard = new Guard("page_test", 240000);

// Every control the page shows agrees with the driver's state line.
function assertSameState(shown, expected, what) {
  let compared = 0;
  for (const [name, control] of Object.entries(shown)) {
    const wanted = expected.controls[name];
    assert.ok(wanted, `${what}: the page shows ${name}, which the driver does not know`);
    if (control.shownCells) {
      const rows = Object.entries(control.shownCells);
      assert.ok(rows.length > 0, `${what}: ${name} shows no rows`);
      for (const [row, cells] of rows) assert.deepEqual(cells, wanted.cells[row], `${what}: ${name} row ${row}`);
    }
    for (const [key, value] of Object.entries(control)) {
      if (!(key in wanted)) continue;
      assert.deepEqual(value, wanted[key], `${what}: ${name}.${key}`);
      ++compared;
    }
  }
  assert.ok(compared > 20, `${what}: only ${compared} values compared`);
}

const driverLinesOf = (script) => driverLines(node, driver, script);

function lastState(script) {
  const states = driverStates(node, driver, script + "\nstate\n");
  return states[states.length - 1];
}

const settle = (page) => page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))");

// The address once the inputs have stood unchanged longer than the page
// waits before it writes them there.
const addressAfterPause = (page) =>
  page.evaluate("new Promise((r) => setTimeout(() => r(location.hash), 800))");

async function openSite(t, path = "/") {
  await t.page.navigate(`${t.origin}${path}`);
  await t.page.evaluate(`new Promise((resolve) => {
    const ready = () => document.querySelector("#client[data-complete]") ? resolve() : setTimeout(ready, 10);
    ready();
  })`);
  await settle(t.page);
}

async function choosePage(t, sheet) {
  await t.probe.click("PageControl1", `#${sheet}-tab`);
  await settle(t.page);
}

async function focusAndReplace(t, name, text) {
  await t.probe.click(name);
  await t.probe.selectAll();
  await t.probe.type(text);
  await settle(t.page);
}

// The field names of the desktop views, by the page that shows the field.
const fieldNames = [
  ["TabSheet1", "EditQuartz", "Quartz frequency", "MHz"],
  ["TabSheet1", "ComboCommon", "Common values", ""],
  ["TabSheet1", "EditBaudTLTH", "Parameters TL1/TH1", ""],
  ["TabSheet1", "EditBaudBaudrate", "Baud rate", ""],
  ["TabSheet2", "EditDesiredBaud", "Desired Baud rate", ""],
  ["TabSheet2", "EditParmMode0Deviation", "Mode 0 Deviation", ""],
  ["TabSheet2", "EditParmMode1ReachedBaud", "Modes 1 & 3 Reached Baud rate", ""],
  ["TabSheetCalcQuartz", "EditQuartzMode0Freq", "Mode 0 Quartz frequency", "MHz"],
  ["TabSheetCalcQuartz", "EditQuartzMode2SMOD1", "Mode 2 SMOD = 1", "MHz"],
  ["TabSheetCalcQuartz", "StringGridQuartzMode1", "Modes 1 & 3", ""],
];

const cases = [
  ["the start window is the driver's, on the quartz page with the focus on its tab", async (t) => {
    assert.equal(await t.probe.visiblePage(), "TabSheetCalcQuartz");
    assert.equal(await t.probe.focused(), "PageControl1");
    assertSameState(await t.probe.state(), lastState(""), "start");
  }],

  ["a quartz typed key by key shows the driver's texts on both other pages", async (t) => {
    await choosePage(t, "TabSheet1");
    await focusAndReplace(t, "EditQuartz", "14.7456");
    await choosePage(t, "TabSheet2");
    assertSameState(await t.probe.state(), lastState('page TabSheet1\ntype EditQuartz "14.7456"\npage TabSheet2'),
      "typed quartz");
    assert.equal(await t.probe.shownText("EditQuartz"), "14.7456");
  }],

  ["a pasted baud rate keeps the caret where the paste left it", async (t) => {
    await choosePage(t, "TabSheet2");
    await t.probe.click("EditDesiredBaud");
    await t.probe.selectAll();
    await t.probe.paste("19200");
    await settle(t.page);
    assert.deepEqual(await t.probe.caret("EditDesiredBaud"), [5, 5]);
    assertSameState(await t.probe.state(), lastState('page TabSheet2\ntype EditDesiredBaud "19200"'), "paste");
  }],

  ["an input method's composition reaches the model once it ends", async (t) => {
    await choosePage(t, "TabSheet2");
    await t.probe.click("EditDesiredBaud");
    await t.probe.selectAll();
    const before = await t.probe.shownText("EditParmMode1ReachedBaud");
    await t.page.send("Input.imeSetComposition", { text: "48", selectionStart: 2, selectionEnd: 2 });
    await settle(t.page);
    assert.equal(await t.probe.shownText("EditParmMode1ReachedBaud"), before, "while composing");
    await t.page.send("Input.insertText", { text: "4800" });
    await settle(t.page);
    assertSameState(await t.probe.state(), lastState('page TabSheet2\ntype EditDesiredBaud "4800"'), "composed");
  }],

  ["a reload value beyond 255 is written back while the caret stays at the end", async (t) => {
    await choosePage(t, "TabSheet1");
    await focusAndReplace(t, "EditBaudTLTH", "300");
    assert.equal(await t.probe.shownText("EditBaudTLTH"), "255");
    assert.deepEqual(await t.probe.caret("EditBaudTLTH"), [3, 3]);
    assertSameState(await t.probe.state(), lastState('page TabSheet1\ntype EditBaudTLTH "3"\nkeys EditBaudTLTH "00"'),
      "reload");
  }],

  ["the common values open with Alt+Down and F4 and pick by keys and by mouse", async (t) => {
    await choosePage(t, "TabSheet1");
    await t.probe.click("ComboCommon");
    await t.probe.press("Alt+ArrowDown");
    assert.equal(await t.page.evaluate("document.querySelector('[role=combobox]').getAttribute('aria-expanded')"), "true");
    for (let i = 0; i < 3; ++i) await t.probe.press("ArrowDown");
    await t.probe.press("Enter");
    await settle(t.page);
    assertSameState(await t.probe.state(), lastState("page TabSheet1\npick ComboCommon 3"), "pick by keys");
    await t.probe.press("F4");
    await t.probe.click("ComboCommon", "#ComboCommon-list-40");
    await settle(t.page);
    assert.equal(await t.page.evaluate("document.querySelector('[role=combobox]').getAttribute('aria-expanded')"), "false");
    assertSameState(await t.probe.state(), lastState("page TabSheet1\npick ComboCommon 40"), "pick by mouse");
    assert.equal(await t.probe.shownText("EditBaudBaudrate"), "31,250");
    assert.equal(await t.page.evaluate("getComputedStyle(document.getElementById('ComboCommon-list')).maxHeight"),
      `${8 * 15 + 2}px`);
  }],

  ["the table answers keys, a press, a drag and the wheel as the driver does", async (t) => {
    await t.probe.click("StringGridQuartzMode1", "[aria-rowindex='4'] [role=gridcell]:nth-child(2)");
    await t.probe.press("ArrowDown");
    await t.probe.press("PageDown");
    await t.probe.wheel("StringGridQuartzMode1", PageProbe.wheelNotch);
    await t.probe.wheel("StringGridQuartzMode1", PageProbe.wheelNotch);
    await t.probe.wheel("StringGridQuartzMode1", -PageProbe.wheelNotch);
    await settle(t.page);
    assertSameState(await t.probe.state(), lastState(
      "cell StringGridQuartzMode1 1 3\ngridkey StringGridQuartzMode1 Down\ngridkey StringGridQuartzMode1 PageDown\n" +
      "gridkey StringGridQuartzMode1 WheelDown\ngridkey StringGridQuartzMode1 WheelDown\ngridkey StringGridQuartzMode1 WheelUp"),
    "grid");
    assert.equal(await t.probe.focused(), "StringGridQuartzMode1");
    await t.probe.press("Ctrl+End");
    await settle(t.page);
    const inView = await t.page.evaluate(`(() => {
      const scroller = document.querySelector("[data-control=StringGridQuartzMode1]");
      const cell = scroller.querySelector(".current").getBoundingClientRect();
      const header = scroller.querySelector(".grid-header").getBoundingClientRect();
      const box = scroller.getBoundingClientRect();
      return cell.top >= header.bottom && cell.bottom <= box.bottom;
    })()`);
    assert.ok(inView, "the current cell scrolled into view");
    // Scrolled by its bar, the grid shows every row in view, each where it belongs.
    const gaps = await t.page.evaluate(`(async () => {
      const scroller = document.querySelector("[data-control=StringGridQuartzMode1]");
      scroller.scrollTop = 300;
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      const box = scroller.getBoundingClientRect();
      const header = scroller.querySelector(".grid-header").getBoundingClientRect().bottom;
      const problems = [];
      for (let y = header + 2; y < box.bottom - 2; y += 8) {
        const row = document.elementFromPoint(box.left + 10, y).closest("[role=row]");
        if (!row || row.classList.contains("grid-header")) { problems.push("no row at " + Math.round(y - box.top)); continue; }
        const index = Number(row.getAttribute("aria-rowindex")) - 1;
        const top = row.getBoundingClientRect().top - scroller.querySelector("[role=grid]").getBoundingClientRect().top;
        if (Math.abs(top - index * row.getBoundingClientRect().height) > 0.5) problems.push("row " + index + " at " + top);
      }
      return problems;
    })()`);
    assert.deepEqual(gaps, []);
    assertSameState(await t.probe.state(), lastState(
      "cell StringGridQuartzMode1 1 3\ngridkey StringGridQuartzMode1 Down\ngridkey StringGridQuartzMode1 PageDown\n" +
      "gridkey StringGridQuartzMode1 WheelDown\ngridkey StringGridQuartzMode1 WheelDown\ngridkey StringGridQuartzMode1 WheelUp\n" +
      "gridkey StringGridQuartzMode1 CtrlEnd"), "grid scrolled by its bar");
    // A move brings the current cell back into view.
    await t.probe.press("ArrowUp");
    await t.probe.press("ArrowDown");
    await settle(t.page);
    const start = await t.probe.centre("StringGridQuartzMode1", "[role=row]:has(.current) [role=gridcell]:nth-child(1)");
    const end = await t.probe.centre("StringGridQuartzMode1", "[role=row]:has(.current) [role=gridcell]:nth-child(3)");
    await t.probe.mouse("mousePressed", start.x, start.y, { buttons: 1 });
    await t.probe.mouse("mouseMoved", end.x, end.y, { buttons: 1 });
    await t.probe.mouse("mouseReleased", end.x, end.y, { buttons: 0 });
    await settle(t.page);
    const state = await t.probe.state();
    assert.equal(state.StringGridQuartzMode1.col, 2);
    const grid = state.StringGridQuartzMode1;
    assert.equal(await t.probe.shownText("EditQuartz"), grid.shownCells[grid.row][2].replace(" MHz", ""));
  }],

  ["a notch of the wheel moves the table one row at any zoom, and a touchpad's small turns add up", async (t) => {
    // What, the device pixels of a CSS pixel, the deltas sent (DevTools pixels), the rows moved.
    const turns = [
      ["ten notches at 200 %", 2, Array(10).fill(PageProbe.wheelNotch), 10],
      ["ten notches up at 150 %", 1.5, Array(10).fill(-PageProbe.wheelNotch), -3],
      ["a notch in 300 small turns", 1, Array(300).fill(0.4), 1],
      ["half a notch", 1, Array(150).fill(0.4), 0],
    ];
    for (const [what, scale, deltas, rows] of turns) {
      await t.page.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 800, deviceScaleFactor: scale, mobile: false });
      await openSite(t);
      await t.probe.click("StringGridQuartzMode1", "[aria-rowindex='4'] [role=gridcell]:nth-child(3)");
      const { x, y } = await t.probe.centre("StringGridQuartzMode1");
      for (const deltaY of deltas) await t.page.send("Input.dispatchMouseEvent", { type: "mouseWheel", x, y, deltaX: 0, deltaY });
      await settle(t.page);
      assert.equal((await t.probe.state()).StringGridQuartzMode1.row, Math.max(1, 3 + rows), what);
    }
    await t.page.send("Emulation.clearDeviceMetricsOverride");
  }],

  ["a result cut by its field ends in an ellipsis and gives its whole text as tooltip", async (t) => {
    await choosePage(t, "TabSheet2");
    for (const [field, text] of [["EditQuartz", "48"], ["EditDesiredBaud", "110"]]) {
      await t.probe.click(field);
      await t.probe.selectAll();
      await t.probe.type(text);
    }
    await t.probe.press("Tab");
    await settle(t.page);
    const shown = (name) => t.page.evaluate(`(() => { const input = document.querySelector("[data-control=${name}]");
      const r = input.getBoundingClientRect();
      return { value: input.value, title: input.getAttribute("title"), box: { x: r.left, y: r.top, width: r.width, height: r.height, scale: 1 } }; })()`);
    const picture = async (box) => (await t.page.send("Page.captureScreenshot", { format: "png", clip: box })).data;
    const cut = await shown("EditParmMode0Deviation");
    assert.equal(cut.value, lastState('page TabSheet2\ntype EditQuartz "48"\ntype EditDesiredBaud "110"').controls.EditParmMode0Deviation.text);
    assert.equal(cut.title, cut.value, "the whole text as tooltip");
    assert.equal((await t.probe.accessible("EditParmMode0Deviation")).value, cut.value, "the whole text as accessible value");
    // The ellipsis is drawn: the field looks otherwise with its text merely clipped.
    const marked = await picture(cut.box);
    await t.page.evaluate(`document.querySelector("[data-control=EditParmMode0Deviation]").style.textOverflow = "clip"`);
    assert.notEqual(await picture(cut.box), marked, "an ellipsis where the text is cut");
    const whole = await shown("EditParmMode0ReachedBaud");
    assert.equal(whole.title, null, `${whole.value} fits and has no tooltip`);
    // Shortened again, the result loses its tooltip.
    await t.probe.click("EditDesiredBaud");
    await t.probe.selectAll();
    await t.probe.type("9600");
    assert.equal((await shown("EditParmMode0Deviation")).title, null);
  }],

  ["a click on the title bar, the help or the margin leaves the focus where it was", async (t) => {
    await t.probe.press("Tab");
    assert.equal(await t.probe.focused(), "EditQuartzDesiredBaud");
    const at = (selector) => t.page.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return [r.left + 4, r.top + r.height / 2]; })()`);
    for (const selector of ["#caption", ".caption-bar", ".help", "html"]) {
      const [x, y] = await at(selector);
      await t.probe.clickAt(x, y);
      assert.equal(await t.probe.focused(), "EditQuartzDesiredBaud", selector);
    }
    await t.probe.press("Tab");
    assert.equal(await t.probe.focused(), "EditQuartzMode0Freq");
    await t.probe.press("Alt+PageDown");
    assert.equal(await t.probe.visiblePage(), "TabSheet1");
  }],

  ["a link opens with the inputs of its address, and the address follows the inputs", async (t) => {
    const fragment = "quartz=12&mode=2&reload=250&smod=1&rate=300&rate_smod=1&quartz_rate=4800&page=parameters";
    await openSite(t, `/index.html#${fragment}`);
    // SMOD and the reload value are entered in mode 1, the mode after them.
    assertSameState(await t.probe.state(), lastState(
      'page TabSheet1\nclick CheckBoxBaudSMOD\ntype EditBaudTLTH "250"\nclick RadioButtonBaudMode2\ntype EditQuartz "12"\n' +
      'page TabSheet2\ntype EditDesiredBaud "300"\nclick CheckBoxParmMode1SMOD\npage TabSheetCalcQuartz\n' +
      'type EditQuartzDesiredBaud "4800"\npage TabSheet2'), "opened from a link");
    assert.equal(await t.page.evaluate("location.hash"), `#${fragment}`);
    const entries = await t.page.evaluate("history.length");
    await t.probe.click("EditDesiredBaud");
    await t.probe.selectAll();
    await t.probe.type("9600");
    await t.probe.click("EditQuartz");
    await t.probe.selectAll();
    await t.probe.type("1,5 x");
    // The address follows once the typing pauses.
    assert.equal(await addressAfterPause(t.page), `#${fragment.replace("12", "1%2C5%20x").replace("300", "9600")}`);
    assert.equal(await t.page.evaluate("history.length"), entries, "the entry replaced, none added");
    // The address read back gives the same window.
    const typed = await t.probe.state();
    await openSite(t, `/index.html?again${await t.page.evaluate("location.hash")}`);
    assert.deepEqual(await t.probe.state(), typed, "the same window from the address read back");
    // A new fragment for the open page (a link within it, an edited address) is entered too.
    await t.page.evaluate(`location.hash = "#quartz=24&page=baud"`);
    await settle(t.page);
    assert.equal(await t.probe.shownText("EditQuartz"), "24");
    assert.equal(await t.probe.visiblePage(), "TabSheet1");
    // The browser drops writes to the address beyond a few a second: after a
    // burst of typing, it still shows the last input.
    await t.probe.click("EditQuartz");
    await t.probe.selectAll();
    for (let i = 0; i < 260; ++i) await t.probe.press(i % 2 ? "Backspace" : "7");
    await t.probe.press("5");
    assert.match(await addressAfterPause(t.page), /^#quartz=5&/);
  }],

  ["a link's fault shows once the window is up; a fragment it cannot read opens the start window", async (t) => {
    await openSite(t, "/index.html#quartz=1e400&page=baud");
    await settle(t.page);
    const report = await t.page.evaluate(`(() => { const d = document.querySelector("dialog.fault");
      return d && d.open ? d.querySelector(".fault-text").textContent : null; })()`);
    assert.equal(report, "Gleitkommaüberlauf.");
    assert.equal(await t.probe.shownText("EditQuartz"), "1e400");
    for (const fragment of ["quartz=%FF%FE&mode=7&smod=2&page=nowhere&x=1", "=&&quartz", "%"]) {
      await openSite(t, `/index.html?${encodeURIComponent(fragment)}#${fragment}`);
      assertSameState(await t.probe.state(), lastState(""), fragment);
      assert.equal(await t.page.evaluate("location.hash"), `#${fragment}`, "the address as it came");
    }
    await openSite(t, "/?plain");
    await t.probe.press("Tab");
    assert.equal(await addressAfterPause(t.page), "", "no fragment until an input changes");
  }],

  ["the window has its place and a loading sign from the first paint: a slow load shifts nothing", async (t) => {
    await t.page.send("Network.enable");
    await t.page.send("Network.setBypassServiceWorker", { bypass: true });
    await t.page.send("Network.setCacheDisabled", { cacheDisabled: true });
    await t.page.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 90000 });
    await t.page.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await t.page.send("Page.addScriptToEvaluateOnNewDocument", { source: `
      window.tavolinShifts = [];
      new PerformanceObserver((list) => { for (const e of list.getEntries()) tavolinShifts.push(e.value); })
        .observe({ type: "layout-shift", buffered: true });
      document.addEventListener("DOMContentLoaded", () => {
        const sign = document.getElementById("loading");
        window.tavolinLoading = sign && getComputedStyle(sign).display !== "none" ? sign.textContent : null;
        window.tavolinFirstBox = JSON.stringify(document.getElementById("client").getBoundingClientRect());
      });` });
    await openSite(t, "/?slow");
    await settle(t.page);
    const seen = await t.page.evaluate(`({ shift: tavolinShifts.reduce((a, b) => a + b, 0), loading: tavolinLoading,
      first: tavolinFirstBox, built: JSON.stringify(document.getElementById("client").getBoundingClientRect()),
      signNow: getComputedStyle(document.getElementById("loading")).display })`);
    await t.page.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await t.page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    assert.equal(seen.loading, "Loading…", "a loading sign before the module runs");
    assert.equal(seen.signNow, "none", "the sign gone once the window is built");
    assert.equal(seen.first, seen.built, "the client area's place from the first paint");
    assert.ok(seen.shift < 0.01, `layout shift ${seen.shift}`);
  }],

  ["a module the host serves with another type says in the window's place what the host must do", async (t) => {
    await t.page.send("Network.enable");
    await t.page.send("Network.setBypassServiceWorker", { bypass: true });
    await t.page.send("Fetch.enable", { patterns: [{ urlPattern: "*tavolin.wasm*", requestStage: "Response" }] });
    const served = (async () => {
      const paused = await t.page.waitFor("Fetch.requestPaused", () => true);
      const { body, base64Encoded } = await t.page.send("Fetch.getResponseBody", { requestId: paused.requestId });
      await t.page.send("Fetch.fulfillRequest", { requestId: paused.requestId, responseCode: 200,
        responseHeaders: [{ name: "Content-Type", value: "application/octet-stream" }],
        body: base64Encoded ? body : Buffer.from(body).toString("base64") });
    })();
    await t.page.navigate(`${t.origin}/?wrong-type`);
    await served;
    await t.page.send("Fetch.disable");
    const said = await t.page.evaluate(`new Promise((resolve) => { const f = () => {
      const sign = document.getElementById("loading");
      if (sign.classList.contains("failed")) resolve([sign.getAttribute("role"), sign.textContent, getComputedStyle(sign).display]);
      else setTimeout(f, 10); }; f(); })`);
    assert.equal(said[0], "alert");
    assert.match(said[1], /^Tavolin could not start\. The server sends tavolin\.wasm with another type than application\/wasm .*The host must serve \.wasm files as application\/wasm/);
    assert.notEqual(said[2], "none");
  }],

  ["a fault shows its report before the next key, holds the keyboard and keeps the text", async (t) => {
    await choosePage(t, "TabSheet1");
    // 1e50 MHz faults: the "0" typed right after it goes to the report.
    await t.probe.click("EditQuartz");
    await t.probe.selectAll();
    await t.probe.paste("1e50");
    await t.probe.press("0");
    const report = () => t.page.evaluate(`(() => {
      const d = document.querySelector("dialog.fault");
      return {open: d.open, text: d.querySelector(".fault-text").textContent,
        title: d.querySelector(".fault-title").textContent, focus: document.activeElement.textContent};
    })()`);
    // The driver's reports of the same keys, one after the other.
    const expected = lastState('page TabSheet1\ntype EditQuartz "1e50"');
    assert.ok(expected.faults.length >= 1);
    assert.deepEqual(await report(), { open: true, text: expected.faults[0], title: "Tavolin", focus: "OK" });
    assert.equal(await t.probe.shownText("EditQuartz"), "1e50");
    // Keys and clicks go to the report, not to the window behind it.
    await t.probe.press("Tab");
    await t.probe.press("7");
    assert.equal(await t.page.evaluate("document.activeElement.textContent"), "OK");
    assert.equal(await t.probe.shownText("EditQuartz"), "1e50");
    await t.probe.click("ComboCommon");
    assert.equal((await report()).open, true);
    for (const [i, text] of expected.faults.entries()) {
      if (i > 0) assert.deepEqual(await report(), { open: true, text, title: "Tavolin", focus: "OK" });
      await t.probe.press("Enter");
      await settle(t.page);
    }
    assert.equal(await t.page.evaluate("document.querySelector('dialog.fault').open"), false);
    assert.equal(await t.probe.focused(), "EditQuartz");
    assert.equal(await t.probe.shownText("EditQuartz"), "1e50");
    assertSameState(await t.probe.state(), expected, "after the fault");
  }],

  ["a fault report closed with the mouse gives the field back for editing", async (t) => {
    await choosePage(t, "TabSheet1");
    await t.probe.click("EditQuartz");
    await t.probe.selectAll();
    await t.probe.paste("1e5000");
    await settle(t.page);
    const expected = lastState('page TabSheet1\ntype EditQuartz "1e5000"');
    for (let i = 0; i < expected.faults.length; ++i) {
      const ok = await t.page.evaluate(`(() => { const r = document.querySelector("dialog.fault .fault-ok").getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
      await t.probe.clickAt(ok.x, ok.y);
      await settle(t.page);
    }
    assert.equal(await t.page.evaluate("document.querySelector('dialog.fault').open"), false);
    await t.probe.selectAll();
    await t.probe.type("12");
    await settle(t.page);
    assertSameState(await t.probe.state(), lastState('page TabSheet1\ntype EditQuartz "1e5000"\ntype EditQuartz "1"\nkeys EditQuartz "2"'),
      "typed after the report");
  }],

  ["pages change by arrows on the tab row and by Alt+PageDown and Alt+PageUp on a page", async (t) => {
    await t.probe.press("ArrowLeft");
    await settle(t.page);
    assert.equal(await t.probe.visiblePage(), "TabSheet2");
    assert.equal(await t.probe.focused(), "PageControl1");
    await t.probe.press("Tab");
    assert.equal(await t.probe.focused(), "EditDesiredBaud");
    await t.probe.press("Alt+PageUp");
    await settle(t.page);
    assert.equal(await t.probe.visiblePage(), "TabSheet1");
    await t.probe.press("Alt+PageUp");
    await settle(t.page);
    assert.equal(await t.probe.visiblePage(), "TabSheetCalcQuartz");
    await t.probe.press("Alt+PageDown");
    await settle(t.page);
    assert.equal(await t.probe.visiblePage(), "TabSheet1");
    const tabs = await t.page.evaluate(`[...document.querySelectorAll("[role=tab]")].map((tab) =>
      [tab.textContent, tab.getAttribute("aria-selected"), tab.tabIndex])`);
    assert.deepEqual(tabs, [["Calculate Baud rate", "true", 0], ["Calculate parameters", "false", -1],
      ["Calculate Quartz frequency", "false", -1]]);
    assertSameState(await t.probe.state(), lastState("key Left\nkey Tab\nkey CtrlShiftTab\nkey CtrlShiftTab\nkey CtrlTab"),
      "page keys");
  }],

  ["Tab walks the driver's tab order and the arrows move between radio buttons", async (t) => {
    await choosePage(t, "TabSheet1");
    const order = [];
    for (let i = 0; i < 6; ++i) {
      await t.probe.press("Tab");
      order.push(await t.probe.focused());
    }
    const focusedLines = driverLinesOf(`page TabSheet1\nfocus PageControl1\n${"key Tab\nfocused\n".repeat(6)}`)
      .filter((l) => l.startsWith("{\"focused\"")).map((l) => JSON.parse(l).focused);
    assert.deepEqual(order, focusedLines);
    await t.probe.click("RadioButtonBaudMode1");
    await t.probe.press("ArrowDown");
    await settle(t.page);
    assert.equal(await t.probe.focused(), "RadioButtonBaudMode2");
    assert.equal(await t.probe.checked("RadioButtonBaudMode2"), true);
    assertSameState(await t.probe.state(), lastState("page TabSheet1\nfocus RadioButtonBaudMode1\nkey Down"), "radio");
    await t.probe.click("CheckBoxBaudSMOD");
    await settle(t.page);
    assertSameState(await t.probe.state(), lastState("page TabSheet1\nfocus RadioButtonBaudMode1\nkey Down\nclick CheckBoxBaudSMOD"),
      "check box");
  }],

  ["assistive tools read the field names, the tabs, the grid and no hidden page", async (t) => {
    for (const [sheet, name, expected, description] of fieldNames) {
      if ((await t.probe.visiblePage()) !== sheet) await choosePage(t, sheet);
      const node = await t.probe.accessible(name);
      assert.equal(node.name, expected, `${name} name`);
      if (description) assert.equal(node.properties.description || (await t.page.evaluate(
        `document.querySelector("[data-control=${name}]").getAttribute("aria-description")`)), description, `${name} description`);
    }
    assert.equal((await t.probe.accessible("StringGridQuartzMode1")).role, "grid");
    await choosePage(t, "TabSheet1");
    assert.equal((await t.probe.accessible("ComboCommon")).role, "combobox");
    assert.equal((await t.probe.accessible("RadioButtonBaudMode1")).role, "radio");
    assert.equal((await t.probe.accessible("CheckBoxBaudSMOD")).role, "checkbox");
    assert.equal((await t.probe.accessible("CheckBoxBaudSMOD")).name, "Parameters SMOD");
    await choosePage(t, "TabSheetCalcQuartz");
    const { nodes } = await t.page.send("Accessibility.getFullAXTree");
    const visible = nodes.filter((n) => !n.ignored);
    const tabs = visible.filter((n) => n.role && n.role.value === "tab");
    const rows = visible.filter((n) => n.role && n.role.value === "tablist");
    assert.deepEqual(rows.map((n) => n.name.value), ["Pages"]);
    assert.deepEqual(tabs.map((n) => n.name.value), ["Calculate Baud rate", "Calculate parameters", "Calculate Quartz frequency"]);
    const selected = tabs.filter((n) => (n.properties || []).some((p) => p.name === "selected" && p.value.value));
    assert.deepEqual(selected.map((n) => n.name.value), ["Calculate Quartz frequency"]);
    const names = new Set(visible.map((n) => n.name && n.name.value));
    assert.ok(names.has("Mode 0 Quartz frequency"));
    assert.ok(!names.has("Baud rate"), "a page not in front is out of the accessibility tree");
    assert.ok(visible.some((n) => n.role && n.role.value === "gridcell" &&
      (n.properties || []).some((p) => p.name === "selected" && p.value.value)), "the grid's selected cell");
    const quartz = visible.find((n) => n.name && n.name.value === "Quartz frequency" && n.role.value === "textbox");
    assert.ok(quartz && quartz.properties.some((p) => p.name === "disabled" && p.value.value), "EditQuartz disabled");
  }],

  ["assistive tools read the table's rows in order, the list by its name and each caption as its field's label", async (t) => {
    // The rows in view in the document's order, which the accessibility tree follows.
    const rowOrder = () => t.page.evaluate(`[...document.querySelectorAll("[data-control=StringGridQuartzMode1] [role=row]")]
      .filter((row) => row.style.display !== "none").map((row) => Number(row.getAttribute("aria-rowindex")))`);
    const inOrder = async (what) => {
      const rows = await rowOrder();
      assert.ok(rows.length > 5, `${what}: ${rows.length} rows`);
      assert.deepEqual(rows, [...rows].sort((x, y) => x - y), what);
    };
    await inOrder("as the window opens");
    // Down the table and back: the rows in view are taken for new places as it scrolls.
    await t.probe.click("StringGridQuartzMode1", "[aria-rowindex='4'] [role=gridcell]:nth-child(3)");
    for (const key of ["PageDown", "PageDown", "PageDown", "PageUp"]) await t.probe.press(key);
    await settle(t.page);
    await inOrder("after paging");
    const captions = await t.page.evaluate(`[...document.querySelectorAll("#client .label")].map((el) =>
      [el.dataset.control, el.tabIndex, el.getAttribute("aria-label"), el.control ? el.control.closest("[data-control]").dataset.control : null])`);
    const byName = Object.fromEntries(captions.map(([name, ...rest]) => [name, rest]));
    assert.deepEqual(byName.LabelQuartz, [-1, null, "EditQuartz"]);
    assert.deepEqual(byName.LabelMHz, [-1, null, "EditQuartz"]);
    assert.deepEqual(byName.LabelCommon, [-1, null, "ComboCommon"]);
    assert.deepEqual(captions.filter(([, tabIndex, label]) => label !== null || (tabIndex !== -1)), [], "no caption focusable or named apart");
    const focusable = await t.page.evaluate(`[...document.querySelectorAll("#client .label[tabindex], #client fieldset[tabindex]")].length`);
    assert.equal(focusable, 0, "no caption or group a focusable node");
    // A click on a caption leaves the focus where it was.
    await choosePage(t, "TabSheet1");
    await t.probe.click("ComboCommon", "input");
    await t.probe.click("LabelQuartz");
    assert.equal(await t.probe.focused(), "ComboCommon");
    await t.probe.press("Alt+ArrowDown");
    const { nodes: open } = await t.page.send("Accessibility.getFullAXTree");
    const list = open.find((n) => !n.ignored && n.role && n.role.value === "listbox");
    assert.equal(list && list.name.value, "Common values");
  }],

  ["the page follows the system's dark scheme, its texts as legible as in the light one", async (t) => {
    const colours = () => t.page.evaluate(`(() => {
      const rgb = (el, what) => getComputedStyle(el)[what].match(/[\\d.]+/g).slice(0, 3).map(Number);
      const lum = ([r, g, b]) => [r, g, b].map((c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; })
        .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
      const contrast = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
      const face = rgb(document.querySelector(".window"), "backgroundColor");
      const field = document.querySelector("[data-control=EditQuartzDesiredBaud]");
      return { face: lum(face), caption: contrast(rgb(document.querySelector("[data-control=Label8]"), "color"), face),
        field: contrast(rgb(field, "color"), rgb(field, "backgroundColor")), help: contrast(rgb(document.querySelector(".help"), "color"), rgb(document.documentElement, "backgroundColor")) };
    })()`);
    for (const [scheme, dark] of [["dark", true], ["light", false]]) {
      await t.page.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-color-scheme", value: scheme }] });
      const seen = await colours();
      assert.equal(seen.face < 0.1, dark, `${scheme}: the window's face ${seen.face}`);
      for (const what of ["caption", "field", "help"]) assert.ok(seen[what] >= 4.5, `${scheme}: ${what} contrast ${seen[what]}`);
    }
    await t.page.send("Emulation.setEmulatedMedia", { features: [] });
  }],

  ["on a phone the window fills the width, its fields ask for the keyboard that fits and a tap works", async (t) => {
    await t.page.send("Emulation.setDeviceMetricsOverride", { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await t.page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    await openSite(t, "/?phone");
    const seen = await t.page.evaluate(`(() => {
      const box = (name) => document.querySelector("[data-control=" + name + "]").getBoundingClientRect();
      const input = (name) => { const el = document.querySelector("[data-control=" + name + "]"); return el.matches("input") ? el : el.querySelector("input"); };
      return { window: document.querySelector(".window").getBoundingClientRect().width, field: box("EditQuartzDesiredBaud").height,
        text: parseFloat(getComputedStyle(document.getElementById("client")).fontSize) * parseFloat(getComputedStyle(document.querySelector(".window")).zoom),
        modes: Object.fromEntries(["EditQuartz", "ComboCommon", "EditDesiredBaud", "EditQuartzDesiredBaud", "EditBaudTLTH", "EditBaudBaudrate"]
          .map((name) => [name, input(name).inputMode])),
        help: [...document.querySelectorAll(".help")].map((p) => p.textContent).join(" ") };
    })()`);
    assert.ok(seen.window > 300 && seen.window <= 390, `the window ${seen.window} px wide`);
    assert.ok(seen.field >= 30, `fields ${seen.field} px high`);
    assert.ok(seen.text >= 16, `text ${seen.text} px`);
    assert.deepEqual(seen.modes, { EditQuartz: "decimal", ComboCommon: "decimal", EditDesiredBaud: "numeric",
      EditQuartzDesiredBaud: "numeric", EditBaudTLTH: "", EditBaudBaudrate: "" });
    assert.match(seen.help, /Touch: tap a tab/);
    const tab = await t.probe.centre("PageControl1", "#TabSheet2-tab");
    await t.page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [tab] });
    await t.page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await settle(t.page);
    assert.equal(await t.probe.visiblePage(), "TabSheet2");
    await t.page.send("Emulation.setTouchEmulationEnabled", { enabled: false });
    await t.page.send("Emulation.clearDeviceMetricsOverride");
  }],

  ["on every page no control crosses a frame line or another control, and captions read whole", async (t) => {
    for (const sheet of ["TabSheet1", "TabSheet2", "TabSheetCalcQuartz"]) {
      await choosePage(t, sheet);
      const problems = await t.page.evaluate(`(() => {
        const problems = [];
        const rect = (el) => el.getBoundingClientRect();
        const visible = (el) => el.getClientRects().length > 0;
        const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
        const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
        const leaves = [...document.querySelectorAll("#client [data-control]")].filter((el) => visible(el) &&
          !el.matches(".group, .page-control, [role=tabpanel]"));
        // What a control's text takes up: a label's and a button's caption.
        const textBox = (el) => { const r = document.createRange(); r.selectNodeContents(el.matches(".check, .radio") ? el.querySelector("span") : el); return r.getBoundingClientRect(); };
        for (let i = 0; i < leaves.length; ++i) {
          const a = leaves[i];
          for (let j = i + 1; j < leaves.length; ++j) {
            const b = leaves[j];
            // Edit boxes may share a border line, as the design's do.
            const ra = a.matches("input, .combo, .grid") ? rect(a) : textBox(a);
            const rb = b.matches("input, .combo, .grid") ? rect(b) : textBox(b);
            const shrink = (r) => ({left: r.left + 1, right: r.right - 1, top: r.top + 1, bottom: r.bottom - 1});
            if (!apart(shrink(ra), shrink(rb))) problems.push(a.dataset.control + " overlaps " + b.dataset.control);
          }
          if (a.matches(".label, .check, .radio")) {
            const t = a.matches(".label") ? a : a.querySelector("span");
            if (t.scrollWidth > t.clientWidth + 1) problems.push(a.dataset.control + " caption cut");
          }
        }
        for (const group of document.querySelectorAll("#client .group")) {
          if (!visible(group)) continue;
          const frame = rect(group);
          const legend = group.querySelector("legend");
          const line = {left: frame.left + 1, right: frame.right - 1, top: frame.top + 7, bottom: frame.bottom - 1};
          for (const el of group.querySelectorAll(":scope > [data-control]")) {
            const r = el.matches("input, .combo, .grid") ? rect(el) : textBox(el);
            if (!inside(r, line)) problems.push(el.dataset.control + " crosses the frame of " + group.dataset.control);
          }
          if (legend && legend.scrollWidth > legend.clientWidth + 1) problems.push(group.dataset.control + " caption cut");
        }
        for (const th of document.querySelectorAll("#client [role=columnheader]")) {
          if (visible(th) && th.scrollWidth > th.clientWidth + 1) problems.push("header " + th.textContent + " cut");
        }
        return problems;
      })()`);
      assert.deepEqual(problems, [], sheet);
    }
  }],

  ["the site can be installed and, once loaded, works with the server stopped", async (t) => {
    const errors = await t.page.send("Page.getInstallabilityErrors");
    assert.deepEqual(errors.installabilityErrors, []);
    const manifest = await t.page.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    await t.page.evaluate("navigator.serviceWorker.ready.then(() => new Promise((r) => navigator.serviceWorker.controller ? r() : navigator.serviceWorker.addEventListener('controllerchange', r)))");
    await t.stopServer();
    await openSite(t);
    assert.equal(await t.probe.visiblePage(), "TabSheetCalcQuartz");
    assertSameState(await t.probe.state(), lastState(""), "offline start");
  }],
];

async function main() {
  const server = guard.own(await startServer(siteDir));
  const browser = guard.own(Browser.launch(chromium));
  let failed = 0;
  let stopped = false;
  try {
    for (const [name, run] of cases) {
      const page = await browser.newPage();
      // A dialog of the browser's own (alert, confirm) would block the page.
      page.waitFor("Page.javascriptDialogOpening", () => true, 600000)
        .then(() => guard.fail(`a browser dialog opened in: ${name}`), () => {});
      const t = {
        page, probe: new PageProbe(page), origin: server.origin,
        stopServer: async () => { stopped = true; await server.stop(); },
      };
      try {
        await openSite(t);
        await run(t);
        console.log(`ok    ${name}`);
      } catch (error) {
        ++failed;
        console.log(`FAIL  ${name}\n      ${String(error.stack || error).split("\n").slice(0, 14).join("\n      ")}`);
      }
      await page.close();
    }
  } finally {
    await browser.close();
    if (!stopped) await server.stop();
    guard.done();
  }
  console.log(`${cases.length - failed} of ${cases.length} cases pass`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => guard.fail(error.stack || error));
