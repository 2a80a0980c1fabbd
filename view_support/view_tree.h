#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "toolkit/control_cast.h"
#include "view_support/binding.h"
#include "view_support/unbuilt_pages.h"

namespace view_support {

// What a view brings to its view tree: the making of a binding in the
// platform's own elements, and the order and moments the platform wants
// them made in. B is the view's binding class.
template <class B>
class BindingFactory {
public:
    // The binding of `control`, made inside the element of its parent's
    // binding and showing the control as it is; nullptr for a control the
    // view shows nothing of (a tab sheet that is no more than its page
    // control's page). The factory owns what it makes, and a binding lives as
    // long as the view.
    virtual B* make(toolkit::TControl& control) = 0;
    // The children of `parent` in the order their bindings are made.
    virtual std::vector<toolkit::TControl*> buildOrder(const toolkit::TControl& parent) {
        return parent.children();
    }
    // Whether a control's binding is made after the controls inside it, so
    // that it lies below them (a group box that is no window of theirs);
    // never a page control, whose pages need its binding.
    virtual bool makesAfterContents(const toolkit::TControl& /*control*/) const { return false; }
    // A page control and its pages have their bindings, and its active page
    // its controls': the view may show the page now.
    virtual void pagesMade(toolkit::TPageControl& /*pageControl*/, B& /*binding*/) {}
    // Runs `makeControls`, which makes the bindings of the controls inside
    // `root` (the form or a page), with what the platform sets up once for
    // all of them, and does what follows a build (names for assistive tools).
    virtual void buildAround(const toolkit::TControl& /*root*/,
                             const std::function<void()>& makeControls) {
        makeControls();
    }
    // The settle's last step: the platform's focus where the form has it,
    // once the platform follows the form's focus.
    virtual void settleFocus() = 0;

protected:
    ~BindingFactory() = default;
};

// One binding per control of a form, made through the view's factory and
// kept in step with its control. The controls of a page other than the one
// on show get their bindings when the page is first shown, or when one of
// them is asked for, from the state their controls have then; a page's
// bindings come before its page control hears of the page's showing.
template <class B>
class ViewTree {
public:
    explicit ViewTree(BindingFactory<B>& factory) : factory_(factory) {}
    ViewTree(const ViewTree&) = delete;
    ViewTree& operator=(const ViewTree&) = delete;

    // Makes the bindings of the form's controls, of its pages' the active
    // ones only.
    void build(toolkit::TForm& form) {
        factory_.buildAround(form, [&] { buildChildren(form); });
    }

    // Makes the bindings of a page's controls unless they are made already;
    // true when it made them.
    bool buildPage(const toolkit::TTabSheet& sheet) {
        toolkit::TTabSheet* page = unbuilt_.take(sheet);
        if (page == nullptr) return false;
        factory_.buildAround(*page, [&] { buildChildren(*page); });
        return true;
    }

    // The binding of a control made so far, or nullptr.
    B* find(const toolkit::TControl& control) const {
        const auto it = byControl_.find(&control);
        return it == byControl_.end() ? nullptr : it->second;
    }
    // The binding of a control, the pages above it built first; nullptr for
    // a control without one (the form).
    B* bindingFor(const toolkit::TControl& control) {
        for (const toolkit::TTabSheet* sheet : unbuilt_.above(control))
            buildPage(*sheet);
        return find(control);
    }
    // Every binding in the order it was made.
    const std::vector<B*>& bindings() const { return bindings_; }

    // Hands a change of a control to its binding; false when the control
    // has none yet (its page is not built) or is the form, which the view
    // shows itself.
    bool controlChanged(toolkit::TControl& control, toolkit::Change change) {
        B* binding = find(control);
        if (binding == nullptr) return false;
        if (change == toolkit::Change::Enabled) {
            binding->syncEnabled(control.Enabled());
            return true;
        }
        if (change == toolkit::Change::ActivePage) {
            if (const auto* pageControl = toolkit::controlCastIf<toolkit::TPageControl>(&control))
                if (const toolkit::TTabSheet* active = pageControl->ActivePage())
                    buildPage(*active);
        }
        binding->sync(change);
        return true;
    }

    // The end of a user action: the bindings show what they collected, then
    // the platform's focus goes where the form has it.
    void settle() {
        for (B* binding : bindings_)
            binding->flush();
        factory_.settleFocus();
    }

private:
    void buildChildren(toolkit::TControl& parent) {
        for (toolkit::TControl* child : factory_.buildOrder(parent)) {
            // Tab sheets are made with their page control.
            if (child->kind() == toolkit::ControlKind::TabSheet || find(*child) != nullptr)
                continue;
            if (factory_.makesAfterContents(*child)) {
                buildChildren(*child);
                make(*child);
                continue;
            }
            B* binding = make(*child);
            if (binding == nullptr) continue;
            if (auto* pageControl = toolkit::controlCastIf<toolkit::TPageControl>(child)) {
                for (toolkit::TTabSheet* sheet : pageControl->pages()) {
                    make(*sheet);
                    unbuilt_.add(*sheet);
                }
                if (pageControl->ActivePage() != nullptr) buildPage(*pageControl->ActivePage());
                factory_.pagesMade(*pageControl, *binding);
            } else {
                buildChildren(*child);
            }
        }
    }

    B* make(toolkit::TControl& control) {
        B* binding = factory_.make(control);
        if (binding == nullptr) return nullptr;
        bindings_.push_back(binding);
        byControl_.emplace(&control, binding);
        return binding;
    }

    BindingFactory<B>& factory_;
    std::vector<B*> bindings_;
    std::unordered_map<const toolkit::TControl*, B*> byControl_;
    UnbuiltPages unbuilt_;
};

}  // namespace view_support
