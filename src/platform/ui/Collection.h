#pragma once
// An ordered collection of records for lists. The records live in shared pointers, so a
// renderer and a caller that takes the record from the collection see the same record (on
// purpose: a list's renderer and a screen pushed with an entry share it).
// A filter function and an optional sort take effect at refresh(); the view (what lists
// show) is the source order, or the sort order, with the entries the filter rejects left
// out; the filter never changes that order.

#include "platform/record/Record.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace fm::ui {

using RecordPtr = std::shared_ptr<fm::Record>;

class RecordCollection : public QObject {
    Q_OBJECT
public:
    explicit RecordCollection(QObject* parent = nullptr);
    explicit RecordCollection(fm::RecordList records, QObject* parent = nullptr);

    // Replaces every record (each becomes a new record of the collection).
    void setSource(fm::RecordList records);
    void setSourcePtrs(std::vector<RecordPtr> records);
    int sourceLength() const { return int(m_source.size()); }
    RecordPtr sourcePtrAt(int i) const;

    // The view.
    int length() const { return int(m_view.size()); }
    fm::Record& at(int i);                 // i out of range: a static empty record
    const fm::Record& at(int i) const;
    RecordPtr ptrAt(int i) const;          // nullptr out of range
    int indexOf(const fm::Record* r) const;  // -1 when not shown

    using Filter = std::function<bool(const fm::Record&)>;
    using Less = std::function<bool(const fm::Record&, const fm::Record&)>;
    void setFilterFunction(Filter f);      // applied at refresh(); empty = all pass
    void setSort(Less less);               // applied (stable) at refresh(); empty = source order
    void refresh();

    // Changes at view index i (source position of that entry). Each emits a signal.
    void addItem(fm::Record r);                         // at the end of the source
    void addItemAt(fm::Record r, int i);
    void removeItemAt(int i);
    // Puts a record into the place of entry i: the same record object gives itemUpdated;
    // another record replaces it (lists give it a new renderer in non-virtual mode).
    void setItemAt(int i, RecordPtr r);
    void setItemAt(int i, fm::Record r);                // replaces with a new record
    // The record at i changed in place: its renderer is told again.
    void itemUpdated(int i);

signals:
    void reset();                      // source replaced or refreshed: view rebuilt
    void itemInserted(int index);
    void itemRemoved(int index);
    void itemReplaced(int index);
    void itemChanged(int index);

private:
    void rebuildView();
    int sourceIndexOfView(int i) const;
    std::vector<RecordPtr> m_source;
    std::vector<int> m_view;  // source indices
    Filter m_filter;
    Less m_less;
};

}  // namespace fm::ui
