#pragma once
// The tab bar: one ButtonBarButton per tab (label, icon, objectName), made by the skin's
// first/middle/last factories (ButtonBarSkin) and held in its part "dataGroup". A tap on a
// tab selects it and emits changed(index); setSelectedIndex selects without that signal.
// Skin: style skinClass (default "TabBarSkinDefault").

#include "platform/ui/ButtonSkins.h"
#include "platform/ui/Image.h"

#include <vector>

namespace fm::ui {

struct TabItem {
    QString label;
    ImageSource icon;
    QString id;   // objectName of the tab's button ("" leaves it unnamed)
};

class TabBar : public SkinnableComponent {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"TabBar"} + QStringList{"ButtonBar"} + SkinnableComponent::styleTypeNames(); }
    QString defaultSkinClass() const override { return QStringLiteral("TabBarSkinDefault"); }

    void setTabs(const std::vector<TabItem>& tabs);
    const std::vector<TabItem>& tabs() const { return m_tabs; }
    void setTabLabel(int i, const QString& label);
    void setTabIcon(int i, const ImageSource& icon);
    int count() const { return int(m_tabs.size()); }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int i);       // -1 .. count-1; others ignored
    ButtonBarButton* buttonAt(int i) const;

signals:
    void changed(int index);            // the user picked another tab
    void tabTapped(int index);          // every tap on a tab, also on the selected one
    void selectedIndexChanged(int index);

protected:
    QStringList skinPartNames() const override { return {QStringLiteral("dataGroup")}; }
    void partAdded(const QString& id, QWidget* part) override;
    void partRemoved(const QString& id, QWidget* part) override;

private:
    void rebuildButtons();
    void updateSelection();
    std::vector<TabItem> m_tabs;
    std::vector<QPointer<ButtonBarButton>> m_buttons;
    int m_selected = -1;
};

}  // namespace fm::ui
