// One QApplication for the whole test binary, offscreen.

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Must run before QApplication is constructed, since Qt picks its platform there; a value
        // already set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication refers to argc and argv for its whole life, long after SetUp
        // returns.
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) m_app = new QApplication(argc, argv);
    }
    void TearDown() override {}

private:
    QApplication* m_app = nullptr;
};

const auto* const kEnv = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
