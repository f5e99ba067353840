// Room 1's furniture: camera jumps, the small-key box, the computer and the owl.
#include <gtest/gtest.h>

#include "frame/navigation/navigation.h"
#include "rooms/room1/furniture.h"
#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

using namespace sr::rooms::room1;

// ------------------------------------------------------------ camera jumps

struct JumpCase {
    const char* hotspot;
    // Added to the camera's position. The z part is 0 in the table below, so the camera keeps its
    // depth of -10.
    Vec3 offset;
    const char* sound;
};

class Room1CameraJumps : public ::testing::TestWithParam<JumpCase> {};

// Loaded from a scene, so the sound field is set by the name it is given.
TEST_P(Room1CameraJumps, MoveTheCameraByTheirOffsetAndPlayTheirSoundOnEveryPress) {
    TestWorld tw(fixtures() + "/room1");
    ASSERT_TRUE(tw.world.load_scene("Jumps")) << tw.kit.log.errors().front();
    GameObject& cam = tw.obj("maincamera");
    for (int press = 0; press < 2; ++press) {
        // Both presses start from the same place. Without the reset the second would end two
        // offsets away, for example at y 20 instead of 10 for move_box1open.
        cam.set_local_position({0, 0, -10});
        // Clears the first press's sound, so the count of one below holds for the second press as
        // well.
        tw.kit.audio.clear_events();
        tw.press(GetParam().hotspot);
        EXPECT_EQ(cam.world_position(), (Vec3{0, 0, -10} + GetParam().offset));
        ASSERT_EQ(tw.kit.audio.events().size(), 1u);
        EXPECT_EQ(tw.kit.audio.events()[0].clip, GetParam().sound);
    }
}

// A hotspot's sound can't be worked out from its name: move_box2open and move_box_box2 share
// "box2open", and the three plant hotspots share "plant" while jumping 10, 20 and 30 up.
INSTANTIATE_TEST_SUITE_P(
    EveryJump, Room1CameraJumps,
    ::testing::Values(JumpCase{"move_box1open", {0, 10, 0}, "box1open"},
                      JumpCase{"move_box2open", {0, -10, 0}, "box2open"},
                      JumpCase{"move_box_box2", {20, 0, 0}, "box2open"},
                      JumpCase{"move_kinko_open", {0, -10, 0}, "kinko"},
                      JumpCase{"move_plant1_plant", {0, 10, 0}, "plant"},
                      JumpCase{"move_plant2_plant", {0, 20, 0}, "plant"},
                      JumpCase{"move_plant3_plant", {0, 30, 0}, "plant"},
                      JumpCase{"move_sofa1", {0, 10, 0}, "sofa"}, JumpCase{"move_sofa2", {0, -10, 0}, "sofa"}));

// ------------------------------------------------------------ small-key box

struct KeyBox : Room1World {
    GameObject& box = spot("move_box_box1", {0, 0}, {3, 2});
    GameObject& skey = bar_icon("skey", 6, true);
    // The pen serves as the wrong item: the tests hold it to show that the box neither accepts nor
    // spends it.
    GameObject& pen = bar_icon("pen", 0, true);
    GameObject& shut = picture("table_box1close");
    GameObject& open = picture("table_box1open1", false);
    GameObject& get_gem2 = picture("get_gem2", false);
    KeyBox() {
        // The icons need their item scripts so that a press on the small key takes it in hand, as
        // the opening test does.
        add<Script>(skey, "Item_skey");
        add<Script>(pen, "Item_pen");
        add<Move_box_box1>(box, "Move_box_box1", [&](Move_box_box1& b) {
            b.maincamera = camera, b.skey = &skey, b.table_box1close = &shut, b.table_box1open1 = &open;
            b.get_gem2 = &get_gem2, b.boxclose = {"boxclose"}, b.boxkey2 = {"boxkey2"}, b.box2open = {"box2open"};
        });
        frames(1);
    }
};

TEST(Room1KeyBox, LockedItGivesAGlimpseAboveWithARattle) {
    // An empty hand (0) and a wrong item must behave alike, and the hand must be unchanged
    // afterwards.
    for (int held : {0, item::pen}) {
        KeyBox k;
        k.hold(held);
        k.press(k.box);
        EXPECT_EQ(k.camera_at(), (Vec3{0, 10, -10}));
        EXPECT_EQ(k.sounds(), std::vector<std::string>{"boxclose"});
        // The glimpse lasts 0.2 s. One frame before that the camera is still at y 10, and the next
        // frame brings it back to 0.
        k.wait(0.2 - TestWorld::kFrame);
        EXPECT_EQ(k.camera_at(), (Vec3{0, 10, -10}));
        k.frames(1);
        EXPECT_EQ(k.camera_at(), (Vec3{0, 0, -10}));
        EXPECT_TRUE(k.shut.active_self());
        EXPECT_EQ(k.in_hand(), held);
    }
}

// A view press during the glimpse (the close-up's back arrow) must not
// leave the camera a view below the table when the glimpse ends.
TEST(Room1KeyBox, TheGlimpseReturnsToTheViewItStartedFrom) {
    KeyBox k;
    // Placed at y 7 so that it lies in the view the glimpse shows, which is centred on y 10.
    GameObject& back = k.spot("move_box1_back", {0, 7}, {1, 1});
    k.add<frame::Move_down>(back, "Move_down", [&](frame::Move_down& m) { m.maincamera = k.camera; });
    k.press(k.box);
    k.press(back);
    // The arrow has already taken the camera from y 10 down to 0 while the glimpse is still
    // running.
    EXPECT_EQ(k.camera_at(), (Vec3{0, 0, -10}));
    k.wait(0.2);
    // The end of the glimpse has to restore the starting position. Stepping down by 10 from
    // wherever the camera is would leave it at y -10.
    EXPECT_EQ(k.camera_at(), (Vec3{0, 0, -10}));
}

TEST(Room1KeyBox, TheSmallKeyOpensItWhereItStandsAndLaterPressesLookInside) {
    KeyBox k;
    k.press(k.skey);
    // The opening press swaps the two box pictures and reveals the gem hotspot but leaves the
    // camera alone; only later presses look inside.
    k.press(k.box);
    EXPECT_TRUE(spent(k.skey));
    EXPECT_EQ(k.in_hand(), 0);
    EXPECT_FALSE(k.shut.active_self());
    EXPECT_TRUE(k.open.active_self());
    EXPECT_TRUE(k.get_gem2.active_self());
    EXPECT_EQ(k.sounds(), std::vector<std::string>{"boxkey2"});
    EXPECT_EQ(k.camera_at(), (Vec3{0, 0, -10}));

    for (int held : {0, item::pen}) {
        // The previous pass left the camera one view up, so it goes back to the start before the
        // next press.
        k.camera->set_local_position({0, 0, -10});
        k.hold(held);
        k.press(k.box);
        // Longer than the 0.2 s glimpse of the locked box, so a camera still at y 10 shows that
        // the open box keeps the view.
        k.wait(0.5);
        EXPECT_EQ(k.camera_at(), (Vec3{0, 10, -10}));
        EXPECT_EQ(k.sounds(), std::vector<std::string>{"box2open"});
        EXPECT_EQ(k.in_hand(), held);
        EXPECT_FALSE(spent(k.pen));
    }
}

// ------------------------------------------------------------ computer

struct Computer : Room1World {
    GameObject& pc = spot("table_pc_spot", {0, 0}, {3, 2});
    GameObject& table_pc = picture("table_pc");
    GameObject& table_pc_usb = picture("table_pc_usb", false);
    GameObject& table_pc2_usb = picture("table_pc2_usb", false);
    GameObject& table_pc3_usb = picture("table_pc3_usb", false);
    GameObject& table = picture("table");
    GameObject& table2 = picture("table2", false);
    GameObject& table3 = picture("table3", false);
    GameObject& usb = bar_icon("usb", 3, true);
    GameObject& folderopen = spot("folderopen", {4, 0});
    Computer() {
        // spot() leaves its object active, so the folder is hidden by hand; the computer's script
        // is what reveals it later.
        folderopen.set_active(false);
        add<Script>(usb, "Item_usb");
        add<Script>(pc, "Use_usb", [&](Script& u) {
            // Only the first entry names std::pair. The loop's element type is deduced from it and
            // the bare braces convert to that type, so at least one entry has to stay spelled out.
            for (auto [field, o] : {std::pair{"table_pc", &table_pc}, {"table_pc_usb", &table_pc_usb},
                                    {"table_pc2_usb", &table_pc2_usb}, {"table", &table}, {"table2", &table2},
                                    {"usb", &usb}, {"folderopen", &folderopen}})
                set_field(u, field, o);
            set_field(u, "usbin", Clip{"usbin"});
        });
        // This script takes over where the computer's stops: it receives table2 and table_pc2_usb,
        // which the first step switched on, and replaces them with table3 and table_pc3_usb.
        add<Script>(folderopen, "Folderopen", [&](Script& f) {
            for (auto [field, o] : {std::pair{"table2", &table2}, {"table3", &table3},
                                    {"table_pc2_usb", &table_pc2_usb}, {"table_pc3_usb", &table_pc3_usb}})
                set_field(f, field, o);
        });
        frames(1);
    }
};

TEST(Room1Computer, IgnoresPressesWithoutTheStick) {
    Computer c;
    c.press(c.pc);
    // Longer than the half second the computer takes to react, so a delayed reaction would show up
    // as well.
    c.wait(1);
    EXPECT_TRUE(c.sounds().empty());
    EXPECT_TRUE(c.table_pc.active_self());
    EXPECT_FALSE(spent(c.usb));
}

TEST(Room1Computer, TakesTheStickAtOnceAndShowsTheFolderHalfASecondLater) {
    Computer c;
    // Pressing the bar icon takes the stick in hand; the computer ignores a press without it.
    c.press(c.usb);
    c.press(c.pc);
    EXPECT_TRUE(spent(c.usb));
    EXPECT_TRUE(c.table2.active_self());
    EXPECT_TRUE(c.table_pc_usb.active_self());
    EXPECT_FALSE(c.table_pc.active_self());
    c.press(c.pc);  // a second press finds the stick gone
    // The second press used up one frame of the half second. Taking two frames off therefore stops
    // one frame before the change, and the frames(1) below lands on it.
    c.wait(0.5 - 2 * TestWorld::kFrame);
    // The stick's sound belongs to the end of the delay, not to the press that spends it.
    EXPECT_TRUE(c.sounds().empty());
    EXPECT_FALSE(c.folderopen.active_self());
    c.frames(1);
    EXPECT_EQ(c.sounds(), std::vector<std::string>{"usbin"});
    EXPECT_TRUE(c.table_pc2_usb.active_self());
    EXPECT_FALSE(c.table_pc_usb.active_self());
    EXPECT_TRUE(c.folderopen.shown());
    // The computer's hotspot has done its work once the folder appears; from here the folder
    // hotspot carries the sequence on.
    EXPECT_TRUE(c.pc.destroyed());

    c.press(c.folderopen);
    EXPECT_TRUE(c.table3.active_self());
    EXPECT_FALSE(c.table2.active_self());
    EXPECT_TRUE(c.table_pc3_usb.active_self());
    EXPECT_FALSE(c.table_pc2_usb.active_self());
    EXPECT_TRUE(c.folderopen.destroyed());
    EXPECT_TRUE(c.sounds().empty());
}

// ------------------------------------------------------------ owl

struct Owl : Room1World {
    GameObject& owl = spot("shelf1_owl_spot", {0, 0}, {2, 2});
    // Both gem icons start hidden, unlike the key and the stick above, because the owl's behaviour
    // depends on which of them have been found.
    GameObject& gem1 = bar_icon("gem1", 4);
    GameObject& gem2 = bar_icon("gem2", 5);
    GameObject& bare = picture("shelf1_owl");
    GameObject& setting = picture("shelf1_owl_gem1", false);
    GameObject& set = picture("shelf1_owl_gem2", false);
    GameObject& shelf1 = picture("shelf1");
    GameObject& shelf1_gem = picture("shelf1_gem", false);
    GameObject& use_memo2_2 = spot("use_memo2_2", {3, 0});
    Owl() {
        // Hidden at the start, since setting the gems is what reveals it.
        use_memo2_2.set_active(false);
        add<Use_gem>(owl, "Use_gem", [&](Use_gem& u) {
            u.gem1 = &gem1, u.gem2 = &gem2, u.shelf1_owl = &bare, u.shelf1_owl_gem1 = &setting;
            u.shelf1_owl_gem2 = &set, u.shelf1 = &shelf1, u.shelf1_gem = &shelf1_gem;
            u.use_memo2_2 = &use_memo2_2, u.kachi = {"kachi"};
        });
        add<Script>(use_memo2_2, "Use_memo2_2", [&](Script& u) { set_field(u, "maincamera", camera); });
        frames(1);
    }
};

TEST(Room1Owl, WithOnlyOneGemFoundDoesNothing) {
    // Tries each gem alone, in a fresh room, so neither one can stand in for the pair.
    for (bool first : {true, false}) {
        Owl o;
        (first ? o.gem1 : o.gem2).set_active(true);
        // Both gems share one item index, so the hand alone can't tell whether one or two were
        // found; the owl has to check the icons as well.
        o.hold(item::gem);
        o.press(o.owl);
        o.wait(1);
        EXPECT_EQ(o.in_hand(), item::gem);
        EXPECT_TRUE(o.sounds().empty());
        EXPECT_TRUE(o.bare.active_self());
        EXPECT_FALSE(o.owl.destroyed());
    }
}

TEST(Room1Owl, WithBothGemsInHandSetsThemAndShowsTheMemoHotspot) {
    Owl o;
    o.gem1.set_active(true);
    o.gem2.set_active(true);
    o.hold(item::gem);
    o.press(o.owl);
    EXPECT_TRUE(spent(o.gem1));
    EXPECT_TRUE(spent(o.gem2));
    // One shared index covers both gems, so emptying the hand once goes with spending both icons.
    EXPECT_EQ(o.in_hand(), 0);
    EXPECT_EQ(o.sounds(), std::vector<std::string>{"kachi"});
    EXPECT_FALSE(o.bare.active_self());
    EXPECT_TRUE(o.setting.active_self());
    // The in-between owl picture stays for 0.5 s. The memo hotspot is still hidden one frame
    // earlier, and the final pictures and the hotspot arrive together on the next.
    o.wait(0.5 - TestWorld::kFrame);
    EXPECT_FALSE(o.use_memo2_2.active_self());
    o.frames(1);
    EXPECT_FALSE(o.setting.active_self());
    EXPECT_TRUE(o.set.active_self());
    EXPECT_FALSE(o.shelf1.active_self());
    EXPECT_TRUE(o.shelf1_gem.active_self());
    EXPECT_TRUE(o.use_memo2_2.shown());
    // The owl's own hotspot is gone by the time the memo hotspot is shown, so the gems can't be
    // set twice.
    EXPECT_TRUE(o.owl.destroyed());
}

TEST(Room1Owl, TheTurnedSecondMemoLeadsOneViewUpEveryTime) {
    Owl o;
    o.use_memo2_2.set_active(true);
    // The unturned memo has a different index from the turned one, and with it the press must
    // leave the camera where it is.
    o.hold(item::memo2_1);
    o.press(o.use_memo2_2);
    EXPECT_EQ(o.camera_at(), (Vec3{0, 0, -10}));
    o.hold(item::memo2_2);
    for (int i = 0; i < 2; ++i) {
        // Without this reset the second press would start from y 10 and end at 20, so the check
        // would fail although the jump was right.
        o.camera->set_local_position({0, 0, -10});
        o.press(o.use_memo2_2);
        EXPECT_EQ(o.camera_at(), (Vec3{0, 10, -10}));
        EXPECT_EQ(o.in_hand(), item::memo2_2);  // used, not spent
    }
    EXPECT_TRUE(o.sounds().empty());
}

}  // namespace
}  // namespace sr::test::room1
