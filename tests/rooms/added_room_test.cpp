// A seventh room added by the steps of docs/architecture.md's "Adding a
// room" and nothing else: its item table, its table of rows, its scene. It
// loads with every field bound and plays from the lock to the door; the
// faults a maker meets on the way say where to look.
#include <gtest/gtest.h>

#include <string>

#include "frame/rows.h"
#include "frame/scenes/flow.h"
#include "support/test_world.h"

namespace sr::test {
namespace {

// Steps 1 and 2: the item table and the room's table, rows of the frame's kinds only.
namespace room7 {
namespace item {
inline constexpr int key = 1;
}
frame::Inventory inventory() {
    return {.items = {{"key", item::key, "key_bg", "key_b"}}, .tinter = "BgManager7", .zoom_button = "Openitemabout7"};
}
void register_room7(KindTable& t) {
    frame::inventory(t, inventory());
    frame::digit_wheel(t, "Num_l_r7", "number_l", "num_l", "click");
    frame::digit_wheel(t, "Num_r_r7", "number_r", "num_r", "click");
    frame::lock_ok(t, "Num_ok_r7",
                   {.wheels = {"Num_l", "Num_r"}, .answer = "42", .opens = "get_key",
                    .hides = {"num_l_button", "num_r_button"}, .click = "click", .boxkey = "itemuse"});
    frame::pick_up(t, "Get_key", "box_key", "box_empty", "key", frame::Then::destroy_hotspot);
    frame::exit_door(t, "Door_open_r7",
                     {.room = 7, .key = item::key, .key_icon = "key", .rattle = "click",
                      .steps = {{.sound = "itemuse", .hides = {"door_shut"}, .shows = {"door_open"}}}});
}
}  // namespace room7

// Step 3: the room's table beside the game's.
struct Room7 : TestWorld {
    Room7() : TestWorld(fixtures() + "/room7") {
        room7::register_room7(registry.room("Room7"));
        world.set_strict(true);
    }
    bool heard(const std::string& clip) {
        for (const auto& e : kit.audio.events())
            if (e.clip == clip) return true;
        return false;
    }
    void turn(const std::string& wheel, int times) {
        for (int i = 0; i < times; ++i) {
            press(wheel);
            wait(0.2);
        }
    }
};

TEST(AddedRoom, LoadsWithEveryFieldBoundAndPlaysFromTheLockToTheDoor) {
    Room7 room;
    ASSERT_TRUE(room.world.load_scene("Room7")) << room.kit.log.errors().front();
    room.frames(1);
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();

    room.press("door");  // no key: it rattles and stays
    EXPECT_TRUE(room.heard("click"));
    EXPECT_FALSE(room.obj("door_open").shown());

    room.turn("num_l_button", 4);
    room.turn("num_r_button", 2);
    room.press("num_ok");
    room.wait(0.5);
    EXPECT_TRUE(room.heard("itemuse"));
    EXPECT_TRUE(room.obj("get_key").shown());
    EXPECT_FALSE(room.obj("num_l_button").shown());

    room.press("get_key");
    EXPECT_TRUE(room.obj("key").shown());
    room.press("key");  // in hand: its slot lights
    room.frames(1);
    EXPECT_EQ(room.obj("key_bg").image()->colour(), (Color{1, 1, 1, 1}));
    room.press("zoom");
    EXPECT_TRUE(room.obj("key_b").shown());
    room.obj("canvas2").set_active(false);

    room.press("door");
    EXPECT_TRUE(room.obj("door_open").shown());
    room.wait(5);
    EXPECT_EQ(room.world.scene_name(), "RoomSelect");
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();
}

// Step 4: the room select's Unlock takes a start button and a lock per room
// of the order, so a room put into the order brings its own two fields.
TEST(AddedRoom, TheRoomSelectTakesAFieldPairForEachRoomOfTheOrder) {
    frame::Unlock unlock({2, 3, 4, 5, 6, 7});
    struct Names : FieldVisitor {
        std::vector<std::string> seen;
        void field(const char* n, int&) override { seen.push_back(n); }
        void field(const char* n, float&) override { seen.push_back(n); }
        void field(const char* n, bool&) override { seen.push_back(n); }
        void field(const char* n, std::string&) override { seen.push_back(n); }
        void field(const char* n, GameObject*&) override { seen.push_back(n); }
        void field(const char* n, Clip&) override { seen.push_back(n); }
        void field(const char* n, std::vector<GameObject*>&) override { seen.push_back(n); }
        void script_field(const char* n, const std::type_info&, Script* (*)(Script*), void (*)(void*, Script*),
                          void*) override {
            seen.push_back(n);
        }
    } names;
    unlock.own_fields(names);
    EXPECT_EQ(names.seen.size(), 12u);
    EXPECT_EQ(names.seen[5], "start_main7");
    EXPECT_EQ(names.seen[11], "lock7");
    // The game's own: rooms 2 to 6, as the room select scene writes them.
    frame::Unlock game;
    Names six;
    game.own_fields(six);
    EXPECT_EQ(six.seen.front(), "start_main2");
    EXPECT_EQ(six.seen.back(), "lock6");
}

TEST(AddedRoom, AMissingTableOrABadRowSaysWhereToLook) {
    // A room scene whose room has no table yet.
    Room7 room;
    EXPECT_FALSE(room.world.load_scene("Room8"));
    ASSERT_FALSE(room.kit.log.errors().empty());
    EXPECT_NE(room.kit.log.errors().back().find("no kinds table for scene Room8: add it to rooms/registry.h"),
              std::string::npos)
        << room.kit.log.errors().back();

    // A row naming a field the scene has no object for: the message names the row's line.
    frame::exit_door(room.registry.room("Room7"), "Door_typo",
                     {.room = 7, .key = room7::item::key, .key_icon = "kye", .steps = {}});
    EXPECT_FALSE(room.world.load_scene("Room7_typo"));
    const std::string& e = room.kit.log.errors().back();
    EXPECT_NE(e.find("field 'kye' of Door_typo binds to nothing"), std::string::npos) << e;
    EXPECT_NE(e.find("the row at added_room_test.cpp:"), std::string::npos) << e;
}

}  // namespace
}  // namespace sr::test
