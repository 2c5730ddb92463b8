/*
 * Keeps the newest value and text for each window, effect and control in a hash table with linear
 * probing. Both take functions make room first, then find or claim a slot and overwrite what it
 * held. Growing moves every entry, so a reference from slotFor must not be held across it.
 */
#include "reports/LastShown.h"

#include <cstring>
#include <type_traits>

namespace {

static_assert(sizeof(QuotedName) == sizeof(std::array<uint64_t, 4>) && std::is_trivially_copyable_v<QuotedName>,
              "a name is its padded text and its length: one key");

std::size_t hashOf(const std::array<uint64_t, 4>& k, uint8_t windowAndEffect)
{
    const uint64_t h = (k[0] * 0x9E3779B97F4A7C15u) ^ (k[1] * 0xC2B2AE3D27D4EB4Fu) ^ (k[2] * 0x165667B19E3779F9u)
                       ^ ((k[3] ^ windowAndEffect) * 0x27D4EB2F165667C5u);
    // The caller's mask keeps only low bits, and a product's low bits never depend on higher key
    // bits; the shift folds those down.
    return std::size_t(h ^ (h >> 29));
}

} // namespace

LastShown::Entry& LastShown::slotFor(const ShownItem& item)
{
    Key key;
    std::memcpy(key.data(), &item.control, sizeof key);
    // Window 2 with effect 3 packs to 0x23; an effect above 15 would run into the window's bits.
    const uint8_t windowAndEffect = uint8_t(uint8_t(item.window) << 4 | uint8_t(item.effect));
    const std::size_t mask = slots_.size() - 1;
    // The size stays a power of two, so in 1024 slots index 1023 wraps to 0. Only a match or a
    // free slot ends the search.
    for (std::size_t i = hashOf(key, windowAndEffect) & mask;; i = (i + 1) & mask) {
        Entry& e = slots_[i];
        if (e.used && e.windowAndEffect == windowAndEffect && e.key[0] == key[0] && e.key[1] == key[1] && e.key[2] == key[2]
            && e.key[3] == key[3])
            return e;
        if (!e.used) {
            e.used = true;
            e.key = key;
            e.windowAndEffect = windowAndEffect;
            e.window = item.window;
            e.effect = item.effect;
            e.control = item.control;
            ++used_;
            return e;
        }
    }
}

void LastShown::grow()
{
    std::vector<Entry> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (Entry& e : old) {
        if (!e.used)
            continue;
        // The wider mask moves entries: hash 1500 starts at 476 of 1024 slots, but at 1500 of
        // 2048.
        std::size_t i = hashOf(e.key, e.windowAndEffect) & mask;
        while (slots_[i].used)
            i = (i + 1) & mask;
        slots_[i] = std::move(e);
    }
}

void LastShown::take(const ReportOutput& out)
{
    if (2 * (used_ + std::size_t(out.itemCount())) > slots_.size())
        grow();
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        Entry& e = slotFor(item);
        e.value = item.value;
        e.text.assign(out.textOf(item));
    }
}

void LastShown::take(Window window, Effect effect, std::string_view control, int32_t value, std::string_view text)
{
    if (2 * (used_ + 1) > slots_.size())
        grow();
    ShownItem item;
    item.window = window;
    item.effect = effect;
    item.control = QuotedName(control);
    Entry& e = slotFor(item);
    e.value = value;
    e.text.assign(text);
}

void LastShown::clear()
{
    for (Entry& e : slots_)
        e = Entry{};
    used_ = 0;
}
