/*
 * Keeps three queues of controls waiting for a property, measure or layout pass and works them off
 * in order of depth in the widget tree. A flag on the control goes with each queue, so a repeated
 * request ends at the flag without a search. A run takes a queue's content as one batch and clears
 * a control's flag before calling it, so requests made meanwhile collect for the next sweep.
 * Controls that ran are remembered in m_touched, and their completion signals go out at the end of
 * the run, when handlers may queue new work or start another run.
 */
#include "platform/ui/LayoutManager.h"

#include "platform/ui/Component.h"
#include "platform/ui/Style.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>

namespace fm::ui {

namespace {
int depthOf(const QWidget* w) {
    int d = 0;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) ++d;
    return d;
}
void eraseFrom(std::vector<Component*>& v, Component* c) {
    auto it = std::find(v.begin(), v.end(), c);
    if (it != v.end()) v.erase(it);
}
// Empties v before the caller runs the batch, so new requests do not disturb the loop. A QPointer
// turns null when a control run earlier in the batch deletes a later one. Depths 2, 0, 1 come out
// as 0, 1, 2 ascending, and equal depths keep their request order.
std::vector<QPointer<Component>> takeSorted(std::vector<Component*>& v, bool ascending) {
    std::vector<std::pair<int, Component*>> tmp;
    tmp.reserve(v.size());
    for (Component* c : v) tmp.emplace_back(depthOf(c), c);
    v.clear();
    std::stable_sort(tmp.begin(), tmp.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : a.first > b.first;
    });
    std::vector<QPointer<Component>> out;
    out.reserve(tmp.size());
    for (auto& p : tmp) out.emplace_back(p.second);
    return out;
}
}  // namespace

LayoutManager& LayoutManager::instance() {
    // Not deleted at exit, so controls destroyed late can still call remove().
    static LayoutManager* m = new LayoutManager;
    return *m;
}

LayoutManager::LayoutManager() = default;

void LayoutManager::schedule() {
    // Requests made before the application object exists just stay queued; the first one after
    // that installs the filter.
    if (!m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filterInstalled = true;
    }
    if (m_scheduled || m_running || !QCoreApplication::instance()) return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared first, because schedule() at the end of validateNow() posts nothing while this
        // is still set.
        m_scheduled = false;
        validateNow();
    }, Qt::QueuedConnection);
}

void LayoutManager::invalidateProperties(Component* c) {
    if (c->m_invalidProps) return;
    c->m_invalidProps = true;
    m_props.push_back(c);
    schedule();
}

void LayoutManager::invalidateSize(Component* c) {
    if (c->m_invalidSize) return;
    c->m_invalidSize = true;
    m_size.push_back(c);
    schedule();
}

void LayoutManager::invalidateDisplayList(Component* c) {
    if (c->m_invalidDisplay) return;
    c->m_invalidDisplay = true;
    m_display.push_back(c);
    schedule();
}

// The queues hold raw pointers, so a control must be taken out before it is destroyed.
void LayoutManager::remove(Component* c) {
    if (c->m_invalidProps) eraseFrom(m_props, c);
    if (c->m_invalidSize) eraseFrom(m_size, c);
    if (c->m_invalidDisplay) eraseFrom(m_display, c);
    if (c->m_validatedThisPass) eraseFrom(m_touched, c);
    c->m_invalidProps = c->m_invalidSize = c->m_invalidDisplay = c->m_validatedThisPass = false;
}

bool LayoutManager::isPending() const { return !m_props.empty() || !m_size.empty() || !m_display.empty(); }


bool LayoutManager::isPendingWithin(const Component* c) const {
    if (!c) return false;
    if (c->m_invalidProps || c->m_invalidSize || c->m_invalidDisplay) return true;
    // isAncestorOf() is false for c itself, which is why its own flags are tested above.
    auto inside = [c](const std::vector<Component*>& v) {
        return std::any_of(v.begin(), v.end(), [c](const Component* x) { return c->isAncestorOf(x); });
    };
    return inside(m_props) || inside(m_size) || inside(m_display);
}

void LayoutManager::settle() {
    if (m_running) return;
    for (int round = 0; round < 20 && isPending(); ++round) validateNow();
}

void LayoutManager::touch(Component* c) {
    if (!c->m_validatedThisPass) {
        c->m_validatedThisPass = true;
        m_touched.push_back(c);
    }
}

void LayoutManager::validateNow() {
    if (m_running) return;
    std::vector<QPointer<Component>> roots;
    for (Component* c : StyleManager::instance().clients())
        if (!c->m_layoutManaged && c->m_initialized) roots.emplace_back(c);
    // A root deleted while another one syncs is skipped through its QPointer.
    for (auto& c : roots)
        if (c) c->syncFromWidgetSize();
    // Tested after the sync, so that work queued by a newly taken size still runs in this call.
    if (!isPending()) return;
    m_running = true;
    // A control that asks for a pass from within the same pass (a measure that changes its
    // own size settings) is run again, but only a bounded number of times per run.
    int guard = 0;
    while (isPending() && guard++ < 100) {
        int sweeps = 0;
        while (!m_props.empty() && sweeps++ < 200) {
            for (Component* c : takeSorted(m_props, true)) {
                // The flag is already down when remove() was called for the control after the
                // batch was taken.
                if (!c || !c->m_invalidProps) continue;
                c->m_invalidProps = false;
                touch(c);
                c->doCommitProperties();
            }
        }
        sweeps = 0;
        // A measure that asks for properties ends this loop after the current batch, and the outer
        // loop commits them before measuring goes on.
        while (!m_size.empty() && m_props.empty() && sweeps++ < 200) {
            for (Component* c : takeSorted(m_size, false)) {
                if (!c || !c->m_invalidSize) continue;
                c->m_invalidSize = false;
                touch(c);
                c->doMeasure();
            }
        }
        if (!m_props.empty() || !m_size.empty()) continue;
        sweeps = 0;
        while (!m_display.empty() && m_props.empty() && m_size.empty() && sweeps++ < 200) {
            for (Component* c : takeSorted(m_display, true)) {
                if (!c || !c->m_invalidDisplay) continue;
                c->m_invalidDisplay = false;
                touch(c);
                c->doUpdateDisplayList();
            }
        }
    }
    m_running = false;
    ++m_passes;
    // Work left by a control that keeps asking for passes goes to the next turn.
    if (isPending()) schedule();
    // The list is copied and cleared before signals are sent, so a run started by a handler
    // collects its own. Deeper controls are told first, children before their parents.
    std::vector<std::pair<int, QPointer<Component>>> done;
    for (Component* c : m_touched) {
        c->m_validatedThisPass = false;
        done.emplace_back(depthOf(c), c);
    }
    m_touched.clear();
    std::stable_sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [d, c] : done) {
        if (!c) continue;
        if (!c->m_creationComplete && c->m_everDisplayed) {
            c->m_creationComplete = true;
            emit c->creationCompleted();
        }
        // Tested again because a creationCompleted handler may delete the control.
        if (c) emit c->updateCompleted();
    }
}

void LayoutManager::validateSize(Component* c) {
    QPointer<Component> root(c);
    auto inTree = [&](Component* x) { return x == root || root->isAncestorOf(x); };
    if (!root) return;
    // Commits properties in the tree until none wait, then measures one batch and starts over,
    // since measuring may ask for properties again. It does not test m_running, so it also works
    // from inside a run.
    for (int guard = 0; guard < 50 && root; ++guard) {
        std::vector<Component*> props, size;
        for (Component* x : m_props)
            if (inTree(x)) props.push_back(x);
        if (!root->m_initialized && !root->m_invalidProps) props.push_back(root);
        if (!props.empty()) {
            for (Component* x : props) eraseFrom(m_props, x);
            for (Component* x : takeSorted(props, true)) {
                // No flag test here: a root that is not yet initialized was added above without
                // one.
                if (!x) continue;
                x->m_invalidProps = false;
                touch(x);
                x->doCommitProperties();
            }
            continue;
        }
        for (Component* x : m_size)
            if (inTree(x)) size.push_back(x);
        if (size.empty()) break;
        for (Component* x : size) eraseFrom(m_size, x);
        for (Component* x : takeSorted(size, false)) {
            if (!x || !x->m_invalidSize) continue;
            x->m_invalidSize = false;
            touch(x);
            x->doMeasure();
        }
    }
    // Layout requests and work outside the tree stay queued. Within a run the outer loop picks
    // them up.
    if (!m_running && isPending()) schedule();
}

bool LayoutManager::eventFilter(QObject* o, QEvent* e) {
    // Runs before the widget gets the event, which is then passed on as usual.
    if ((e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint) && !m_running && isPending() &&
        o->isWidgetType())
        validateNow();
    return QObject::eventFilter(o, e);
}

}  // namespace fm::ui
