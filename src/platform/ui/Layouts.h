#pragma once
// Layouts of groups. Sizes in units. Elements are the group's children added with
// addElement; a control with includeInLayout false, or an explicitly hidden widget, takes
// no room. Plain QWidgets are laid out by their sizeHint (pixels turned into units).
//
// Row layout (HorizontalLayout): left to right, gap between; an element with percentWidth
// shares what fixed elements and gaps leave (percentages over 100 in sum are scaled down),
// within its min/max; percentHeight is a share of the content height; verticalAlign places
// the rest. Column layout (VerticalLayout) likewise top to bottom. ButtonBarHorizontalLayout:
// every element gets floor(W / n) and the first W mod n elements one more; all full height.

#include <QWidget>

namespace fm::ui {

class Group;

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Middle, Bottom, Justify };

class Layout {
public:
    virtual ~Layout() = default;
    virtual void measure(const Group& g, double& w, double& h, double& minW, double& minH) const = 0;
    virtual double heightForWidth(const Group& g, double w) const;
    virtual void apply(Group& g, double w, double h) const = 0;

    double paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0, gap = 0;
    HAlign horizontalAlign = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
};

class HorizontalLayout : public Layout {
public:
    HorizontalLayout() { gap = 6; }
    void measure(const Group& g, double& w, double& h, double& minW, double& minH) const override;
    double heightForWidth(const Group& g, double w) const override;
    void apply(Group& g, double w, double h) const override;
    // Widths of the elements when the group is w wide.
    std::vector<double> widthsFor(const Group& g, double w) const;
};

class VerticalLayout : public Layout {
public:
    VerticalLayout() { gap = 6; }
    void measure(const Group& g, double& w, double& h, double& minW, double& minH) const override;
    double heightForWidth(const Group& g, double w) const override;
    void apply(Group& g, double w, double h) const override;
    double elementWidthFor(QWidget* e, double innerW) const;
};

// Tab-bar row: shares the width evenly; gap and paddings ignored.
class ButtonBarHorizontalLayout : public Layout {
public:
    void measure(const Group& g, double& w, double& h, double& minW, double& minH) const override;
    void apply(Group& g, double w, double h) const override;
};

// Absolute: elements keep their layoutX/Y (set by the caller); sized to preferred.
class BasicLayout : public Layout {
public:
    void measure(const Group& g, double& w, double& h, double& minW, double& minH) const override;
    void apply(Group& g, double w, double h) const override;
};

// Element helpers used by layouts (Components and plain widgets alike).
namespace element {
bool takesPart(const QWidget* e);
double preferredWidth(const QWidget* e);
double preferredHeight(const QWidget* e);
double heightForWidth(const QWidget* e, double w);
double percentWidth(const QWidget* e);
double percentHeight(const QWidget* e);
double minWidth(const QWidget* e);
double minHeight(const QWidget* e);
double maxWidth(const QWidget* e);
double maxHeight(const QWidget* e);
bool hasExplicitWidth(const QWidget* e);
bool hasExplicitHeight(const QWidget* e);
void setGeometry(QWidget* e, double x, double y, double w, double h);
}  // namespace element

}  // namespace fm::ui
