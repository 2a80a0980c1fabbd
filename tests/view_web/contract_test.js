// The view contract's cases (tests/view_contract/cases.txt) on the page in
// headless Chromium, through the page's probe: each case on a freshly loaded
// page. The grammar is the contract's README's.
//
// The page has no Ctrl+Tab of its own (the browser keeps it): the probe
// presses the page's keys for the next and previous page, Alt+PageDown and
// Alt+PageUp. A fault report is read and closed with OK after the action
// that raised it, as the desktop probes' guards do; one no `expect dialog`
// takes fails the case.
//
//   node contract_test.js CASES SITE_DIR [CHROMIUM]
"use strict";
const fs = require("node:fs");
const { Browser } = require("./cdp.js");
const { PageProbe } = require("./page_probe.js");
const { startServer } = require("./site_server.js");
const { Guard } = require("./guard.js");

const [casesFile, siteDir, chromium = "/usr/bin/chromium"] = process.argv.slice(2);
const guard = new Guard("contract_test", 280000);

// The words of a line: bare words and double-quoted strings with \" \\ \n \r \t.
function words(line) {
  const out = [];
  let i = 0;
  while (i < line.length) {
    if (/\s/.test(line[i])) { ++i; continue; }
    if (line[i] === "\"") {
      let text = "";
      for (++i; i < line.length && line[i] !== "\""; ++i) {
        if (line[i] === "\\") {
          const e = line[++i];
          text += { n: "\n", r: "\r", t: "\t", "\"": "\"", "\\": "\\" }[e];
        } else text += line[i];
      }
      ++i;
      out.push({ text });
    } else {
      const start = i;
      while (i < line.length && !/\s/.test(line[i])) ++i;
      out.push(line.slice(start, i));
    }
  }
  return out;
}

function readCases(file) {
  const cases = [];
  fs.readFileSync(file, "utf8").split("\n").forEach((line, index) => {
    if (/^\s*(#|$)/.test(line)) return;
    const w = words(line);
    if (w[0] === "case") cases.push({ name: w[1], steps: [] });
    else cases[cases.length - 1].steps.push({ words: w, line: index + 1 });
  });
  return cases;
}

const keyOf = {
  Tab: "Tab", "Shift+Tab": "Shift+Tab", "Ctrl+Tab": "Alt+PageDown", "Ctrl+Shift+Tab": "Alt+PageUp",
  Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown", Home: "Home", End: "End",
  Backspace: "Backspace", Delete: "Delete", Space: " ", Enter: "Enter", Escape: "Escape",
  "Ctrl+A": "Ctrl+a", "Ctrl+X": "Ctrl+x", "Ctrl+V": "Ctrl+v", "Ctrl+Z": "Ctrl+z",
};

class CaseRun {
  constructor(page) {
    this.page = page;
    this.probe = new PageProbe(page);
    this.dialogs = [];
    this.failures = [];
  }

  // Reads and closes the fault reports an action brought up.
  async takeDialogs() {
    for (;;) {
      await this.page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))");
      const open = await this.page.evaluate(`(() => { const d = document.querySelector("dialog.fault");
        return d && d.open ? [d.querySelector(".fault-title").textContent, d.querySelector(".fault-text").textContent] : null; })()`);
      if (!open) return;
      this.dialogs.push(open);
      // OK by the mouse, as a user closes it.
      const ok = await this.page.evaluate(`(() => { const r = document.querySelector("dialog.fault .fault-ok").getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
      await this.probe.clickAt(ok.x, ok.y);
    }
  }

  async act(w) {
    const p = this.probe;
    switch (w[0]) {
      case "press": await p.press(keyOf[w[1]]); break;
      case "type": await p.type(w[1].text); break;
      case "paste":
        await this.page.evaluate(`navigator.clipboard.writeText(${JSON.stringify(w[1].text)})`);
        await p.press("Ctrl+v");
        break;
      case "click":
        if (/^TabSheet/.test(w[1])) await p.click("PageControl1", `#${w[1]}-tab`);
        else await p.click(w[1]);
        break;
      case "wheel":
        for (let i = 0; i < Math.abs(Number(w[2])); ++i) await p.wheel(w[1], Math.sign(Number(w[2])) * PageProbe.wheelNotch);
        break;
      case "walk":
        for (const name of w.slice(2)) {
          await p.press(keyOf[w[1]]);
          await this.takeDialogs();
          this.check(await p.focused(), name, `focus after ${w[1]}`);
        }
        return;
      case "reset": await this.page.evaluate("tavolinModel.resetCalls()"); return;
      default: throw new Error(`unknown step ${w[0]}`);
    }
    await this.takeDialogs();
  }

  check(actual, expected, what) {
    if (JSON.stringify(actual) !== JSON.stringify(expected))
      this.failures.push(`line ${this.line}: ${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }

  async expect(w) {
    const p = this.probe;
    const [, what, name] = w;
    switch (what) {
      case "shown": this.check(await p.shownText(name), w[3].text, `${name} shown`); break;
      case "model": this.check(await this.page.evaluate(`tavolinModel.text(${JSON.stringify(name)})`), w[3].text, `${name} model`); break;
      case "caret": this.check((await p.caret(name))[1], Number(w[3]), `${name} caret`); break;
      case "selection": this.check(await p.caret(name), [Number(w[3]), Number(w[4])], `${name} selection`); break;
      case "start": this.check(await p.firstShown(name), Number(w[3]), `${name} first shown`); break;
      case "cut": this.check(await p.cutMark(name), w[3], `${name} cut`); break;
      case "tooltip": this.check(await p.tooltip(name), w[3].text, `${name} tooltip`); break;
      case "focus": this.check(await p.focused(), name, "focus"); break;
      case "page": {
        this.check(await p.visiblePage(), name, "page");
        this.check(await this.page.evaluate(`document.getElementById(${JSON.stringify(`${name}-tab`)}).getAttribute("aria-selected")`), "true", `${name} tab chosen`);
        break;
      }
      case "name": this.check((await p.accessible(name)).name, w[3].text, `${name} name`); break;
      case "description": {
        const node = await p.accessible(name);
        this.check(node.description, w[3].text, `${name} description`);
        break;
      }
      case "enabled": case "disabled": case "checked": case "unchecked":
        for (const control of w.slice(2)) {
          const s = (await p.state())[control] || {};
          const value = what === "enabled" || what === "disabled" ? s.enabled : s.checked;
          this.check(value, what === "enabled" || what === "checked", `${control} ${what}`);
        }
        break;
      case "calls": this.check(await this.page.evaluate(`tavolinModel.calls(${JSON.stringify(name)})`), Number(w[3]), `${name} calls`); break;
      case "dialog": {
        const dialog = this.dialogs.shift();
        this.check(dialog || null, [name.text, w[3].text], "dialog");
        break;
      }
      default: throw new Error(`unknown expectation ${what}`);
    }
  }

  async run(steps) {
    for (const step of steps) {
      this.line = step.line;
      if (step.words[0] === "expect") await this.expect(step.words);
      else await this.act(step.words);
      // Whatever the step did, a screen reader finds the focus in one place.
      this.check(await this.probe.focusedObjects(), 1, "objects that report the focus");
    }
    for (const dialog of this.dialogs) this.failures.push(`a report no expect took: ${JSON.stringify(dialog)}`);
  }
}

async function main() {
  const cases = readCases(casesFile);
  const server = guard.own(await startServer(siteDir));
  const browser = guard.own(Browser.launch(chromium));
  let failed = 0;
  try {
    await browser.send("Browser.grantPermissions", { origin: server.origin, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
    for (const c of cases) {
      const page = await browser.newPage();
      page.waitFor("Page.javascriptDialogOpening", () => true, 600000)
        .then(() => guard.fail(`a browser dialog opened in ${c.name}`), () => {});
      const run = new CaseRun(page);
      try {
        await page.navigate(`${server.origin}/`);
        await page.evaluate(`new Promise((r) => { const f = () => window.tavolinModel && document.querySelector("#client[data-complete]") ? r() : setTimeout(f, 10); f(); })`);
        await run.run(c.steps);
      } catch (error) {
        run.failures.push(`line ${run.line}: ${error.message}`);
      }
      if (run.failures.length) {
        ++failed;
        console.log(`FAIL  ${c.name}\n      ${run.failures.join("\n      ")}`);
      } else console.log(`ok    ${c.name}`);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.stop();
    guard.done();
  }
  console.log(`${cases.length - failed} of ${cases.length} cases pass`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => guard.fail(error.stack || error));
