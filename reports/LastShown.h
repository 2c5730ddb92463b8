#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "reports/ReportOutput.h"

// What the windows show after a run of reports, gathered without writing
// each report into them: the last thing given to each control, by window,
// effect and control. Writing it once gives the windows what writing every
// report would have.
class LastShown {
public:
    void take(const ReportOutput& out);
    void clear() { shown_.clear(); }
    std::size_t size() const { return shown_.size(); }

    // f(Window, Effect, std::string_view control, int32_t value, std::string_view text)
    template <typename F>
    void forEach(F&& f) const
    {
        for (const auto& [key, entry] : shown_)
            f(entry.window, entry.effect, std::string_view(key).substr(2), entry.value, std::string_view(entry.text));
    }

private:
    struct Entry {
        Window window = Window::Main;
        Effect effect = Effect::Text;
        int32_t value = 0;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Keyed by the window's and the effect's numbers, then the control's name.
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> shown_;
};
