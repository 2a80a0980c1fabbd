// The site served as ./run --web serves it: Python's http.server on
// 127.0.0.1, on a port the system picks.
"use strict";
const { spawn } = require("node:child_process");

// Isolated, the pages are cross-origin isolated (COOP and COEP headers), which
// gives them a finer performance.now(): 5 us instead of 100 us.
const isolatedServer = `
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()
    def log_message(self, *args): pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
print("Serving HTTP on 127.0.0.1 port %d" % server.server_address[1])
server.serve_forever()
`;

function startServer(siteDir, { isolated = false, python = process.env.TAVOLIN_PYTHON || "python3" } = {}) {
  const args = isolated ? ["-u", "-c", isolatedServer, siteDir]
    : ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", siteDir];
  const child = spawn(python, args, { stdio: ["ignore", "pipe", "pipe"] });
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
