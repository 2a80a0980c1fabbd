#pragma once

#include <emscripten/val.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The page's document as the view uses it: elements made and styled from
// C++, and listeners that call back into C++.
namespace view_web {

using emscripten::val;

// What a listener of the page calls back: the handler of one event type,
// through a function of the page that calls it here, straight into the
// module. The function holds the listener's address: once the listener is
// gone, it does nothing.
class Listener {
public:
    explicit Listener(std::function<void(val event)> handler);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // The page's function that calls the handler.
    const val& function() const { return function_; }
    void handleEvent(val event) { handler_(std::move(event)); }

private:
    std::function<void(val)> handler_;
    val function_;
};

// The listeners a binding adds, as long as the binding lives.
class Listeners {
public:
    // `options` as addEventListener takes them: {capture, passive}, or undefined.
    void listen(val target, const char* type, std::function<void(val event)> handler,
                val options = val::undefined());

private:
    std::vector<std::unique_ptr<Listener>> listeners_;
};

// A function of no arguments for the page's callbacks (queueMicrotask).
class Callback {
public:
    explicit Callback(std::function<void()> handler) : handler_(std::move(handler)) {}
    void run() { handler_(); }

private:
    std::function<void()> handler_;
};
// The page's function that runs the handler; the handler lives as long as
// the page, as the function may be called at any time.
val callback(std::function<void()> handler);

val document();
val makeElement(const char* tag, const char* className = nullptr);

// Writes to the document in one call into the page each. A call through
// `val` crosses between the module and the page for the method's name, for
// each argument and for the call itself; these cross once, the texts read
// from the module's memory on the page's side.
void setAttribute(const val& element, const char* name, std::string_view value);
void setProperty(const val& target, const char* name, std::string_view value);
// Writes the text unless the target holds it already; true when it wrote.
bool changeProperty(const val& target, const char* name, std::string_view value);
// Writes the text of an input unless it holds it already, the caret then to
// its start; true when it wrote.
bool changeValue(const val& input, std::string_view value);
// The same with the caret where it was, at the end when it was at the end.
bool changeValueKeepingCaret(const val& input, std::string_view value);
void setFlag(const val& target, const char* name, bool value);
void setNumber(const val& target, const char* name, int value);
void append(const val& parent, const val& child);
// Adds the class to the element's classes when `on`, else takes it away.
void toggleClass(const val& element, const char* name, bool on);
// A key event's key and modifiers, read in one call.
struct KeyPress {
    std::string key;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
KeyPress keyPress(const val& event);
// The name in the `data-control` attribute of the element or the nearest
// element round it that has one; nullopt when none has.
std::optional<std::string> controlName(const val& element);
// Whether the element has the page's focus.
bool isActive(const val& element);
val activeElement();
// The text of an input after an input event, read in one call; nullopt while
// an IME composes it.
std::optional<std::string> editedText(const val& event, const val& input);
// The width of a text in a canvas's 2D context, in CSS pixels.
double measure(const val& context, std::string_view text);
// Sets the element's place and size as its whole inline style; a label takes
// its width as its least ("min-width").
void setBox(val& element, int left, int top, int width, int height,
            const char* widthProperty = "width");
void setPixels(val& element, const char* property, int pixels);
// A model text (bytes, shown as UTF-8) as the page's string.
val toJs(std::string_view text);
std::string fromJs(const val& text);

}  // namespace view_web
