#include "view_web/dom.h"

#include <emscripten/bind.h>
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
// clang-format on

namespace view_web {

namespace {

// The page's decoding of a text stops at a NUL byte; a text that holds one
// goes through `val`, which keeps it.
bool plain(std::string_view text) {
    return text.find('\0') == std::string_view::npos;
}

}  // namespace

EMSCRIPTEN_BINDINGS(view_web_listener) {
    emscripten::class_<Listener>("TavolinListener").function("handleEvent", &Listener::handleEvent);
    emscripten::class_<Callback>("TavolinCallback").function("run", &Callback::run);
}

void Listeners::listen(val target, const char* type, std::function<void(val event)> handler,
                       val options) {
    listeners_.push_back(val(Listener(std::move(handler))));
    target.call<void>("addEventListener", val(type), listeners_.back(), options);
}

val callback(std::function<void()> handler) {
    const val object(Callback(std::move(handler)));
    return object["run"].call<val>("bind", object);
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

void setFlag(const val& target, const char* name, bool value) {
    tavolin_set_flag(target.as_handle(), name, value);
}

void setNumber(const val& target, const char* name, int value) {
    tavolin_set_number(target.as_handle(), name, value);
}

void append(const val& parent, const val& child) {
    tavolin_append(parent.as_handle(), child.as_handle());
}

void setPixels(val& element, const char* property, int pixels) {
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
