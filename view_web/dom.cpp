#include "view_web/dom.h"

#include <emscripten/bind.h>

namespace view_web {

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
    val element = document().call<val>("createElement", val(tag));
    if (className != nullptr) element.set("className", val(className));
    return element;
}

void setPixels(val& element, const char* property, int pixels) {
    element["style"].set(property, val(std::to_string(pixels) + "px"));
}

// One write of the whole inline style: each call into the page costs more
// than the string.
void setBox(val& element, int left, int top, int width, int height, const char* widthProperty) {
    element.call<void>("setAttribute", val("style"),
                       val("left:" + std::to_string(left) + "px;top:" + std::to_string(top) +
                           "px;" + widthProperty + ":" + std::to_string(width) +
                           "px;height:" + std::to_string(height) + "px"));
}

val toJs(std::string_view text) {
    return val(std::string(text));
}

std::string fromJs(const val& text) {
    return text.as<std::string>();
}

}  // namespace view_web
