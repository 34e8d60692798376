#pragma once
// Dictionary types of the game. MultiKeyDictionary is addressed by two keys at
// once; the editor-filled dictionaries that map enumerations to scene objects
// join this holder together with the engine's scene types.
#include <cstddef>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Defs/GameEnums.h"

struct DefsCustomDics {
    DefsCustomDics() = delete;

    // Language code -> font asset of that language (editor-set on LocalizationManager). Fonts are
    // named by their asset address until the renderer's font type is there (see FontAsset.h).
    using LanguageCodeFontAssetDictionary = std::map<std::string, std::string>;

    // Fly-in category -> the HUD object its icons fly to (editor-set on the main HUD).
    using RewardAnimationTargettDictionary =
        std::map<RewardAnimaitonCategory, engine::Ref<engine::Transform>>;
    // Animation type -> animation name of a skeleton (editor-set on the skeleton wrappers).
    using UserAnimationNameDictionary = std::map<UserAnimationType, std::string>;

    // A dictionary from K1 to (a dictionary from K2 to V). It keeps every operation of that outer
    // dictionary by the first key alone (size, erase of a first key with all its entries, clear,
    // find of the inner dictionary). An inner dictionary is made when a value is first stored under
    // a new first key and is never removed by the two-key operations, so an emptied one stays.
    // Enumeration follows the keys' order (std::map).
    template <class K1, class K2, class V>
    class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
      public:
        using Inner = std::map<K2, V>;

        // The value under both keys; throws std::out_of_range when either key is missing.
        const V& Get(const K1& key1, const K2& key2) const {
            auto outer = this->find(key1);
            if (outer == this->end()) throw std::out_of_range("");
            auto inner = outer->second.find(key2);
            if (inner == outer->second.end()) throw std::out_of_range("");
            return inner->second;
        }
        // The value under both keys, or null; never throws.
        const V* Find(const K1& key1, const K2& key2) const {
            auto outer = this->find(key1);
            if (outer == this->end()) return nullptr;
            auto inner = outer->second.find(key2);
            return inner == outer->second.end() ? nullptr : &inner->second;
        }
        // Stores the value under both keys, replacing one already there.
        void Set(const K1& key1, const K2& key2, V value) {
            (*this)[key1].insert_or_assign(key2, std::move(value));
        }
        // The same as Set: replaces an existing value and raises nothing for a pair already present.
        void Add(const K1& key1, const K2& key2, V value) { Set(key1, key2, std::move(value)); }
        // True when the first key is present and its inner dictionary has the second key.
        bool ContainsKey(const K1& key1, const K2& key2) const {
            auto outer = this->find(key1);
            return outer != this->end() && outer->second.count(key2) > 0;
        }
        // Every value of every inner dictionary, read lazily while it is walked, so changes made
        // before the walk starts are seen. Invalidated like the maps' iterators.
        class ValueRange;
        ValueRange Values() const { return ValueRange(*this); }
    };
};

// A forward walk over every inner value; it looks at the dictionary only when begin() is called.
template <class K1, class K2, class V>
class DefsCustomDics::MultiKeyDictionary<K1, K2, V>::ValueRange {
  public:
    using Outer = std::map<K1, Inner>;

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = V;
        using difference_type = std::ptrdiff_t;
        using pointer = const V*;
        using reference = const V&;

        iterator() = default;
        iterator(typename Outer::const_iterator outer, typename Outer::const_iterator outerEnd)
            : _outer(outer), _outerEnd(outerEnd) {
            if (_outer != _outerEnd) _inner = _outer->second.begin();
            SkipEmpty();
        }
        reference operator*() const { return _inner->second; }
        pointer operator->() const { return &_inner->second; }
        iterator& operator++() {
            ++_inner;
            SkipEmpty();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            if (a._outer != b._outer) return false;
            return a._outer == a._outerEnd || a._inner == b._inner;
        }

      private:
        // Moves on past the end of an inner dictionary to the next value, if any.
        void SkipEmpty() {
            while (_outer != _outerEnd && _inner == _outer->second.end()) {
                ++_outer;
                if (_outer != _outerEnd) _inner = _outer->second.begin();
            }
        }
        typename Outer::const_iterator _outer{};
        typename Outer::const_iterator _outerEnd{};
        typename Inner::const_iterator _inner{};
    };

    explicit ValueRange(const Outer& outer) : _outer(&outer) {}
    iterator begin() const { return iterator(_outer->begin(), _outer->end()); }
    iterator end() const { return iterator(_outer->end(), _outer->end()); }

  private:
    const Outer* _outer;
};
