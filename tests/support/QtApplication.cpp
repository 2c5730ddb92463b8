#include <QApplication>

#include "tests/support/ApplicationEnvironment.h"

// The widgets need an application object: offscreen unless the environment
// says otherwise.
namespace {

class OffscreenApplication : public QApplication {
public:
    OffscreenApplication(int& argc, char** argv) : QApplication((prepare(), argc), argv) {}

private:
    static void prepare()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<OffscreenApplication>);

} // namespace
