#pragma once
// Spinner lists: a column of entries with the selected entry in the middle; drag and fling
// (QScroller, ending on a row: the selection changes when the motion settles), wheel,
// arrow keys or a tap on a neighbour entry change the selection. SpinnerListContainer
// frames one or more lists; its skin (style skinClass, default
// "SpinnerListContainerSkinDefault") provides the part "contentGroup" into which the
// container puts its lists, and draws the selection band. DateSpinner: day, month and year
// lists in a container.

#include "platform/ui/Skin.h"

#include <QDate>
#include <QLocale>
#include <QPointer>

class QScrollPrepareEvent;

namespace fm::ui {

class Group;

class SpinnerList : public Component {
    Q_OBJECT
public:
    explicit SpinnerList(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"SpinnerList"} + Component::styleTypeNames(); }

    void setItems(const QStringList& labels);   // keeps the selection when still in range
    QStringList items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int selectedIndex() const { return m_selected; }
    // Programmatic selection: no changed() signal; out of range gives -1 (none) for an
    // empty list and is clamped otherwise.
    void setSelectedIndex(int i);
    QString selectedItem() const;
    // Rows shown (odd; default 5) and row height in units (NaN: from the font).
    void setVisibleRows(int n);
    double rowHeight() const;
    void setRowHeight(double h);
    // Whether the list wraps around at its ends (default false).
    void setWrapSelection(bool on) { m_wrap = on; update(); }

signals:
    void changed(int index);   // the user changed the selection

protected:
    bool event(QEvent* e) override;
    void measure() override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void userSelect(int i);
    int wrapIndex(int i) const;
    void stopScrolling();
    // Drag and fling (QScroller, snapping to rows): the content position in pixels, row r
    // at (r - m_scrollOrigin) * row height; the selection follows when the motion ends.
    void scrollPrepare(QScrollPrepareEvent* e);
    void scrollTo(double pos, bool finished);
    QStringList m_items;
    int m_selected = -1;
    int m_rows = 5;
    double m_rowHeight = NaN;
    bool m_scrolling = false;
    double m_scrollPos = 0;     // pixels, while scrolling
    int m_scrollOrigin = 0;     // row at position 0
    bool m_pressedInside = false;
    bool m_wrap = false;
};

class SpinnerListContainer : public SkinnableComponent {
    Q_OBJECT
public:
    explicit SpinnerListContainer(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"SpinnerListContainer"} + SkinnableComponent::styleTypeNames(); }
    QString defaultSkinClass() const override { return QStringLiteral("SpinnerListContainerSkinDefault"); }

    void addList(SpinnerList* list);
    void removeList(SpinnerList* list);
    QList<SpinnerList*> lists() const;
    Group* contentGroup() const;

protected:
    QStringList skinPartNames() const override { return {QStringLiteral("contentGroup")}; }
    void partAdded(const QString& id, QWidget* part) override;
    void partRemoved(const QString& id, QWidget* part) override;

private:
    QList<QPointer<SpinnerList>> m_lists;
    QWidget* m_holder;   // keeps the lists while no skin holds them
};

// Plain default skin: rounded background, the content group, a selection band across the
// middle one row high.
class SpinnerListContainerSkinDefault : public Skin {
    Q_OBJECT
public:
    explicit SpinnerListContainerSkinDefault(QWidget* parent = nullptr);
protected:
    void createChildren() override;
    void measure() override;
    void layoutContents(double w, double h) override;
    void drawBackground(QPainter& p, double w, double h) override;
    void paintEvent(QPaintEvent* e) override;
private:
    Group* m_content = nullptr;
    class BandOverlay;
    QWidget* m_band = nullptr;
};

class DateSpinner : public Component {
    Q_OBJECT
public:
    explicit DateSpinner(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"DateSpinner"} + Component::styleTypeNames(); }

    QDate selectedDate() const { return m_date; }
    // An invalid date, or one outside min..max, is clamped into the range (invalid: ignored).
    void setSelectedDate(const QDate& d);
    void setRange(const QDate& min, const QDate& max);   // ignored unless min <= max, both valid
    QDate minDate() const { return m_min; }
    QDate maxDate() const { return m_max; }
    // Month names; German (the app's language) unless set, whatever the machine's locale.
    void setLocale(const QLocale& l);
    SpinnerListContainer* container() const { return m_container; }
    SpinnerList* dayList() const { return m_day; }
    SpinnerList* monthList() const { return m_month; }
    SpinnerList* yearList() const { return m_year; }

signals:
    void changed(const QDate& date);   // the user changed the date

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    void fillLists();
    void onUserChange();
    QDate m_date, m_min, m_max;
    QLocale m_locale;
    SpinnerListContainer* m_container;
    SpinnerList *m_day, *m_month, *m_year;
};

}  // namespace fm::ui
