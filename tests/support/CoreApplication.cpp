#include <QCoreApplication>

#include <gtest/gtest.h>

// QSerialPort and QProcess need an application object, but no windows: one
// core application for the whole run.
namespace {

class CoreApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app_ = new QCoreApplication(argc_, argv_);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[16] = "skyvane-tests";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = nullptr;
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

} // namespace
