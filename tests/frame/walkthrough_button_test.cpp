// The title's walkthrough button: it opens the settings' page; when no
// browser can be opened it says where the page is, and the log says why.
#include <gtest/gtest.h>

#include <string>

#include "frame/hints/url_note.h"
#include "platform/headless/program.h"
#include "platform/sdl/settings.h"
#include "rooms/game.h"

namespace sr::frame {
namespace {

// Presses the title's walkthrough button once for each pairing of browser or no browser with
// English or Japanese, using the game's own assets and settings file. The device is told
// beforehand whether a browser opens; then the title is loaded, the button pressed and the notes
// read. With a browser both notes stay hidden; without one, the note in the player's language
// appears and later goes away.
TEST(WalkthroughButton, OpensTheSettingsPageOrSaysWhereItIsWhenNoBrowserOpens) {
    for (bool browser : {true, false}) {
        for (sr::Language lang : {sr::Language::English, sr::Language::Japanese}) {
            SCOPED_TRACE(std::string(browser ? "browser" : "no browser") + (lang == sr::Language::Japanese ? " ja" : " en"));
            headless::CollectingLog settings_log;
            headless::ProgramOptions options;
            options.language = lang;
            options.settings = sdl::load_settings(std::string(SIXROOMS_ASSETS) + "/settings.yaml", settings_log);
            ScriptRegistry registry = game_registry();
            headless::Program p(registry, SIXROOMS_ASSETS, options);
            p.kit.device.set_browser(browser);
            ASSERT_TRUE(p.world.load_scene("Title"));
            p.frames(1);
            GameObject* button = p.world.find("walkthrough");
            ASSERT_NE(button, nullptr);
            Vec2 at;
            ASSERT_TRUE(p.world.press_point(*button, at));
            p.world.press(at);
            p.frames(1);
            // The request is recorded whether or not a browser opens, so this holds in every
            // round.
            ASSERT_EQ(p.kit.device.opened().size(), 1u);
            EXPECT_EQ(p.kit.device.opened()[0], "walkthrough.html");
            GameObject& shown = *p.world.find(lang == sr::Language::Japanese ? "note_jp" : "note_en");
            GameObject& other = *p.world.find(lang == sr::Language::Japanese ? "note_en" : "note_jp");
            EXPECT_EQ(shown.shown(), !browser);
            EXPECT_FALSE(other.shown());
            if (browser) continue;
            EXPECT_NE(shown.text()->text().find("walkthrough.html"), std::string::npos) << shown.text()->text();
            EXPECT_FALSE(p.kit.log.errors().empty());
            // The show time is turned into frames at 60 a second, and six more give the note a
            // little slack to disappear.
            p.frames(static_cast<int>(Url_note::kShowSeconds * 60) + 6);
            EXPECT_FALSE(shown.shown());
        }
    }
}

}  // namespace
}  // namespace sr::frame
