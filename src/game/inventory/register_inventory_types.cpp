/*
 * Makes the inventory's components and the item kinds known to the type registry, so that scene
 * data can name them, fill their fields and call their methods. Slot and ItemFollowMouse also
 * carry a check that receives a loaded component and reports missing setup to the load context.
 * Those checks only report; they change nothing in the component. The strings given here are the
 * names that scene data must use, so renaming a C++ member leaves them valid, but changing a
 * string does not.
 */
#include "game/inventory/register_inventory_types.h"

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "flowchart/flowchart.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_base.h"
#include "game/inventory/item_follow_mouse.h"
#include "game/inventory/set_item.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"

namespace {

// How a load check names what it checks: "\"Crate\" ItemFollowMouse: ".
std::string Who(const engine::Component& c, const char* type) {
    // Dereferences the component's object without a test, so the component must already be
    // attached to one.
    return "\"" + c.gameObject()->name() + "\" " + type + ": ";
}

}  // namespace

void RegisterInventoryTypes(engine::TypeRegistry& registry) {
    using engine::MonoBehaviour;
    RegisterItemTypeEnum(registry);

    registry.Register<InventoryManager, MonoBehaviour>("InventoryManager")
        .Method("PickItemFollowMouse", &InventoryManager::PickItemFollowMouse);

    registry.Register<Inventory, MonoBehaviour>("Inventory")
        .Method("SHowAllSlot", &Inventory::SHowAllSlot)
        .Method("RemoveAllItem", &Inventory::RemoveAllItem);
    // Registered with Inventory as its base rather than MonoBehaviour, matching the C++
    // inheritance.
    registry.Register<ItemInventoryTab, Inventory>("ItemInventoryTab");

    registry.Register<Slot, MonoBehaviour>("Slot")
        .Field("HightLightImg", &Slot::HightLightImg, "The slot's picture while its item is picked")
        .Field("PreItem", &Slot::PreItem, "Resource path of the item view template")
        .Method("OnClickDown", &Slot::OnClickDown)
        .Validate([](const Slot& s, engine::LoadContext& ctx) {
            const std::string who = Who(s, "Slot");
            // Does not return, so a slot that lacks both its Image and its template gets both
            // errors in one load.
            if (!s.gameObject()->GetComponent<engine::Image>()) ctx.Error(who + "a Slot needs an Image on its object");
            // Stops here because an empty path would otherwise be looked up below and reported a
            // second time as a template not found.
            if (s.PreItem.empty()) {
                ctx.Error(who + "PreItem: no item view template");
                return;
            }
            // Looking up the file needs the resources of a running engine; without a current
            // engine the lookup is skipped and a wrong path goes unreported here. PreItem is
            // written without its extension, so "Prefabs/Item" is searched for with
            // ".prefab.json".
            if (engine::Engine::HasCurrent() &&
                !engine::Engine::Current().resources().FindFile(s.PreItem, {".prefab.json"}))
                ctx.Error(who + "PreItem: no object template \"" + s.PreItem + "\"");
        });

    registry.Register<UIItem, MonoBehaviour>("UIItem")
        .Method("ShowItem", &UIItem::ShowItem)
        .Method("HideItem", &UIItem::HideItem);

    registry.Register<SetItem, MonoBehaviour>("SetItem").Field("ID", &SetItem::ID, "An item id");

    registry.Register<ItemFollowMouse, MonoBehaviour>("ItemFollowMouse")
        .Field("Flowchart", &ItemFollowMouse::Flowchart, "The flowchart that learns \"IsCanTri\"")
        .Method("PointerDown", &ItemFollowMouse::PointerDown)
        .Method("MoveItem", &ItemFollowMouse::MoveItem)
        .Method("PointerUp", &ItemFollowMouse::PointerUp)
        .Method("TriPointerEnter", &ItemFollowMouse::TriPointerEnter)
        .Method("TriPointerExit", &ItemFollowMouse::TriPointerExit)
        .Method("TriPointerClick", &ItemFollowMouse::TriPointerClick)
        .Validate([](const ItemFollowMouse& f, engine::LoadContext& ctx) {
            const std::string who = Who(f, "ItemFollowMouse");
            // The return also protects the code below, which dereferences the flowchart to find
            // the variable.
            if (!f.Flowchart) {
                ctx.Error(who + "Flowchart: no flowchart to tell \"IsCanTri\"");
                return;
            }
            // Without the variable a drop on the target changes nothing: harmless, rarely meant.
            const flowchart::Variable* v = f.Flowchart->FindVariable("IsCanTri");
            // A variable that is absent and one of another type give the same warning.
            if (!v || v->type() != flowchart::VariableType::Boolean)
                ctx.Warning(who + "Flowchart: flowchart \"" + f.Flowchart->name() + "\" declares no bool \"IsCanTri\"");
        });
}
