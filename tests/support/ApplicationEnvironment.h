#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/ThrowAwaySettings.h"

// One Qt application object of type App for the whole run of a test binary,
// with settings of its own that every test starts without.
template <typename App>
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        settings_ = std::make_unique<ThrowAwaySettings>();
        if (!forgetterAdded_)
            ::testing::UnitTest::GetInstance()->listeners().Append(new Forgetter(settings_));
        forgetterAdded_ = true;
        app_ = new App(argc_, argv_);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
        settings_.reset();
    }

private:
    class Forgetter : public ::testing::EmptyTestEventListener {
    public:
        explicit Forgetter(const std::unique_ptr<ThrowAwaySettings>& settings) : settings_(settings) {}
        void OnTestStart(const ::testing::TestInfo&) override
        {
            if (settings_)
                settings_->forget();
        }

    private:
        const std::unique_ptr<ThrowAwaySettings>& settings_;
    };

    int argc_ = 1;
    char name_[16] = "skyvane-tests";
    char* argv_[2] = {name_, nullptr};
    App* app_ = nullptr;
    std::unique_ptr<ThrowAwaySettings> settings_;
    bool forgetterAdded_ = false;
};
