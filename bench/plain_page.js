"use strict";
// The benchmarks' yardstick page, written beside the site's files.
const fs = require("node:fs");
const path = require("node:path");

// The plain page: the page's document as it stands once started, with the
// texts of its fields as attributes and no script, beside the site's files.
async function makePlainPage(browser, origin, dir) {
  const page = await browser.newPage();
  await page.navigate(`${origin}/`);
  await page.evaluate(`new Promise((r) => { const f = () => document.querySelector("[data-control=PageControl1]") ? r() : setTimeout(f, 10); f(); })`);
  const html = await page.evaluate(`(() => {
    for (const input of document.querySelectorAll("input")) {
      if (input.type === "text") input.setAttribute("value", input.value);
      else if (input.checked) input.setAttribute("checked", "");
    }
    const copy = document.documentElement.cloneNode(true);
    for (const el of copy.querySelectorAll("script, link[rel=manifest], link[rel=preload], dialog")) el.remove();
    return "<!DOCTYPE html>\\n" + copy.outerHTML;
  })()`);
  await page.close();
  fs.writeFileSync(path.join(dir, "plain.html"), html);
}

module.exports = { makePlainPage };
