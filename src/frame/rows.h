// Short ways to write a room's rows of the frame's shared kinds
// (platform/registry.h). Each binds a kind name of the room to a frame class
// with the room's field names and the values the Part fixes. Example:
//
//   frame::item_slots(t, {{"pen", 1}, {"key", 9}});          // Item_pen, Item_key
//   frame::pick_up(t, "Get_pen", "pen1", "pen2", "pen", frame::Then::remove_script);
//   frame::camera_jump(t, "Move_sofa1", 0, 1, "sofa");
//   frame::letter_wheel(t, "Alp_l_d", "alp_l", "alp_l_text", "pi", -1, 'A');
//   frame::lock_ok(t, "Numpanel_ok", {.wheels = {"Number_l", "Number_c", "Number_r"}, .answer = "623",
//                                     .opens = "move_box1open", .buttons = {...}});
#pragma once

#include <array>
#include "platform/source_line.h"
#include <string>
#include <utility>
#include <vector>

#include "frame/dials/dials.h"
#include "frame/dials/press_lock.h"
#include "frame/flags/inventory.h"
#include "frame/scenes/door.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/use_spot.h"
#include "platform/registry.h"

namespace sr::frame {

// The room's item table, declared once: each name with its flag index.
// Registers the item slot `Item_<name>` (frame::Item with the index preset)
// for each and gives the table to the registry for scenarios ("hand key").
void item_slots(KindTable& t, std::vector<std::pair<std::string, int>> items,
          sr::SourceLine where = sr::SourceLine::current());

// The room's inventory from its item table: the slot kinds Item_<name>
// (with `slot_kinds`), the backdrop tinter and the zoom button, and the
// item names for scenarios.
void inventory(KindTable& t, Inventory inv,
          sr::SourceLine where = sr::SourceLine::current());

// A room's exit door (frame::Exit_door) with its timeline.
void exit_door(KindTable& t, const std::string& kind, ExitDoor door,
          sr::SourceLine where = sr::SourceLine::current());

// A button of an ordered-press lock (frame::Press_lock) with its rule.
void press_lock(KindTable& t, const std::string& kind, PressRule rule,
          sr::SourceLine where = sr::SourceLine::current());

// A spot the item in hand is used on (frame::Use_spot) with its timeline.
void use_spot(KindTable& t, const std::string& kind, SpotUse use,
          sr::SourceLine where = sr::SourceLine::current());

// What a pick-up does with its hotspot once the item is taken.
enum class Then { destroy_hotspot, remove_script };

// frame::Pick_up with its fields named: the view with the item, the view
// without it, the item's icon; the sound field stays `itemget`.
void pick_up(KindTable& t, const std::string& kind, const std::string& back1, const std::string& back2,
             const std::string& item, Then then, const std::string& sound = "itemget",
          sr::SourceLine where = sr::SourceLine::current());

// frame::Camera_jump by dx, dy view steps, its sound field named `sound`.
void camera_jump(KindTable& t, const std::string& kind, int dx, int dy, const std::string& sound,
          sr::SourceLine where = sr::SourceLine::current());

// frame::Panel_alp_az: a letter wheel owning its letter; `start` 0 keeps the scene's letter.
void letter_wheel(KindTable& t, const std::string& kind, const std::string& letter, const std::string& text,
                  const std::string& click, int step, int start = 0,
          sr::SourceLine where = sr::SourceLine::current());
// frame::Panel_alp_za: turns a partner's letter by `step`.
void letter_turn(KindTable& t, const std::string& kind, const std::string& partner, const std::string& text,
                 const std::string& click, int step,
          sr::SourceLine where = sr::SourceLine::current());
// frame::Panel_number: a digit wheel counting up.
void digit_wheel(KindTable& t, const std::string& kind, const std::string& number, const std::string& text,
                 const std::string& click,
          sr::SourceLine where = sr::SourceLine::current());
// frame::Panel_number_turn: turns a partner digit wheel by `step`.
void digit_turn(KindTable& t, const std::string& kind, const std::string& partner, const std::string& text,
                const std::string& click, int step,
          sr::SourceLine where = sr::SourceLine::current());
// frame::Panel_figure: five pictures in cycle order.
void figure_wheel(KindTable& t, const std::string& kind, const std::array<std::string, 5>& figures,
                  const std::string& click,
          sr::SourceLine where = sr::SourceLine::current());
// frame::Panel_color with its fields named.
void colour_wheel(KindTable& t, const std::string& kind, const std::string& panel, const std::string& click,
          sr::SourceLine where = sr::SourceLine::current());

// A lock's OK button (frame::Lock_ok) with its row.
void lock_ok(KindTable& t, const std::string& kind, LockRow r,
          sr::SourceLine where = sr::SourceLine::current());

}  // namespace sr::frame
