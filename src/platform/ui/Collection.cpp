/*
 * Holds records in one ordered vector and shows a filtered view of it as a list of source indices.
 * rebuildView() sorts the source in place and then gathers the passing indices, so m_view always
 * ascends and view order is source order. Edits take a view index, translate it to a source
 * position, bring both vectors into step and only then emit, so listeners find the collection
 * already changed.
 */
#include "platform/ui/Collection.h"

#include <algorithm>
#include <numeric>

namespace fm::ui {

RecordCollection::RecordCollection(QObject* parent) : QObject(parent) {}

RecordCollection::RecordCollection(fm::RecordList records, QObject* parent) : QObject(parent) {
    setSource(std::move(records));
}

void RecordCollection::setSource(fm::RecordList records) {
    std::vector<RecordPtr> ptrs;
    ptrs.reserve(records.size());
    for (auto& r : records) ptrs.push_back(std::make_shared<fm::Record>(std::move(r)));
    setSourcePtrs(std::move(ptrs));
}

void RecordCollection::setSourcePtrs(std::vector<RecordPtr> records) {
    m_source.clear();
    // Null pointers are dropped here, because the sort, the filter and at() dereference entries
    // without a test.
    for (auto& r : records)
        if (r) m_source.push_back(std::move(r));
    rebuildView();
    emit reset();
}

RecordPtr RecordCollection::sourcePtrAt(int i) const {
    if (i < 0 || i >= sourceLength()) return nullptr;
    return m_source[size_t(i)];
}

fm::Record& RecordCollection::at(int i) {
    static fm::Record empty;
    if (i < 0 || i >= length()) {
        // Cleared on each miss, so nothing written through an earlier out-of-range reference shows
        // up.
        empty.clear();
        return empty;
    }
    return *m_source[size_t(m_view[size_t(i)])];
}

const fm::Record& RecordCollection::at(int i) const { return const_cast<RecordCollection*>(this)->at(i); }

RecordPtr RecordCollection::ptrAt(int i) const {
    if (i < 0 || i >= length()) return nullptr;
    return m_source[size_t(m_view[size_t(i)])];
}

int RecordCollection::indexOf(const fm::Record* r) const {
    for (int i = 0; i < length(); ++i)
        if (m_source[size_t(m_view[size_t(i)])].get() == r) return i;
    return -1;
}

void RecordCollection::setFilterFunction(Filter f) { m_filter = std::move(f); }
void RecordCollection::setSort(Less less) { m_less = std::move(less); }

void RecordCollection::rebuildView() {
    if (m_less) {
        std::vector<RecordPtr> sorted = m_source;
        std::stable_sort(sorted.begin(), sorted.end(), [this](const RecordPtr& a, const RecordPtr& b) { return m_less(*a, *b); });
        m_source = std::move(sorted);
    }
    m_view.clear();
    for (int i = 0; i < sourceLength(); ++i)
        if (!m_filter || m_filter(*m_source[size_t(i)])) m_view.push_back(i);
}

void RecordCollection::refresh() {
    rebuildView();
    emit reset();
}

int RecordCollection::sourceIndexOfView(int i) const {
    if (i < 0 || i >= length()) return -1;
    return m_view[size_t(i)];
}

void RecordCollection::addItem(fm::Record r) { addItemAt(std::move(r), length()); }

void RecordCollection::addItemAt(fm::Record r, int i) {
    i = std::clamp(i, 0, length());
    // Entries the filter hides still take up source positions. With source A B C D and B hidden
    // the view is 0, 2, 3; adding X at 1 goes to source position 2, before C, and the view becomes
    // 0, 2, 3, 4 with X at 1. At the view's end it goes to the end of the source.
    const int src = i < length() ? m_view[size_t(i)] : sourceLength();
    m_source.insert(m_source.begin() + src, std::make_shared<fm::Record>(std::move(r)));
    // The new entry shows only when it passes the filter; the view keeps its order.
    m_view.clear();
    for (int k = 0; k < sourceLength(); ++k)
        if (!m_filter || m_filter(*m_source[size_t(k)])) m_view.push_back(k);
    const int vi = indexOf(m_source[size_t(src)].get());
    if (vi >= 0) emit itemInserted(vi);
}

void RecordCollection::removeItemAt(int i) {
    const int src = sourceIndexOfView(i);
    if (src < 0) return;
    m_source.erase(m_source.begin() + src);
    m_view.erase(m_view.begin() + i);
    // Later entries moved down by one: removing view index 1 of 0, 2, 3 erases source position 2
    // and leaves 0, 2.
    for (int& v : m_view)
        if (v > src) --v;
    emit itemRemoved(i);
}

void RecordCollection::setItemAt(int i, RecordPtr r) {
    const int src = sourceIndexOfView(i);
    if (src < 0 || !r) return;
    if (m_source[size_t(src)] == r) {
        emit itemChanged(i);
        return;
    }
    // Neither filter nor sort is applied to the new record here; it takes over the old one's
    // place.
    m_source[size_t(src)] = std::move(r);
    emit itemReplaced(i);
}

void RecordCollection::setItemAt(int i, fm::Record r) { setItemAt(i, std::make_shared<fm::Record>(std::move(r))); }

void RecordCollection::itemUpdated(int i) {
    if (sourceIndexOfView(i) < 0) return;
    emit itemChanged(i);
}

}  // namespace fm::ui
