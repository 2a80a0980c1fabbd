// The page's side of the views' common behaviours: what a user does (press
// a key, type, paste, click a control) as real input events through the
// DevTools protocol, and what the page shows (a control's text, its caret,
// the focused control, a control's accessible name and role, the visible
// page, the first character a field shows), each control found by its name
// in the form.
"use strict";

const keys = {
  Tab: { code: "Tab", keyCode: 9 }, Enter: { code: "Enter", keyCode: 13 },
  Escape: { code: "Escape", keyCode: 27 }, Backspace: { code: "Backspace", keyCode: 8 },
  ArrowLeft: { code: "ArrowLeft", keyCode: 37 }, ArrowUp: { code: "ArrowUp", keyCode: 38 },
  ArrowRight: { code: "ArrowRight", keyCode: 39 }, ArrowDown: { code: "ArrowDown", keyCode: 40 },
  PageUp: { code: "PageUp", keyCode: 33 }, PageDown: { code: "PageDown", keyCode: 34 },
  Home: { code: "Home", keyCode: 36 }, End: { code: "End", keyCode: 35 },
  F4: { code: "F4", keyCode: 115 }, " ": { code: "Space", keyCode: 32 },
  Delete: { code: "Delete", keyCode: 46 },
};
const modifierBits = { Alt: 1, Ctrl: 2, Meta: 4, Shift: 8 };

class PageProbe {
  constructor(session) { this.session = session; }

  // "Shift+Tab", "Alt+ArrowDown", "Ctrl+End", "F4", or one character.
  async press(chord) {
    const parts = chord.split("+");
    const key = parts.pop() || "+";
    const modifiers = parts.reduce((bits, m) => bits | modifierBits[m], 0);
    const known = keys[key];
    const event = { modifiers, key };
    if (known) {
      event.code = known.code;
      event.windowsVirtualKeyCode = known.keyCode;
    } else {
      const punctuation = { ".": ["Period", 190], ",": ["Comma", 188], "-": ["Minus", 189], "+": ["Equal", 187] };
      if (/^[a-z]$/i.test(key)) [event.code, event.windowsVirtualKeyCode] = [`Key${key.toUpperCase()}`, key.toUpperCase().charCodeAt(0)];
      else if (/^[0-9]$/.test(key)) [event.code, event.windowsVirtualKeyCode] = [`Digit${key}`, key.charCodeAt(0)];
      else if (punctuation[key]) [event.code, event.windowsVirtualKeyCode] = punctuation[key];
    }
    const text = [...key].length === 1 && (modifiers & ~modifierBits.Shift) === 0 ? key : undefined;
    await this.session.send("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", text, ...event });
    await this.session.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
  }

  // Types the characters one at a time into the focused control.
  async type(text) {
    for (const ch of text) await this.press(ch);
  }

  // Pastes over the selection: one change.
  async paste(text) {
    await this.session.send("Input.insertText", { text });
  }

  async selectAll() { await this.press("Ctrl+a"); }

  // The middle of a control's element (or of a part of it: a selector below
  // it), in the page's coordinates.
  async centre(name, part = "") {
    const box = await this.session.evaluate(`(() => {
      const base = document.querySelector(${JSON.stringify(`[data-control="${name}"]`)});
      const el = ${JSON.stringify(part)} ? base.querySelector(${JSON.stringify(part)}) : base;
      el.scrollIntoView({block: "nearest"});
      const r = el.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    })()`);
    return box;
  }

  async mouse(type, x, y, extra = {}) {
    await this.session.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1, ...extra });
  }

  async clickAt(x, y) {
    await this.mouse("mouseMoved", x, y, { button: "none" });
    await this.mouse("mousePressed", x, y, { buttons: 1 });
    await this.mouse("mouseReleased", x, y, { buttons: 0 });
  }

  async click(name, part = "") {
    const { x, y } = await this.centre(name, part);
    await this.clickAt(x, y);
  }

  async wheel(name, deltaY) {
    const { x, y } = await this.centre(name);
    await this.session.send("Input.dispatchMouseEvent", { type: "mouseWheel", x, y, deltaX: 0, deltaY });
  }

  // The text a control shows: an edit box's value, else its caption.
  shownText(name) {
    return this.session.evaluate(`(() => {
      const el = document.querySelector(${JSON.stringify(`[data-control="${name}"]`)});
      const input = el.matches("input") ? el : el.querySelector("input:not([type=checkbox]):not([type=radio])");
      return input ? input.value : el.textContent;
    })()`);
  }

  // Every edit and combo box's text, by control name.
  allTexts() {
    return this.session.evaluate(`Object.fromEntries([...document.querySelectorAll("[data-control]")]
      .map((el) => [el.dataset.control, el.matches("input") ? el : el.querySelector(":scope > input[type=text]")])
      .filter(([, input]) => input).map(([name, input]) => [name, input.value]))`);
  }

  caret(name) {
    return this.session.evaluate(`(() => {
      const el = document.querySelector(${JSON.stringify(`[data-control="${name}"]`)});
      const input = el.matches("input") ? el : el.querySelector("input");
      return [input.selectionStart, input.selectionEnd];
    })()`);
  }

  // The character at the left edge of an edit box's text area: 0 when it
  // shows its text from the start, else the boundary between characters
  // nearest to where the box has scrolled its text.
  firstShown(name) {
    return this.session.evaluate(`(() => {
      const el = document.querySelector(${JSON.stringify(`[data-control="${name}"]`)});
      const input = el.matches("input") ? el : el.querySelector("input");
      if (input.scrollLeft === 0) return 0;
      const context = document.createElement("canvas").getContext("2d");
      context.font = getComputedStyle(input).font;
      const away = (i) => Math.abs(context.measureText(input.value.slice(0, i)).width - input.scrollLeft);
      let nearest = 0;
      for (let i = 1; i <= input.value.length; ++i) if (away(i) < away(nearest)) nearest = i;
      return nearest;
    })()`);
  }

  // Where the field shows that its text is cut. Chromium draws the style's
  // ellipsis at the end of a text wider than the box while the box has no
  // focus, and none while it has it.
  cutMark(name) {
    return this.session.evaluate(`(() => {
      const el = document.querySelector(${JSON.stringify(`[data-control="${name}"]`)});
      const input = el.matches("input") ? el : el.querySelector("input");
      const ellipsis = getComputedStyle(input).textOverflow === "ellipsis";
      return ellipsis && document.activeElement !== input && input.scrollWidth > input.clientWidth ? "end" : "none";
    })()`);
  }

  // The text a pointer resting over the control brings up: the title of
  // what is under the middle of it, or of something holding that.
  async tooltip(name) {
    const { x, y } = await this.centre(name);
    return this.session.evaluate(`(() => {
      const titled = document.elementFromPoint(${x}, ${y})?.closest("[title]");
      return titled ? titled.title : "";
    })()`);
  }

  focused() {
    return this.session.evaluate(`(() => {
      const el = document.activeElement && document.activeElement.closest("[data-control]");
      return el && el.dataset.control !== "Form1" ? el.dataset.control : null;
    })()`);
  }

  // How many nodes of Chromium's accessibility tree report the focus; the
  // document itself counts only while no element of it has the focus.
  async focusedObjects() {
    const { nodes } = await this.session.send("Accessibility.getFullAXTree", {});
    const focused = nodes.filter((n) => !n.ignored && (n.properties || []).some((p) => p.name === "focused" && p.value.value));
    const inner = focused.filter((n) => n.role.value !== "RootWebArea");
    return inner.length > 0 ? inner.length : focused.length;
  }

  visiblePage() {
    return this.session.evaluate(`(() => {
      const pages = [...document.querySelectorAll("[role=tabpanel]")].filter((p) => !p.hidden);
      return pages.length === 1 ? pages[0].dataset.control : null;
    })()`);
  }

  checked(name) {
    return this.session.evaluate(`document.querySelector(${JSON.stringify(`[data-control="${name}"] input`)}).checked`);
  }

  // The accessible name and role of the control's focus element, from the
  // browser's accessibility tree.
  async accessible(name) {
    const { root } = await this.session.send("DOM.getDocument", { depth: 0 });
    const { nodeId } = await this.session.send("DOM.querySelector", {
      nodeId: root.nodeId,
      selector: `[data-control="${name}"]`,
    });
    const { nodes } = await this.session.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
    const node = nodes.find((n) => !n.ignored) || nodes[0];
    const described = await this.focusNode(name);
    const target = described || node;
    if (!target || target.ignored) {
      // A control of a page not in front is out of the tree: its names as the tree would read them once shown.
      const attrs = await this.session.evaluate(`(() => { const el = document.querySelector(${JSON.stringify(`[data-control="${name}"]`)});
        const f = el.matches("input, fieldset") ? el : el.querySelector("input, [role=grid]") || el;
        return [f.getAttribute("aria-label") || "", f.getAttribute("aria-description") || ""]; })()`);
      return { name: attrs[0], role: "", description: attrs[1], properties: {}, hidden: true };
    }
    return { name: target.name ? target.name.value : "", role: target.role ? target.role.value : "",
      description: target.description ? target.description.value : "",
      value: target.value ? target.value.value : "",
      properties: Object.fromEntries((target.properties || []).map((p) => [p.name, p.value.value])) };
  }

  // The accessibility node of the element that takes the control's focus.
  async focusNode(name) {
    const { result } = await this.session.send("Runtime.evaluate", {
      expression: `(() => { const el = document.querySelector(${JSON.stringify(`[data-control="${name}"]`)});
        if (el.matches("input, fieldset")) return el;
        return el.querySelector("input, [role=grid], [role=tab][aria-selected=true]") || el; })()`,
    });
    const { nodes } = await this.session.send("Accessibility.getPartialAXTree", { objectId: result.objectId, fetchRelatives: false });
    return nodes.find((n) => !n.ignored) || null;
  }
}

// Chromium's pixels for a notch of a mouse wheel, at 100 % zoom.
PageProbe.wheelNotch = 120;

module.exports = { PageProbe };

// What the page shows of every control it has built, in the driver's terms:
// texts, checked states, enabled states, the active page and the grid.
PageProbe.prototype.state = function state() {
  return this.session.evaluate(`(() => {
    const controls = {};
    for (const el of document.querySelectorAll("[data-control]")) {
      const name = el.dataset.control;
      if (el.getAttribute("role") === "tabpanel" || name === "Form1") continue;
      const c = {};
      const input = el.matches("input") ? el : el.matches(".combo, .check, .radio") ? el.querySelector(":scope > input") : null;
      if (el.matches("input.edit") || el.matches(".combo")) c.text = input.value;
      if (el.matches(".check, .radio")) c.checked = input.checked;
      c.enabled = input ? !input.disabled : !el.classList.contains("disabled");
      if (el.matches(".page-control")) {
        const shown = [...el.querySelectorAll(":scope > [role=tabpanel]")].filter((p) => !p.hidden);
        c.activePage = shown.length === 1 ? shown[0].dataset.control : null;
      }
      if (el.matches(".grid")) {
        // Only the rows in view have elements: the cells of those, by row.
        const grid = el.querySelector("[role=grid]");
        c.rowCount = Number(grid.getAttribute("aria-rowcount"));
        c.shownCells = Object.fromEntries([...grid.querySelectorAll("[role=row]")]
          .filter((row) => row.style.display !== "none")
          .map((row) => [Number(row.getAttribute("aria-rowindex")) - 1, [...row.children].map((cell) => cell.textContent)]));
        const current = grid.querySelector("[role=gridcell].current");
        if (current) {
          c.col = [...current.parentElement.children].indexOf(current);
          c.row = Number(current.parentElement.getAttribute("aria-rowindex")) - 1;
        }
      }
      controls[name] = c;
    }
    return controls;
  })()`);
};
