// The app's style sheet loads without an error, with the fonts it names.
#include <gtest/gtest.h>

#include "App_Template.h"
#include "platform/resources/Resources.h"
#include "platform/ui/StyleSheet.h"

namespace fm::test {
namespace {

TEST(AppStyleSheet, LoadsCleanlyWithItsFonts) {
    ASSERT_TRUE(resources::loadFonts()) << "Roboto is installed by scripts/install-deps";
    const ui::StyleSheet::Result sheet = ui::StyleSheet::load(App_Template::styleSheetText());
    EXPECT_TRUE(sheet) << sheet.error.toStdString();
    EXPECT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    for (const char* family : {"RobotoRegular", "RobotoBold"}) {
        ui::FontRegistry::Face face;
        EXPECT_TRUE(ui::FontRegistry::resolve(QString::fromUtf8(family), face)) << family;
    }
}

}  // namespace
}  // namespace fm::test
