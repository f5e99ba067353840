// The lit candle's burn as the player watches it: the wax goes down from the
// moment the lit candle first shows, its foot stays put, the cap and flame
// ride on its top, and one flame picture shows at a time.
#include <gtest/gtest.h>

#include <set>

#include "rooms/room6/flame.h"
#include "support/test_world.h"

namespace sr::test::room6 {
namespace {

using rooms::room6::Candle_burn;

struct Burn : TestWorld {
    GameObject& lit = icon("candle2", {120, 1005});
    GameObject& wax = group(lit, "candle2_wax");
    GameObject& body = piece(wax, "candle2_body", {120, 1000}, {20, 70});
    GameObject& top = group(lit, "candle2_top");
    GameObject& cap = piece(top, "candle2_cap", {120, 965}, {30, 12});
    GameObject& flame = group(top, "candle2_flame");
    GameObject* flames[3] = {&piece(flame, "f1", {120, 950}, {20, 30}), &piece(flame, "f2", {120, 950}, {20, 30}),
                             &piece(flame, "f3", {120, 950}, {20, 30})};

    Burn() {
        kinds = "Room6";
        lit.set_active(false);
        add<Candle_burn>(lit, "Candle_burn", [&](Candle_burn& c) {
            c.burn = 10;
            c.stub = 0.2f;
            c.candle2_wax = &wax;
            c.candle2_top = &top;
            c.candle2_flame = &flame;
        });
        frames(1);
    }
    static GameObject& group(GameObject& parent, const std::string& name) {
        return parent.add_child(std::make_unique<GameObject>(parent.world(), name));
    }
    static GameObject& piece(GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        GameObject& o = group(parent, name);
        o.set_local_position({at.x, at.y, 0});
        o.add_image().set_size(size);
        return o;
    }
    float height() const { return body.image()->size().y; }
    float foot() const { return body.local_position().y + height() / 2; }
    int flames_shown() const {
        int n = 0;
        for (GameObject* f : flames) n += f->active_self();
        return n;
    }
};

TEST(Room6CandleBurn, TheWaxGoesDownToItsStubOverTheBurnWithItsFootInPlace) {
    Burn b;
    b.wait(3);  // hidden: the burn has not begun
    b.lit.set_active(true);
    b.frames(1);
    EXPECT_NEAR(b.height(), 70, 0.5);
    b.wait(5);
    EXPECT_NEAR(b.height(), 70 - 56 * 0.5f, 1);
    EXPECT_NEAR(b.foot(), 1035, 0.01);
    // the cap rides down exactly as far as the top edge went
    EXPECT_NEAR(b.cap.local_position().y - 965, 70 - b.height(), 0.01);
    EXPECT_NEAR(b.flames[0]->local_position().y - 950, 70 - b.height(), 0.01);
    b.wait(6);
    EXPECT_NEAR(b.height(), 14, 0.01);  // the stub: a fifth of the candle
    EXPECT_NEAR(b.foot(), 1035, 0.01);
}

TEST(Room6CandleBurn, OneFlamePictureShowsAtATimeAndTheyTakeTurns) {
    Burn b;
    b.lit.set_active(true);
    std::set<const GameObject*> seen;
    for (int i = 0; i < 120; ++i) {
        b.frames(1);
        ASSERT_EQ(b.flames_shown(), 1);
        for (GameObject* f : b.flames)
            if (f->active_self()) seen.insert(f);
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace sr::test::room6
