#pragma once
// Dictionary types of the game. MultiKeyDictionary is addressed by two keys at
// once; the editor-filled dictionaries that map enumerations to scene objects
// join this holder together with the engine's scene types.
#include <map>
#include <ranges>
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
        auto Values() const {
            const std::map<K1, Inner>& outer = *this;
            return std::views::values(outer) | std::views::join | std::views::values;
        }
    };
};
