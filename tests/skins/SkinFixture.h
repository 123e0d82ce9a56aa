/*
 * Gives the skin tests a known starting point and a few helpers for reading the result. Scale and
 * style rules belong to the whole process, so the fixture sets them before each test and resets
 * them after it. A test then adds rules with style(), builds its controls, calls settle() so that
 * skins and sizes are current, and compares pixels with colourNear(). Derived fixtures have to run
 * the base set-up first, since it clears the rules.
 */
#pragma once
// Shared set-up of the skin tests: the app's skins and style sheet on a clean
// style manager at scale 1 (one unit = one pixel).

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "App_Template.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Density.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Style.h"
#include "platform/ui/StyleSheet.h"
#include "skins/Skins.h"

namespace fm::test {

// Test names may hold only letters, digits and underscores, so "a-z" becomes "a_z". The cast
// matters because isalnum is undefined for negative char values.
inline std::string caseName(std::string s) {
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

// Whether two colours agree within `tolerance` on every channel.
inline ::testing::AssertionResult colourNear(const QColor& actual, const QColor& expected, int tolerance = 2) {
    // The largest difference of the four channels decides, alpha included. Example: (47, 93, 69)
    // against (48, 93, 67) differs by 1, 0 and 2 and passes with tolerance 2.
    const int d = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                            std::abs(actual.blue() - expected.blue()), std::abs(actual.alpha() - expected.alpha())});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}

inline QColor pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Density::setScale(1.0);
        ui::StyleManager::instance().clearRules();
        registriereSkins();
        resources::loadFonts();
        // A sheet that fails to load is fatal here, so the test body is not run against missing
        // rules.
        ASSERT_TRUE(ui::StyleSheet::load(App_Template::styleSheetText()));
    }
    void TearDown() override {
        ui::StyleManager::instance().clearRules();
        ui::Density::setScale(1.0);
    }
    static void settle() {
        QCoreApplication::processEvents();
        ui::LayoutManager::instance().validateNow();
    }
    static void style(const char* selector, const char* prop, const QVariant& v) {
        ui::StyleManager::instance().setStyle(QString::fromUtf8(selector), QString::fromUtf8(prop), v);
    }
};

}  // namespace fm::test
