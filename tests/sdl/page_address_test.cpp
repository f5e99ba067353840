// The walkthrough page lives in the game's own folder: relative and file
// addresses are opened only for a file there, web addresses as they are.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/device.h"

namespace fs = std::filesystem;

namespace {

struct GameFolder {
    std::string dir;
    GameFolder() {
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-page-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        fs::create_directories(dir + "/game/help");
        std::ofstream(dir + "/game/walkthrough.html") << "<p>page</p>";
        std::ofstream(dir + "/game/help/my page.html") << "<p>page</p>";
        std::ofstream(dir + "/outside.html") << "<p>not ours</p>";
        fs::create_symlink(dir + "/outside.html", dir + "/game/link.html");
    }
    ~GameFolder() { fs::remove_all(dir); }
    std::string game() const { return dir + "/game"; }
};

TEST(PageAddress, OpensPagesOfTheGamesOwnFolderAndWebAddressesOnly) {
    GameFolder f;
    std::string canon = fs::canonical(f.game()).string();
    struct Case {
        std::string url;
        std::string desktop, web;  // what is opened; empty: refused
    } cases[] = {
        {"https://sixrooms.example/help", "https://sixrooms.example/help", "https://sixrooms.example/help"},
        {"walkthrough.html", "file://" + canon + "/walkthrough.html", "walkthrough.html"},
        {"help/my%20page.html", "", "help/my%20page.html"},  // a relative address is a file name, not escaped
        {"file://" + canon + "/help/my%20page.html", "file://" + canon + "/help/my%20page.html", ""},
        {"file://" + canon + "/walkthrough.html", "file://" + canon + "/walkthrough.html", ""},
        {"missing.html", "", "missing.html"},                 // the web page's folder is the server's to answer
        {"../outside.html", "", ""},
        {"help/../../outside.html", "", ""},
        {"/etc/passwd", "", ""},
        {"file:///etc/passwd", "", ""},
        {"file://" + f.dir + "/outside.html", "", ""},
        {"file://" + canon + "/link.html", "", ""},           // a link out of the folder
        {"file://host/walkthrough.html", "", ""},
        {"file://" + canon + "/walk%zzthrough.html", "", ""},
        {"javascript:alert(1)", "", ""},
        {"walkthrough.html\n", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(sr::sdl::page_address(c.url, f.game(), false), c.desktop);
        EXPECT_EQ(sr::sdl::page_address(c.url, f.game(), true), c.web);
    }
    EXPECT_EQ(sr::sdl::page_address("walkthrough.html", "", false), "");  // no folder known
}

}  // namespace
