/*
 * Shows a collection as a scrolling column by keeping tables of entry heights and offsets, indexed
 * by view position, beside the renderers. Changes of the collection go through onReset or clear
 * single flags, then invalidate; the next pass runs syncHeights, which makes and measures
 * renderers and rebuilds the offsets, then lets the scroll model settle the position, then calls
 * placeRenderers. That order matters, because the content height limits the position and the
 * position shifts the renderers. Scrolling by the user skips the full pass and goes through
 * positionChanged. Non-virtual mode finds renderers by record, virtual mode by index with a pool
 * of free ones.
 */
#include "platform/ui/List.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include "platform/ui/Density.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Scroller.h"

#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <set>

namespace fm::ui {

// ---------------------------------------------------------------- ItemRenderer

ItemRenderer::ItemRenderer(QWidget* parent) : Component(parent) {}

// The handler runs before the signal, so listeners to dataChanged see a renderer that has already
// taken in the record. Handing over the same record again runs all of this too, which is how
// onChanged refreshes an entry.
void ItemRenderer::assign(RecordPtr r, int index) {
    m_data = std::move(r);
    m_index = index;
    dataChangedHandler();
    emit dataChanged();
    invalidateSize();
    invalidateDisplayList();
}

// ---------------------------------------------------------------- List

List::List(QWidget* parent) : Component(parent), m_scroll(this), m_clip(new QWidget(this)) {
    m_clip->setObjectName(QStringLiteral("listClip"));
    connect(this, &Component::updateCompleted, this, [this] { m_scroll.passCompleted(); });
    // The drag helper reaches the list through these three callbacks, so it reads the current
    // position and limit at each call and moves the content by way of userScroll.
    m_drag = new DragScroll(
        m_clip, [this] { return m_scroll.position(); }, [this](double v) { userScroll(v); },
        [this] { return maxVerticalScrollPosition(); });
}

List::~List() {
    // The helper's callbacks capture this list, so it is deleted while the members they use still
    // exist.
    delete m_drag;
    for (auto& c : m_conns) disconnect(c);
}

// The old connections and renderers go before the pointer changes, so nothing made for the old
// collection is left when onReset sizes the tables for the new one. Selection and scroll position
// start afresh; nullptr gives an empty list.
void List::setDataProvider(RecordCollection* c) {
    for (auto& k : m_conns) disconnect(k);
    m_conns.clear();
    dropRenderers();
    m_data = c;
    if (c) {
        m_conns.push_back(connect(c, &RecordCollection::reset, this, &List::onReset));
        m_conns.push_back(connect(c, &RecordCollection::itemInserted, this, &List::onInserted));
        m_conns.push_back(connect(c, &RecordCollection::itemRemoved, this, &List::onRemoved));
        m_conns.push_back(connect(c, &RecordCollection::itemReplaced, this, &List::onReplaced));
        m_conns.push_back(connect(c, &RecordCollection::itemChanged, this, &List::onChanged));
        // QPointers are already null when destroyed is emitted, so length() is 0 here and onReset
        // empties the tables. Dropping the renderers first also removes those virtual mode would
        // otherwise keep for reuse.
        m_conns.push_back(connect(c, &QObject::destroyed, this, [this] { dropRenderers(); onReset(); }));
    }
    m_selected = -1;
    m_scroll.reset();
    onReset();
}

void List::setItemRendererFactory(ItemRendererFactory f) {
    dropRenderers();
    m_factory = std::move(f);
    onReset();
}

void List::setUseVirtualLayout(bool on) {
    if (on == m_virtual) return;
    // The renderers are dropped before the mode changes, since the two modes keep them in
    // different containers and onReset looks only at those of the current mode.
    dropRenderers();
    m_virtual = on;
    onReset();
}

// An unset, zero or negative height is ignored. A height given here also stops syncHeights from
// taking the first measured height as the typical one.
void List::setTypicalItemHeight(double h) {
    if (!isSet(h) || h <= 0) return;
    m_typical = h;
    m_typicalSet = true;
    invalidateSize();
    invalidateDisplayList();
}

void List::setGap(double g) {
    m_gap = isSet(g) ? std::max(0.0, g) : 0;
    invalidateSize();
    invalidateDisplayList();
}

int List::length() const { return m_data ? m_data->length() : 0; }

void List::setBuildNearViewFirst(bool on) {
    if (on == m_nearViewFirst) return;
    m_nearViewFirst = on;
    if (!on) completeRenderers();
}

// m_buildAll is not cleared again: from then on nearViewLimit is infinite and a non-virtual pass
// makes every missing renderer. A second call does nothing.
void List::completeRenderers() {
    if (m_buildAll) return;
    m_buildAll = true;
    invalidateSize();
    invalidateDisplayList();
}

namespace {
// The event that makes a list's remaining renderers.
QEvent::Type restOfRenderersEvent() {
    // The type is registered once and kept, so the event posted by postRest is the one that
    // event() recognises.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}
}  // namespace

// The content height down to which a pass makes renderers now: what shows of the list in
// its window, and half a window height more.
double List::nearViewLimit() const {
    if (!m_nearViewFirst || m_buildAll || m_virtual) return std::numeric_limits<double>::infinity();
    // Widget geometry is in pixels while heights and scroll position are in units, hence the
    // division by the scale.
    const double s = Density::scale();
    const QWidget* top = window();
    const double windowH = std::max(1, top->height()) / s;
    const double y = mapTo(top, QPoint(0, 0)).y() / s;
    // With a window 800 units high, the list's top 200 below the window's and position 0, the
    // limit is 600 + 0 + 400 = 1000: missing renderers of entries starting at 1000 or lower down
    // are put off.
    return std::max(0.0, windowH - y) + m_scroll.position() + windowH / 2;
}

void List::dropRenderers() {
    std::vector<ItemRenderer*> all;
    for (auto& [k, r] : m_byRecord) all.push_back(r);
    for (auto& [k, r] : m_active) all.push_back(r);
    for (ItemRenderer* r : m_free) all.push_back(r);
    // The containers are emptied before the deletes, so code that runs while a renderer is
    // destroyed finds no pointer to a deleted one in them.
    m_byRecord.clear();
    m_active.clear();
    m_free.clear();
    for (ItemRenderer* r : all) delete r;
}

ItemRenderer* List::makeRenderer() {
    ItemRenderer* r = m_factory ? m_factory() : nullptr;
    // Without a factory, or when it returns null, a plain ItemRenderer stands in, so callers need
    // no null check.
    if (!r) r = new ItemRenderer;
    r->m_owner = this;
    r->setParent(m_clip);
    showUnlessHidden(r);
    connect(r, &Component::clicked, this, [this, r] { rendererTapped(r); });
    return r;
}

// All heights fall back to the typical one and count as unmeasured, as any index may now stand for
// another record. The renderers are kept where possible: virtual mode moves them to the free pool,
// non-virtual mode deletes those whose record has left the collection.
void List::onReset() {
    const int n = length();
    m_heights.assign(size_t(n), m_typical);
    m_measured.assign(size_t(n), false);
    m_measuredStamp.assign(size_t(n), 0);
    if (m_virtual) {
        for (auto& [i, r] : m_active) {
            r->hide();
            m_free.push_back(r);
        }
        m_active.clear();
    } else {
        // Keep the renderer of every record that is still in the collection.
        std::set<const fm::Record*> alive;
        // The source entries are asked, not the view's, so a record that is in the source but not
        // in the view keeps its renderer; syncHeights hides it.
        if (m_data)
            for (int i = 0; i < m_data->sourceLength(); ++i) alive.insert(m_data->sourcePtrAt(i).get());
        for (auto it = m_byRecord.begin(); it != m_byRecord.end();) {
            if (!alive.count(it->first)) {
                delete it->second;
                it = m_byRecord.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The selection is kept by index, not by record; it is dropped only when the index lies past
    // the new end.
    if (m_selected >= n) m_selected = -1;
    recomputeOffsets();
    invalidateSize();
    invalidateDisplayList();
}

void List::onInserted(int) { onReset(); }
void List::onRemoved(int) { onReset(); }
void List::onReplaced(int i) {
    if (m_virtual) {
        auto it = m_active.find(i);
        if (it != m_active.end() && m_data) it->second->assign(m_data->ptrAt(i), i);
        if (i < int(m_measured.size())) m_measured[size_t(i)] = false;
        invalidateSize();
        invalidateDisplayList();
        return;
    }
    // In non-virtual mode a renderer belongs to one record, so the new record needs its own;
    // onReset removes the old one if its record is gone.
    onReset();
}

// The renderer gets its own record again so that its handler runs. Clearing the flag forces a new
// measure even if the size stamp stays the same.
void List::onChanged(int i) {
    if (ItemRenderer* r = elementAt(i)) r->assign(r->dataPtr(), i);
    if (i >= 0 && i < int(m_measured.size())) m_measured[size_t(i)] = false;
    invalidateSize();
    invalidateDisplayList();
}

// The gap follows each entry but the last. Heights 10, 20, 30 with gap 5 give offsets 0, 15, 40,
// 70; the final value is the content height.
void List::recomputeOffsets() {
    const size_t n = m_heights.size();
    m_offsets.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) m_offsets[i + 1] = m_offsets[i] + m_heights[i] + (i + 1 < n ? m_gap : 0);
}

double List::contentHeight() const { return m_offsets.empty() ? 0 : m_offsets.back(); }

// A renderer is measured again only when it, or a control inside it, asked for a new
// measure since, or at another width.
double List::measureRenderer(ItemRenderer* r, double w) {
    const int i = r->m_index;
    const bool known = i >= 0 && i < int(m_measured.size());
    if (known && m_measured[size_t(i)] && m_measuredStamp[size_t(i)] == r->sizeStamp() && w == m_measuredW)
        return m_heights[size_t(i)];
    r->validateSizeNow();
    const double h = std::max(0.0, r->preferredHeightForWidth(w));
    // The stamp is read after measuring, so a change of stamp caused by the measuring itself does
    // not make the next call measure again.
    if (known) m_measuredStamp[size_t(i)] = r->sizeStamp();
    return h;
}

// Makes the renderers (non-virtual: all; virtual: those in view) and measures them at w.
void List::syncHeights(double w) {
    const int n = length();
    if (int(m_heights.size()) != n) {
        m_heights.assign(size_t(n), m_typical);
        m_measured.assign(size_t(n), false);
        m_measuredStamp.assign(size_t(n), 0);
    }
    if (!m_data) {
        recomputeOffsets();
        return;
    }
    // Heights measured at another width do not count.
    struct WidthGuard {
        // The guard stores the width on leaving, whichever return is taken. Until then m_measuredW
        // holds the previous width, which the comparison below needs.
        List* l;
        double w;
        ~WidthGuard() { l->m_measuredW = w; }
    } guard{this, w};
    if (w != m_measuredW) std::fill(m_measured.begin(), m_measured.end(), false);
    if (!m_virtual) {
        std::set<const ItemRenderer*> shown;
        // Entries whose renderer exists are measured wherever they lie; the limit only holds back
        // the making of new ones.
        const double limit = nearViewLimit();
        double y = 0, measuredSum = 0;
        int measuredCount = 0;
        std::vector<int> later;
        for (int i = 0; i < n; ++i) {
            RecordPtr p = m_data->ptrAt(i);
            auto found = m_byRecord.find(p.get());
            if ((found == m_byRecord.end() || !found->second) && y >= limit) {
                // Made in the next turn; counted with the mean height until then.
                later.push_back(i);
                m_measured[size_t(i)] = false;
                continue;
            }
            ItemRenderer*& r = m_byRecord[p.get()];
            if (!r) {
                r = makeRenderer();
                // The flag is set before assign, so the renderer's data handler already sees the
                // right selection; selectedChanged is not called for it.
                r->m_selected = i == m_selected;
                r->assign(p, i);
            } else {
                // Heights and flags belong to positions, so a renderer whose record has moved must
                // be measured for its new one. The index is set before measureRenderer, which
                // reads it to find the cached height.
                if (r->m_index != i) m_measured[size_t(i)] = false;
                r->m_index = i;
                if (isExplicitlyHidden(r)) r->show();
            }
            shown.insert(r);
            m_heights[size_t(i)] = measureRenderer(r, w);
            m_measured[size_t(i)] = true;
            y += m_heights[size_t(i)] + m_gap;
            measuredSum += m_heights[size_t(i)];
            ++measuredCount;
        }
        // Renderers of records with no entry in the view stay in the map but hidden, ready to be
        // shown again without being rebuilt.
        for (auto& [k, r] : m_byRecord)
            if (!shown.count(r) && !isExplicitlyHidden(r)) r->hide();
        if (!later.empty()) {
            // Measured heights of 40 and 60 give each waiting entry 50, which keeps the content
            // height and scroll range close to the final ones.
            const double mean = measuredCount > 0 ? measuredSum / measuredCount : m_typical;
            for (int i : later) m_heights[size_t(i)] = mean;
            // The flag allows one request at a time, however many passes run before the rest are
            // made.
            if (!m_restQueued) {
                m_restQueued = true;
                queueRestAfterPaint();
            }
        }
        recomputeOffsets();
        return;
    }
    // Virtual: the entries in view get renderers; repeat while measuring changes the range.
    for (int round = 0; round < 6; ++round) {
        recomputeOffsets();
        int first, last;
        computeRange(first, last);
        for (auto it = m_active.begin(); it != m_active.end();) {
            if (it->first < first || it->first > last || it->first >= n) {
                it->second->hide();
                m_free.push_back(it->second);
                it = m_active.erase(it);
            } else {
                ++it;
            }
        }
        bool changed = false;
        for (int i = first; i >= 0 && i <= last && i < n; ++i) {
            ItemRenderer* r = nullptr;
            auto it = m_active.find(i);
            if (it != m_active.end()) {
                r = it->second;
                // The index may have come to stand for another record since the renderer was
                // assigned.
                if (r->data() != m_data->ptrAt(i).get()) {
                    r->assign(m_data->ptrAt(i), i);
                    m_measured[size_t(i)] = false;
                }
            } else {
                if (!m_free.empty()) {
                    r = m_free.back();
                    m_free.pop_back();
                    r->show();
                } else {
                    r = makeRenderer();
                }
                m_active[i] = r;
                r->m_selected = i == m_selected;
                r->assign(m_data->ptrAt(i), i);
                m_measured[size_t(i)] = false;
            }
            double h = measureRenderer(r, w);
            // The first height ever measured becomes the estimate for the unmeasured entries,
            // unless one was set. In a view of 400 without gaps, the default 80 puts 5 entries in
            // range; if the first measures 50, the others are taken as 50 too and the next round
            // covers 8.
            if (!m_typicalSet && !m_measured.empty() && std::none_of(m_measured.begin(), m_measured.end(), [](bool b) { return b; }) && h > 0) {
                m_typical = h;
                for (size_t k = 0; k < m_heights.size(); ++k)
                    if (!m_measured[k]) m_heights[k] = h;
                changed = true;
            }
            if (m_heights[size_t(i)] != h || !m_measured[size_t(i)]) {
                if (m_heights[size_t(i)] != h) changed = true;
                m_heights[size_t(i)] = h;
                m_measured[size_t(i)] = true;
            }
        }
        if (!changed) break;
    }
    recomputeOffsets();
}

// Gives an inclusive range, or 0 and -1 when there are no entries. With offsets 0, 15, 40, 70,
// position 20 and view height 25, the first offset above 20 is 40, so entry 1 is first; entry 2
// starts at 40, before 45, so it is last. An entry's trailing gap counts as part of it here.
void List::computeRange(int& first, int& last) const {
    const int n = int(m_heights.size());
    first = 0;
    last = -1;
    if (n == 0) return;
    const double top = m_scroll.position(), bottom = top + std::max(m_viewH, 1.0);
    auto it = std::upper_bound(m_offsets.begin() + 1, m_offsets.end(), top);
    first = std::clamp(int(it - m_offsets.begin()) - 1, 0, n - 1);
    last = first;
    while (last + 1 < n && m_offsets[size_t(last + 1)] < bottom) ++last;
}

double List::maxVerticalScrollPosition() const { return std::max(0.0, contentHeight() - m_viewH); }

// Scrolling moves the renderers inside the clip, not the clip itself. The offsets must be up to
// date, so syncHeights or onReset has to come first after a change.
void List::placeRenderers(double w) {
    auto place = [&](ItemRenderer* r, int i) {
        r->setLayoutGeometry(0, m_offsets[size_t(i)] - m_scroll.position(), w, m_heights[size_t(i)]);
    };
    if (m_virtual) {
        for (auto& [i, r] : m_active)
            if (i < int(m_heights.size())) place(r, i);
        return;
    }
    if (!m_data) return;
    for (int i = 0; i < length(); ++i) {
        auto it = m_byRecord.find(m_data->ptrAt(i).get());
        if (it != m_byRecord.end()) place(it->second, i);
    }
}

// Before the list has a width no renderers are made here, and the height rests on the estimates.
// The minimum size of 0 lets a parent make the list smaller than its content, which then scrolls.
void List::measure() {
    const double w = actualWidth() > 0 ? actualWidth() : 0;
    if (w > 0) syncHeights(w);
    double mw = 0;
    for (auto& [k, r] : m_byRecord) mw = std::max(mw, r->preferredWidth());
    for (auto& [k, r] : m_active) mw = std::max(mw, r->preferredWidth());
    setMeasuredSize(mw, contentHeight());
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(0);
}

double List::preferredHeightForWidth(double w) const {
    Q_UNUSED(w);
    if (isSet(explicitHeight())) return preferredHeight();
    double h = contentHeight();
    if (isSet(explicitMaxHeight())) h = std::min(h, explicitMaxHeight());
    // The minimum is applied last and wins over the maximum: content 500, maximum 300 and minimum
    // 350 give 350.
    if (isSet(explicitMinHeight())) h = std::max(h, explicitMinHeight());
    return h;
}

void List::updateDisplayList(double w, double h) {
    const double s = Density::scale();
    m_clip->setGeometry(0, 0, int(std::lround(w * s)), int(std::lround(h * s)));
    // The view height is stored before syncHeights, because computeRange uses it to choose the
    // entries in view.
    m_viewH = h;
    m_lastW = w;
    syncHeights(w);
    bool moved = m_scroll.layout(contentHeight(), h);
    // When settling the position moved it, other entries may be in view. They need renderers and
    // heights before placing, and their heights can shift the limit once more.
    if (moved && m_virtual) {
        syncHeights(w);
        m_scroll.layout(contentHeight(), h);
    }
    placeRenderers(w);
    // Entries measured at this width may give the list another height: its parent learns it.
    if (!isSet(explicitHeight()) && contentHeight() != measuredHeight()) invalidateSize();
    if (moved) emit verticalScrollPositionChanged(m_scroll.position());
}

void List::relayoutNow() {
    LayoutManager::instance().validateNow();
    // m_lastW is -1 until the first layout, and without a width there is nothing to measure
    // against.
    if (m_lastW >= 0 && (m_virtual || LayoutManager::instance().isPendingWithin(this))) {
        // Inside a running pass (or to measure the entries now in view): lay out directly.
        syncHeights(m_lastW);
        m_scroll.layout(contentHeight(), m_viewH);
        placeRenderers(m_lastW);
    }
}

// While a requested position is still held, placing is left to the coming pass, which settles it.
// Otherwise virtual mode first makes the renderers for the new range; non-virtual mode only has to
// move the existing ones.
void List::positionChanged() {
    if (m_lastW >= 0 && !m_scroll.hasRequest()) {
        if (m_virtual) {
            syncHeights(m_lastW);
            m_scroll.layout(contentHeight(), m_viewH);
        }
        placeRenderers(m_lastW);
    }
    emit verticalScrollPositionChanged(m_scroll.position());
}

void List::setVerticalScrollPosition(double v) {
    // The target may lie among entries that have only an estimated height, so their real heights
    // are needed to hit it.
    if (m_nearViewFirst && isSet(v)) completeRenderers();
    if (m_scroll.request(v)) positionChanged();
}

void List::userScroll(double v) {
    if (m_scroll.scrollTo(v)) positionChanged();
}

void List::ensureIndexIsVisible(int i) {
    if (i < 0 || i >= length()) return;
    if (m_nearViewFirst) completeRenderers();
    relayoutNow();
    // Entries that come into view get measured and may shift entry i, so the position is worked
    // out again, four times at most. In a view of 100 at position 0, an entry with top 130 and
    // height 40 ends at 170, so the position becomes 70.
    for (int round = 0; round < 4; ++round) {
        const double top = m_offsets[size_t(i)], bottom = top + m_heights[size_t(i)];
        double p = m_scroll.position();
        if (top < p || m_heights[size_t(i)] > m_viewH)
            p = top;
        else if (bottom > p + m_viewH)
            p = bottom - m_viewH;
        const bool moved = m_scroll.scrollTo(p);
        // The first round goes on even without a move, so the position is checked again after
        // another layout.
        if (!moved && round > 0) break;
        if (moved) emit verticalScrollPositionChanged(m_scroll.position());
        relayoutNow();
    }
}

// Unlike computeRange, this asks for a real overlap: an entry of which just the trailing gap
// shows, or whose bottom meets the view's top edge, does not count.
int List::firstIndexInView() const {
    const int n = int(m_heights.size());
    if (n == 0 || m_viewH <= 0) return -1;
    const double pos = m_scroll.position();
    for (int i = 0; i < n; ++i) {
        const double top = m_offsets[size_t(i)], bottom = top + m_heights[size_t(i)];
        if (bottom > pos && top < pos + m_viewH) return i;
        if (top >= pos + m_viewH) break;
    }
    return -1;
}

int List::lastIndexInView() const {
    const int first = firstIndexInView();
    if (first < 0) return -1;
    int last = first;
    const int n = int(m_heights.size());
    while (last + 1 < n && m_offsets[size_t(last + 1)] < m_scroll.position() + m_viewH) ++last;
    return last;
}

double List::fractionOfElementInView(int i) const {
    if (i < 0 || i >= int(m_heights.size()) || m_viewH <= 0) return 0;
    const double h = m_heights[size_t(i)];
    if (h <= 0) return 0;
    const double top = m_offsets[size_t(i)], bottom = top + h, pos = m_scroll.position();
    // An entry at 50 with height 40, seen from position 70 in a view of 100, shows 90 - 70 = 20
    // and gives 0.5. Outside the view the difference is zero or negative and is clamped to 0.
    const double vis = std::min(bottom, pos + m_viewH) - std::max(top, pos);
    return std::clamp(vis / h, 0.0, 1.0);
}

ItemRenderer* List::elementAt(int i) const {
    if (!m_data || i < 0 || i >= length()) return nullptr;
    if (m_virtual) {
        auto it = m_active.find(i);
        return it == m_active.end() ? nullptr : it->second;
    }
    auto it = m_byRecord.find(m_data->ptrAt(i).get());
    return it == m_byRecord.end() ? nullptr : it->second;
}

double List::elementHeight(int i) const {
    if (i < 0 || i >= int(m_heights.size())) return 0;
    return m_heights[size_t(i)];
}

// Measured from the top of the content, without the scroll position; 0 for an index out of range.
double List::elementY(int i) const {
    if (i < 0 || i >= int(m_heights.size())) return 0;
    return m_offsets[size_t(i)];
}

int List::rendererCount() const { return int(m_byRecord.size() + m_active.size() + m_free.size()); }

// An index out of range clears the selection. Only renderers whose state changes are told; entries
// without one pick up the selection when syncHeights makes or reuses a renderer for them.
void List::setSelectedIndex(int i) {
    if (i < -1 || i >= length()) i = -1;
    m_selected = i;
    for (auto& [k, r] : m_byRecord) {
        bool sel = r->m_index == i && i >= 0;
        if (sel != r->m_selected) {
            r->m_selected = sel;
            r->selectedChanged();
        }
    }
    for (auto& [k, r] : m_active) {
        bool sel = k == i && i >= 0;
        if (sel != r->m_selected) {
            r->m_selected = sel;
            r->selectedChanged();
        }
    }
}

void List::rendererTapped(ItemRenderer* r) {
    if (!r || r->m_index < 0 || r->m_index >= length() || isExplicitlyHidden(r)) return;
    // A press that became a drag must not select the entry under it.
    if (m_drag && m_drag->isScrolling()) return;
    // The index is copied first, so the signal reports the tapped entry even if selecting it
    // changes the renderer's index.
    const int i = r->m_index;
    setSelectedIndex(i);
    emit selectionChanged(i);
}

// The rest of the renderers come after the window's next paint. A window being shown
// paints when it is exposed: the rest wait for that (a tenth of a second at most). Else
// they are posted as Qt posts a window's repaint, and so after it.
void List::queueRestAfterPaint() {
    QWindow* shown = window()->windowHandle();
    if (shown && !shown->isExposed() && window()->isVisible()) {
        m_exposeAwaited = shown;
        shown->installEventFilter(this);
        QTimer::singleShot(100, this, [this] { postRestAfterExpose(); });
        return;
    }
    postRest();
}

// Both the expose event and the timer lead here. Whichever comes first clears the pointer, and the
// other then finds nothing to do.
void List::postRestAfterExpose() {
    if (!m_exposeAwaited) return;
    m_exposeAwaited->removeEventFilter(this);
    m_exposeAwaited = nullptr;
    postRest();
}

void List::postRest() { QCoreApplication::postEvent(this, new QEvent(restOfRenderersEvent()), Qt::LowEventPriority); }

bool List::eventFilter(QObject* watched, QEvent* e) {
    // Seen before the window handles it; its paint comes first.
    if (watched == m_exposeAwaited && e->type() == QEvent::Expose) postRestAfterExpose();
    return Component::eventFilter(watched, e);
}

bool List::event(QEvent* e) {
    if (e->type() == restOfRenderersEvent()) {
        // An event that no longer has a request behind it is swallowed without effect.
        if (!m_restQueued) return true;
        m_restQueued = false;
        completeRenderers();
        return true;
    }
    return Component::event(e);
}

void List::wheelEvent(QWheelEvent* e) {
    if (m_scroll.wheel(e)) positionChanged();
}

}  // namespace fm::ui
