#include "view_web/dom.h"

#include <algorithm>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// The page's side of the one-call writes: the handles are those of `val`.
// The bodies are JavaScript, which clang-format does not know.
using Handle = emscripten::EM_VAL;

// clang-format off
EM_JS(void, tavolin_set_attribute,
      (Handle element, const char* name, const char* value, std::size_t length),
      { Emval.toValue(element).setAttribute(UTF8ToString(name), UTF8ToString(value, length)); });
EM_JS(void, tavolin_set_text,
      (Handle target, const char* name, const char* value, std::size_t length),
      { Emval.toValue(target)[UTF8ToString(name)] = UTF8ToString(value, length); });
EM_JS(bool, tavolin_change_text,
      (Handle target, const char* name, const char* value, std::size_t length), {
          const object = Emval.toValue(target);
          const key = UTF8ToString(name);
          const text = UTF8ToString(value, length);
          if (object[key] == text) return false;
          object[key] = text;
          return true;
      });
EM_JS(bool, tavolin_change_value, (Handle input, const char* value, std::size_t length), {
    const element = Emval.toValue(input);
    const text = UTF8ToString(value, length);
    if (element.value == text) return false;
    element.value = text;
    element.setSelectionRange(0, 0);
    return true;
});
EM_JS(bool, tavolin_change_value_keeping_caret,
      (Handle input, const char* value, std::size_t length), {
          const element = Emval.toValue(input);
          const text = UTF8ToString(value, length);
          const shown = element.value;
          if (shown == text) return false;
          const caret = element.selectionStart;
          element.value = text;
          const at = caret == shown.length ? text.length : Math.min(caret, text.length);
          element.setSelectionRange(at, at);
          return true;
      });
EM_JS(void, tavolin_set_flag, (Handle target, const char* name, bool value),
      { Emval.toValue(target)[UTF8ToString(name)] = !!value; });
EM_JS(void, tavolin_set_number, (Handle target, const char* name, int value),
      { Emval.toValue(target)[UTF8ToString(name)] = value; });
EM_JS(void, tavolin_append, (Handle parent, Handle child),
      { Emval.toValue(parent).append(Emval.toValue(child)); });
EM_JS(Handle, tavolin_make_element, (const char* tag, const char* className), {
    const element = document.createElement(UTF8ToString(tag));
    if (className) element.className = UTF8ToString(className);
    return Emval.toHandle(element);
});
EM_JS(double, tavolin_measure, (Handle context, const char* text, std::size_t length), {
    return Emval.toValue(context).measureText(UTF8ToString(text, length)).width;
});
EM_JS(Handle, tavolin_listener_function, (view_web::Listener* listener), {
    const handle = (event) => {
        if (handle.listener) _tavolin_handle_event(handle.listener, Emval.toHandle(event));
    };
    handle.listener = listener;
    return Emval.toHandle(handle);
});
EM_JS(void, tavolin_disarm, (Handle handle), { Emval.toValue(handle).listener = 0; });
EM_JS(void, tavolin_add_listener, (Handle target, const char* type, Handle handle, Handle options), {
    Emval.toValue(target).addEventListener(UTF8ToString(type), Emval.toValue(handle),
                                           Emval.toValue(options));
});
EM_JS(Handle, tavolin_callback_function, (view_web::Callback* callback), {
    return Emval.toHandle(() => _tavolin_run_callback(callback));
});
EM_JS(int, tavolin_key_press, (Handle event, char* key, int size), {
    const e = Emval.toValue(event);
    stringToUTF8(String(e.key), key, size);
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
});
EM_JS(int, tavolin_control_name, (Handle element, char* name, int size), {
    const e = Emval.toValue(element);
    const marked = e && e.closest ? e.closest("[data-control]") : null;
    if (!marked) return -1;
    const text = marked.getAttribute("data-control");
    const length = lengthBytesUTF8(text);
    if (length < size) stringToUTF8(text, name, size);
    return length;
});
EM_JS(bool, tavolin_is_active, (Handle element),
      { return Emval.toValue(element) === document.activeElement; });
EM_JS(Handle, tavolin_active_element, (), { return Emval.toHandle(document.activeElement); });
EM_JS(int, tavolin_edited_text, (Handle event, Handle input, char* text, int size), {
    if (Emval.toValue(event).isComposing) return -1;
    const value = Emval.toValue(input).value;
    const length = lengthBytesUTF8(value);
    if (length < size) stringToUTF8(value, text, size);
    return length;
});
EM_JS(void, tavolin_toggle_class, (Handle element, const char* name, bool on), {
    Emval.toValue(element).classList.toggle(UTF8ToString(name), !!on);
});
// clang-format on

extern "C" {
// Adopts the handle the page made for this event, so its reference is released with the val.
EMSCRIPTEN_KEEPALIVE void tavolin_handle_event(view_web::Listener* listener, Handle event) {
    listener->handleEvent(emscripten::val::take_ownership(event));
}
EMSCRIPTEN_KEEPALIVE void tavolin_run_callback(view_web::Callback* callback) {
    callback->run();
}
}

namespace view_web {

namespace {

// The page's decoding of a text stops at a NUL byte; a text that holds one
// goes through `val`, which keeps it.
bool plain(std::string_view text) {
    return text.find('\0') == std::string_view::npos;
}

}  // namespace

Listener::Listener(std::function<void(val event)> handler)
    : handler_(std::move(handler)),
      function_(val::take_ownership(tavolin_listener_function(this))) {}

Listener::~Listener() {
    tavolin_disarm(function_.as_handle());
}

void Listeners::listen(val target, const char* type, std::function<void(val event)> handler,
                       val options) {
    auto listener = std::make_unique<Listener>(std::move(handler));
    tavolin_add_listener(target.as_handle(), type, listener->function().as_handle(),
                         options.as_handle());
    listeners_.push_back(std::move(listener));
}

val callback(std::function<void()> handler) {
    // Owned by the page's function, which is never given up.
    auto* const callback = new Callback(std::move(handler));
    return val::take_ownership(tavolin_callback_function(callback));
}

val document() {
    return val::global("document");
}

val makeElement(const char* tag, const char* className) {
    return val::take_ownership(tavolin_make_element(tag, className));
}

void setAttribute(const val& element, const char* name, std::string_view value) {
    if (plain(value))
        tavolin_set_attribute(element.as_handle(), name, value.data(), value.size());
    else
        element.call<void>("setAttribute", val(name), toJs(value));
}

void setProperty(const val& target, const char* name, std::string_view value) {
    if (plain(value))
        tavolin_set_text(target.as_handle(), name, value.data(), value.size());
    else
        val(target).set(name, toJs(value));
}

bool changeProperty(const val& target, const char* name, std::string_view value) {
    if (plain(value))
        return tavolin_change_text(target.as_handle(), name, value.data(), value.size());
    const val text = toJs(value);
    if (target[name].strictlyEquals(text)) return false;
    val(target).set(name, text);
    return true;
}

bool changeValue(const val& input, std::string_view value) {
    if (plain(value)) return tavolin_change_value(input.as_handle(), value.data(), value.size());
    if (!changeProperty(input, "value", value)) return false;
    input.call<void>("setSelectionRange", val(0), val(0));
    return true;
}

bool changeValueKeepingCaret(const val& input, std::string_view value) {
    if (plain(value))
        return tavolin_change_value_keeping_caret(input.as_handle(), value.data(), value.size());
    const val shown = input["value"];
    const val text = toJs(value);
    if (shown.strictlyEquals(text)) return false;
    const int length = shown["length"].as<int>();
    const int caret = input["selectionStart"].as<int>();
    val(input).set("value", text);
    const int newLength = text["length"].as<int>();
    const int at = caret == length ? newLength : std::min(caret, newLength);
    input.call<void>("setSelectionRange", val(at), val(at));
    return true;
}

void setFlag(const val& target, const char* name, bool value) {
    tavolin_set_flag(target.as_handle(), name, value);
}

void setNumber(const val& target, const char* name, int value) {
    tavolin_set_number(target.as_handle(), name, value);
}

void append(const val& parent, const val& child) {
    tavolin_append(parent.as_handle(), child.as_handle());
}

double measure(const val& context, std::string_view text) {
    if (plain(text)) return tavolin_measure(context.as_handle(), text.data(), text.size());
    return context.call<val>("measureText", toJs(text))["width"].as<double>();
}

KeyPress keyPress(const val& event) {
    // Longer than any key's name: a longer one, cut, matches none.
    char key[64];
    const int modifiers = tavolin_key_press(event.as_handle(), key, sizeof key);
    return {key, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0};
}

std::optional<std::string> controlName(const val& element) {
    char name[128];
    const int length = tavolin_control_name(element.as_handle(), name, sizeof name);
    if (length < 0) return std::nullopt;
    // A name of 127 bytes still fits with its NUL; one of 128 is read again below.
    if (length < static_cast<int>(sizeof name)) return std::string(name, length);
    // A longer name than the buffer holds, read through val.
    return element.call<val>("closest", val("[data-control]"))
        .call<val>("getAttribute", val("data-control"))
        .as<std::string>();
}

bool isActive(const val& element) {
    return tavolin_is_active(element.as_handle());
}

val activeElement() {
    return val::take_ownership(tavolin_active_element());
}

std::optional<std::string> editedText(const val& event, const val& input) {
    // Longer than a field's usual text; a longer one is read through val.
    char text[256];
    const int length = tavolin_edited_text(event.as_handle(), input.as_handle(), text, sizeof text);
    if (length < 0) return std::nullopt;
    if (length < static_cast<int>(sizeof text)) return std::string(text, length);
    return fromJs(input["value"]);
}

void toggleClass(const val& element, const char* name, bool on) {
    tavolin_toggle_class(element.as_handle(), name, on);
}

void setPixels(val& element, const char* property, int pixels) {
    // Changes one property of the inline style; a later setBox replaces the whole style and drops
    // it.
    setProperty(element["style"], property, std::to_string(pixels) + "px");
}

// One write of the whole inline style: each call into the page costs more
// than the string.
void setBox(val& element, int left, int top, int width, int height, const char* widthProperty) {
    setAttribute(element, "style",
                 "left:" + std::to_string(left) + "px;top:" + std::to_string(top) + "px;" +
                     widthProperty + ":" + std::to_string(width) +
                     "px;height:" + std::to_string(height) + "px");
}

val toJs(std::string_view text) {
    return val(std::string(text));
}

std::string fromJs(const val& text) {
    return text.as<std::string>();
}

}  // namespace view_web
