#pragma once
// The action bar: navigation content on the left, the title (text, or custom title
// content) in the middle, action content on the right. The contents are widgets that the
// bar puts into its skin's groups (parts "navigationGroup", "titleGroup", "actionGroup"); the
// title text goes to the part "titleDisplay" (a DisplayTextComponent).
// State name handed to the skin: "title" or "titleContent" (custom title content present),
// followed by "WithNavigationAndAction", "WithNavigation", "WithAction" or nothing, by which
// contents are present, e.g. "titleContentWithNavigationAndAction".
// Skin: style skinClass (default "ActionBarSkinDefault").

#include "platform/ui/Skin.h"
#include "platform/ui/TextField.h"

#include <QPointer>

namespace fm::ui {

class Group;

class ActionBar : public SkinnableComponent {
    Q_OBJECT
public:
    explicit ActionBar(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"ActionBar"} + SkinnableComponent::styleTypeNames(); }
    QString defaultSkinClass() const override { return QStringLiteral("ActionBarSkinDefault"); }

    QString title() const { return m_title; }
    void setTitle(const QString& t);

    // The bar takes the widgets as children of its skin's groups; previous content that is
    // not in the new list is taken out of the bar (it has no parent then, the caller owns it).
    void setNavigationContent(const QList<QWidget*>& w);
    void setTitleContent(const QList<QWidget*>& w);
    void setActionContent(const QList<QWidget*>& w);
    QList<QWidget*> navigationContent() const;
    QList<QWidget*> titleContent() const;
    QList<QWidget*> actionContent() const;

    // Paddings of the title layout (units); NaN = not set, read as 0 by skins.
    double titleLayoutPaddingLeft() const { return m_titlePadL; }
    double titleLayoutPaddingRight() const { return m_titlePadR; }
    void setTitleLayoutPaddings(double left, double right);

    QString skinState() const override;

protected:
    QStringList skinPartNames() const override;
    void partAdded(const QString& id, QWidget* part) override;
    void partRemoved(const QString& id, QWidget* part) override;

private:
    void setContent(QList<QPointer<QWidget>>& slot, const QList<QWidget*>& w, const QString& part);
    void fillGroup(const QString& part);
    QString m_title;
    QList<QPointer<QWidget>> m_nav, m_titleContent, m_action;
    QWidget* m_holder;   // keeps the contents while no skin holds them
    double m_titlePadL = NaN, m_titlePadR = NaN;
};

// Default title component: one line, cut to fit, with a shadow copy 1 unit lower.
class TitleDisplayDefault : public DisplayTextComponent {
    Q_OBJECT
public:
    explicit TitleDisplayDefault(QWidget* parent = nullptr);
    QString text() const override { return m_title; }
    void setText(const QString& t) override;
    bool isTruncated() const override;
    double baselinePosition() const override;

protected:
    void commitProperties() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    TextField* m_field;
    TextField* m_shadow;
    QString m_title;
    bool m_changed = false;
};

// Default skin: navigation group left, action group right, the title centred in between,
// a flat fill in chromeColor at backgroundAlpha (1 when not set).
class ActionBarSkinDefault : public Skin {
    Q_OBJECT
public:
    explicit ActionBarSkinDefault(QWidget* parent = nullptr);

protected:
    void createChildren() override;
    void measure() override;
    void commitCurrentState(const QString& state) override;
    void layoutContents(double w, double h) override;
    void drawBackground(QPainter& p, double w, double h) override;

private:
    Group *m_nav = nullptr, *m_title = nullptr, *m_action = nullptr;
    DisplayTextComponent* m_titleDisplay = nullptr;
    bool m_navVisible = false, m_actionVisible = false, m_titleContentVisible = false;
};

}  // namespace fm::ui
