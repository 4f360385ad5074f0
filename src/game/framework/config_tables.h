// Configuration tables read from text assets.
//
// A table is a singleton manager derived from one of four templates, with itself as the first
// type argument, and a record type that names its keys:
//
//     struct ChannelInfoVo : Zell::ITabItemWith1Key<int32_t> {
//         int32_t ID = 0;
//         std::string Name;
//         int32_t GetKey1() const override { return ID; }
//     };
//     inline void from_json(const nlohmann::json& j, ChannelInfoVo& r) {
//         Zell::ZLReadField(j, "ID", r.ID);
//         Zell::ZLReadField(j, "Name", r.Name);
//     }
//     class ChannelInfoVoCfgMgr : public Zell::CCfg1KeyMgrTemplate<ChannelInfoVoCfgMgr, int32_t, ChannelInfoVo> {};
//
//     ChannelInfoVoCfgMgr::SP().Init(text);          // text: the asset's text, null when missing
//     const ChannelInfoVo* info = ChannelInfoVoCfgMgr::SP().GetConfig(3);   // null when absent
//
// The asset holds one JSON array of records; member names are the record's field names.
// Failures: a missing asset, a second load and duplicate keys are logged and reported by
// Init's result; text that is not an array of objects throws from the JSON reader before any
// record is filed, leaving the table empty; so does a number that does not fit its numeric field
// (std::invalid_argument naming the member).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/singletons.h"

namespace Zell {

struct ITabItem {
    virtual ~ITabItem() = default;
};

template <class TKey1>
struct ITabItemWith1Key : ITabItem {
    virtual TKey1 GetKey1() const = 0;
};

template <class TKey1, class TKey2>
struct ITabItemWith2Key : ITabItemWith1Key<TKey1> {
    virtual TKey2 GetKey2() const = 0;
};

class IConfigManager {
public:
    virtual ~IConfigManager() = default;
    // `text` is the text asset's content, or null when the asset is missing.
    virtual bool Init(const std::string* text) = 0;
};

namespace table_detail {

// Whether a JSON number fits the numeric field type: converting one that does not would be
// undefined behaviour (a float to an integer or a smaller float) or would wrap silently.
template <class T>
bool NumberFits(const nlohmann::json& value) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number_float()) return true;
        const double d = value.get<double>();
        return d >= Limits::lowest() && d <= Limits::max();
    } else {
        if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
        if (value.is_number_integer()) {
            const int64_t v = value.get<int64_t>();
            if constexpr (std::is_signed_v<T>)
                return v >= static_cast<int64_t>(Limits::lowest()) && v <= static_cast<int64_t>(Limits::max());
            else
                return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max());
        }
        const double d = value.get<double>();
        return d > static_cast<double>(Limits::lowest()) - 1 && d < static_cast<double>(Limits::max()) + 1;
    }
}

}  // namespace table_detail

// Reads one member into a record field; a field without a member keeps its constructor value.
// A number outside a numeric field's range throws std::invalid_argument naming the member.
template <class T>
void ZLReadField(const nlohmann::json& record, const char* name, T& field) {
    auto it = record.find(name);
    if (it == record.end()) return;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        if (it->is_number() && !table_detail::NumberFits<T>(*it))
            throw std::invalid_argument(std::string("table member \"") + name + "\" holds " + it->dump() +
                                        ", outside the range of its field");
    it->get_to(field);
}

namespace table_detail {

// Logs the failure and answers false when the table may not be loaded from `text`.
bool CanInit(const std::string* text, bool tableEmpty);
void LogMultiKey();
void LogMultiKey2();
// Throws std::invalid_argument unless the text is a JSON array whose elements are all objects
// (nlohmann::json::parse_error when it is not JSON at all).
nlohmann::json ParseRecordArray(const std::string& text);

template <class TItem>
std::vector<TItem> ReadRecords(const std::string& text) {
    return ParseRecordArray(text).get<std::vector<TItem>>();
}

}  // namespace table_detail

// One key: sorted map key → record; the first record of a key wins.
template <class TManager, class TKey, class TItem>
class CCfg1KeyMgrTemplate : public ZLSingleton<TManager>, public IConfigManager {
    static_assert(std::is_base_of_v<ITabItemWith1Key<TKey>, TItem>);

public:
    using Table = std::map<TKey, TItem>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const std::string* text) override {
        if (!table_detail::CanInit(text, m_ItemTable.empty())) return false;
        for (auto& record : table_detail::ReadRecords<TItem>(*text)) {
            TKey key = record.GetKey1();
            if (m_ItemTable.count(key)) {
                table_detail::LogMultiKey();
                continue;
            }
            m_ItemTable.emplace(std::move(key), std::move(record));
        }
        return true;
    }

    virtual const TItem* GetConfig(const TKey& key) const {
        auto it = m_ItemTable.find(key);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    virtual bool Has(const TKey& key) const { return m_ItemTable.count(key) != 0; }
    const TItem* operator[](const TKey& key) const { return GetConfig(key); }

private:
    Table m_ItemTable;
};

// Two keys: sorted map key1 → (sorted map key2 → record). A duplicate key pair stops the load
// with a false result; the records filed before it stay.
template <class TManager, class TKey1, class TKey2, class TItem>
class CCfg2KeyMgrTemplate : public ZLSingleton<TManager>, public IConfigManager {
    static_assert(std::is_base_of_v<ITabItemWith2Key<TKey1, TKey2>, TItem>);

public:
    using Group = std::map<TKey2, TItem>;
    using Table = std::map<TKey1, Group>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const std::string* text) override {
        if (!table_detail::CanInit(text, m_ItemTable.empty())) return false;
        for (auto& record : table_detail::ReadRecords<TItem>(*text)) {
            Group& group = m_ItemTable[record.GetKey1()];
            TKey2 key2 = record.GetKey2();
            if (group.count(key2)) {
                table_detail::LogMultiKey2();
                return false;
            }
            group.emplace(std::move(key2), std::move(record));
        }
        return true;
    }

    virtual const TItem* GetConfig(const TKey1& key1, const TKey2& key2) const {
        const Group* group = GetGroup(key1);
        if (!group) return nullptr;
        auto it = group->find(key2);
        return it == group->end() ? nullptr : &it->second;
    }
    virtual const Group* GetGroup(const TKey1& key1) const {
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    virtual bool Has(const TKey1& key1, const TKey2& key2) const { return GetConfig(key1, key2) != nullptr; }
    const Group* operator[](const TKey1& key1) const { return GetGroup(key1); }
    const TItem* operator()(const TKey1& key1, const TKey2& key2) const { return GetConfig(key1, key2); }

private:
    Table m_ItemTable;
};

// Groups: sorted map key → records of that key in array order; duplicates allowed.
template <class TManager, class TKey1, class TItem>
class CCfg1GroupMgrTemplate : public ZLSingleton<TManager>, public IConfigManager {
    static_assert(std::is_base_of_v<ITabItemWith1Key<TKey1>, TItem>);

public:
    using Group = std::vector<TItem>;
    using Table = std::map<TKey1, Group>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const std::string* text) override {
        if (!table_detail::CanInit(text, m_ItemTable.empty())) return false;
        for (auto& record : table_detail::ReadRecords<TItem>(*text)) {
            TKey1 key = record.GetKey1();
            m_ItemTable[std::move(key)].push_back(std::move(record));
        }
        return true;
    }

    virtual const Group* GetGroup(const TKey1& key1) const {
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    const Group* operator[](const TKey1& key1) const { return GetGroup(key1); }

private:
    Table m_ItemTable;
};

// A list of records in array order; the indexer throws std::out_of_range outside the list.
template <class TManager, class TItem>
class CCfgListMgrTemplate : public ZLSingleton<TManager>, public IConfigManager {
public:
    using Table = std::vector<TItem>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const std::string* text) override {
        if (!table_detail::CanInit(text, m_ItemTable.empty())) return false;
        for (auto& record : table_detail::ReadRecords<TItem>(*text)) m_ItemTable.push_back(std::move(record));
        return true;
    }

    const TItem& operator[](int index) const {
        if (index < 0) throw std::out_of_range("table index is negative");
        return m_ItemTable.at(static_cast<std::size_t>(index));
    }

private:
    Table m_ItemTable;
};

}  // namespace Zell
