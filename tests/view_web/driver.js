// The scenario driver under node: the state lines a script gives.
"use strict";
const { execFileSync } = require("node:child_process");

function driverLines(node, driver, script) {
  const out = execFileSync(node, ["--no-experimental-fetch", driver], { input: script, timeout: 60000 });
  return out.toString("utf8").split("\n");
}

function driverStates(node, driver, script) {
  return driverLines(node, driver, script).filter((l) => l.startsWith("{\"controls\"")).map((l) => JSON.parse(l));
}

module.exports = { driverLines, driverStates };
