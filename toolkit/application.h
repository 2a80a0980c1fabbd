#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace toolkit {

class TForm;

// What the fault report shows: the application's title and the fault's text.
struct FaultReport {
    std::string title;
    std::string text;
};

// The application object: its title, the fault report and the points at which
// a fault that escapes a handler stops.
class Application {
public:
    using FaultReporter = std::function<void(const FaultReport&)>;

    explicit Application(FaultReporter reporter = {}) : reporter_(std::move(reporter)) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::string Title;

    void setFaultReporter(FaultReporter reporter) { reporter_ = std::move(reporter); }

    // Reports a fault that reached one of the stopping points.
    void HandleException(const std::exception& fault);

    // Runs one step that ends at a stopping point: a fault inside it is
    // reported here and does not travel further.
    template <class Step>
    void guard(Step&& step) {
        try {
            std::forward<Step>(step)();
        } catch (const std::exception& fault) {
            HandleException(fault);
        }
    }

    // Runs the form's OnCreate; a fault ends OnCreate only.
    void CreateForm(TForm& form);

    // The report text: the message, with a period appended when its last
    // character sorts above '.'.
    static std::string reportText(std::string message);

private:
    FaultReporter reporter_;
};

}  // namespace toolkit
