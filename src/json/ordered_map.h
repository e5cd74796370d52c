// A map from text to V that keeps its entries in the order they were added, as a JSON object keeps its members.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/error.h"

namespace json {

/// Named like std::map, so either can stand for the other. Adding an entry invalidates references, as in a vector.
template <class V>
class OrderedMap {
public:
    using key_type = std::string;
    using mapped_type = V;
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) insert(entry);
    }

    /// Adds the entry last. `second` is false, and nothing changes, when its key is taken.
    std::pair<const_iterator, bool> insert(value_type entry) {
        auto [position, added] = positions_.try_emplace(entry.first, entries_.size());
        if (added) entries_.push_back(std::move(entry));
        return {begin() + position->second, added};
    }

    /// The value under `key`, added if it is missing.
    V& operator[](std::string_view key) { return entries_[insert({std::string(key), V()}).first - begin()].second; }
    /// The value under `key`; throws if it is missing.
    const V& operator[](std::string_view key) const { return at(key); }
    const V& at(std::string_view key) const {
        const_iterator entry = find(key);
        if (entry == end()) throw engine::Error("no member named \"{}\"", key);
        return entry->second;
    }

    const_iterator find(std::string_view key) const {
        auto position = positions_.find(key);
        return position == positions_.end() ? end() : begin() + position->second;
    }
    bool contains(std::string_view key) const { return positions_.contains(key); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
    std::map<std::string, std::size_t, std::less<>> positions_;
};

}  // namespace json
