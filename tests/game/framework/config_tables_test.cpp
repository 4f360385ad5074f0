/*
 * Loads JSON arrays into the four kinds of configuration table (one key, two keys, grouped and
 * plain list) and checks look-ups, duplicates, bad input and repeated loads. Text goes through
 * Init, which converts the records by way of from_json and files them under the keys that the row
 * reports. Malformed text throws, while missing text, a repeated pair of keys and a second load
 * return false and log a message. A table is a process-wide singleton that keeps its rows, so each
 * test uses a template number of its own.
 */
#include "game/framework/config_tables.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// One row type serves all four kinds of table. The default of Name differs from the names in the
// test data, so a field left unread shows up.
struct Row : Zell::ITabItemWith2Key<int, int> {
    int Key = 0;
    int Sub = 0;
    std::string Name = "unnamed";
    int GetKey1() const override { return Key; }
    int GetKey2() const override { return Sub; }
};

// The JSON library finds this by argument-dependent lookup, so it has to stay in the namespace of
// Row. A member missing from the JSON leaves the field at its default.
void from_json(const nlohmann::json& j, Row& r) {
    Zell::ZLReadField(j, "Key", r.Key);
    Zell::ZLReadField(j, "Sub", r.Sub);
    Zell::ZLReadField(j, "Name", r.Name);
}

// Each test declares its own manager types, since a manager is a process-wide singleton.
template <int N>
struct OneKey : Zell::CCfg1KeyMgrTemplate<OneKey<N>, int, Row> {};
template <int N>
struct TwoKey : Zell::CCfg2KeyMgrTemplate<TwoKey<N>, int, int, Row> {};
template <int N>
struct Grouped : Zell::CCfg1GroupMgrTemplate<Grouped<N>, int, Row> {};
template <int N>
struct Listed : Zell::CCfgListMgrTemplate<Listed<N>, Row> {};

// These are compared with the logged messages character for character, placeholders included, so
// any change to the wording has to be made here too.
const std::string kNull = "[ERROR] Failed to init TabManager:{0}, text is null";
const std::string kAgain = "[ERROR] Failed to init TabManager:{0}, already inited";
const std::string kMultiKey = "[ERROR] Failed to init TabManager:{0}, multi key:{1}, line:{2}";
const std::string kMultiKey2 = "[ERROR] Failed to init TabManager:{0}, multi key1:{1}, key2:{2}, line:{2}";

std::vector<std::string> Messages(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) {
        // The tables log at the plain Log level, even for messages whose text begins with [ERROR].
        EXPECT_EQ(e.level, LogLevel::Log);
        out.push_back(e.message);
    }
    return out;
}

// The keys come out in the map's own iteration order, so comparing the result also checks how the
// table is sorted.
template <class Map>
std::vector<int> Keys(const Map& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OneKeyTable, FilesByKeyInKeyOrderAndAnswersLookUps) {
    LogCapture log;
    auto& table = OneKey<1>::SP();
    const std::string text = R"([{"Key":3,"Name":"c"},{"Key":1,"Name":"a"},{"Key":2}])";
    EXPECT_TRUE(table.Init(&text));
    EXPECT_EQ(Keys(table.ItemTable()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table.GetConfig(3)->Name, "c");
    EXPECT_EQ(table[2]->Name, "unnamed");  // no member: the constructor's value
    EXPECT_TRUE(table.Has(1));
    EXPECT_FALSE(table.Has(4));
    // An unknown key gives a null pointer and no log message, as the empty log below confirms.
    EXPECT_EQ(table.GetConfig(4), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(&table, &OneKey<1>::SP());
}

// With one key a duplicate is logged and skipped, the load goes on to key 6 and Init still returns
// true. The two-key table instead stops at its first duplicate.
TEST(OneKeyTable, FirstRecordOfADuplicateKeyWins) {
    LogCapture log;
    const std::string text = R"([{"Key":5,"Name":"first"},{"Key":5,"Name":"second"},{"Key":6}])";
    EXPECT_TRUE(OneKey<2>::SP().Init(&text));
    EXPECT_EQ(OneKey<2>::SP().GetConfig(5)->Name, "first");
    EXPECT_TRUE(OneKey<2>::SP().Has(6));
    EXPECT_EQ(Messages(log), std::vector<std::string>{kMultiKey});
}

TEST(TwoKeyTable, DuplicatePairStopsTheLoadWithTheEarlierRecordsKept) {
    LogCapture log;
    auto& table = TwoKey<1>::SP();
    const std::string text =
        R"([{"Key":1,"Sub":1,"Name":"a"},{"Key":1,"Sub":2},{"Key":1,"Sub":1,"Name":"dup"},{"Key":2,"Sub":1}])";
    // The third record repeats the pair (1, 1), so the load ends there. The two before it stay,
    // and the fourth is never filed, which is why key 2 has no group below.
    EXPECT_FALSE(table.Init(&text));
    EXPECT_EQ(Messages(log), std::vector<std::string>{kMultiKey2});
    EXPECT_EQ(Keys(*table.GetGroup(1)), (std::vector<int>{1, 2}));
    EXPECT_EQ(table(1, 1)->Name, "a");
    EXPECT_EQ(table.GetGroup(2), nullptr);
    EXPECT_EQ(table[2], nullptr);
    EXPECT_FALSE(table.Has(2, 1));
    EXPECT_TRUE(table.Has(1, 2));
    EXPECT_EQ(table.GetConfig(1, 3), nullptr);
}

// A group is no set: the two equal records named "x" are both kept, in the order of the array.
TEST(GroupTable, KeepsEveryRecordInArrayOrderWithinItsGroup) {
    const std::string text = R"([{"Key":2,"Name":"x"},{"Key":1,"Name":"y"},{"Key":2,"Name":"z"},{"Key":2,"Name":"x"}])";
    auto& table = Grouped<1>::SP();
    EXPECT_TRUE(table.Init(&text));
    std::vector<std::string> names;
    for (const auto& r : *table[2]) names.push_back(r.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "z", "x"}));
    EXPECT_EQ(table.GetGroup(1)->size(), 1u);
    EXPECT_EQ(table.GetGroup(3), nullptr);
}

TEST(ListTable, IndexesInArrayOrderAndThrowsOutsideTheList) {
    const std::string text = R"([{"Name":"zero"},{"Name":"one"}])";
    auto& table = Listed<1>::SP();
    EXPECT_TRUE(table.Init(&text));
    EXPECT_EQ(table[1].Name, "one");
    EXPECT_THROW(table[2], std::out_of_range);
    // A negative index has to throw as well, not wrap round to a huge position.
    EXPECT_THROW(table[-1], std::out_of_range);
}

// Found by fuzzing: a number outside an int field's range was converted anyway (a float out of
// range is undefined behaviour, a large integer wrapped).
TEST(ListTable, ANumberOutsideItsFieldsRangeFailsTheLoadBeforeAnyRecordIsFiled) {
    // All the loads go to the same table, so a failed one must not count as the first load, or the
    // good text at the end would be refused as already inited.
    auto& table = Listed<2>::SP();
    for (const char* text : {R"([{"Key":1},{"Key":3.1e25}])", R"([{"Key":2147483648}])", R"([{"Key":-2147483649}])",
                             R"([{"Sub":-1e300}])", R"([{"Key":18446744073709551615}])"}) {
        const std::string bad = text;
        EXPECT_THROW(table.Init(&bad), std::invalid_argument) << bad;
        // The first text has a good record before the bad one. The table is still empty, so all
        // records have to be converted before the first is filed.
        EXPECT_TRUE(table.ItemTable().empty()) << bad;
    }
    const std::string edges = R"([{"Key":2147483647},{"Key":-2147483648},{"Key":-7.9}])";
    EXPECT_TRUE(table.Init(&edges));
    EXPECT_EQ(table[0].Key, 2147483647);
    // 2147483648 does not fit an int, so the smallest int is written as a subtraction that stays
    // in range.
    EXPECT_EQ(table[1].Key, -2147483647 - 1);
    EXPECT_EQ(table[2].Key, -7) << "an in-range fraction is cut toward zero, as before";
}

// Behaviour common to the four templates, run against each.
template <class Table>
class EveryTable : public ::testing::Test {};
using TableTypes = ::testing::Types<OneKey<10>, TwoKey<10>, Grouped<10>, Listed<10>>;
class TableNames {
public:
    template <class T>
    static std::string GetName(int i) {
        // The index is the position in TableTypes, so both lists have to keep the same order and
        // length.
        return std::vector<std::string>{"OneKey", "TwoKey", "Group", "List"}[static_cast<std::size_t>(i)];
    }
};
TYPED_TEST_SUITE(EveryTable, TableTypes, TableNames);

// The steps share one table and depend on their order: the loads that leave it open come first,
// then the one that fills it, then the one that is refused.
TYPED_TEST(EveryTable, MissingTextEmptyArrayMalformedTextAndSecondLoad) {
    auto& table = TypeParam::SP();
    LogCapture log;
    EXPECT_FALSE(table.Init(nullptr));
    EXPECT_EQ(Messages(log), std::vector<std::string>{kNull});

    // In turn: no JSON at all, an object in place of the array, a second element that is no
    // record, and a field of the wrong type.
    for (const std::string bad : {"not json", R"({"Key":1})", R"([{"Key":1},2])", R"([{"Key":"one"}])"}) {
        EXPECT_ANY_THROW(table.Init(&bad)) << bad;
        EXPECT_TRUE(table.ItemTable().empty()) << bad;
    }

    const std::string empty = "[]";
    EXPECT_TRUE(table.Init(&empty));
    const std::string rows = R"([{"Key":1,"Sub":1}])";
    EXPECT_TRUE(table.Init(&rows));  // an empty first load leaves the table open
    EXPECT_EQ(table.ItemTable().size(), 1u);

    // The capture still holds the message of the null load, and the comparison below expects one
    // message only.
    log.Clear();
    const std::string more = R"([{"Key":2,"Sub":1}])";
    EXPECT_FALSE(table.Init(&more));
    EXPECT_EQ(Messages(log), std::vector<std::string>{kAgain});
    EXPECT_EQ(table.ItemTable().size(), 1u);
}

}  // namespace
