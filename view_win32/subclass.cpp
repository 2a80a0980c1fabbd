#include "view_win32/subclass.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace view_win32 {

// The objects on each window, the first to see a message first, and the
// window's procedure before them.
class SubclassChain {
public:
    static void add(HWND hwnd, Subclass& link) {
        const std::unique_lock lock(mutex_);
        auto [entry, made] = chains_.try_emplace(hwnd);
        if (made)
            entry->second.original = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure)));
        entry->second.links.insert(entry->second.links.begin(), &link);
    }

    // The window keeps the procedure while another was put in front of it
    // since: that one calls it, and it passes everything on.
    static void remove(HWND hwnd, Subclass& link) {
        const std::unique_lock lock(mutex_);
        const auto entry = chains_.find(hwnd);
        if (entry == chains_.end()) return;
        auto& links = entry->second.links;
        links.erase(std::remove(links.begin(), links.end(), &link), links.end());
        if (links.empty() &&
            GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&procedure)) {
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(entry->second.original));
            chains_.erase(entry);
        }
    }

    // The link after `from` handles the message, or the window's own
    // procedure after the last; with no `from`, the first link.
    static LRESULT call(HWND hwnd, const Subclass* from, UINT message, WPARAM wParam,
                        LPARAM lParam) {
        Subclass* next = nullptr;
        WNDPROC original = nullptr;
        {
            const std::shared_lock lock(mutex_);
            const auto entry = chains_.find(hwnd);
            if (entry == chains_.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
            const auto& links = entry->second.links;
            auto at = links.begin();
            if (from != nullptr) {
                at = std::find(links.begin(), links.end(), from);
                if (at != links.end()) ++at;
            }
            if (at != links.end()) next = *at;
            original = entry->second.original;
        }
        if (next != nullptr) return next->onMessage(message, wParam, lParam);
        return CallWindowProcW(original, hwnd, message, wParam, lParam);
    }

private:
    struct Chain {
        WNDPROC original = nullptr;
        std::vector<Subclass*> links;
    };

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCDESTROY) return destroyed(hwnd, wParam, lParam);
        return call(hwnd, nullptr, message, wParam, lParam);
    }

    // The objects let go of the window; its own procedure has the last message.
    static LRESULT destroyed(HWND hwnd, WPARAM wParam, LPARAM lParam) {
        Chain chain;
        {
            const std::unique_lock lock(mutex_);
            const auto entry = chains_.find(hwnd);
            if (entry == chains_.end()) return DefWindowProcW(hwnd, WM_NCDESTROY, wParam, lParam);
            chain = std::move(entry->second);
            chains_.erase(entry);
        }
        if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&procedure))
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
        for (Subclass* link : chain.links) {
            link->windowGone();
            link->hwnd_ = nullptr;
        }
        return CallWindowProcW(chain.original, hwnd, WM_NCDESTROY, wParam, lParam);
    }

    static inline std::shared_mutex mutex_;
    static inline std::unordered_map<HWND, Chain> chains_;
};

void Subclass::attach(HWND hwnd) {
    detach();
    hwnd_ = hwnd;
    SubclassChain::add(hwnd_, *this);
}

void Subclass::detach() {
    if (hwnd_ != nullptr) SubclassChain::remove(hwnd_, *this);
    hwnd_ = nullptr;
}

LRESULT Subclass::passOn(UINT message, WPARAM wParam, LPARAM lParam) {
    return SubclassChain::call(hwnd_, this, message, wParam, lParam);
}

}  // namespace view_win32
