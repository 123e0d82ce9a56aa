#pragma once
// The validation queue: controls that asked for a property, measure or layout pass are run
// once per event-loop turn (a queued call) and, at the latest, before any widget paints
// (an application event filter on UpdateRequest/Paint). Several requests of one control
// between two passes give one run of each pass.
// Order within a pass: properties top-down, measure bottom-up (a changed preferred size
// invalidates the parent's size and layout), layout top-down; repeated until nothing is left.

#include <QObject>
#include <vector>

namespace fm::ui {

class Component;

class LayoutManager : public QObject {
    Q_OBJECT
public:
    static LayoutManager& instance();

    void invalidateProperties(Component* c);
    void invalidateSize(Component* c);
    void invalidateDisplayList(Component* c);
    void remove(Component* c);

    bool isPending() const;
    // Whether c or a control inside it waits for a pass.
    bool isPendingWithin(const Component* c) const;
    // Runs passes until nothing is left, also the work that creation handlers add after a
    // pass (rows that build their controls late); bounded.
    void settle();
    // Takes the sizes of root controls resized from outside, then runs every pending pass.
    void validateNow();
    // Properties and measure for c and its descendants only.
    void validateSize(Component* c);

    // Number of completed validation runs (tests use it to see coalescing).
    quint64 passCount() const { return m_passes; }

    // While one is held, Qt's layouts asking a control for its size hint get
    // the size it has, and nothing is measured for them: for a frame that is
    // still being put together, whose controls are styled and measured when
    // it starts.
    class SizeHintHold {
    public:
        SizeHintHold() { ++instance().m_sizeHintHolds; }
        ~SizeHintHold() { --instance().m_sizeHintHolds; }
        SizeHintHold(const SizeHintHold&) = delete;
        SizeHintHold& operator=(const SizeHintHold&) = delete;
    };
    bool holdsSizeHints() const { return m_sizeHintHolds > 0; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    LayoutManager();
    void schedule();
    void touch(Component* c);
    std::vector<Component*> m_props, m_size, m_display;
    std::vector<Component*> m_touched;
    bool m_scheduled = false, m_running = false, m_filterInstalled = false;
    quint64 m_passes = 0;
    int m_sizeHintHolds = 0;
};

}  // namespace fm::ui
