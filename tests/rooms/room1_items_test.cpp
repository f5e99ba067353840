// Room 1's inventory bar, zoom panel, pick-ups, memo turns and exit door.
#include <gtest/gtest.h>

#include "frame/navigation/navigation.h"
#include "rooms/room1/items.h"
#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

using namespace sr::rooms::room1;

// The bar as the room lays it out (tests/fixtures/room1/scenes/Inventory.yaml).
struct Inventory : Room1World {
    // These initialisers look objects up by name, which works because the base constructor has
    // already loaded the Inventory scene when they run.
    GameObject *pen = &obj("pen"), *memo1_1 = &obj("memo1_1"), *memo1_2 = &obj("memo1_2");
    GameObject *memo2_1 = &obj("memo2_1"), *memo2_2 = &obj("memo2_2"), *usb = &obj("usb");
    GameObject *gem1 = &obj("gem1"), *gem2 = &obj("gem2"), *skey = &obj("skey"), *key = &obj("key");
    // canvas2 is the zoom panel and move holds the view arrows. The two take turns: opening the
    // panel hides the arrows.
    GameObject *canvas2 = &obj("canvas2"), *move = &obj("move"), *zoom = &obj("zoom");

    Inventory() : Room1World("Inventory") {}

    // Lit means exactly opaque white; an unlit backdrop is the half grey checked in the backdrop
    // test.
    bool lit(const char* backdrop_name) { return obj(backdrop_name).image()->colour() == Color{1, 1, 1, 1}; }
    // Names come in the order of the panel's children. A picture counts if its own switch is on,
    // even while the panel itself is hidden, so leftovers from an earlier zoom would be seen.
    std::vector<std::string> zoom_pictures_shown() {
        std::vector<std::string> out;
        for (auto& c : canvas2->children())
            if (c->active_self()) out.push_back(c->name());
        return out;
    }
};

// ------------------------------------------------------------ item slots

struct HeldCase {
    int index;
    // The one backdrop expected to be lit. A name that matches no backdrop, such as "none", means
    // that they must all be grey.
    const char* backdrop;
};

class Room1Backdrops : public ::testing::TestWithParam<HeldCase> {};

TEST_P(Room1Backdrops, LightOnlyTheSlotOfTheItemInHand) {
    Inventory room;
    room.hold(GetParam().index);
    // The backdrops follow the hand on a later frame, so one has to pass before their colours are
    // read.
    room.frames(1);
    // Seven backdrops serve nine indexes, because the two states of a memo share one: 2 and 3
    // light memo1_bg, 4 and 5 light memo2_bg.
    for (const char* bg : {"pen_bg", "memo1_bg", "memo2_bg", "usb_bg", "gem_bg", "skey_bg", "key_bg"}) {
        bool should = std::string(bg) == GetParam().backdrop;
        EXPECT_EQ(room.lit(bg), should) << bg;
        if (!should) {
            EXPECT_EQ(room.obj(bg).image()->colour(), (Color{0.5f, 0.5f, 0.5f, 1})) << bg;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryIndex, Room1Backdrops,
                         ::testing::Values(HeldCase{1, "pen_bg"}, HeldCase{2, "memo1_bg"}, HeldCase{3, "memo1_bg"},
                                           HeldCase{4, "memo2_bg"}, HeldCase{5, "memo2_bg"}, HeldCase{6, "usb_bg"},
                                           HeldCase{7, "gem_bg"}, HeldCase{8, "skey_bg"}, HeldCase{9, "key_bg"},
                                           HeldCase{0, "none"}));

// The hand is not emptied between icons, so each press must also replace the item taken by the
// press before it.
TEST(Room1ItemSlots, EachIconTakesItsOwnIndexInHand) {
    Inventory room;
    const std::pair<GameObject*, int> icons[] = {{room.pen, 1},  {room.memo1_1, 2}, {room.memo1_2, 3},
                                                 {room.memo2_1, 4}, {room.memo2_2, 5}, {room.usb, 6},
                                                 {room.gem1, 7}, {room.skey, 8},    {room.key, 9}};
    for (auto [icon, index] : icons) {
        // An icon is switched on only for its own turn and off again afterwards, so one icon at a
        // time is added to the bar.
        icon->set_active(true);
        room.press(*icon);
        EXPECT_EQ(room.in_hand(), index) << icon->name();
        icon->set_active(false);
    }
}

TEST(Room1ItemSlots, EitherGemIconTakesAndPutsBackBothGems) {
    Inventory room;
    room.gem1->set_active(true);
    room.gem2->set_active(true);
    room.press(*room.gem1);
    EXPECT_EQ(room.in_hand(), item::gem);
    room.frames(1);
    EXPECT_TRUE(room.lit("gem_bg"));
    // The second gem's icon acts on the same index as the first, so it puts back what gem1 took;
    // the next press on it takes the gems again.
    room.press(*room.gem2);
    EXPECT_EQ(room.in_hand(), 0);
    room.frames(1);
    EXPECT_FALSE(room.lit("gem_bg"));
    room.press(*room.gem2);
    EXPECT_EQ(room.in_hand(), item::gem);
}

// ------------------------------------------------------------ zoom

TEST(Room1Zoom, WithTheGemsShowsOnlyTheGemsPickedUp) {
    Inventory room;
    room.gem2->set_active(true);  // only the second gem was found
    // The index says only "gems", so the panel must look at the bar icons to decide which pictures
    // to show.
    room.hold(item::gem);
    room.press(*room.zoom);
    EXPECT_EQ(room.zoom_pictures_shown(), std::vector<std::string>{"gem2_b"});
    EXPECT_TRUE(room.canvas2->shown());
    EXPECT_FALSE(room.move->active_self());
}

TEST(Room1Zoom, WithBothGemsShowsBothPictures) {
    Inventory room;
    room.gem1->set_active(true);
    room.gem2->set_active(true);
    room.hold(item::gem);
    room.press(*room.zoom);
    EXPECT_EQ(room.zoom_pictures_shown(), (std::vector<std::string>{"gem1_b", "gem2_b"}));
}

TEST(Room1Zoom, WithTheTurnedFirstMemoShowsOnlyItsPicture) {
    Inventory room;
    // Zooming on a gem first switches gem1_b on inside the panel, which gives the second zoom an
    // old picture to clear.
    room.gem1->set_active(true);
    room.hold(item::gem);
    room.press(*room.zoom);
    // Closes the panel and brings the arrows back by hand. This does not touch gem1_b, so the next
    // zoom has to switch it off itself.
    room.canvas2->set_active(false);
    room.move->set_active(true);

    room.hold(item::memo1_2);
    room.press(*room.zoom);
    // An exact list, so a gem picture left on from the first zoom would fail the test.
    EXPECT_EQ(room.zoom_pictures_shown(), std::vector<std::string>{"memo1_2_b"});
    EXPECT_TRUE(room.canvas2->shown());
}

// With nothing to show, the press must not open an empty panel, because that would also take the
// arrows away.
TEST(Room1Zoom, WithNothingInHandLeavesPanelAndArrowsAlone) {
    Inventory room;
    room.press(*room.zoom);
    EXPECT_TRUE(room.zoom_pictures_shown().empty());
    EXPECT_FALSE(room.canvas2->active_self());
    EXPECT_TRUE(room.move->active_self());
    EXPECT_TRUE(room.sounds().empty());
}

// ------------------------------------------------------------ pick-ups

TEST(Room1PickUps, PenShowsItsIconAndThenIgnoresPresses) {
    Inventory room;
    GameObject& with = room.picture("pen1");
    // The picture without the pen starts hidden; a pick-up swaps it with the one above, so the pen
    // seems to leave the room.
    GameObject& without = room.picture("pen2", false);
    GameObject& spot = room.spot("get_pen", {2, 0});
    room.add<frame::Pick_up>(spot, "Get_pen", [&](frame::Pick_up& g) {
        g.back1 = &with;
        g.back2 = &without;
        g.item = room.pen;
        g.itemget = {"itemget"};
    });
    room.press(spot);
    EXPECT_EQ(room.sounds(), std::vector<std::string>{"itemget"});
    EXPECT_FALSE(with.active_self());
    EXPECT_TRUE(without.active_self());
    EXPECT_TRUE(room.pen->shown());
    EXPECT_EQ(room.in_hand(), 0);  // shown, not taken in hand

    // The hotspot stays in the scene but does nothing any more.
    with.set_active(true);
    // The picture with the pen was switched on again just before, so a second pick-up would show
    // itself by hiding it as well as by its sound.
    room.press(spot);
    EXPECT_FALSE(spot.destroyed());
    EXPECT_TRUE(room.sounds().empty());
    EXPECT_TRUE(with.active_self());
}

// Two presses landing in one frame pick the item up once: one itemget.
TEST(Room1PickUps, TwoPressesInOneFramePickUpOnce) {
    // The two kinds finish differently: Get_pen leaves its hotspot in the scene and Get_usb
    // destroys it. Both must ignore the second press, and the pen icon serves as the item for
    // either.
    for (const char* kind : {"Get_pen", "Get_usb"}) {
        Inventory room;
        GameObject& with = room.picture("with");
        GameObject& without = room.picture("without", false);
        GameObject& spot = room.spot("spot", {2, 0});
        room.add<frame::Pick_up>(spot, kind, [&](frame::Pick_up& g) {
            g.back1 = &with, g.back2 = &without, g.item = room.pen, g.itemget = {"itemget"};
        });
        Vec2 p;
        ASSERT_TRUE(room.world.press_point(spot, p));
        // These go straight to the world so that no frame runs in between. The room's own press()
        // lets a frame pass, which would not test the same case.
        room.world.press(p);
        room.world.press(p);
        room.frames(1);
        EXPECT_EQ(room.sounds(), std::vector<std::string>{"itemget"}) << kind;
        EXPECT_TRUE(room.pen->shown()) << kind;
    }
}

TEST(Room1PickUps, UsbLeavesThePenInHandAndIsGone) {
    Inventory room;
    room.pen->set_active(true);
    // Puts the pen in hand first, to show that a pick-up adds to the bar without changing what is
    // held.
    room.press(*room.pen);
    GameObject& with = room.picture("shelf1_box2open1");
    GameObject& without = room.picture("shelf1_box2open2", false);
    GameObject& spot = room.spot("get_usb", {2, 0});
    room.add<frame::Pick_up>(spot, "Get_usb", [&](frame::Pick_up& g) {
        g.back1 = &with;
        g.back2 = &without;
        g.item = room.usb;
        g.itemget = {"itemget"};
    });
    room.press(spot);
    EXPECT_EQ(room.in_hand(), item::pen);
    EXPECT_TRUE(room.usb->shown());
    // Unlike the pen's hotspot, this one is removed after the pick-up.
    EXPECT_TRUE(spot.destroyed());
}

// ------------------------------------------------------------ memo turns

struct MemoTurns : Inventory {
    // This hotspot needs the pen in hand and spends it, while memo2_turn below needs no other item
    // and keeps answering.
    GameObject& pen_on_memo = spot("get_memo1_2", {2, 0});
    GameObject& memo2_turn = spot("get_memo2_2", {-2, 0});
    MemoTurns() {
        add<Get_memo1_2>(pen_on_memo, "Get_memo1_2", [&](Get_memo1_2& g) {
            g.memo1_1 = memo1_1;
            // The slash names a child of the panel. A turn swaps the bar icon and the zoom picture
            // together, so the script needs both pairs.
            g.memo1_1_b = &obj("canvas2/memo1_1_b");
            g.memo1_2 = memo1_2;
            g.memo1_2_b = &obj("canvas2/memo1_2_b");
            g.pen = pen;
            g.memo1 = {"memo1"};
        });
        add<Get_memo2_2>(memo2_turn, "Get_memo2_2", [&](Get_memo2_2& g) {
            g.memo2_1 = memo2_1;
            g.memo2_1_b = &obj("canvas2/memo2_1_b");
            g.memo2_2 = memo2_2;
            g.memo2_2_b = &obj("canvas2/memo2_2_b");
            g.memo2 = {"memo2"};
        });
    }
};

TEST(Room1MemoTurns, PenOnTheMemoWithoutThePenDoesNothing) {
    MemoTurns room;
    room.pen->set_active(true);
    room.memo1_1->set_active(true);
    // The pen is in the bar, but the memo is what is held. Owning the pen is not enough; it must
    // be in hand.
    room.press(*room.memo1_1);
    room.press(room.pen_on_memo);
    EXPECT_EQ(room.in_hand(), item::memo1_1);
    EXPECT_TRUE(room.memo1_1->shown());
    EXPECT_FALSE(room.memo1_2->active_self());
    EXPECT_FALSE(spent(*room.pen));
    EXPECT_TRUE(room.sounds().empty());
}

TEST(Room1MemoTurns, PenOnTheMemoSpendsThePenAndHandsTheSecondState) {
    MemoTurns room;
    room.pen->set_active(true);
    room.memo1_1->set_active(true);
    room.press(*room.pen);
    room.press(room.pen_on_memo);
    EXPECT_TRUE(spent(*room.pen));
    // The hand goes straight from the pen to the turned memo, so the player needn't pick the memo
    // again.
    EXPECT_EQ(room.in_hand(), item::memo1_2);
    EXPECT_EQ(room.sounds(), std::vector<std::string>{"memo1"});
    EXPECT_TRUE(room.memo1_2->shown());
    EXPECT_FALSE(room.memo1_1->active_self());
    // Checks the picture's own switch, because the panel has not been opened in this test.
    EXPECT_TRUE(room.obj("canvas2/memo1_2_b").active_self());
    room.frames(1);
    EXPECT_TRUE(room.lit("memo1_bg"));
    EXPECT_FALSE(room.lit("pen_bg"));

    // The pen is spent, so the hotspot can never act again.
    room.press(*room.pen);
    // The press on the spent pen must not put it back in hand; if it did, this would play "memo1"
    // again.
    room.press(room.pen_on_memo);
    EXPECT_TRUE(room.sounds().empty());
}

TEST(Room1MemoTurns, TurningTheSecondMemoKeepsItsBackdropLit) {
    MemoTurns room;
    room.memo2_1->set_active(true);
    room.press(*room.memo2_1);
    room.frames(1);
    EXPECT_TRUE(room.lit("memo2_bg"));
    room.press(room.memo2_turn);
    EXPECT_EQ(room.in_hand(), item::memo2_2);
    EXPECT_EQ(room.sounds(), std::vector<std::string>{"memo2"});
    EXPECT_TRUE(room.memo2_2->shown());
    EXPECT_FALSE(room.memo2_1->active_self());
    // Read without waiting another frame: both memo states use this backdrop, so it must not go
    // dark while the hand changes from index 4 to 5.
    EXPECT_TRUE(room.lit("memo2_bg"));
    // It answers every press.
    room.press(room.memo2_turn);
    EXPECT_EQ(room.sounds(), std::vector<std::string>{"memo2"});
}

TEST(Room1MemoTurns, TurningTheSecondMemoAfterTakingAnotherItemLeavesOnlyTheMemoInHand) {
    MemoTurns room;
    room.memo2_1->set_active(true);
    room.pen->set_active(true);
    room.press(*room.memo2_1);
    room.press(*room.zoom);  // the panel shows the memo; the bar stays pressable
    // Replaces the memo in hand with the pen, so the turn below starts while a different item is
    // held.
    room.press(*room.pen);
    room.press(room.memo2_turn);
    EXPECT_EQ(room.in_hand(), item::memo2_2);
    room.frames(1);
    EXPECT_TRUE(room.lit("memo2_bg"));
    // The turn must drop the pen as well as take the memo; otherwise two backdrops would be lit at
    // once.
    EXPECT_FALSE(room.lit("pen_bg"));
}

// ------------------------------------------------------------ exit door

struct DoorRoom : Inventory {
    GameObject& door = spot("door", {0, 0}, {3, 5});
    GameObject& shut = picture("main2");
    GameObject& opening = picture("main2_open1", false);
    GameObject& open = picture("main2_open2", false);
    GameObject& move2 = picture("move2");
    DoorRoom() {
        add<Script>(door, "Door_open", [&](Script& d) {
            set_field(d, "main2", &shut);
            set_field(d, "main2_open1", &opening);
            set_field(d, "main2_open2", &open);
            set_field(d, "key", key);
            // The script's clip fields have the same names as the clips, so one string serves as
            // both field and value.
            for (const char* clip : {"doorclose", "doorkey", "dooropen"}) set_field(d, clip, Clip{clip});
            set_field(d, "move", move);
            set_field(d, "move2", &move2);
        });
    }
};

TEST(Room1Door, PressedWithoutTheKeyRattlesAndKeepsTheItemInHand) {
    // The small key is included because it is a different item from the door's key and must not
    // open it.
    for (int held : {0, item::pen, item::skey}) {
        DoorRoom room;
        if (held) room.hold(held);
        room.press(room.door);
        EXPECT_EQ(room.sounds(), std::vector<std::string>{"doorclose"}) << held;
        EXPECT_EQ(room.in_hand(), held);
        EXPECT_TRUE(room.shut.active_self());
        EXPECT_TRUE(room.move->active_self());
        // Longer than the 1.3 s that leaving takes with the right key, so a fade that started late
        // would be seen.
        room.wait(2);
        EXPECT_FALSE(room.world.fade().active);
        room.press(room.door);  // still takes presses
        EXPECT_EQ(room.sounds(), std::vector<std::string>{"doorclose"});
    }
}

TEST(Room1Door, WithTheKeySpendsItAtOnceAndLeavesForTheSelectScreen) {
    // Runs once for a first escape and once with the room already marked as cleared, since the
    // stored value must end as 1 both times and not count up.
    for (int before : {0, 1}) {
        DoorRoom room;
        if (before) room.kit.store.set("main2", 1);
        room.key->set_active(true);
        room.press(*room.key);
        room.press(room.door);
        EXPECT_TRUE(spent(*room.key));
        EXPECT_EQ(room.in_hand(), 0);
        // With the hit area off, no further press can reach the door and start the sequence again
        // while it runs.
        EXPECT_FALSE(room.door.hit_area()->enabled());
        EXPECT_FALSE(room.move->active_self());
        EXPECT_FALSE(room.move2.active_self());
        EXPECT_EQ(room.sounds(), std::vector<std::string>{"doorkey"});

        // The sounds come in steps: "doorkey" with the press, then "dooropen" along with the
        // half-open picture by 0.6 s.
        room.wait(0.6);
        EXPECT_EQ(room.sounds(), std::vector<std::string>{"dooropen"});
        EXPECT_FALSE(room.shut.active_self());
        EXPECT_TRUE(room.opening.active_self());

        // 0.6 s and 0.7 s make 1.3 s, less one frame, so this is the last moment before leaving
        // begins.
        room.wait(0.7 - TestWorld::kFrame);
        EXPECT_FALSE(room.world.fade().active);
        // Nothing has been written yet; the save comes with the fade, not with the key press.
        EXPECT_EQ(room.kit.store.saves(), 0);
        // Sets the flag directly because the hand was already emptied when the key was spent. The
        // empty hand checked below therefore proves a second clearing at the moment of leaving.
        room.flags().set(item::pen, true);  // anything in hand is dropped on leaving
        room.frames(1);                     // 1.3 s after the press
        EXPECT_TRUE(room.world.fade().active);
        EXPECT_EQ(room.world.fade().target, "RoomSelect");
        EXPECT_DOUBLE_EQ(room.world.fade().seconds, 2.0);
        EXPECT_TRUE(room.open.active_self());
        EXPECT_FALSE(room.opening.active_self());
        EXPECT_EQ(room.in_hand(), 0);
        // Reads the saved data rather than the live values, so setting "main2" without saving it
        // would not pass.
        EXPECT_EQ(room.kit.store.saved().at("main2"), 1);
    }
}

}  // namespace
}  // namespace sr::test::room1
