#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Assert.h"

namespace eng {

// A list of pointers whose items know their place in it (the member `Slot` of T, -1 while not
// listed), so that adding, removing and asking take constant time. Removing moves the last
// item into the gap: the order is not kept, and a caller that needs one sorts.
template <typename T, int T::*Slot>
class SlotList {
public:
    // The item must not be listed.
    void Add(T& item) {
        ENG_ASSERT(item.*Slot < 0, "an item is listed once");
        item.*Slot = static_cast<int>(_items.size());
        _items.push_back(&item);
    }
    // Adds the item unless it is listed already.
    void Include(T& item) {
        if (!Contains(item))
            Add(item);
    }
    // Removes the item if it is listed.
    void Remove(T& item) {
        const int slot = item.*Slot;
        if (slot < 0)
            return;
        ENG_ASSERT(static_cast<size_t>(slot) < _items.size() && _items[static_cast<size_t>(slot)] == &item,
                   "an item leaves the list it is in");
        T* last = _items.back();
        _items[static_cast<size_t>(slot)] = last;
        last->*Slot = slot;
        _items.pop_back();
        item.*Slot = -1;
    }
    bool Contains(const T& item) const { return item.*Slot >= 0; }

    bool empty() const { return _items.empty(); }
    T* back() const { return _items.back(); }
    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    // Visits the items in the order of `less` and removes each for which `done` returns true;
    // the rest keep that order. `done` must not add to or remove from this list.
    template <typename Less, typename Done>
    void SortAndRemoveIf(Less less, Done done) {
        std::sort(_items.begin(), _items.end(), less);
        size_t kept = 0;
        for (T* item : _items) {
            item->*Slot = -1;
            if (!done(*item)) {
                item->*Slot = static_cast<int>(kept);
                _items[kept++] = item;
            }
        }
        _items.resize(kept);
    }

private:
    std::vector<T*> _items;
};

}  // namespace eng
