/*
 * Checks how JSON text becomes the item catalogue. Most tests hand strings straight to
 * InventoryManager::ReadItemList, which needs no scene, and look at the returned list together
 * with the logged error. The last ones load the scene and check the list that the running manager
 * has read from the resources, and how it is looked up by id.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "game/inventory/item_base.h"
#include "inventory_fixture.h"

namespace inventorytest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The itemType text is pasted in as raw JSON, so the caller supplies any quotes: "d6_q3" with its
// quotes makes a string, a bare 8 makes a number. The other fields are valid, which leaves
// ItemType as the one possible reason for a refusal.
std::string Record(int id, const std::string& itemType) {
    return R"({"ID":)" + std::to_string(id) + R"(,"Name":"n","Sprite":"s","Time":1,"ItemType":)" + itemType + "}";
}

// The number in a name is not its value: d45 is 50 and d49_ys is 53. Item lists may give the value
// instead of the name, so inserting or reordering entries would change what such lists mean.
TEST(ItemTypeTest, NamesAndValuesFollowTheTableAndAreRegistered) {
    EXPECT_EQ(static_cast<int>(ItemType::d6_q3), 8);
    EXPECT_EQ(ItemTypeName(ItemType::d45), "d45");
    EXPECT_EQ(static_cast<int>(ItemType::d45), 50);
    engine::Engine engine;
    RegisterItemTypeEnum(engine.registry());
    const engine::EnumInfo* info = engine.registry().GetEnum<ItemType>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->values.size(), 54u);
    EXPECT_EQ(info->values.front(), (std::pair<std::string, int>{"d3_ys", 0}));
    EXPECT_EQ(info->values.back(), (std::pair<std::string, int>{"d49_ys", 53}));
}

struct TypeCase {
    std::string json;  // the "ItemType" value as written
    int expected;      // -1: refused
};

TEST(ItemListTest, ItemTypeIsANameOfExactCaseOrADecimalValue) {
    // Digits count as a value with or without quotes, but the whole string must be digits: a
    // leading space or a trailing letter is refused. The range ends at 53, so "54" is the first
    // value too high.
    const TypeCase cases[] = {
        {R"("d6_q3")", 8}, {"8", 8},          {R"("8")", 8},       {R"("0")", 0},       {"53", 53},
        {R"("D6_Q3")", -1}, {R"("d6_Q3")", -1}, {R"("54")", -1},     {"-1", -1},          {R"(" 8")", -1},
        {R"("8x")", -1},   {"8.5", -1},        {R"("")", -1},       {"true", -1},        {"null", -1},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        auto list = InventoryManager::ReadItemList("[" + Record(1, c.json) + "]", "Jsons/Item");
        if (c.expected < 0) {
            EXPECT_TRUE(list.empty());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "names no ItemType"));
        } else {
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(static_cast<int>(list[0]->ItemType()), c.expected);
        }
    }
}

struct BadRecord {
    std::string record;
    // The part of the log line that follows the file name and record number.
    std::string message;
};

TEST(ItemListTest, TheFirstBadRecordStopsTheReadingAndKeepsTheOnesBefore) {
    // 4294967296 is 2 to the power 32. Cut down to 32 bits it would become ID 0, so it has to be
    // refused and not converted.
    const BadRecord cases[] = {
        {R"({"Name":"n","Sprite":"s","Time":1,"ItemType":"d3_ys"})", "no \"ID\""},
        {R"({"ID":3,"Name":"n","Sprite":"s","ItemType":"d3_ys"})", "no \"Time\""},
        {R"({"ID":"3","Name":"n","Sprite":"s","Time":1,"ItemType":"d3_ys"})", "\"ID\" is not"},
        {R"({"ID":3,"Name":"n","Sprite":"s","Time":1.5,"ItemType":"d3_ys"})", "\"Time\" is not"},
        {R"({"ID":4294967296,"Name":"n","Sprite":"s","Time":1,"ItemType":"d3_ys"})", "\"ID\" is not"},
        {R"({"ID":3,"Name":7,"Sprite":"s","Time":1,"ItemType":"d3_ys"})", "\"Name\" is not"},
        {R"({"ID":3,"Name":"n","Sprite":"s","Time":1,"ItemType":"D3_YS"})", "\"ItemType\" \"D3_YS\" names no ItemType"},
        {R"([3])", "not a JSON object"},
    };
    for (const BadRecord& c : cases) {
        SCOPED_TRACE(c.record);
        LogCapture log;
        // The bad record stands third, after ids 1 and 2 and before a good record 9. Records are
        // counted from 0, so the log says "record 2", and a list of two shows that reading stopped
        // before 9.
        auto list = InventoryManager::ReadItemList(
            "[" + Record(1, R"("d3_ys")") + "," + Record(2, R"("d7_fdj")") + "," + c.record + "," +
                Record(9, R"("d5_ys")") + "]",
            "Jsons/Item.json");
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[1]->ID(), 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Jsons/Item.json: record 2: " + c.message)) << log.Entries().size();
    }
}

TEST(ItemListTest, AFileThatIsNotAnArrayOfRecordsGivesAnEmptyCatalogue) {
    // The third text breaks off inside its first record. That counts against the whole file,
    // unlike a bad record in well-formed JSON, which keeps the ones before it.
    for (const char* text : {"", "{\"ID\":1}", "[{\"ID\":1,", "7"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_TRUE(InventoryManager::ReadItemList(text, "Jsons/Item").empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Jsons/Item: whole file"));
    }
}

TEST(ItemListTest, OtherKeysAreIgnoredAndTheFirstOfTwoEqualIdsWins) {
    auto list = InventoryManager::ReadItemList(
        R"([{"ID":5,"Name":"first","Sprite":"Sprites/Items","Time":0,"ItemType":"d6_q3","Note":"x"},
            {"ID":5,"Name":"second","Sprite":"Sprites/Items","Time":1,"ItemType":"d6_q4"}])",
        "Jsons/Item");
    // Both records with ID 5 stay in the list, in file order; reading does not drop duplicates.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name(), "first");
    EXPECT_EQ(list[0]->Sprite(), "Sprites/Items");
    EXPECT_EQ(list[0]->Time(), 0);
    EXPECT_EQ(list[0]->ItemType(), ItemType::d6_q3);
}

// Loads no scene in a constructor, so each test calls Load itself.
class ItemCatalogueTest : public InventoryFixture {};

TEST_F(ItemCatalogueTest, TheManagerReadsTheListInFileOrderWhenItStarts) {
    Load("InventoryBar");
    InventoryManager* m = manager();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->itemList().size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(m->itemList()[i]->ID(), static_cast<int>(i) + 1);
    ASSERT_NE(m->GetItemById(8), nullptr);
    // The lookup hands out the address of the record in the list, not a copy, so the pointer is
    // good no longer than that record.
    EXPECT_EQ(m->GetItemById(8), m->itemList().back().get());
    EXPECT_EQ(m->GetItemById(8)->ItemType(), ItemType::d49_ys);
    EXPECT_EQ(m->GetItemById(42), nullptr);
    EXPECT_FALSE(m->PickedItem()->activeSelf()) << "hidden when the manager starts";
}

TEST_F(ItemCatalogueTest, ADestroyedManagerIsFoundAgainByName) {
    Load("InventoryBar");
    InventoryManager* first = manager();
    // From here on the pointer in first is dangling and must not be used. Instance has to answer
    // null and not a remembered address.
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(InventoryManager::Instance(), nullptr);
    // The new object carries the same name as the scene's manager, which is what Instance finds it
    // by. The Tick then runs its Start, where the list is read.
    engine::GameObject::Create("InventoryManager_Empty")->AddComponent<InventoryManager>();
    Tick();
    ASSERT_NE(InventoryManager::Instance(), nullptr);
    EXPECT_EQ(InventoryManager::Instance()->itemList().size(), 8u) << "a new manager reads the list again";
}

}  // namespace
}  // namespace inventorytest
