/*
 * Turns a room's item table into the working parts of its inventory bar. Items are grouped into
 * slots by backdrop name, and the tinter colours each slot from the selection flags every frame.
 * The zoom button walks the same table on a press. Both scripts hold their object pointers in
 * vectors parallel to the table, so one index serves for name and pointer.
 */
#include "frame/flags/inventory.h"

#include <algorithm>

#include "frame/flags/tinter.h"
#include "frame/navigation/zoom.h"

namespace sr::frame {

// Items 3 and 5 naming the same backdrop give one slot with indices {3, 5}; an item without a
// backdrop gets no slot.
std::vector<InventorySlot> slots_of(const Inventory& inv) {
    std::vector<InventorySlot> slots;
    for (const InventoryItem& it : inv.items) {
        if (it.backdrop.empty()) continue;
        auto same = [&](const InventorySlot& s) { return s.backdrop == it.backdrop; };
        auto slot = std::find_if(slots.begin(), slots.end(), same);
        if (slot == slots.end()) slot = slots.insert(slots.end(), InventorySlot{it.backdrop, {}});
        slot->indices.push_back(it.index);
    }
    return slots;
}

Backdrop_tinter::Backdrop_tinter(std::shared_ptr<const Inventory> inv)
    : inv_(std::move(inv)), slots_(slots_of(*inv_)), backdrops_(slots_.size(), nullptr) {}

void Backdrop_tinter::own_fields(FieldVisitor& f) {
    for (size_t i = 0; i < slots_.size(); ++i) f(slots_[i].backdrop.c_str(), backdrops_[i]);
}

void Backdrop_tinter::update() {
    for (size_t i = 0; i < slots_.size(); ++i) tint_backdrop(world(), backdrops_[i], slots_[i].indices);
}

Zoom_button::Zoom_button(std::shared_ptr<const Inventory> inv)
    : inv_(std::move(inv)),
      pictures_(inv_->items.size(), nullptr),
      seconds_(inv_->second_looks.size(), nullptr),
      hooked_(inv_->hook_fields.size(), nullptr) {}

void Zoom_button::own_fields(FieldVisitor& f) {
    f("canvas2", canvas2);
    // Items without a zoom field are skipped but keep their null entry, so pictures_[i] still
    // belongs to items[i].
    for (size_t i = 0; i < inv_->items.size(); ++i)
        if (!inv_->items[i].zoom.empty()) f(inv_->items[i].zoom.c_str(), pictures_[i]);
    for (size_t i = 0; i < seconds_.size(); ++i) f(inv_->second_looks[i].c_str(), seconds_[i]);
    for (size_t i = 0; i < hooked_.size(); ++i) f(inv_->hook_fields[i].c_str(), hooked_[i]);
    f("move", move);
}

void Zoom_button::on_press() {
    World& w = world();
    for (size_t i = 0; i < pictures_.size(); ++i)
        if (!inv_->items[i].zoom.empty()) zoom_row(w, inv_->items[i].index, pictures_[i], canvas2, move);
    for (GameObject* second : seconds_)
        if (second) second->set_active(false);
    // The hook runs last, so what it shows is not hidden again by the loops above.
    if (inv_->hook) inv_->hook(*this);
}

// Null when the name is not among the hook fields, and also when the field was left unset.
GameObject* Zoom_button::field(const std::string& name) const {
    for (size_t i = 0; i < hooked_.size(); ++i)
        if (inv_->hook_fields[i] == name) return hooked_[i];
    return nullptr;
}

void Zoom_button::open() {
    if (canvas2) canvas2->set_active(true);
    if (move) move->set_active(false);
}

}  // namespace sr::frame
