// The page's audits: axe-core on each of the three pages, in the light and
// the dark scheme, and Lighthouse's accessibility score and layout shift on
// the page as it opens, for a desktop and a phone. The tools are those that
// scripts/install-web-audits put in the build folder; without them the test
// is skipped (exit code 77).
//
//   node audit_test.js SITE_DIR NODE_MODULES [CHROMIUM]
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { execFile } = require("node:child_process");
const { Browser } = require("./cdp.js");
const { PageProbe } = require("./page_probe.js");
const { startServer } = require("./site_server.js");
const { Guard } = require("./guard.js");

const [siteDir, modules, chromium = "/usr/bin/chromium"] = process.argv.slice(2);
const axeFile = path.join(modules, "axe-core", "axe.min.js");
const lighthouseCli = path.join(modules, "lighthouse", "cli", "index.js");
if (!fs.existsSync(axeFile) || !fs.existsSync(lighthouseCli)) {
  console.log(`skipped: no audit tools in ${modules} (scripts/install-web-audits)`);
  process.exit(77);
}
const guard = new Guard("audit_test", 280000);
const pages = ["TabSheetCalcQuartz", "TabSheet1", "TabSheet2"];
const schemes = ["light", "dark"];

// One line per node of each violation.
function violations(result) {
  return result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(" ")}: ${n.failureSummary.replace(/\s+/g, " ")}`));
}

async function axeProblems(browser, origin) {
  const problems = [];
  const source = fs.readFileSync(axeFile, "utf8");
  for (const scheme of schemes) {
    const page = await browser.newPage();
    await page.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-color-scheme", value: scheme }] });
    await page.navigate(`${origin}/`);
    await page.evaluate(`new Promise((r) => { const f = () => document.querySelector("#client[data-complete]") ? r() : setTimeout(f, 10); f(); })`);
    await page.evaluate(source);
    const probe = new PageProbe(page);
    for (const sheet of pages) {
      await probe.click("PageControl1", `#${sheet}-tab`);
      await page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))");
      const result = await page.evaluate("axe.run(document, { resultTypes: ['violations'] })");
      for (const line of violations(result)) problems.push(`axe, ${scheme}, ${sheet}: ${line}`);
    }
    await page.close();
  }
  return problems;
}

function lighthouse(url, preset) {
  const args = [lighthouseCli, url, "--quiet", "--output=json", "--output-path=stdout",
    "--only-categories=accessibility,performance", "--chrome-flags=--headless=new --no-sandbox",
    ...(preset === "desktop" ? ["--preset=desktop"] : [])];
  return new Promise((resolve, reject) => {
    execFile(process.execPath, args, { env: { ...process.env, CHROME_PATH: chromium }, maxBuffer: 64 << 20, timeout: 120000 },
      (error, stdout, stderr) => error ? reject(new Error(`lighthouse ${preset}: ${error.message} ${stderr}`)) : resolve(JSON.parse(stdout)));
  });
}

async function lighthouseProblems(origin) {
  const problems = [];
  for (const preset of ["desktop", "mobile"]) {
    const report = await lighthouse(`${origin}/`, preset);
    const score = report.categories.accessibility.score;
    const shift = report.audits["cumulative-layout-shift"].numericValue;
    console.log(`lighthouse ${preset}: accessibility ${score}, cumulative layout shift ${shift}`);
    if (score !== 1) {
      const failed = Object.entries(report.audits)
        .filter(([, a]) => a.scoreDisplayMode === "binary" && a.score === 0).map(([id]) => id);
      problems.push(`lighthouse ${preset}: accessibility ${score}: ${failed.join(", ")}`);
    }
    if (!(shift < 0.01)) problems.push(`lighthouse ${preset}: cumulative layout shift ${shift}`);
  }
  return problems;
}

async function main() {
  const server = guard.own(await startServer(siteDir));
  const browser = guard.own(Browser.launch(chromium));
  let problems = [];
  try {
    problems = problems.concat(await axeProblems(browser, server.origin));
    problems = problems.concat(await lighthouseProblems(server.origin));
  } finally {
    await browser.close();
    await server.stop();
    guard.done();
  }
  for (const problem of problems) console.log(`FAIL  ${problem}`);
  console.log(problems.length ? `${problems.length} problems` : "no problems");
  process.exit(problems.length ? 1 : 0);
}

main().catch((error) => guard.fail(error.stack || error));
