// A room's inventory bar from its item table: the backdrop tinter and the
// zoom button of every room are these two classes, each given its room's
// table, whose field names they show (`key_bg`, `key_b`).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// One item of a room: its name (the slot kind Item_<name>, and `hand key` in
// scenarios), its index in the selection flags, its slot's backdrop field
// (items that take turns in one slot name the same one) and its zoom
// picture field (empty when a room's hook shows it).
struct InventoryItem {
    std::string name;
    int index = 0;
    std::string backdrop;
    std::string zoom;
};

class Zoom_button;

// The room's inventory, declared once (rooms/roomN/common.h).
struct Inventory {
    std::vector<InventoryItem> items;
    // A slot kind Item_<name> for each item; false where the icons carry the
    // generic Item with their index.
    bool slot_kinds = true;
    std::string tinter;       // the tinter's kind ("BgManager2")
    std::string zoom_button;  // the zoom button's kind ("OpenAbout2")
    // Pictures of a second look that the panel itself opens (a book's next
    // page): hidden on every press of the zoom button.
    std::vector<std::string> second_looks = {};
    // What a room adds to the zoom button: more object fields, and a step
    // run after the table's (Room 1's two gems on one index).
    std::vector<std::string> hook_fields = {};
    std::function<void(Zoom_button&)> hook = {};
};

// The table's slot backdrops, in order of first use: each backdrop and the
// indices of the items that take turns in its slot.
struct InventorySlot {
    std::string backdrop;
    std::vector<int> indices;
};
std::vector<InventorySlot> slots_of(const Inventory& inv);

// Every frame: each slot's backdrop white while one of its items is in hand,
// grey otherwise.
class Backdrop_tinter : public Script {
public:
    explicit Backdrop_tinter(std::shared_ptr<const Inventory> inv);
    void own_fields(FieldVisitor& f) override;
    void update() override;

private:
    std::shared_ptr<const Inventory> inv_;
    std::vector<InventorySlot> slots_;
    std::vector<GameObject*> backdrops_;
};

// Opens the zoom panel (canvas2) on the picture of the item in hand and
// hides the arrows (move); every other picture is hidden.
class Zoom_button : public Script {
public:
    explicit Zoom_button(std::shared_ptr<const Inventory> inv);
    GameObject* canvas2 = nullptr;
    GameObject* move = nullptr;
    void own_fields(FieldVisitor& f) override;
    void on_press() override;

    // For a room's hook: one of its hook fields, and the panel opened.
    GameObject* field(const std::string& name) const;
    void open();

private:
    std::shared_ptr<const Inventory> inv_;
    std::vector<GameObject*> pictures_;  // one per item, null where it has none
    std::vector<GameObject*> seconds_;
    std::vector<GameObject*> hooked_;
};

}  // namespace sr::frame
