#pragma once
// Small helpers shared by the toolkit tests.

#include <platform/ui/Ui.h>

#include <QApplication>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace fm::ui::test {

// Readable names for table cases.
inline std::string caseName(std::string s) {
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

// Every test starts from the layer defaults: no installed rules, scale 1.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Density::setScale(1.0);
        StyleManager::instance().clearRules();
    }
    void TearDown() override {
        StyleManager::instance().clearRules();
        Density::setScale(1.0);
    }
    static void settle() {
        QCoreApplication::processEvents();
        LayoutManager::instance().validateNow();
    }
};

}  // namespace fm::ui::test
