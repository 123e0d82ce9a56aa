/*
 * Lays out and paints an action bar: navigation at the left, actions at the right and, between
 * them, either a group of title content or one line of title text. The density row is picked in
 * the constructor, before createChildren reads the artwork class and the title group's padding
 * from it. commitCurrentState turns the state's name into three flags, which decide in
 * layoutContents who gets room. The title component keeps the whole title, measures that, and cuts
 * it to the width it was given on each update, with a shadow field showing the same result.
 */
#include "skins/ActionBarIOS7.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/ActionBar.h"
#include "platform/ui/Density.h"
#include "platform/ui/Graphics.h"
#include "skins/Hintergruende.h"

namespace fm {

namespace {
const QString kTextAlign = QStringLiteral("textAlign");
const QString kTitleAlign = QStringLiteral("titleAlign");

// "center" becomes left alignment (the title component is as wide as its text
// and is placed by the skin); anything else passes on.
QString titleTextAlign(const QString& titleAlign) {
    return titleAlign == QLatin1String("center") ? QStringLiteral("left") : titleAlign;
}
}  // namespace

// ---------------------------------------------------------------- title component

TitleDisplayComponent::TitleDisplayComponent(QWidget* parent) : ui::DisplayTextComponent(parent) {}

void TitleDisplayComponent::setText(const QString& t) {
    // Only members are written here; commitProperties hands the text to the field, so a title may
    // be set before createChildren has made the fields.
    title_ = t;
    titleChanged_ = true;
    invalidateProperties();
}

bool TitleDisplayComponent::isTruncated() const { return titleDisplay_ && titleDisplay_->isTruncated(); }

double TitleDisplayComponent::baselinePosition() const {
    if (!titleDisplay_) return ui::NaN;
    // The field reports its baseline from its own top, so its offset within this component is
    // added.
    return titleDisplay_->layoutY() + titleDisplay_->baselinePosition();
}

void TitleDisplayComponent::createChildren() {
    ui::DisplayTextComponent::createChildren();
    auto makeField = [this](const QString& id) {
        auto* f = new ui::TextField(this);
        f->setObjectName(id);
        f->setStyleParent(this);
        ui::showUnlessHidden(f);
        return f;
    };
    titleDisplay_ = makeField(QStringLiteral("titleDisplayText"));
    // The lambda reads titleDisplayShadow_ when the signal fires, not now, so connecting before
    // the shadow exists works as long as no text is committed in between.
    connect(titleDisplay_, &ui::TextField::valueCommitted, this,
            [this] { titleDisplayShadow_->setText(titleDisplay_->text()); });
    titleDisplayShadow_ = makeField(QStringLiteral("titleDisplayShadow"));
    titleDisplayShadow_->setColorStyleName(QStringLiteral("textShadowColor"));
    // The shadow first, the main field on top.
    titleDisplayShadow_->stackUnder(titleDisplay_);
}

void TitleDisplayComponent::commitProperties() {
    ui::DisplayTextComponent::commitProperties();
    // This also runs for other property changes. Without the flag each of them would write the
    // whole title over a cut one.
    if (!titleChanged_) return;
    titleDisplay_->setText(title_);
    invalidateSize();
    invalidateDisplayList();
    titleChanged_ = false;
}

// Measured from the whole title without touching the field: restoring a cut
// text there would ask for another pass, which cuts it again, and so on.
void TitleDisplayComponent::measure() {
    // Width and line height depend on the font, so pending styles are committed before measuring.
    titleDisplay_->commitStyles();
    setMeasuredSize(titleDisplay_->textWidth(title_), titleDisplay_->preferredTextHeight());
}

void TitleDisplayComponent::updateDisplayList(double w, double h) {
    ui::DisplayTextComponent::updateDisplayList(w, h);
    titleDisplay_->commitStyles();
    const double th = titleDisplay_->preferredTextHeight();
    // Centres the line vertically: h = 86 and th = 30 give y = 28. A line taller than h gets a
    // negative y and overhangs equally at both ends.
    const double y = (h - th) / 2;
    // fitText takes no width, so the field must have its new geometry before the title is cut.
    titleDisplay_->setLayoutGeometry(0, y, w, th);
    // Every update cuts afresh from the whole title; the fields change only
    // when what they show does.
    titleDisplay_->fitText(title_);
    titleDisplayShadow_->commitStyles();
    titleDisplayShadow_->setLayoutGeometry(0, y + 1, w, th);
    titleDisplayShadow_->setAlpha(styleNumber(QStringLiteral("textShadowAlpha")));
    if (titleDisplayShadow_->text() != titleDisplay_->text()) titleDisplayShadow_->setText(titleDisplay_->text());
}

// ---------------------------------------------------------------- the skin

ActionBarIOS7::ActionBarIOS7(QWidget* parent) : ActionBarIOS7(86, parent) {}

ActionBarIOS7::ActionBarIOS7(double contentHeight320, QWidget* parent) : ui::Skin(parent) {
    pickDensityRow(contentHeight320);
}

ActionBarIOS7_Tablet::ActionBarIOS7_Tablet(QWidget* parent) : ActionBarIOS7(129, parent) {}

void ActionBarIOS7::pickDensityRow(double contentHeight320) {
    // The layer has no stock artwork for the other densities; they draw the
    // gradient alone.
    switch (static_cast<int>(ui::Density::applicationDpi)) {
    case 480:
        borderSize = 2, layoutShadowHeight = 9, layoutContentGroupHeight = 130, layoutTitleGroupHorizontalPadding = 40;
        break;
    case 320:
        borderSize = 2, layoutShadowHeight = 6;
        // Only this row uses the constructor's argument, 86 for the plain skin and 129 for the
        // tablet one. In the other rows both skins have the same height.
        layoutContentGroupHeight = static_cast<std::uint32_t>(contentHeight320);
        layoutTitleGroupHorizontalPadding = 26;
        borderClass = ui::ArtworkRegistry::get(hintergrund::actionBar);
        break;
    case 240:
        borderSize = 1, layoutShadowHeight = 3, layoutContentGroupHeight = 65, layoutTitleGroupHorizontalPadding = 20;
        break;
    // Also catches densities not listed above: 640, for instance, gets these smallest values.
    default:
        borderSize = 1, layoutShadowHeight = 3, layoutContentGroupHeight = 43, layoutTitleGroupHorizontalPadding = 13;
        break;
    }
}

double ActionBarIOS7::titlePaddingLeft() const {
    auto* bar = qobject_cast<ui::ActionBar*>(hostComponent());
    // Without an ActionBar as host, or with the padding unset, 0 is used, because an unset value
    // must not enter the sums in measure and layoutContents.
    return bar && ui::isSet(bar->titleLayoutPaddingLeft()) ? bar->titleLayoutPaddingLeft() : 0;
}

double ActionBarIOS7::titlePaddingRight() const {
    auto* bar = qobject_cast<ui::ActionBar*>(hostComponent());
    return bar && ui::isSet(bar->titleLayoutPaddingRight()) ? bar->titleLayoutPaddingRight() : 0;
}

// Needs titleDisplay_ to exist: createChildren calls this after making it, and styleChanged checks
// for it.
void ActionBarIOS7::applyTitleAlign() {
    titleDisplay_->setStyle(kTextAlign, titleTextAlign(styleText(kTitleAlign)));
}

void ActionBarIOS7::createChildren() {
    if (!borderClass.isNull()) {
        border_ = borderClass.make(this);
        border_->setObjectName(QStringLiteral("border"));
        border_->setTransparentForTaps(true);
        ui::showUnlessHidden(border_);
    }
    auto makeGroup = [this](const QString& id, ui::HAlign align, double sidePadding) {
        auto* g = new ui::HGroup(this);
        g->setObjectName(id);
        g->setHorizontalAlign(align);
        g->setVerticalAlign(ui::VAlign::Middle);
        g->setGap(0);
        g->setPaddings(sidePadding, 0, sidePadding, 0);
        ui::showUnlessHidden(g);
        return g;
    };
    navigationGroup_ = makeGroup(QStringLiteral("navigationGroup"), ui::HAlign::Left, 0);
    // Only this group has side padding of its own; the plain title text uses the host's title
    // paddings instead.
    titleGroup_ = makeGroup(QStringLiteral("titleGroup"), ui::HAlign::Left, layoutTitleGroupHorizontalPadding);
    actionGroup_ = makeGroup(QStringLiteral("actionGroup"), ui::HAlign::Right, 0);
    titleDisplay_ = new TitleDisplayComponent(this);
    titleDisplay_->setObjectName(QStringLiteral("titleDisplay"));
    applyTitleAlign();
    ui::showUnlessHidden(titleDisplay_);
    // Stacking from the bottom: artwork, navigation, title group, action, title.
    if (border_) border_->lower();
    // Each raise puts its widget above all its siblings, so the order of these calls is the
    // stacking order.
    navigationGroup_->raise();
    titleGroup_->raise();
    actionGroup_->raise();
    titleDisplay_->raise();
}

void ActionBarIOS7::commitCurrentState(const QString& state) {
    ui::Skin::commitCurrentState(state);
    // Matched by substring and case, so one name can set several flags:
    // "titleContentWithNavigation" would turn on the title content and the navigation, but not the
    // action group.
    titleContentVisible_ = state.contains(QLatin1String("titleContent"));
    navigationVisible_ = state.contains(QLatin1String("Navigation"));
    actionVisible_ = state.contains(QLatin1String("Action"));
    invalidateSize();
    invalidateDisplayList();
}

void ActionBarIOS7::styleChanged(const QString& prop) {
    // The base drops the values cached before the change, so it runs first.
    ui::Skin::styleChanged(prop);
    // Styles can change before createChildren has run, hence the null check. An empty name or
    // "styleName" can bring a new titleAlign without naming it, so both apply it again.
    if (titleDisplay_ && (prop.isEmpty() || prop == QLatin1String("styleName") || prop == kTitleAlign))
        applyTitleAlign();
}

void ActionBarIOS7::measure() {
    double titleW, titleH;
    if (titleContentVisible_) {
        titleW = titleGroup_->preferredWidth();
        titleH = titleGroup_->preferredHeight();
    } else {
        titleW = titlePaddingLeft() + titlePaddingRight() + titleDisplay_->preferredWidth();
        titleH = titleDisplay_->preferredHeight();
    }
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    setMeasuredWidth(pl + navigationGroup_->preferredWidth() + titleW + actionGroup_->preferredWidth() + pr);
    // The tallest part decides, with the row's content height as the least value: at 86, a title
    // 40 high still gives 86 plus the vertical paddings.
    setMeasuredHeight(pt +
                      std::max({double(layoutContentGroupHeight), navigationGroup_->preferredHeight(),
                                actionGroup_->preferredHeight(), titleH}) +
                      pb);
}

void ActionBarIOS7::layoutContents(double w, double h) {
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    const double ch = std::max(0.0, h - pt - pb);
    // With no action group, actX stays at the bar's right edge, so the centring below needs no
    // special case.
    double navW = 0, actW = 0, titleX = pl, actX = w;

    // The artwork is laid out taller than the bar by its shadow: in the 320 row, h = 86 gives 92.
    if (border_) border_->setLayoutGeometry(0, 0, w, h + layoutShadowHeight);
    if (navigationVisible_) {
        navW = navigationGroup_->preferredWidth();
        titleX = pl + navW;
        navigationGroup_->setLayoutGeometry(pl, pt, navW, ch);
    }
    if (actionVisible_) {
        actW = actionGroup_->preferredWidth();
        actX = w - actW - pr;
        actionGroup_->setLayoutGeometry(actX, pt, actW, ch);
    }

    const double space = w - navW - actW - pl - pr;
    // With no room left both titles are hidden and the layout ends. The branches below therefore
    // show the one they place, since an earlier narrow layout may have hidden it.
    if (space <= 0) {
        titleDisplay_->hide();
        titleGroup_->hide();
        return;
    }
    if (titleContentVisible_) {
        titleDisplay_->hide();
        titleGroup_->show();
        titleGroup_->setLayoutGeometry(titleX, pt, space, ch);
        return;
    }

    titleGroup_->hide();
    const double tl = titlePaddingLeft(), tr = titlePaddingRight();
    double titleW = space;
    // The title paddings alone use up the room, as with space = 20 and 10 on each side, so the
    // title gets no width.
    if (space - tl - tr <= 0) {
        titleX = 0;
        titleW = 0;
    } else if (styleText(kTitleAlign) == QLatin1String("center")) {
        // Centred on the whole bar; the left limit leaves paddingLeft out.
        const double left = navW + tl;
        // The measured width is that of the whole title, even while a cut one is shown, so the
        // text can grow back when the bar widens.
        titleW = ui::isSet(titleDisplay_->explicitWidth()) ? titleDisplay_->explicitWidth()
                                                            : titleDisplay_->measuredWidth();
        // Rounds to a whole unit, halves upwards: w = 640 and titleW = 201 give 219.5, which
        // becomes 220.
        titleX = std::floor((w - titleW) / 2 + 0.5);
        // lo and ro tell how far the title crosses its left and right limits; above 0 is an
        // overlap. With w = 640, navW = 100, actW = 200, no paddings and titleW = 300, titleX is
        // 170, lo is -70 and ro is 30, so the title moves to 140 and keeps its width.
        const double lo = left - titleX;
        double ro = titleX + titleW + tr - actX;
        // Too wide on both sides: moving cannot help, so the title starts at the left limit and is
        // narrowed to the gap.
        if (lo > 0 && ro > 0) {
            titleX = left;
            titleW = w - navW - actW - tl - tr;
        } else {
            const bool moved = lo > 0 || ro > 0;
            if (lo > 0) {
                titleX = left;
            } else if (ro > 0) {
                titleX -= ro;
                if (titleX < left) titleX = left;
            }
            if (moved) {
                // The move may have been stopped by the left limit or have caused an overlap on
                // the right, so ro is taken again and cut from the width. With titleW = 400 in the
                // example above, titleX goes from 120 to 40, is held at 100, and ro = 60 leaves a
                // width of 340.
                ro = titleX + titleW + tr - actX;
                if (ro > 0) titleW -= ro;
            }
        }
    } else {
        // For the other alignments the component fills the whole gap, and the textAlign set by
        // applyTitleAlign places the text inside it.
        titleX += tl;
        titleW = space - tl - tr;
    }
    titleW = std::max(0.0, titleW);
    titleDisplay_->show();
    titleDisplay_->setLayoutGeometry(titleX, pt, titleW, ch);
}

void ActionBarIOS7::drawBackground(QPainter& p, double w, double h) {
    const unsigned int c = ui::gfx::toRgb(styleColor(QStringLiteral("chromeColor")));
    const double a = std::clamp(styleNumber(QStringLiteral("backgroundAlpha")), 0.0, 1.0);
    // borderSize is left unpainted at the top and bottom: in the 320 row, h = 86 gives a fill 82
    // high from y = 2.
    const double fillH = h - 2.0 * borderSize;
    ui::gfx::GradientBox box{w, fillH, std::numbers::pi / 2, 0, 0};
    // The quarter turn in the box makes the colours run downwards, from the brightened chrome
    // colour to the plain one. The second ratio, 80 of 255, is reached after roughly 26 of 82
    // units; below that the colour stays plain.
    const QBrush brush = ui::gfx::linearGradient(box, {ui::gfx::brighten(c, 20), c}, {a, a},
                                                 {ACTIONBAR_CHROME_COLOR_RATIOS[0], ACTIONBAR_CHROME_COLOR_RATIOS[1]});
    ui::gfx::fillRect(p, QRectF(0, borderSize, w, fillH), brush);
}

}  // namespace fm
