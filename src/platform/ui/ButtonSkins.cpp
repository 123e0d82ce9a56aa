/*
 * Builds, measures and arranges the parts of buttons, tabs and button bars, and paints the plain
 * default looks. A button pushes its label and icon in through setLabelText() and setIcon(); these
 * invalidate size and layout, measure() reports the wanted size and layoutContents() places the
 * parts in the size actually given. The label field may hold shortened text after a layout, so the
 * host's label() is the full text that both steps return to. Tab skins add a background artwork
 * chosen by state, and bar skins supply button factories plus the group for the buttons.
 */
#include "platform/ui/ButtonSkins.h"

#include "platform/ui/Density.h"
#include "platform/ui/Graphics.h"

#include <QFontMetricsF>

#include <QPainter>

namespace fm::ui {

// ---------------------------------------------------------------- ButtonSkinBase

ButtonSkinBase::ButtonSkinBase(QWidget* parent) : Skin(parent) {}

Button* ButtonSkinBase::button() const { return qobject_cast<Button*>(hostComponent()); }

void ButtonSkinBase::createChildren() {
    if (!m_labelDisplay) {
        m_labelDisplay = new TextField(this);
        m_labelDisplay->setObjectName(QStringLiteral("labelDisplay"));
        showUnlessHidden(m_labelDisplay);
        connect(m_labelDisplay, &TextField::valueCommitted, this, [this] { labelDisplay_valueCommitHandler(); });
        if (Button* b = button()) m_labelDisplay->setText(b->label());
    }
    if (Button* b = button(); b && b->hasIcon() && !m_iconDisplay) setIcon(b->icon());
}

void ButtonSkinBase::setLabelText(const QString& t) {
    if (!m_labelDisplay) initialize();
    // A truncated field is set again even if its text equals t, so that the full text is measured.
    if (m_labelDisplay && (m_labelDisplay->text() != t || m_labelDisplay->isTruncated())) m_labelDisplay->setText(t);
    invalidateSize();
    invalidateDisplayList();
}

void ButtonSkinBase::setIcon(const ImageSource& icon) {
    // measure() and layoutContents() take a non-null m_iconDisplay to mean there is an icon, so a
    // null icon removes the part instead of emptying it.
    if (icon.isNull()) {
        delete m_iconDisplay;
        m_iconDisplay = nullptr;
    } else {
        if (!m_iconDisplay) {
            m_iconDisplay = new Image(this);
            m_iconDisplay->setObjectName(QStringLiteral("iconDisplay"));
            showUnlessHidden(m_iconDisplay);
        }
        m_iconDisplay->setSource(icon);
    }
    invalidateSize();
    invalidateDisplayList();
}

void ButtonSkinBase::labelDisplay_valueCommitHandler() {
    // layoutContents() itself sets and truncates the text; invalidating for those changes would
    // ask for another layout from within a layout.
    if (m_inLayout) return;
    invalidateSize();
    invalidateDisplayList();
}

void ButtonSkinBase::measure() {
    const bool hasLabel = m_labelDisplay && !m_labelDisplay->text().isEmpty();
    const bool hasIcon = m_iconDisplay != nullptr;
    double lw = 0, lh = 0, iw = 0, ih = 0;
    if (hasLabel) {
        lw = m_labelDisplay->preferredTextWidth();
        // Measuring shortened text would keep the button at its shrunken width, so the host's full
        // label is measured; font pixels are divided by the density scale to get units.
        if (Button* b = button(); b && m_labelDisplay->isTruncated())
            lw = QFontMetricsF(m_labelDisplay->styleFont()).horizontalAdvance(b->label()) / Density::scale();
        lh = m_labelDisplay->preferredTextHeight();
    }
    if (hasIcon) {
        iw = m_iconDisplay->preferredWidth();
        ih = m_iconDisplay->preferredHeight();
    }
    const double g = (hasLabel && hasIcon) ? layoutGap : 0;
    double w, h;
    if (iconPlacement == QLatin1String("top")) {
        w = layoutPaddingLeft + std::max(iw, lw) + layoutPaddingRight;
        h = layoutPaddingTop + ih + g + lh + layoutPaddingBottom;
    } else {
        w = layoutPaddingLeft + iw + g + lw + layoutPaddingRight;
        h = layoutPaddingTop + std::max(ih, lh) + layoutPaddingBottom;
    }
    // With the default values, a 32 by 32 icon and a 100 by 30 label give w = 20 + 32 + 10 + 100 +
    // 20 = 182 and h = 32, raised to 86 by measuredDefaultHeight. The minimum width leaves the
    // label out, as it can be truncated: 20 + 32 + 20 = 72.
    setMeasuredWidth(std::max(w, measuredDefaultWidth));
    setMeasuredHeight(std::max(h, measuredDefaultHeight));
    setMeasuredMinWidth(layoutPaddingLeft + iw + layoutPaddingRight);
    setMeasuredMinHeight(h);
}

void ButtonSkinBase::layoutContents(double w, double h) {
    m_inLayout = true;
    Button* b = button();
    const bool hasLabel = m_labelDisplay && b && !b->label().isEmpty();
    const bool hasIcon = m_iconDisplay != nullptr;
    // Restore the full text first, or a button that has grown would still show the shortened
    // label.
    if (m_labelDisplay && b && m_labelDisplay->isTruncated()) m_labelDisplay->setText(b->label());
    const double vw = std::max(0.0, w - layoutPaddingLeft - layoutPaddingRight);
    const double vh = std::max(0.0, h - layoutPaddingTop - layoutPaddingBottom);
    double iw = hasIcon ? m_iconDisplay->preferredWidth() : 0, ih = hasIcon ? m_iconDisplay->preferredHeight() : 0;
    const double g = (hasLabel && hasIcon) ? layoutGap : 0;
    double lw = hasLabel ? m_labelDisplay->preferredTextWidth() : 0;
    double lh = m_labelDisplay ? m_labelDisplay->preferredTextHeight() : 0;
    if (iconPlacement == QLatin1String("top")) {
        iw = std::min(iw, vw);
        // The label keeps its height and the icon takes what is left. With paddings 4, gap 2 and a
        // 100 by 60 tab, vh is 52; a 30 by 30 icon over a 50 by 16 label has 34 to itself and
        // stays 30, total is 48, so the icon lands at y 6 and the label at y 38.
        ih = std::min(ih, std::max(0.0, vh - (hasLabel ? lh + g : 0)));
        lw = std::min(lw, vw);
        const double total = ih + g + (hasLabel ? lh : 0);
        double y = layoutPaddingTop + (vh - total) / 2;
        if (hasIcon) {
            m_iconDisplay->setLayoutGeometry(layoutPaddingLeft + (vw - iw) / 2, y, iw, ih);
            y += ih + g;
        }
        if (m_labelDisplay) m_labelDisplay->setLayoutGeometry(layoutPaddingLeft + (vw - lw) / 2, y, lw, hasLabel ? lh : 0);
    } else {
        // The label takes the whole width beside the icon; its textAlign places the text.
        iw = std::min(iw, vw);
        ih = std::min(ih, vh);
        if (hasLabel) {
            double x = layoutPaddingLeft;
            if (hasIcon) {
                m_iconDisplay->setLayoutGeometry(x, layoutPaddingTop + (vh - ih) / 2, iw, ih);
                x += iw + g;
            }
            lw = std::max(0.0, layoutPaddingLeft + vw - x);
            m_labelDisplay->setLayoutGeometry(x, layoutPaddingTop + (vh - lh) / 2, lw, lh);
        } else {
            // An icon alone is centred in both directions, and the empty label field shrinks to
            // nothing.
            if (hasIcon) m_iconDisplay->setLayoutGeometry(layoutPaddingLeft + (vw - iw) / 2, layoutPaddingTop + (vh - ih) / 2, iw, ih);
            if (m_labelDisplay) m_labelDisplay->setLayoutGeometry(layoutPaddingLeft, layoutPaddingTop + (vh - lh) / 2, 0, 0);
        }
    }
    // Truncation needs the final width, so it comes after the geometry, and still under
    // m_inLayout.
    if (m_labelDisplay && hasLabel) m_labelDisplay->truncateToFit();
    m_inLayout = false;
}

void ButtonSkinBase::commitCurrentState(const QString& state) {
    Skin::commitCurrentState(state);
    setAlpha(state.startsWith(QLatin1String("disabled")) ? 0.5 : 1.0);
}

// ---------------------------------------------------------------- TabSkinBase

TabSkinBase::TabSkinBase(QWidget* parent) : ButtonSkinBase(parent) {
    setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    iconPlacement = QStringLiteral("top");
    layoutGap = 2;
    layoutPaddingLeft = layoutPaddingRight = 4;
    layoutPaddingTop = layoutPaddingBottom = 4;
    measuredDefaultWidth = 0;
    measuredDefaultHeight = 0;
}

ArtworkClass TabSkinBase::artworkClassFor(const QString& state) const {
    if (state.contains(QLatin1String("AndSelected")) && !selectedArtwork.isNull()) return selectedArtwork;
    // Exact match: "downAndSelected" without a selected artwork falls through to the normal one,
    // not the pressed one.
    if (state == QLatin1String("down") && !pressedArtwork.isNull()) return pressedArtwork;
    return normalArtwork;
}

void TabSkinBase::commitCurrentState(const QString& state) {
    ButtonSkinBase::commitCurrentState(state);
    const ArtworkClass cls = artworkClassFor(state);
    // States that share a class, such as "up" and "disabled", keep the same widget and its
    // geometry.
    if (m_artwork && m_artwork->artworkClass() == cls.name) return;
    delete m_artwork;
    m_artwork = nullptr;
    if (cls.isNull()) return;
    m_artwork = cls.make(this);
    m_artwork->setObjectName(QStringLiteral("tabArtwork"));
    m_artwork->setTransparentForTaps(true);
    // Newly made children sit on top, so the artwork is lowered beneath the icon and label made
    // earlier.
    m_artwork->lower();
    showUnlessHidden(m_artwork);
    // The new artwork is not sized to the tab until layoutContents() stretches it.
    invalidateDisplayList();
}

void TabSkinBase::layoutContents(double w, double h) {
    if (m_artwork) m_artwork->setLayoutGeometry(0, 0, w, h);
    ButtonSkinBase::layoutContents(w, h);
}

// ---------------------------------------------------------------- ButtonBarSkin

ButtonBarSkin::ButtonBarSkin(QWidget* parent) : Skin(parent) {}

// The name is captured by value, as the factory outlives the call. The button is made without a
// parent; whoever calls the factory must give it one.
ButtonBarButtonFactory ButtonBarSkin::factoryFor(const QString& skinClass) {
    return [skinClass] {
        auto* b = new ButtonBarButton;
        b->setStyle(QStringLiteral("skinClass"), skinClass);
        return b;
    };
}

Group* ButtonBarSkin::makeDataGroup() {
    auto* g = new Group(this);
    g->setObjectName(QStringLiteral("dataGroup"));
    g->setGroupLayout(std::make_unique<ButtonBarHorizontalLayout>());
    showUnlessHidden(g);
    dataGroup = g;
    return g;
}

ButtonBarButton* ButtonBarSkin::makeButton(int index, int count) const {
    const ButtonBarButtonFactory* f = &middleButton;
    // A single button counts as first; of three, indices 0, 1 and 2 give first, middle and last.
    if (index == 0) f = &firstButton;
    else if (index == count - 1) f = &lastButton;
    ButtonBarButton* b = (*f) ? (*f)() : nullptr;
    return b ? b : new ButtonBarButton;
}

void ButtonBarSkin::createChildren() {
    if (!firstButton) firstButton = [] { return new ButtonBarButton; };
    if (!middleButton) middleButton = [] { return new ButtonBarButton; };
    if (!lastButton) lastButton = [] { return new ButtonBarButton; };
    if (!dataGroup) makeDataGroup();
}

void ButtonBarSkin::measure() {
    if (!dataGroup) return;
    setMeasuredSize(dataGroup->preferredWidth(), dataGroup->preferredHeight());
}

void ButtonBarSkin::layoutContents(double w, double h) {
    if (dataGroup) dataGroup->setLayoutGeometry(0, 0, w, h);
}

// ---------------------------------------------------------------- defaults

ButtonSkinDefault::ButtonSkinDefault(QWidget* parent) : ButtonSkinBase(parent) {
    layoutPaddingTop = layoutPaddingBottom = 8;
    measuredDefaultHeight = 64;
    setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
}

void ButtonSkinDefault::drawBackground(QPainter& p, double w, double h) {
    QColor c = hostComponent() ? hostComponent()->styleColor(QStringLiteral("chromeColor"), QColor(0xDD, 0xDD, 0xDD)) : QColor(0xDD, 0xDD, 0xDD);
    // Plain "down" alone darkens; a pressed toggle that is selected, "downAndSelected", keeps the
    // base colour.
    if (currentState() == QLatin1String("down")) c = gfx::brighten(c, -20);
    gfx::fillRoundRect(p, QRectF(0, 0, w, h), 10, 10, c);
}

TabSkinDefault::TabSkinDefault(QWidget* parent) : ButtonSkinBase(parent) {
    setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    iconPlacement = QStringLiteral("top");
    layoutGap = 2;
    layoutPaddingLeft = layoutPaddingRight = layoutPaddingTop = layoutPaddingBottom = 4;
    measuredDefaultWidth = 0;
    measuredDefaultHeight = 60;
}

void TabSkinDefault::drawBackground(QPainter& p, double w, double h) {
    QColor c = hostComponent() ? hostComponent()->styleColor(QStringLiteral("chromeColor"), QColor(0xDD, 0xDD, 0xDD)) : QColor(0xDD, 0xDD, 0xDD);
    const QString s = currentState();
    // Tested first, so a selected tab stays lighter even while pressed.
    if (s.contains(QLatin1String("AndSelected"))) c = gfx::brighten(c, 40);
    else if (s == QLatin1String("down")) c = gfx::brighten(c, -20);
    gfx::fillRect(p, QRectF(0, 0, w, h), c);
}

void TabBarSkinDefault::drawBackground(QPainter& p, double w, double h) {
    Component* host = hostComponent();
    if (!host) return;
    QColor c = host->styleColor(QStringLiteral("chromeColor"), QColor(0xDD, 0xDD, 0xDD));
    // backgroundAlpha replaces whatever alpha chromeColor carried; without the style the bar is
    // opaque.
    c.setAlphaF(float(host->styleNumber(QStringLiteral("backgroundAlpha"), 1.0)));
    gfx::fillRect(p, QRectF(0, 0, w, h), c);
}

}  // namespace fm::ui
