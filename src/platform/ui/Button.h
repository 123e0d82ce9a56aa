#pragma once
// Buttons. Button: label and icon, states "up", "down" (pressed), "disabled"; clicked() on a
// tap. ToggleButton adds `selected` (states "upAndSelected", "downAndSelected",
// "disabledAndSelected"). ButtonBarButton is the toggle button of button bars and tab bars.
// Skins: style skinClass (default "ButtonSkinDefault"); parts "labelDisplay" (TextField) and
// "iconDisplay" (Image) are set by ButtonSkinBase from the button's label and icon.

#include "platform/ui/Image.h"
#include "platform/ui/Skin.h"

namespace fm::ui {

class Button : public SkinnableComponent {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& label, QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"Button"} + SkinnableComponent::styleTypeNames(); }
    QString defaultSkinClass() const override { return QStringLiteral("ButtonSkinDefault"); }

    QString label() const { return m_label; }
    void setLabel(const QString& l);
    ImageSource icon() const { return m_icon; }
    void setIcon(const ImageSource& icon);
    bool hasIcon() const { return !m_icon.isNull(); }

    bool isDown() const { return m_down; }
    QString skinState() const override;

signals:
    void labelChanged();
    void iconChanged();

protected:
    bool skinTakesMouse() const override { return false; }
    void skinAttachedHook() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void setDown(bool d);

private:
    QString m_label;
    ImageSource m_icon;
    bool m_down = false;
};

class ToggleButton : public Button {
    Q_OBJECT
public:
    explicit ToggleButton(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"ToggleButton"} + Button::styleTypeNames(); }
    bool isSelected() const { return m_selected; }
    void setSelected(bool s);
    // Whether a tap flips `selected` (true); button bars turn it off and select themselves.
    void setTogglesOnTap(bool on) { m_togglesOnTap = on; }
    QString skinState() const override;

signals:
    void selectedChanged(bool selected);

private:
    bool m_selected = false;
    bool m_togglesOnTap = true;
};

class ButtonBarButton : public ToggleButton {
    Q_OBJECT
public:
    explicit ButtonBarButton(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"ButtonBarButton"} + ToggleButton::styleTypeNames(); }
    QString defaultSkinClass() const override { return QStringLiteral("TabSkinDefault"); }
    int itemIndex() const { return m_index; }
    void setItemIndex(int i) { m_index = i; }

private:
    int m_index = -1;
};

}  // namespace fm::ui
