// Screen fit, captions by system language and the banner.
#include <gtest/gtest.h>

#include <string>

#include "frame/device/device.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

// Runs the device scripts in real fixture scenes against a headless device. The screen size,
// language or fullscreen permission is set before load_scene, because the scripts act on it while
// the scene loads or in its first frames; the tests then read what is shown, the camera's viewport
// or the banner requests. Most tests repeat one scene for each device setting, with a new world
// each time so that nothing carries over.
std::string assets() { return test::fixtures() + "/frame_b"; }

// The picture keeps 16:9, fills the tighter side and is centred on the other. At 2048x1536 the
// height is 2048 * 9 / 16 = 1152, which is 0.75 of 1536, leaving 0.125 above and below. The
// viewport is read before any frame, so it has to be set during the load.
TEST(CameraAndroid, FitsA16By9PictureCentredOnAnyScreen) {
    struct Case {
        int w, h;
        Rect want;
    } cases[] = {
        {1920, 1080, {0, 0, 1, 1}},
        {2340, 1080, {(1 - 0.8205128f) / 2, 0, 0.8205128f, 1}},  // bars left and right
        {2048, 1536, {0, 0.125f, 1, 0.75f}},                      // bars top and bottom
        {1080, 1920, {0, (1 - 0.31640625f) / 2, 1, 0.31640625f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        test::TestWorld tw(assets());
        tw.kit.device.set_screen(c.w, c.h);
        ASSERT_TRUE(tw.world.load_scene("Room2"));
        Camera* cam = tw.world.main_camera();
        ASSERT_NE(cam, nullptr);
        const Rect& v = cam->viewport();
        EXPECT_NEAR(v.x, c.want.x, 1e-5);
        EXPECT_NEAR(v.y, c.want.y, 1e-5);
        EXPECT_NEAR(v.w, c.want.w, 1e-5);
        EXPECT_NEAR(v.h, c.want.h, 1e-5);
        tw.frames(1);
        // Once the viewport is set the script has no more to do, and it is gone from the camera
        // after one frame.
        EXPECT_EQ(tw.obj("maincamera").script<Camera_android>(), nullptr);
    }
}

// With either side 0 there is no ratio to work out, so the whole screen is returned instead of
// dividing by zero.
TEST(CameraAndroid, KeepsTheWholeScreenWhenNoSizeIsKnown) {
    EXPECT_EQ(fit_16_9(0, 0), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(fit_16_9(1920, 0), (Rect{0, 0, 1, 1}));
}

// Both sets are checked in each language, since a caption left on in the wrong language would
// overlap its counterpart unnoticed.
TEST(Language, ShowsTheTitleInJapaneseOnlyForJapanese) {
    const char* jp[] = {"text1jp", "text2jp", "text3jp", "start_text_jp", "howto_text_jp", "option_text_jp",
                        "walkthrough_text_jp"};
    const char* en[] = {"text1en", "text2en", "text3en", "start_text_en", "howto_text_en", "option_text_en",
                        "walkthrough_text_en"};
    for (sr::Language lang : {sr::Language::Japanese, sr::Language::English}) {
        test::TestWorld tw(assets());
        tw.kit.device.set_language(lang);
        ASSERT_TRUE(tw.world.load_scene("Title"));
        tw.frames(1);
        bool japanese = lang == sr::Language::Japanese;
        for (const char* n : jp) EXPECT_EQ(tw.obj(n).shown(), japanese) << n;
        for (const char* n : en) EXPECT_EQ(tw.obj(n).shown(), !japanese) << n;
    }
}

TEST(Language2, ShowsItsTwoCaptionsInTheSystemLanguage) {
    for (sr::Language lang : {sr::Language::Japanese, sr::Language::English}) {
        test::TestWorld tw(assets());
        tw.kit.device.set_language(lang);
        ASSERT_TRUE(tw.world.load_scene("Room6"));
        GameObject *e1 = &tw.icon("e1"), *j1 = &tw.icon("j1"), *e2 = &tw.icon("e2"), *j2 = &tw.icon("j2");
        // With the four captions off beforehand, any that is on after the frame was switched on by
        // the script.
        for (GameObject* o : {e1, j1, e2, j2}) o->set_active(false);
        GameObject& holder = tw.world.create_object("captions");
        tw.add<Language2>(holder, "Language2", [&](Language2& l) {
            l.english1 = e1, l.japanese1 = j1, l.english2 = e2, l.japanese2 = j2;
        });
        tw.frames(1);
        bool japanese = lang == sr::Language::Japanese;
        EXPECT_EQ(j1->active_self() && j2->active_self(), japanese);
        EXPECT_EQ(e1->active_self() && e2->active_self(), !japanese);
        // The two checks above join the captions with "and", so a single wrong caption would slip
        // through: in Japanese, e1 alone makes e1 && e2 false, as expected. The "or" here catches
        // it.
        EXPECT_FALSE(japanese ? e1->active_self() || e2->active_self() : j1->active_self() || j2->active_self());
    }
}

// The world is built by hand because the ad unit and the banner switch come in through Settings at
// construction.
TEST(Admob, AsksForOneTopBannerWithTheSettingsAdUnit) {
    for (bool on : {true, false}) {
        headless::Kit kit;
        ScriptRegistry registry = game_registry();
        Settings settings;
        settings.ad_unit_id = "unit-from-settings";
        settings.banner = on;
        World world(kit.services(), registry, Assets{assets()}, settings);
        ASSERT_TRUE(world.load_scene("Title"));
        // Ten steps rather than one, so that a request repeated each frame would show up as more
        // than one.
        for (int i = 0; i < 10; ++i) world.step(1.0 / 60);
        if (on) {
            ASSERT_EQ(kit.banner.requests().size(), 1u);
            EXPECT_EQ(kit.banner.requests()[0], "unit-from-settings");
        } else {
            EXPECT_TRUE(kit.banner.requests().empty());
        }
    }
}

// The option row is shown only where the device allows fullscreen. Its caption must follow the
// device's real state, because the browser can leave fullscreen without the button being pressed.
TEST(OptionFullscreen, ShowsOnlyWhereTheGameCanTakeTheScreenAndFollowsTheScreenBothWays) {
    for (bool can : {false, true}) {
        SCOPED_TRACE(can ? "the page" : "the desktop");
        test::TestWorld tw(test::game_assets());
        tw.kit.device.allow_fullscreen(can);
        ASSERT_TRUE(tw.world.load_scene("Title"));
        tw.frames(2);
        tw.press("option");
        tw.wait(0.3);
        ASSERT_TRUE(tw.obj("canvas5").shown());
        EXPECT_EQ(tw.obj("option_fullscreen").shown(), can);
        EXPECT_TRUE(tw.obj("option_bgm").shown());
        if (!can) continue;
        tw.press("option_fullscreen");
        EXPECT_TRUE(tw.kit.device.fullscreen());
        EXPECT_TRUE(tw.obj("fullscreen_leave").shown());
        tw.kit.device.set_fullscreen(false);  // the browser gave the screen back (Esc)
        tw.frames(1);
        EXPECT_FALSE(tw.obj("fullscreen_leave").shown());
        // Fullscreen was left from outside, so the first press must enter and the second leave. A
        // button going by a remembered "on" would do the reverse and end in fullscreen.
        tw.press("option_fullscreen");
        tw.press("option_fullscreen");
        EXPECT_FALSE(tw.kit.device.fullscreen());
    }
}

}  // namespace
}  // namespace sr::frame
