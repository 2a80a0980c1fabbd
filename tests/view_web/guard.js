// Ends a run with a failure after a time limit, or at once when told: the
// browser and the server the run started end with it, so that nothing hangs
// and nothing stays behind.
"use strict";

class Guard {
  constructor(name, limitMs) {
    this.name = name;
    this.owned = [];
    this.timer = setTimeout(() => this.fail(`no end after ${limitMs / 1000} s`), limitMs);
  }

  // Something with kill(), to end with the run.
  own(thing) {
    this.owned.push(thing);
    return thing;
  }

  fail(why) {
    console.error(`${this.name}: ${why}`);
    for (const thing of this.owned) {
      try { thing.kill(); } catch { /* gone already */ }
    }
    process.exit(1);
  }

  done() { clearTimeout(this.timer); }
}

module.exports = { Guard };
