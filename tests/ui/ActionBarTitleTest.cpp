// A title too long for the action bar is cut once and stays cut: the passes
// settle instead of cutting and restoring it until the layout gives up.
#include "TestSupport.h"

namespace fm::ui::test {
namespace {

class ActionBarTitle : public UiTest {};

TEST_F(ActionBarTitle, ALongTitleIsCutAndTheLayoutSettles) {
    ActionBar bar;
    bar.resize(200, 60);
    bar.setTitle(QStringLiteral("Ein Titel, der nicht in die Leiste passt"));
    bar.show();
    settle();
    EXPECT_FALSE(LayoutManager::instance().isPending()) << "no work left over from the pass";
    auto* title = bar.skinPart<DisplayTextComponent>("titleDisplay");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isTruncated());
    auto* field = title->findChild<TextField*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->text().endsWith(QStringLiteral("...")));
    auto* shadow = title->findChild<TextField*>(QStringLiteral("titleDisplayShadow"));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->text(), field->text());

    // Wide enough again: the whole title.
    bar.resize(1200, 60);
    settle();
    EXPECT_FALSE(LayoutManager::instance().isPending());
    EXPECT_FALSE(title->isTruncated());
    EXPECT_EQ(field->text(), QStringLiteral("Ein Titel, der nicht in die Leiste passt"));
    EXPECT_EQ(shadow->text(), field->text());
}

}  // namespace
}  // namespace fm::ui::test
