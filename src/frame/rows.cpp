/*
 * Turns a room's short declarations into entries of its kind table, in one of two ways. Kinds that
 * differ only in field names and preset numbers become t.row entries. Kinds that carry a larger
 * description become t.made entries: the description is moved into a shared const object, and a
 * factory lambda builds each script from it. Every function passes on `where`, the source line of
 * the caller, with the entry.
 */
#include "frame/rows.h"

#include "frame/flags/items.h"

namespace sr::frame {

void item_slots(KindTable& t, std::vector<std::pair<std::string, int>> items, sr::SourceLine where) {
    // {"pen", 1} becomes the kind Item_pen with itemnumber 1. The loop must come before the move
    // below, which gives the names away.
    for (auto& [name, index] : items) t.row<Item>("Item_" + name, {.presets = {{"itemnumber", index}}}, where);
    t.set_items(std::move(items));
}

void inventory(KindTable& t, Inventory inv, sr::SourceLine where) {
    // The names are copied out here because `inv` is moved into the shared object further down.
    std::vector<std::pair<std::string, int>> names;
    for (const InventoryItem& it : inv.items) names.push_back({it.name, it.index});
    // Either branch hands the item table to the registry; only the first also registers the Item_
    // kinds.
    if (inv.slot_kinds)
        item_slots(t, std::move(names), where);
    else
        t.set_items(std::move(names));
    // One const inventory serves both kinds below. Each lambda holds its own shared pointer, so
    // the data lives as long as either factory does.
    auto shared = std::make_shared<const Inventory>(std::move(inv));
    t.made<Backdrop_tinter>(shared->tinter, [shared] { return std::make_unique<Backdrop_tinter>(shared); }, where);
    t.made<Zoom_button>(shared->zoom_button, [shared] { return std::make_unique<Zoom_button>(shared); }, where);
}

void exit_door(KindTable& t, const std::string& kind, ExitDoor door, sr::SourceLine where) {
    // The Shape gathers the field names of the door's timeline once, here; the scripts the factory
    // builds share it instead of copying the steps.
    auto shape = std::make_shared<const Exit_door::Shape>(std::move(door));
    t.made<Exit_door>(kind, [shape] { return std::make_unique<Exit_door>(shape); }, where);
}

void press_lock(KindTable& t, const std::string& kind, PressRule rule, sr::SourceLine where) {
    auto shape = std::make_shared<const Press_lock::Shape>(std::move(rule));
    t.made<Press_lock>(kind, [shape] { return std::make_unique<Press_lock>(shape); }, where);
}

void use_spot(KindTable& t, const std::string& kind, SpotUse use, sr::SourceLine where) {
    auto shape = std::make_shared<const Use_spot::Shape>(std::move(use));
    t.made<Use_spot>(kind, [shape] { return std::make_unique<Use_spot>(shape); }, where);
}

void pick_up(KindTable& t, const std::string& kind, const std::string& back1, const std::string& back2,
             const std::string& item, Then then, const std::string& sound, sr::SourceLine where) {
    // In each names pair the left side is the frame class's own field name and the right side is
    // the room's name for it. Then::destroy_hotspot presets remove_script to false.
    t.row<Pick_up>(kind, {.names = {{"back1", back1}, {"back2", back2}, {"item", item}, {"itemget", sound}},
                          .presets = {{"remove_script", then == Then::remove_script}}}, where);
}

void camera_jump(KindTable& t, const std::string& kind, int dx, int dy, const std::string& sound, sr::SourceLine where) {
    t.row<Camera_jump>(kind, {.names = {{"sound", sound}}, .presets = {{"dx", dx}, {"dy", dy}}}, where);
}

void letter_wheel(KindTable& t, const std::string& kind, const std::string& letter, const std::string& text,
                  const std::string& click, int step, int start, sr::SourceLine where) {
    // The default start of 0 is preset like any other value.
    t.row<Panel_alp_az>(kind, {.names = {{"alp", letter}, {"alp_text", text}, {"panel", click}},
                               .presets = {{"step", step}, {"start", start}}}, where);
}

void letter_turn(KindTable& t, const std::string& kind, const std::string& partner, const std::string& text,
                 const std::string& click, int step, sr::SourceLine where) {
    // The partner's field is spelled `Alp` here, while letter_wheel names its letter `alp`; these
    // keys are not interchangeable.
    t.row<Panel_alp_za>(kind, {.names = {{"Alp", partner}, {"alp_text", text}, {"panel", click}},
                               .presets = {{"step", step}}}, where);
}

void digit_wheel(KindTable& t, const std::string& kind, const std::string& number, const std::string& text,
                 const std::string& click, sr::SourceLine where) {
    t.row<Panel_number>(kind, {.names = {{"number", number}, {"number_panel", text}, {"panel", click}}}, where);
}

void digit_turn(KindTable& t, const std::string& kind, const std::string& partner, const std::string& text,
                const std::string& click, int step, sr::SourceLine where) {
    t.row<Panel_number_turn>(kind, {.names = {{"Number", partner}, {"number_panel", text}, {"panel", click}},
                                    .presets = {{"step", step}}}, where);
}

void figure_wheel(KindTable& t, const std::string& kind, const std::array<std::string, 5>& figures,
                  const std::string& click, sr::SourceLine where) {
    // The array type fixes the count at five, and their order is kept as given.
    auto names = std::make_shared<const Panel_figure::Names>(
        Panel_figure::Names{{figures.begin(), figures.end()}, click});
    t.made<Panel_figure>(kind, [names] { return std::make_unique<Panel_figure>(names); }, where);
}

void colour_wheel(KindTable& t, const std::string& kind, const std::string& panel, const std::string& click, sr::SourceLine where) {
    t.row<Panel_color>(kind, {.names = {{"color_panel", panel}, {"panel", click}}}, where);
}

void lock_ok(KindTable& t, const std::string& kind, LockRow r, sr::SourceLine where) {
    // Moved into shared storage because the factory can run long after this call has returned.
    auto row = std::make_shared<const LockRow>(std::move(r));
    t.made<Lock_ok>(kind, [row] { return std::make_unique<Lock_ok>(row); }, where);
}

}  // namespace sr::frame
