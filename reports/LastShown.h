#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/ReportOutput.h"

// What the windows show after a run of reports, gathered without writing
// each report into them: the last thing given to each control, by window,
// effect and control. Writing it once gives the windows what writing every
// report would have.
class LastShown {
public:
    void take(const ReportOutput& out);
    // One thing given to one control.
    void take(Window window, Effect effect, std::string_view control, int32_t value, std::string_view text);
    void clear();
    std::size_t size() const { return used_; }

    // f(Window, Effect, std::string_view control, int32_t value, std::string_view text)
    template <typename F>
    void forEach(F&& f) const
    {
        for (const Entry& e : slots_)
            if (e.used)
                f(e.window, e.effect, e.control.name(), e.value, std::string_view(e.text));
    }

private:
    // The control's name as kept, padded: compared and hashed a word at a
    // time, with the window and the effect beside it.
    using Key = std::array<uint64_t, 4>;
    struct Entry {
        bool used = false;
        uint8_t windowAndEffect = 0;
        Key key{};
        Window window = Window::Main;
        Effect effect = Effect::Text;
        QuotedName control;
        int32_t value = 0;
        std::string text;
    };
    Entry& slotFor(const ShownItem& item);
    void grow();

    // Open addressing, at most half full: a few hundred controls, looked up
    // for every item of every report.
    std::vector<Entry> slots_ = std::vector<Entry>(1024);
    std::size_t used_ = 0;
};
