#pragma once
// Scroller: shows a viewport (any control, typically a Group or a List) at the scroller's
// width and its preferred height for that width, and scrolls it vertically. Drag scrolling
// with the left mouse button (QScroller, touch-like with flicks), the mouse wheel, and a
// readable and settable vertical scroll position.

#include "platform/ui/Component.h"
#include "platform/ui/ScrollModel.h"

#include <QPointer>
#include <functional>

namespace fm::ui {

// Drag scrolling for any widget: the target gets a QScroller on the left mouse button; the
// callbacks read and set the position (units) and give its maximum.
class DragScroll : public QObject {
    Q_OBJECT
public:
    DragScroll(QWidget* target, std::function<double()> pos, std::function<void(double)> setPos,
               std::function<double()> maxPos);
    ~DragScroll() override;
    bool isScrolling() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_target;
    std::function<double()> m_pos;
    std::function<void(double)> m_setPos;
    std::function<double()> m_max;
};

class Scroller : public Component {
    Q_OBJECT
public:
    explicit Scroller(QWidget* parent = nullptr);
    ~Scroller() override;
    QStringList styleTypeNames() const override { return QStringList{"Scroller"} + Component::styleTypeNames(); }

    void setViewport(Component* content);   // the scroller takes it as its child
    Component* viewport() const { return m_content; }

    // The viewport's vertical scroll position in units, 0 at the top. A set position is
    // held until the content is laid out and clamped to the settled content (ScrollModel);
    // the user's scrolling replaces it. NaN is ignored.
    double verticalScrollPosition() const { return m_scroll.position(); }
    void setVerticalScrollPosition(double v);
    double maxVerticalScrollPosition() const { return m_scroll.maxPosition(); }
    double contentHeight() const { return m_scroll.contentHeight(); }

signals:
    void verticalScrollPositionChanged(double pos);

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void placeContent();
    void userScroll(double v);
    QWidget* m_clip;
    QPointer<Component> m_content;
    DragScroll* m_drag = nullptr;
    ScrollModel m_scroll;
};

}  // namespace fm::ui
