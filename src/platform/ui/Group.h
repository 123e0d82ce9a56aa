#pragma once
// Containers: Group (any layout), HGroup (row), VGroup (column); Shape, a drawn shape that
// can clip a group as its mask.

#include "platform/ui/Component.h"
#include "platform/ui/Layouts.h"

#include <QPainterPath>
#include <QPointer>
#include <memory>
#include <vector>

namespace fm::ui {

class Shape;

class Group : public Component {
    Q_OBJECT
public:
    explicit Group(QWidget* parent = nullptr);
    ~Group() override;
    QStringList styleTypeNames() const override { return QStringList{"Group"} + Component::styleTypeNames(); }

    // Elements, in layout and stacking order (later ones lie on top).
    void addElement(QWidget* w);
    void addElementAt(QWidget* w, int index);   // index clamped to 0..numElements()
    // Takes the element out of the group and out of the widget tree (it has no parent then);
    // the group deletes it when the group goes, unless it was given another parent by then.
    // Unknown widgets are ignored (false).
    bool removeElement(QWidget* w);
    QWidget* removeElementAt(int index);
    void removeAllElements();
    int numElements() const { return int(m_elements.size()); }
    QWidget* elementAt(int index) const;
    int elementIndex(const QWidget* w) const;
    bool containsElement(const QWidget* w) const { return elementIndex(w) >= 0; }
    const std::vector<QWidget*>& elements() const { return m_elements; }

    Layout* groupLayout() const { return m_layout.get(); }
    void setGroupLayout(std::unique_ptr<Layout> l);

    // Layout settings (forwarded to the layout).
    void setPaddings(double left, double top, double right, double bottom);
    void setPaddingLeft(double v);
    void setPaddingRight(double v);
    void setPaddingTop(double v);
    void setPaddingBottom(double v);
    void setGap(double v);
    void setHorizontalAlign(HAlign a);
    void setVerticalAlign(VAlign a);
    double paddingLeft() const { return m_layout->paddingLeft; }
    double paddingRight() const { return m_layout->paddingRight; }
    double paddingTop() const { return m_layout->paddingTop; }
    double paddingBottom() const { return m_layout->paddingBottom; }
    double gap() const { return m_layout->gap; }

    // Clips the group's children to the shape's outline. The shape's path is read in the
    // coordinates of the group's parent (a mask drawn beside the group in a skin); nullptr
    // removes the mask.
    void setMaskShape(Shape* s);
    Shape* maskShape() const { return m_mask; }

    double preferredHeightForWidth(double w) const override;

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void childEvent(QChildEvent* e) override;

private:
    void applyMask();
    void restack();
    std::vector<QWidget*> m_elements;
    std::vector<QPointer<QWidget>> m_removed;
    std::unique_ptr<Layout> m_layout;
    QPointer<Shape> m_mask;
};

class HGroup : public Group {
    Q_OBJECT
public:
    explicit HGroup(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"HGroup"} + Group::styleTypeNames(); }
};

class VGroup : public Group {
    Q_OBJECT
public:
    explicit VGroup(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"VGroup"} + Group::styleTypeNames(); }
};

// A drawn shape: a path (in units) filled with a brush. As a mask only the outline counts.
class Shape : public Component {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"Shape"} + Component::styleTypeNames(); }
    void clear();
    void fillRect(const QRectF& r, const QBrush& b = Qt::black);
    void fillRoundRect(const QRectF& r, double ellipseW, double ellipseH, const QBrush& b = Qt::black);
    QPainterPath path() const { return m_path; }
    // Whether the shape paints itself (a mask shape does not); default false.
    void setPainted(bool on);

signals:
    void pathChanged();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPainterPath m_path;
    QBrush m_brush;
    bool m_painted = false;
};

}  // namespace fm::ui
