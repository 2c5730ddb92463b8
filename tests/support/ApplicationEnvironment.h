#pragma once

#include <gtest/gtest.h>

// One Qt application object of type App for the whole run of a test binary.
template <typename App>
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = new App(argc_, argv_); }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[16] = "skyvane-tests";
    char* argv_[2] = {name_, nullptr};
    App* app_ = nullptr;
};
