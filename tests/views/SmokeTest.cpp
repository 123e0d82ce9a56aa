// Every tab of the app starts on a screen of its own type.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"

namespace fm::test {
namespace {

TEST(Screens, EveryTabStartsOnItsScreenType) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AppFixture f(dir.path().toStdString());
    f.start();
    const char* expected[] = {"StandardView", "ViewsInGruppe", "ViewsInGruppe", "ViewsInGruppe",
                              "StandardView", "ViewsInGruppe", "StandardView"};
    for (int i = 0; i < 7; ++i) {
        f.app->setSelectedIndex(i);
        ui::View* v = f.app->navigators()[i]->activeView();
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(v->navigator()->stack().front().type, QString::fromLatin1(expected[i])) << i;
    }
}

}  // namespace
}  // namespace fm::test
