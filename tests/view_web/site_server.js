// The site served as ./run --web serves it: Python's http.server on
// 127.0.0.1, on a port the system picks.
"use strict";
const { spawn } = require("node:child_process");

function startServer(siteDir, python = process.env.TAVOLIN_PYTHON || "python3") {
  const child = spawn(python, ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", siteDir],
    { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    let out = "";
    const timer = setTimeout(() => { child.kill(); reject(new Error(`http.server did not start: ${out}`)); }, 10000);
    child.stdout.on("data", (d) => {
      out += d;
      const match = /port (\d+)/.exec(out);
      if (!match) return;
      clearTimeout(timer);
      const origin = `http://127.0.0.1:${match[1]}`;
      resolve({
        origin,
        // At once, for a guard that ends the test.
        kill: () => child.kill("SIGKILL"),
        stop: () => new Promise((done) => {
          if (child.exitCode !== null) return done();
          child.on("exit", () => done());
          child.kill();
        }),
      });
    });
    child.stderr.on("data", () => {});
    child.on("exit", (code) => { clearTimeout(timer); reject(new Error(`http.server exited with ${code}: ${out}`)); });
  });
}

module.exports = { startServer };
