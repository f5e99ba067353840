// The tables of kinds: names from classes, one table per room, rows of shared
// classes with renamed and preset fields, the logged duplicates, the item
// tables and the unlock order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/dials/dials.h"
#include "frame/flags/items.h"
#include "frame/navigation/navigation.h"
#include "frame/rows.h"
#include "frame/scenes/rooms.h"
#include "platform/headless/headless.h"
#include "platform/registry.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace sr::test {
namespace {

namespace kinds_test {
// Checks how script kinds are registered and created. A ScriptRegistry holds one shared table and
// one per room; create() looks a name up for a room and builds the script, with the row's presets
// filled in and its fields renamed. Faults in a table are gathered in problems() instead of
// thrown, and a World logs them when it is built. Lamp and its subclass are small stand-alone
// kinds for this, and Lister reads back the fields a created script shows. The last tests cover
// the unlock order of the rooms.
class Lamp : public Script {
public:
    GameObject* bulb = nullptr;
    int watts = 40;
    SR_FIELDS(bulb, watts)
};
// A lamp with a shade: the lamp's fields and its own.
class Shaded_lamp : public Lamp {
public:
    GameObject* shade = nullptr;
    // Names the base class so that its fields are visited as well; listing shade alone would hide
    // bulb and watts from scene files and from Lister.
    SR_FIELDS_OF(Lamp, shade)
};
}  // namespace kinds_test
using kinds_test::Lamp;
using kinds_test::Shaded_lamp;

// Each field a script shows, by name, with its whole-number value (or 0).
struct Lister : FieldVisitor {
    // Being a map, it compares without regard to the order of the visits, and two fields shown
    // under one name would count as one.
    std::map<std::string, int> seen;
    void field(const char* n, int& v) override { seen[n] = v; }
    void field(const char* n, float&) override { seen[n] = 0; }
    void field(const char* n, bool& v) override { seen[n] = v; }
    void field(const char* n, std::string&) override { seen[n] = 0; }
    void field(const char* n, GameObject*&) override { seen[n] = 0; }
    void field(const char* n, Clip&) override { seen[n] = 0; }
    void field(const char* n, std::vector<GameObject*>&) override { seen[n] = 0; }
    // References to other scripts come through their own call, with the type and the conversions
    // needed to fill them; here the name is enough.
    void script_field(const char* n, const std::type_info&, Script* (*)(Script*), void (*)(void*, Script*),
                      void*) override {
        seen[n] = 0;
    }
};

std::map<std::string, int> fields_of(Script& s) {
    Lister l;
    s.fields(l);
    return l.seen;
}

// Lamp sits in nested namespaces, one of them unnamed, yet add() without a name registers it as
// plain "Lamp". Scene files rely on that short name.
TEST(Kinds, AKindIsNamedAfterItsClassWithoutNamespaces) {
    EXPECT_EQ(class_name(typeid(frame::Get_item)), "Get_item");
    ScriptRegistry r;
    r.shared().add<Lamp>();
    ASSERT_TRUE(r.has("Lamp"));
    EXPECT_EQ(r.create("Lamp")->kind(), "Lamp");
    EXPECT_EQ(r.name_of(typeid(Lamp)), "Lamp");
}

// The same name may stand for different rows in different rooms: Door_open keeps the class default
// of 40 watts in Room2 and gets 60 in Room3. A room without the row, or no room at all, yields
// null, while shared kinds are reachable from each room.
TEST(Kinds, EachRoomSeesTheSharedKindsAndItsOwnOnly) {
    ScriptRegistry r;
    r.shared().add<frame::Get_item>();
    r.room("Room2").add<Lamp>("Door_open");
    r.room("Room3").row<Lamp>("Door_open", {.presets = {{"watts", 60}}});
    EXPECT_TRUE(r.problems().empty());

    auto two = r.create("Door_open", "Room2");
    auto three = r.create("Door_open", "Room3");
    ASSERT_TRUE(two && three);
    EXPECT_EQ(dynamic_cast<Lamp&>(*two).watts, 40);
    EXPECT_EQ(dynamic_cast<Lamp&>(*three).watts, 60);
    EXPECT_EQ(r.create("Door_open", "Room1"), nullptr);
    EXPECT_EQ(r.create("Door_open"), nullptr);
    EXPECT_NE(r.create("Get_item", "Room2"), nullptr);
    EXPECT_EQ(r.kinds("Room2"), (std::vector<std::string>{"Door_open", "Get_item"}));
}

TEST(Kinds, ASubclassShowsItsBaseClasssFieldsAndItsOwn) {
    ScriptRegistry r;
    r.shared().add<Shaded_lamp>();
    auto s = r.create("Shaded_lamp");
    EXPECT_EQ(fields_of(*s), (std::map<std::string, int>{{"bulb", 0}, {"watts", 40}, {"shade", 0}}));
}

// A scene belongs to a room if its name is the room's, or goes on after it with something other
// than a digit. Room1OP is therefore part of Room1, but Room12 is not, although it begins with the
// same five characters.
TEST(Kinds, AScenesRoomIsItsNameOrTheRoomItsNameStartsWith) {
    ScriptRegistry r;
    // Asking for a room's table creates it, which is enough to make the room known to room_of().
    r.room("Room1");
    r.room("Room2");
    EXPECT_EQ(r.room_of("Room1"), "Room1");
    EXPECT_EQ(r.room_of("Room1OP"), "Room1");
    EXPECT_EQ(r.room_of("Room2_fixture"), "Room2");
    EXPECT_EQ(r.room_of("Room12"), "");
    EXPECT_EQ(r.room_of("RoomSelect"), "");
    EXPECT_EQ(r.room_of("Lab"), "");
}

// The second row is dropped, so the lamp has 100 watts and not 5, and the clash is kept as one
// problem.
TEST(Kinds, ANameTwiceInOneTableKeepsTheFirstAndIsLogged) {
    ScriptRegistry r;
    r.room("Room2").row<Lamp>("Lamp_big", {.presets = {{"watts", 100}}});
    r.room("Room2").row<Lamp>("Lamp_big", {.presets = {{"watts", 5}}});
    ASSERT_EQ(r.problems().size(), 1u);
    EXPECT_NE(r.problems()[0].find("'Lamp_big' registered twice in room Room2's table"), std::string::npos);
    EXPECT_EQ(dynamic_cast<Lamp&>(*r.create("Lamp_big", "Room2")).watts, 100);

    // The registry itself has no log, so the problem reaches one when a World is built with it.
    headless::Kit kit;
    World w(kit.services(), r, Assets{fixtures() + "/assets"});
    ASSERT_EQ(kit.log.errors().size(), 1u);
    EXPECT_EQ(kit.log.errors()[0], r.problems()[0]);
}

// A renamed field is shown under its new name only, and a preset field is not shown at all, so a
// scene cannot set it. Both belong to the row: the same class registered plainly still shows bulb
// and watts.
TEST(Kinds, ARowShowsItsFieldNamesAndHidesItsPresets) {
    ScriptRegistry r;
    r.room("Room4").row<Lamp>("Desk_lamp", {.names = {{"bulb", "desk_bulb"}}, .presets = {{"watts", 25}}});
    auto s = r.create("Desk_lamp", "Room4");
    EXPECT_EQ(fields_of(*s), (std::map<std::string, int>{{"desk_bulb", 0}}));
    EXPECT_EQ(dynamic_cast<Lamp&>(*s).watts, 25);
    // The class's own kind shows its own names.
    r.shared().add<Lamp>();
    auto own = r.create("Lamp");
    EXPECT_EQ(fields_of(*own), (std::map<std::string, int>{{"bulb", 0}, {"watts", 40}}));
}

// Names and presets are checked when the row is added, before any script is created. A preset of
// the wrong type counts as a problem just like an unknown field: watts is a whole number and
// cannot take "many".
TEST(Kinds, ARowNamingAFieldItsClassLacksIsAProblem) {
    ScriptRegistry r;
    r.room("Room5").row<Lamp>("Lamp_a", {.names = {{"bulbs", "x"}}});
    r.room("Room5").row<Lamp>("Lamp_b", {.presets = {{"watts", std::string("many")}}});
    ASSERT_EQ(r.problems().size(), 2u);
    EXPECT_NE(r.problems()[0].find("renames 'bulbs'"), std::string::npos);
    EXPECT_NE(r.problems()[1].find("presets 'watts'"), std::string::npos);
}

TEST(Kinds, TheGamesTablesHaveNoProblems) {
    ScriptRegistry r = game_registry();
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.problems().empty()) << r.problems().front();
    EXPECT_TRUE(r.has("Alp_ok", "Room1"));
    EXPECT_FALSE(r.has("Alp_ok", "RoomSelect"));
}

// Each entry of the item table becomes a kind named "Item_" plus the item, with its number preset
// and therefore hidden, which is why key shows no fields. An unknown item or a room without a
// table gives -1, since 0 could be a real index.
TEST(Kinds, ItemSlotsComeFromTheRoomsItemTable) {
    ScriptRegistry r;
    frame::item_slots(r.room("Room6"), {{"lamp", 3}, {"key", 9}});
    auto key = r.create("Item_key", "Room6");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(dynamic_cast<frame::Item&>(*key).itemnumber, 9);
    EXPECT_TRUE(fields_of(*key).empty());
    EXPECT_EQ(r.item_index("Room6", "lamp"), 3);
    EXPECT_EQ(r.item_index("Room6", "gem"), -1);
    EXPECT_EQ(r.item_index("RoomSelect", "lamp"), -1);
    EXPECT_EQ(game_registry().item_index("Room1", "key"), 9);
}

// The helpers turn their arguments either into field names, which the scene must fill, or into
// fixed values, which stay hidden. For Move_shelf the jump of 1, -2 is fixed, and maincamera and
// shelf remain to be set.
TEST(Kinds, TheFramesRowsPresetWhatTheRoomFixes) {
    ScriptRegistry r;
    KindTable& t = r.room("Room2");
    frame::pick_up(t, "Get_cup", "cup1", "cup2", "cup", frame::Then::remove_script);
    frame::camera_jump(t, "Move_shelf", 1, -2, "shelf");
    frame::lock_ok(t, "Dial_ok", {.wheels = {"Dial_l", "Dial_r"}, .answer = "42", .opens = "door", .buttons = {"a"}});
    auto cup = r.create("Get_cup", "Room2");
    EXPECT_TRUE(dynamic_cast<frame::Pick_up&>(*cup).remove_script);
    EXPECT_EQ(fields_of(*cup), (std::map<std::string, int>{{"cup", 0}, {"cup1", 0}, {"cup2", 0}, {"itemget", 0}}));
    auto jump = r.create("Move_shelf", "Room2");
    EXPECT_EQ(dynamic_cast<frame::Camera_jump&>(*jump).dy, -2);
    EXPECT_EQ(fields_of(*jump), (std::map<std::string, int>{{"maincamera", 0}, {"shelf", 0}}));
    auto ok = r.create("Dial_ok", "Room2");
    EXPECT_EQ(dynamic_cast<frame::Lock_ok&>(*ok).row().answer, "42");
    EXPECT_EQ(fields_of(*ok), (std::map<std::string, int>{
                                  {"Dial_l", 0}, {"Dial_r", 0}, {"a", 0}, {"boxkey", 0}, {"door", 0}, {"pi", 0}}));
    EXPECT_TRUE(r.problems().empty());
}

// The order is 1, 2, 6, 3, 4, 5 and does not follow the numbers; 0 means that no room comes next.
TEST(Rooms, UnlockInTheOrderOfThePartsAndTheLastUnlocksNone) {
    EXPECT_EQ(frame::next_room(1), 2);
    EXPECT_EQ(frame::next_room(2), 6);
    EXPECT_EQ(frame::next_room(6), 3);
    EXPECT_EQ(frame::next_room(3), 4);
    EXPECT_EQ(frame::next_room(4), 5);
    EXPECT_EQ(frame::next_room(5), 0);
    EXPECT_EQ(frame::progress_key(6), "main6");
}

// Leaving room 5 must not unlock 5 + 1, so main6 stays 0, while leaving room 6 sets the key of
// room 3, its successor.
TEST(Rooms, TheLastRoomsExitWritesNoKey) {
    TestWorld tw;
    frame::exit_room(tw.world, 5);
    frame::exit_room(tw.world, 6);
    EXPECT_EQ(tw.world.store().get("main6"), 0);
    EXPECT_EQ(tw.world.store().get("main3"), 1);
}

}  // namespace
}  // namespace sr::test
