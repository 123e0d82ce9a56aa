#pragma once
// A vertical list of a RecordCollection, each entry drawn by an item renderer made by a
// factory; it scrolls itself (drag, wheel, verticalScrollPosition) when its content is
// higher than the list, and measures to its whole content height (so a Scroller around it
// scrolls it instead).
// Non-virtual mode (default): one renderer per record, made when the record first shows and
// kept while the list shows that record; a renderer is never handed another record.
// Virtual mode: renderers only for the entries in view, recycled while scrolling.

#include "platform/ui/Collection.h"
#include "platform/ui/Component.h"
#include "platform/ui/ScrollModel.h"

#include <QPointer>

class QWindow;
#include <functional>
#include <map>
#include <vector>

namespace fm::ui {

class DragScroll;
class List;

class ItemRenderer : public Component {
    Q_OBJECT
public:
    explicit ItemRenderer(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"ItemRenderer"} + Component::styleTypeNames(); }

    fm::Record* data() const { return m_data.get(); }
    RecordPtr dataPtr() const { return m_data; }
    int itemIndex() const { return m_index; }
    bool isSelected() const { return m_selected; }
    List* owner() const { return m_owner; }

signals:
    void dataChanged();   // a record was handed over (also the same one again)

protected:
    // Called when a record is handed over or the same record was updated; base does nothing.
    virtual void dataChangedHandler() {}
    virtual void selectedChanged() {}

private:
    friend class List;
    void assign(RecordPtr r, int index);
    RecordPtr m_data;
    int m_index = -1;
    bool m_selected = false;
    List* m_owner = nullptr;
};

using ItemRendererFactory = std::function<ItemRenderer*()>;

class List : public Component {
    Q_OBJECT
public:
    explicit List(QWidget* parent = nullptr);
    ~List() override;
    QStringList styleTypeNames() const override { return QStringList{"List"} + Component::styleTypeNames(); }

    // The collection is not owned; it must outlive the list or be set to nullptr first.
    void setDataProvider(RecordCollection* c);
    RecordCollection* dataProvider() const { return m_data; }
    void setItemRendererFactory(ItemRendererFactory f);   // drops existing renderers
    void setUseVirtualLayout(bool on);                     // drops existing renderers
    bool useVirtualLayout() const { return m_virtual; }
    // Height assumed for entries not measured yet (virtual mode); default 80.
    void setTypicalItemHeight(double h);
    void setGap(double g);
    // Non-virtual mode: a pass makes the renderers of the entries from the first down to
    // half a window's height below what shows, and those of the others in a later event-loop
    // turn, after the window's pending repaint (entries without one count with the mean height
    // of those measured). Scrolling the list
    // by code, ensureIndexIsVisible and completeRenderers make all at once. Off by default.
    void setBuildNearViewFirst(bool on);
    bool buildNearViewFirst() const { return m_nearViewFirst; }
    // Makes the renderers still missing with the next pass (non-virtual mode).
    void completeRenderers();

    int length() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int i);   // programmatic: no selectionChanged

    // Scrolling, in units. A set position is held until the entries are laid out and
    // clamped to the settled content (ScrollModel); the user's scrolling replaces it.
    double verticalScrollPosition() const { return m_scroll.position(); }
    void setVerticalScrollPosition(double v);
    double maxVerticalScrollPosition() const;
    double contentHeight() const;
    // Scrolls as little as needed so that entry i lies fully in view (its top at the top
    // edge when it is higher than the list).
    void ensureIndexIsVisible(int i);
    int firstIndexInView() const;   // -1 when nothing shows
    int lastIndexInView() const;
    // Part of entry i that lies in view, 0..1.
    double fractionOfElementInView(int i) const;
    // The renderer showing entry i (nullptr when none is made for it) and its height / top.
    ItemRenderer* elementAt(int i) const;
    double elementHeight(int i) const;
    double elementY(int i) const;
    // Renderers that exist now (shown and kept for reuse).
    int rendererCount() const;

    // The content height as last measured (entries not measured yet count with the typical
    // height); a query never makes or measures renderers.
    double preferredHeightForWidth(double w) const override;

signals:
    // Each selection of an entry by the user (a tap), also of the entry already selected.
    void selectionChanged(int index);
    void verticalScrollPositionChanged(double pos);

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void wheelEvent(QWheelEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void connectCollection();
    void dropRenderers();
    void onReset();
    void onInserted(int i);
    void onRemoved(int i);
    void onReplaced(int i);
    void onChanged(int i);
    ItemRenderer* makeRenderer();
    double measureRenderer(ItemRenderer* r, double w);
    void recomputeOffsets();
    void rendererTapped(ItemRenderer* r);
    void syncHeights(double w);
    void userScroll(double v);
    void positionChanged();
    void relayoutNow();
    void placeRenderers(double w);
    void computeRange(int& first, int& last) const;

    QPointer<RecordCollection> m_data;
    ItemRendererFactory m_factory;
    bool m_virtual = false;
    bool m_nearViewFirst = false, m_buildAll = false, m_restQueued = false;
    QPointer<QWindow> m_exposeAwaited;   // the window whose first paint the rest wait for
    void queueRestAfterPaint();
    void postRestAfterExpose();
    void postRest();
    double nearViewLimit() const;
    double m_typical = 80, m_gap = 0;
    bool m_typicalSet = false;
    int m_selected = -1;
    ScrollModel m_scroll;
    double m_viewH = 0, m_lastW = -1;

    QWidget* m_clip;
    DragScroll* m_drag = nullptr;
    std::vector<double> m_heights;   // per view index
    std::vector<bool> m_measured;
    std::vector<quint64> m_measuredStamp;   // renderer's size stamp when measured
    double m_measuredW = -1;
    std::vector<double> m_offsets;   // top of each entry; size n+1
    // non-virtual: record -> renderer
    std::map<const fm::Record*, ItemRenderer*> m_byRecord;
    // virtual: index -> renderer, and free renderers
    std::map<int, ItemRenderer*> m_active;
    std::vector<ItemRenderer*> m_free;
    std::vector<QMetaObject::Connection> m_conns;
};

}  // namespace fm::ui
