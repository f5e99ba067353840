// The small desktop services: settings, web addresses, the banner's height.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/sdl/banner.h"
#include "platform/sdl/device.h"
#include "platform/sdl/log.h"
#include "platform/sdl/settings.h"

namespace fs = std::filesystem;

// Every case runs through the same five checks. Alpha is 1 in the good file and in the defaults,
// so that check needs no column in the table.
TEST(Settings, AreReadAndABadFileOrValueKeepsTheDefaultsWithAnError) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        size_t errors;
        std::string unit;
        bool banner;
        float fade_red;
    };
    // An error drops just the value it concerns: in the fifth case banner and the colour's 2 give
    // one error apiece and keep their defaults, while the unit "u" is still taken. A file that is
    // missing, broken or not a map gives one error and all the defaults checked here.
    const Case cases[] = {
        {"a good file", "ad_unit_id: \"unit-7\"\nwalkthrough_url: https://a.example\nfade_colour: [0.5, 0, 0, 1]\nbanner: false\n",
         0, "unit-7", false, 0.5f},
        {"no file", nullptr, 1, "", true, 0},
        {"broken yaml", "ad_unit_id: [unclosed\n", 1, "", true, 0},
        {"a list, not a map", "- a\n- b\n", 1, "", true, 0},
        {"a bad value", "ad_unit_id: u\nbanner: perhaps\nfade_colour: [2, 0, 0, 1]\n", 2, "u", true, 0},
        {"an unknown name", "ad_unit: u\n", 1, "", true, 0},
    };
    // mkdtemp writes the folder's real name over the six X's in place, so it needs a string it may
    // change.
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-settings-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = dir / "settings.yaml";
        // The folder is shared by the cases, so the good file has to go before the "no file" case
        // runs.
        fs::remove(file);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before load_settings reads it.
        if (c.text) std::ofstream(file) << c.text;
        sr::headless::CollectingLog log;
        sr::Settings s = sr::sdl::load_settings(file.string(), log);
        EXPECT_EQ(log.errors().size(), c.errors);
        EXPECT_EQ(s.ad_unit_id, c.unit);
        EXPECT_EQ(s.banner, c.banner);
        EXPECT_FLOAT_EQ(s.fade_colour.r, c.fade_red);
        EXPECT_FLOAT_EQ(s.fade_colour.a, 1);
    }
    fs::remove_all(dir);
}

// An unknown name counts as an error too, so a misspelt key in the game's own settings fails here.
TEST(Settings, TheGameOwnFileReadsWithoutAnError) {
    sr::headless::CollectingLog log;
    sr::Settings s = sr::sdl::load_settings(std::string(SIXROOMS_ASSETS) + "/settings.yaml", log);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(s.ad_unit_id.empty());
}

TEST(Device, OpensOnlyWebAddresses) {
    for (const char* good : {"https://sixrooms.example/walkthrough", "http://a.example", "HTTPS://A.EXAMPLE/x?y=1"})
        EXPECT_TRUE(sr::sdl::acceptable_url(good)) << good;
    // The scheme has to open the text and something must follow it. The last two hold a good
    // address further in and are still refused, as are a blank or a line break inside one.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://a.example",
                            "https://a.example/ with space", "https://a.example/\n--x", "-https://a.example",
                            "xdg-open https://a.example"})
        EXPECT_FALSE(sr::sdl::acceptable_url(bad)) << bad;
}

// The width divided by 6.4 is held between the limits: 400 gives 62.5, rounded to 63, and 280
// gives 43.75, raised to 50. At two pixels per dp the 90 dp top is 180 pixels. A screen of no size
// gets 0, not the 50 dp floor.
TEST(Banner, TakesTheAdaptiveHeightBetween50DpAndAPartOfTheScreen) {
    struct Case {
        int w, h;
        float dp;
        int px;
    };
    for (Case c : {Case{1920, 1080, 1, 90},    // wide: the 90 dp top
                   Case{640, 360, 1, 54},      // 100 dp wanted, capped at 15 % of 360
                   Case{400, 900, 1, 63},      // narrow: width / 6.4
                   Case{280, 900, 1, 50},      // never under 50 dp
                   Case{3840, 2160, 2, 180},   // a HiDPI screen: dp are bigger
                   Case{0, 0, 1, 0}}) {
        EXPECT_EQ(sr::sdl::HouseBanner::height_for(c.w, c.h, c.dp), c.px) << c.w << "x" << c.h;
    }
}

TEST(Banner, AppearsOnceAndCarriesTheUnitFromTheSettings) {
    sr::headless::CollectingLog log;
    sr::sdl::HouseBanner b(log);
    EXPECT_FALSE(b.shown());
    b.show_top("unit-7");
    b.show_top("unit-7");  // every scene with the banner script asks again
    EXPECT_TRUE(b.shown());
    EXPECT_EQ(b.ad_unit_id(), "unit-7");
    // Asking again for the same unit leaves the version as it was.
    EXPECT_EQ(b.version(), 1);
}

TEST(Log, KeepsThePreviousRunsFileAndStampsAndEndsEveryLine) {
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-log-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    fs::path file = dir / "sixrooms.log", previous = dir / "sixrooms.previous.log";
    EXPECT_EQ(sr::sdl::FileLog::previous_path(file.string()), previous.string());
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    {
        // Each log lives in a block of its own, so it is gone before the next run starts or its
        // file is read.
        sr::sdl::FileLog first(file.string(), false);
        first.error("the scene Room9 cannot be read");
    }
    {
        sr::sdl::FileLog second(file.string(), false);
        EXPECT_FALSE(fs::exists(file));  // moved aside at once, before this run says anything
        second.info("banner shown");
        second.error("two lines\nof one message");
    }
    // The stamp is eight characters and a blank, so the words start at index 9.
    EXPECT_EQ(read(previous).substr(9), "error: the scene Room9 cannot be read\n");
    std::string now = read(file);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back(), '\n');
    std::istringstream lines(now);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    // One info line and two from the error: a line break inside a message starts a new line with
    // its own stamp and "error: ".
    ASSERT_EQ(got.size(), 3u);
    for (const std::string& l : got) {
        // "   0.001 ...": seconds since the run began, then the words.
        char* end = nullptr;
        // strtod skips the leading blanks and leaves end on the first character after the number.
        double t = std::strtod(l.c_str(), &end);
        EXPECT_TRUE(t >= 0 && t < 60) << l;
        EXPECT_EQ(*end, ' ') << l;
    }
    EXPECT_EQ(got[0].substr(9), "banner shown");
    EXPECT_EQ(got[1].substr(9), "error: two lines");
    EXPECT_EQ(got[2].substr(9), "error: of one message");
    fs::remove_all(dir);
}

TEST(Log, StopsAtItsCapWithOneLineSayingSoAndEscapesControlBytes) {
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-log-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    fs::path file = dir / "sixrooms.log";
    {
        sr::sdl::FileLog log(file.string(), false);
        log.error("caption \x1b[2J\x1b]0;owned\x07 with \xc2\x9b" "c1 and \x7f");
        const std::string line(1000, 'x');
        // The 100 extra lines carry the text well past the cap, whatever the division rounds off.
        for (size_t i = 0; i < sr::sdl::FileLog::kMaxBytes / 1000 + 100; ++i) log.info(line);
        log.error("said after the cut");
    }
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_LE(text.size(), sr::sdl::FileLog::kMaxBytes + 100);
    std::string first = text.substr(0, text.find('\n'));
    EXPECT_NE(first.find("caption \\x1b[2J\\x1b]0;owned\\x07 with \\u009bc1 and \\x7f"), std::string::npos) << first;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    // The search starts before the final line break, so it finds the one that ends the line
    // before.
    std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_NE(last.find("log cut here"), std::string::npos) << last;
    EXPECT_EQ(text.find("said after the cut"), std::string::npos);
    // Only control characters are escaped here; other UTF-8 text passes unchanged.
    EXPECT_EQ(sr::sdl::FileLog::escaped("日本語 ok"), "日本語 ok");
    fs::remove_all(dir);
}

TEST(Log, GoesToTheFallbackFileWhenTheDataFolderCannotTakeItAndSaysWhereTheDataFolderIs) {
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-log-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    // Nothing creates no-such-folder, so the log cannot be opened there.
    fs::path missing = dir / "no-such-folder" / "sixrooms.log", fallback = dir / "fallback.log";
    {
        sr::sdl::FileLog log(missing.string(), false, fallback.string(), "data folder: /somewhere/sixrooms/");
        log.error("progress not saved");
        EXPECT_EQ(log.written_to(), fallback.string());
    }
    std::ifstream in(fallback, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("data folder: /somewhere/sixrooms/; the log " + missing.string() + " cannot be written"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("error: progress not saved"), std::string::npos);
    // Other users of the machine may not read the fallback log.
    EXPECT_EQ(fs::status(fallback).permissions() & fs::perms::others_read, fs::perms::none);
    std::string folder = sr::sdl::FileLog::fallback_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(access(folder.c_str(), W_OK), 0);
    fs::remove_all(dir);
}
