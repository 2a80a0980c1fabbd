// A picture of the page's three pages side by side, each as a user reaches
// it: the window as it opens (quartz page), 12 MHz picked from the common
// values (baud rate page), 100 MHz at 300 baud (parameters page).
//
//   node page_pictures.js SITE_DIR PICTURE [CHROMIUM]
"use strict";
const fs = require("node:fs");
const { Browser } = require("./cdp.js");
const { PageProbe } = require("./page_probe.js");
const { startServer } = require("./site_server.js");
const { Guard } = require("./guard.js");

const [siteDir, picture, chromium = "/usr/bin/chromium"] = process.argv.slice(2);

async function windowShot(page) {
  await page.evaluate("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50)))");
  const box = await page.evaluate(`(() => { const r = document.querySelector(".window").getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height}; })()`);
  const shot = await page.send("Page.captureScreenshot", { format: "png", clip: { ...box, scale: 1 } });
  return shot.data;
}

async function main() {
  const server = guard.own(await startServer(siteDir));
  const browser = guard.own(Browser.launch(chromium));
  try {
    const page = await browser.newPage();
    const probe = new PageProbe(page);
    const open = async () => {
      await page.navigate(`${server.origin}/`);
      await page.evaluate(`new Promise((r) => { const f = () => document.querySelector("[data-control=PageControl1]") ? r() : setTimeout(f, 10); f(); })`);
    };
    const shots = [];
    await open();
    shots.push(await windowShot(page));
    await probe.click("PageControl1", "#TabSheet1-tab");
    await probe.click("ComboCommon");
    await probe.press("Alt+ArrowDown");
    await probe.click("ComboCommon", "#ComboCommon-list-40");
    shots.push(await windowShot(page));
    await open();
    await probe.click("PageControl1", "#TabSheet2-tab");
    await probe.click("EditQuartz");
    await probe.selectAll();
    await probe.paste("100");
    await probe.click("EditDesiredBaud");
    await probe.selectAll();
    await probe.type("300");
    shots.push(await windowShot(page));
    // The three side by side, drawn by the browser too.
    const html = `<body style="margin:0;background:#d8dde2;display:flex;gap:16px;padding:16px;width:max-content">${
      shots.map((s) => `<img src="data:image/png;base64,${s}">`).join("")}</body>`;
    await page.navigate(`data:text/html;base64,${Buffer.from(html).toString("base64")}`);
    const size = await page.evaluate(`({width: document.body.scrollWidth, height: document.body.scrollHeight})`);
    const all = await page.send("Page.captureScreenshot",
      { format: "png", captureBeyondViewport: true, clip: { x: 0, y: 0, ...size, scale: 1 } });
    fs.writeFileSync(picture, Buffer.from(all.data, "base64"));
  } finally {
    await browser.close();
    await server.stop();
    guard.done();
  }
}

const guard = new Guard("page_pictures", 120000);
main().catch((error) => guard.fail(error.stack || error));
