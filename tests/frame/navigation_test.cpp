// View steps, pick-ups, item uses, utility buttons and the item zoom panel.
#include <gtest/gtest.h>

#include <utility>

#include "frame/flags/flags.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

using test::TestWorld;

// Plays through the basic moves of a room: stepping between views, picking an item up, using it on
// a hotspot, looking at it in the zoom panel and pressing utility buttons. Room loads a fixture
// scene and offers short ways to its objects, camera and sounds, and Zoom builds a panel on top of
// it. An item goes from hotspot to icon, a press on the icon sets its flag as the item in hand,
// and using or zooming it reads that flag, so the tests press in this order.
struct Room {
    TestWorld tw{test::fixtures() + "/frame_a"};
    Room() {
        EXPECT_TRUE(tw.world.load_scene("Room"));
        tw.frames(1);
        // Whatever the scene plays on opening is dropped, so the counts in the tests start from
        // zero.
        tw.kit.audio.clear_events();
    }
    GameObject& obj(const char* name) { return tw.obj(name); }
    Vec3 camera() { return obj("maincamera").world_position(); }
    const std::string& se() const { return std::as_const(tw.kit.audio).state(Channel::Effects).clip; }
    size_t sounds() const { return tw.kit.audio.events().size(); }
};

TEST(ViewSteps, TwoStepsRightAndOneLeftLeaveTheCameraOneViewRight) {
    Room r;
    const Vec3 start = r.camera();
    r.tw.press("move_right");
    r.tw.press("move_right");
    r.tw.press("move_left");
    // Two steps of 20 to the right and one of 20 back leave 20. The comparison is with the
    // camera's own start, so the scene may place it anywhere.
    EXPECT_EQ(r.camera(), (start + Vec3{20, 0, 0}));
}

// Gives how far one press of the arrow moves the camera, in a world that holds little else. The
// start position is subtracted, so the z of -10 cancels out and the result is the bare step. The
// camera pointer is set before add_script takes ownership of the script.
template <class Step>
Vec3 after_one_step() {
    TestWorld tw;
    GameObject& cam = tw.world.create_object("maincamera");
    cam.set_local_position({0, 0, -10});
    cam.add_camera();
    GameObject& arrow = tw.icon("arrow");
    auto s = std::make_unique<Step>();
    s->maincamera = &cam;
    arrow.add_script(std::move(s));
    tw.press(arrow);
    return cam.world_position() - Vec3{0, 0, -10};
}

TEST(ViewSteps, EachStepMovesOneGridCell) {
    EXPECT_EQ(after_one_step<Move_left>(), (Vec3{-20, 0, 0}));
    EXPECT_EQ(after_one_step<Move_right>(), (Vec3{20, 0, 0}));
    EXPECT_EQ(after_one_step<Move_up>(), (Vec3{0, 10, 0}));
    EXPECT_EQ(after_one_step<Move_down>(), (Vec3{0, -10, 0}));
}

// A far view's item: one tap steps to where it lies and takes it there, by
// the pick-up's own press, in the same frame; once it is gone the tap only steps.
TEST(PressThrough, StepsToTheCloseUpAndPressesWhatLiesThere) {
    TestWorld tw{test::fixtures() + "/frame_a"};
    ASSERT_TRUE(tw.world.load_scene("Through"));
    tw.frames(1);
    tw.press("far_key");  // in the same frame
    EXPECT_EQ(tw.obj("maincamera").world_position(), (Vec3{20, 0, -10}));
    EXPECT_TRUE(tw.obj("key_icon").shown());
    EXPECT_TRUE(tw.obj("desk_empty").shown());
    EXPECT_EQ(tw.world.find("key_spot"), nullptr);

    // The camera is put back to the first view, so the x of 20 below comes from the second tap and
    // is not left over from the first.
    tw.obj("maincamera").set_local_position({0, 0, -10});
    tw.press("far_key");
    tw.frames(1);
    EXPECT_EQ(tw.obj("maincamera").world_position(), (Vec3{20, 0, -10}));
}

TEST(GetItem, ShowsTheIconWithoutTakingItInHandAndCannotBePressedAgain) {
    Room r;
    Vec2 at;
    // The screen point is looked up once, while the hotspot still exists. Later presses go to the
    // bare point, as a finger would, and that still works after the hotspot has gone.
    ASSERT_TRUE(r.tw.world.press_point(r.obj("key_spot"), at));
    r.tw.world.press(at);
    r.tw.world.press(at);  // a double tap lands in the same frame
    r.tw.frames(1);
    EXPECT_EQ(r.sounds(), 1u);
    EXPECT_EQ(r.se(), "itemget");
    EXPECT_FALSE(r.obj("desk_full").shown());
    EXPECT_TRUE(r.obj("desk_empty").shown());
    EXPECT_TRUE(r.obj("key_icon").shown());
    // Flag 1 means the key is in hand. Picking it up shows the icon, but the player still has to
    // press the icon to select it.
    EXPECT_FALSE(flags(r.tw.world).get(1));
    EXPECT_EQ(r.tw.world.find("key_spot"), nullptr);

    r.tw.world.press(at);
    r.tw.frames(1);
    EXPECT_EQ(r.sounds(), 1u);
}

TEST(UseItem, WithTheWrongItemOrNoneDoesNothingAndPlaysNoSound) {
    Room r;
    r.tw.press("key_spot");
    r.tw.press("move_right");
    r.tw.kit.audio.clear_events();
    // The key has been picked up but not selected. The first round presses the door empty-handed,
    // the second with the lamp selected. The sounds are not cleared between the rounds, so
    // selecting the lamp has to be silent too.
    for (bool lamp_in_hand : {false, true}) {
        if (lamp_in_hand) r.tw.press("lamp_icon");
        r.tw.press("door_spot");
        EXPECT_EQ(r.sounds(), 0u);
        EXPECT_TRUE(r.obj("door_shut").shown());
        EXPECT_FALSE(r.obj("door_open").shown());
        EXPECT_TRUE(takes_presses(&r.obj("key_icon")));
    }
    EXPECT_TRUE(flags(r.tw.world).get(2)) << "the lamp stays in hand";
}

TEST(UseItem, WithTheRightItemSpendsItAndTheHotspotIsGone) {
    Room r;
    r.tw.press("key_spot");
    r.tw.press("key_icon");
    ASSERT_TRUE(flags(r.tw.world).get(1));
    r.tw.press("move_right");
    r.tw.press("door_spot");

    // A spent item is not removed from the bar: its icon stays visible at half alpha, takes no
    // more presses and so cannot be selected again.
    GameObject& key = r.obj("key_icon");
    EXPECT_FALSE(flags(r.tw.world).get(1));
    EXPECT_TRUE(key.shown());
    EXPECT_FALSE(takes_presses(&key));
    EXPECT_EQ(key.image()->colour(), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(r.se(), "itemuse");
    EXPECT_FALSE(r.obj("door_shut").shown());
    EXPECT_TRUE(r.obj("door_open").shown());
    EXPECT_EQ(r.tw.world.find("door_spot"), nullptr);
}

// A room's zoom button: a table of rows through the shared rule.
struct TestZoom : Script {
    GameObject *canvas2 = nullptr, *move = nullptr, *key_b = nullptr, *lamp_b = nullptr;
    // Each row pairs the flag number of an item with its picture, 1 for the key and 2 for the
    // lamp. Both rows run on every press, so the row of an item that is not in hand must not undo
    // what the other row opened.
    void on_press() override {
        zoom_row(world(), 1, key_b, canvas2, move);
        zoom_row(world(), 2, lamp_b, canvas2, move);
    }
};

// Adds a zoom panel, its two pictures, a close button and the zoom button to the loaded room.
// Members are initialised in the order they are declared, so r has to come before canvas2, and
// canvas2 before the children built inside it. The constructor ends by picking up the key, so that
// its icon can be pressed.
struct Zoom {
    Room r;
    GameObject& canvas2 = r.tw.icon("canvas2", {960, 540});
    GameObject& key_b = add_picture("key_b");
    GameObject& lamp_b = add_picture("lamp_b");
    GameObject& close = add_child(canvas2, "close", {1500, 100});
    GameObject& button = r.tw.icon("zoom", {1800, 980});
    Zoom() {
        canvas2.image()->set_size({1920, 1080});
        canvas2.set_active(false);
        auto z = std::make_unique<TestZoom>();
        z->canvas2 = &canvas2;
        z->move = &r.obj("move");
        z->key_b = &key_b;
        z->lamp_b = &lamp_b;
        button.add_script(std::move(z));
        r.tw.add<Closeitemabout>(close, "Closeitemabout", [&](Closeitemabout& c) {
            c.canvas2 = &canvas2;
            c.move = &r.obj("move");
        });
        r.tw.press("key_spot");
    }
    // The new object is handed over to its parent, which owns it from then on; the reference
    // returned is the one to keep.
    GameObject& add_child(GameObject& parent, const char* name, Vec2 at) {
        auto o = std::make_unique<GameObject>(r.tw.world, name);
        o->set_local_position({at.x, at.y, 0});
        o->add_image();
        return parent.add_child(std::move(o));
    }
    GameObject& add_picture(const char* name) {
        GameObject& p = add_child(canvas2, name, {960, 540});
        p.set_active(false);
        return p;
    }
};

TEST(ItemZoom, WithNothingInHandThePanelStaysClosedAndTheArrowsShown) {
    Zoom z;
    z.r.tw.press(z.button);
    EXPECT_FALSE(z.canvas2.shown());
    EXPECT_TRUE(z.r.obj("move").shown());
    // The pictures are asked for their own flag, because under a closed panel shown() would be
    // false even if a picture had been left on.
    EXPECT_FALSE(z.key_b.active_self());
    EXPECT_FALSE(z.lamp_b.active_self());
}

TEST(ItemZoom, OpenCloseSelectAnotherOpenShowsOnlyTheNewPicture) {
    Zoom z;
    TestWorld& tw = z.r.tw;
    tw.press("key_icon");
    tw.press(z.button);
    EXPECT_TRUE(z.canvas2.shown());
    EXPECT_TRUE(z.key_b.shown());
    EXPECT_FALSE(z.r.obj("move").shown()) << "the view cannot change under the panel";

    tw.press(z.close);
    EXPECT_FALSE(z.canvas2.shown());
    EXPECT_TRUE(z.r.obj("move").shown());

    tw.press("lamp_icon");
    tw.press(z.button);
    EXPECT_TRUE(z.lamp_b.shown());
    // The key's picture was on when the panel was closed, so opening it for the lamp has to switch
    // that picture off.
    EXPECT_FALSE(z.key_b.active_self());
}

TEST(SetActive, ShowsOrHidesItsObjectByItsState) {
    TestWorld tw;
    GameObject& target = tw.icon("target", {100, 100});
    // The states hide a visible target, show a hidden one, and then show one that is already
    // visible, which has to leave it visible.
    for (bool state : {false, true, true}) {
        GameObject& button = tw.icon("button", {960, 540});
        tw.add<Set_active>(button, "Set_active", [&](Set_active& s) {
            s.obje = &target;
            s.state = state;
        });
        tw.press(button);
        EXPECT_EQ(target.active_self(), state);
        // The next round puts a new button at the same point, so the old one is destroyed and a
        // frame run first; otherwise two buttons would lie under the press.
        button.destroy();
        tw.frames(1);
    }
}

TEST(OpenUrl, OpensItsOwnAddressOrElseTheWalkthroughSetting) {
    struct Case {
        std::string url, opened;
    };
    for (const Case& c : {Case{"https://example.org/help", "https://example.org/help"},
                          Case{"", "https://example.org/walkthrough"}}) {
        // Each case gets its own kit and world, so the one address in opened() can only have come
        // from this case's press.
        headless::Kit kit;
        ScriptRegistry reg = game_registry();
        Settings settings;
        settings.walkthrough_url = "https://example.org/walkthrough";
        World w(kit.services(), reg, Assets{test::fixtures() + "/frame_a"}, settings);
        GameObject& layer = w.create_object("layer");
        layer.add_canvas();
        auto link = std::make_unique<GameObject>(w, "link");
        link->set_local_position({960, 540, 0});
        link->add_image();
        GameObject& o = layer.add_child(std::move(link));
        auto s = reg.create("Open_url");
        static_cast<Open_url&>(*s).url = c.url;
        o.add_script(std::move(s));
        w.press({960, 540});
        w.step(1.0 / 60);
        ASSERT_EQ(kit.device.opened().size(), 1u) << c.url;
        EXPECT_EQ(kit.device.opened()[0], c.opened);
    }
}

}  // namespace
}  // namespace sr::frame
