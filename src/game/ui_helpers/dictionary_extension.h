// Map look-ups that answer the value type's default (null, 0) for an absent key.
#pragma once

class DictionaryExtension {
public:
    template <class Map>
    static typename Map::mapped_type TryGet(const Map& dict, const typename Map::key_type& key) {
        auto it = dict.find(key);
        return it == dict.end() ? typename Map::mapped_type{} : it->second;
    }
};
