/*
 * Keeps a list of tabs, a selected index and one button per tab in step. New tab data or a newly
 * attached dataGroup part discards the buttons and builds them all again, while label, icon and
 * selection changes touch the existing ones. Without that part there are no buttons, but tabs and
 * selection are still kept, so both may be set before the skin arrives.
 */
#include "platform/ui/TabBar.h"

namespace fm::ui {

TabBar::TabBar(QWidget* parent) : SkinnableComponent(parent) {}

void TabBar::setTabs(const std::vector<TabItem>& tabs) {
    m_tabs = tabs;
    const int n = count();
    // Keeps the old selection where it still fits: index 4 with three new tabs becomes 2, no
    // selection becomes 0, and an empty list gives -1. No selectedIndexChanged is emitted for
    // this.
    m_selected = n == 0 ? -1 : std::clamp(m_selected < 0 ? 0 : m_selected, 0, n - 1);
    rebuildButtons();
}

void TabBar::setTabLabel(int i, const QString& label) {
    if (i < 0 || i >= count()) return;
    m_tabs[size_t(i)].label = label;
    if (auto* b = buttonAt(i)) b->setLabel(label);
}

void TabBar::setTabIcon(int i, const ImageSource& icon) {
    if (i < 0 || i >= count()) return;
    m_tabs[size_t(i)].icon = icon;
    if (auto* b = buttonAt(i)) b->setIcon(icon);
}

ButtonBarButton* TabBar::buttonAt(int i) const {
    if (i < 0 || i >= int(m_buttons.size())) return nullptr;
    return m_buttons[size_t(i)];
}

void TabBar::setSelectedIndex(int i) {
    if (i < -1 || i >= count()) return;
    if (i == m_selected) return;
    m_selected = i;
    updateSelection();
    emit selectedIndexChanged(i);
}

void TabBar::rebuildButtons() {
    for (auto& b : m_buttons)
        if (b) delete b.data();
    m_buttons.clear();
    auto* group = skinPart<Group>(QStringLiteral("dataGroup"));
    auto* bar = qobject_cast<ButtonBarSkin*>(skin());
    if (!group) return;
    const int n = count();
    for (int i = 0; i < n; ++i) {
        // A skin that is not a ButtonBarSkin has no factory to ask, so a plain button is made.
        ButtonBarButton* b = bar ? bar->makeButton(i, n) : new ButtonBarButton;
        const TabItem& t = m_tabs[size_t(i)];
        if (!t.id.isEmpty()) b->setObjectName(t.id);
        b->setItemIndex(i);
        b->setLabel(t.label);
        b->setIcon(t.icon);
        // The captured index stays right because a new tab list replaces all buttons. tabTapped
        // goes out before the selection moves, so its listeners still read the old index.
        connect(b, &Component::clicked, this, [this, i] {
            emit tabTapped(i);
            if (i != m_selected) {
                m_selected = i;
                updateSelection();
                emit selectedIndexChanged(i);
                emit changed(i);
            } else {
                updateSelection();
            }
        });
        group->addElement(b);
        m_buttons.emplace_back(b);
    }
    updateSelection();
    invalidateSize();
    invalidateDisplayList();
}

void TabBar::updateSelection() {
    for (int i = 0; i < int(m_buttons.size()); ++i)
        if (m_buttons[size_t(i)]) m_buttons[size_t(i)]->setSelected(i == m_selected);
}

void TabBar::partAdded(const QString& id, QWidget*) {
    if (id == QLatin1String("dataGroup")) rebuildButtons();
}

void TabBar::partRemoved(const QString& id, QWidget*) {
    if (id != QLatin1String("dataGroup")) return;
    for (auto& b : m_buttons)
        if (b) delete b.data();
    m_buttons.clear();
}

}  // namespace fm::ui
