#pragma once

#include "app/MainLayout.h"

// A length on the main window's form: pixels plus or minus some of the
// layout's widths, which the font decides at start-up. Written as the sum it
// is (`54 + valuePanel + 4`), and worked out once the layout is known.
class FormLength {
public:
    constexpr FormLength(int pixels) : pixels_(pixels) {}
    constexpr FormLength(int MainLayout::*width) : count_(1) { terms_[0] = {1, width}; }

    constexpr int operator()(const MainLayout& layout) const
    {
        int length = pixels_;
        for (int i = 0; i < count_; ++i)
            length += terms_[i].sign * (layout.*terms_[i].width);
        return length;
    }

    friend constexpr FormLength operator+(FormLength a, FormLength b) { return a.add(b, 1); }
    friend constexpr FormLength operator-(FormLength a, FormLength b) { return a.add(b, -1); }

private:
    struct Term {
        int sign = 0;
        int MainLayout::*width = nullptr;
    };

    constexpr FormLength add(const FormLength& b, int sign) const
    {
        FormLength sum = *this;
        sum.pixels_ += sign * b.pixels_;
        for (int i = 0; i < b.count_; ++i)
            sum.terms_[sum.count_++] = {sign * b.terms_[i].sign, b.terms_[i].width};
        return sum;
    }

    int pixels_ = 0;
    Term terms_[4] = {};
    int count_ = 0;
};
