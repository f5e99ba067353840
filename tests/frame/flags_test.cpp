// Selection flags, inventory icons, spending and the item hand-overs.
#include <gtest/gtest.h>

#include <utility>

#include "frame/flags/flags.h"
#include "frame/flags/handover.h"
#include "frame/flags/items.h"
#include "frame/flags/tinter.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

using test::TestWorld;

// Backdrops are white while their item is in hand and grey otherwise; half alpha marks a spent
// icon.
const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kHalf{1, 1, 1, 0.5f};

// The index of the only flag in hand, or -1; fails when more than one is set.
int in_hand(World& w) {
    // Goes through all flags instead of stopping at the first, so a second one set is reported.
    // The last index found is then returned.
    int found = -1;
    for (int k = 0; k < FlagManager::kCount; ++k)
        if (flags(w).get(k)) {
            EXPECT_EQ(found, -1) << "flags " << found << " and " << k << " both set";
            found = k;
        }
    return found;
}

// A per-frame tinter like the rooms': key alone, three candles sharing a slot.
struct TestTinter : Script {
    GameObject* key_bg = nullptr;
    GameObject* candle_bg = nullptr;
    void update() override {
        // The colour is set anew on each update from the flags as they are, so a changed selection
        // shows once the tinter has run again.
        tint_backdrop(world(), key_bg, {4});
        tint_backdrop(world(), candle_bg, {1, 2, 3});
    }
};

// Member order matters: the world must exist before the icons made in it, and each backdrop comes
// before the icon at the same spot, so that the icon lies on top.
struct Bar {
    TestWorld tw;
    GameObject& key_bg = tw.icon("key_bg", {100, 980});
    GameObject& candle_bg = tw.icon("candle_bg", {300, 980});
    GameObject& key = tw.icon("key", {100, 980});
    GameObject& candle = tw.icon("candle", {300, 980});
    Bar() {
        // Without this a press could land on a backdrop once its icon stops taking presses.
        key_bg.image()->set_press_target(false);
        candle_bg.image()->set_press_target(false);
        tw.add<Item>(key, "Item", [](Item& i) { i.itemnumber = 4; });
        // 2 is one of the three numbers that light the shared candle slot.
        tw.add<Item>(candle, "Item", [](Item& i) { i.itemnumber = 2; });
        auto t = std::make_unique<TestTinter>();
        t->key_bg = &key_bg;
        t->candle_bg = &candle_bg;
        tw.world.create_object("tinter").add_script(std::move(t));
        // Lets the tinter run once, so the backdrops are grey before a test begins.
        tw.frames(1);
    }
};

TEST(ItemSlot, PressTakesTheItemInHandAndASecondPressPutsItBack) {
    Bar b;
    EXPECT_EQ(b.key_bg.image()->colour(), kGrey);
    b.tw.press(b.key);
    EXPECT_EQ(in_hand(b.tw.world), 4);
    // One more frame makes sure the tinter has run since the flag changed.
    b.tw.frames(1);
    EXPECT_EQ(b.key_bg.image()->colour(), kWhite);

    b.tw.press(b.key);
    EXPECT_EQ(in_hand(b.tw.world), -1);
    b.tw.frames(1);
    EXPECT_EQ(b.key_bg.image()->colour(), kGrey);
}

TEST(ItemSlot, TakingBWhileAIsInHandSwapsBothBackdropsOnTheSameFrame) {
    Bar b;
    b.tw.press(b.key);
    b.tw.press(b.candle);
    // in_hand also fails if flag 4 is still set, so this checks that taking the candle put the key
    // back.
    EXPECT_EQ(in_hand(b.tw.world), 2);
    b.tw.frames(1);
    EXPECT_EQ(b.key_bg.image()->colour(), kGrey);
    EXPECT_EQ(b.candle_bg.image()->colour(), kWhite);
}

TEST(ItemSlot, IndexOutsideTheFlagsLeavesTheHandAlone) {
    TestWorld tw;
    flags(tw.world).set(3, true);
    // One below the range, one just past its end and one far past it. An invalid index must be
    // turned away before the old selection is cleared, or flag 3 would be lost.
    for (int k : {-1, FlagManager::kCount, 1000}) {
        item_slot_press(tw.world, k);
        EXPECT_EQ(in_hand(tw.world), 3) << "index " << k;
    }
}

TEST(Tinter, GroupSlotLightsForAnyOfItsMembersAndNothingElse) {
    Bar b;
    for (int k : {1, 2, 3}) {
        // Called directly because the bar has an icon only for candle 2.
        item_slot_press(b.tw.world, k);
        b.tw.frames(1);
        EXPECT_EQ(b.candle_bg.image()->colour(), kWhite) << "candle " << k;
        EXPECT_EQ(b.key_bg.image()->colour(), kGrey) << "candle " << k;
    }
    // 5 belongs to neither slot, but choosing it drops candle 3, so the shared slot goes dark.
    item_slot_press(b.tw.world, 5);
    b.tw.frames(1);
    EXPECT_EQ(b.candle_bg.image()->colour(), kGrey);
}

TEST(Tinter, ChangesOnlyColourNeverVisibilityAndTintsWorldSprites) {
    TestWorld tw;
    GameObject& hidden = tw.icon("hidden_bg");
    hidden.set_active(false);
    GameObject& sprite = tw.spot("sprite_bg");
    flags(tw.world).set(7, true);
    tint_backdrop(tw.world, &hidden, {7});
    tint_backdrop(tw.world, &sprite, {7});
    // A slot without a backdrop is allowed: null is passed over.
    tint_backdrop(tw.world, nullptr, {7});
    EXPECT_FALSE(hidden.active_self());
    EXPECT_EQ(hidden.image()->colour(), kWhite);
    EXPECT_EQ(sprite.sprite()->colour(), kWhite);
}

TEST(Spend, SpentIconShowsAtHalfAlphaAndIgnoresPresses) {
    Bar b;
    b.tw.press(b.key);
    // Spending does three things at once: it clears flag 4, halves the icon's alpha and stops it
    // from taking presses. The icon itself stays shown.
    spend(b.tw.world, &b.key, 4);
    EXPECT_EQ(in_hand(b.tw.world), -1);
    EXPECT_TRUE(b.key.shown());
    EXPECT_EQ(b.key.image()->colour(), kHalf);
    EXPECT_FALSE(takes_presses(&b.key));

    // Pressing where it sits reaches the backdrop, which takes no presses either.
    b.tw.world.press({100, 980});
    b.tw.frames(2);
    EXPECT_EQ(in_hand(b.tw.world), -1);
    EXPECT_EQ(b.key_bg.image()->colour(), kGrey);
}

TEST(FlagManager, ResetKeepsAllHundredTwentyEightFlagsAndOutOfRangeIsIgnored) {
    TestWorld tw;
    FlagManager& f = flags(tw.world);
    f.set(127, true);
    // 127 is the last valid index, so this write and the one to -1 must be dropped without
    // touching a neighbour.
    f.set(128, true);
    f.set(-1, true);
    EXPECT_TRUE(f.get(127));
    EXPECT_FALSE(f.get(128));
    // Resetting clears the values but keeps the length, so later reads and writes up to 127 still
    // have a slot.
    f.ResetFlags();
    EXPECT_EQ(f.flags.size(), 128u);
    EXPECT_FALSE(f.get(127));
}

TEST(FlagManager, FirstUseCreatesOneThatOutlivesLoadsAndASecondOneRemovesItself) {
    TestWorld tw(test::fixtures() + "/frame_a");
    ASSERT_TRUE(tw.world.load_scene("SoundB"));
    // The scene has no manager, so this first call makes one, on an object named FlagManager.
    FlagManager& f = flags(tw.world);
    EXPECT_EQ(f.object().name(), "FlagManager");
    f.set(5, true);

    GameObject& copy = tw.world.create_object("another");
    copy.add_script(std::make_unique<FlagManager>());
    tw.frames(1);
    // The whole object goes, not just the extra script.
    EXPECT_TRUE(copy.destroyed());

    ASSERT_TRUE(tw.world.load_scene("SoundA"));
    // Comparing addresses shows that it is the same manager after the load, not a new one with the
    // same name.
    EXPECT_EQ(&flags(tw.world), &f);
    EXPECT_TRUE(f.get(5));
}

TEST(FlagManager, OnePlacedInTheSceneIsTheOneUsed) {
    TestWorld tw;
    GameObject& placed = tw.world.create_object("Flags");
    tw.add<FlagManager>(placed, "FlagManager");
    // An existing manager is found whatever its object is called, and no second one is made.
    EXPECT_EQ(&flags(tw.world).object(), &placed);
}

TEST(FlagManager, OneFoundOnAHiddenObjectStillOutlivesALoad) {
    TestWorld tw(test::fixtures() + "/frame_a");
    ASSERT_TRUE(tw.world.load_scene("HiddenFlags"));
    // Scripts on a hidden object are not woken, so the manager cannot rely on its own awake to
    // survive the load. Being found through flags() has to be enough.
    FlagManager& f = flags(tw.world);
    EXPECT_EQ(f.object().name(), "flags");
    f.set(3, true);
    ASSERT_TRUE(tw.world.load_scene("SoundB"));
    tw.frames(1);
    EXPECT_EQ(&flags(tw.world), &f);
    EXPECT_TRUE(flags(tw.world).get(3));
}

TEST(ItemChange, SelectsTheIncomingItemEvenWithNothingInHand) {
    TestWorld tw(test::fixtures() + "/frame_a");
    ASSERT_TRUE(tw.world.load_scene("SoundB"));  // for the effects channel
    GameObject& rope = tw.icon("rope", {100, 980});
    GameObject& rope_b = tw.icon("rope_b", {960, 400});
    GameObject& knot = tw.icon("knot", {100, 980});
    GameObject& knot_b = tw.icon("knot_b", {960, 400});
    // The incoming pair starts hidden in the same places as the outgoing pair, so the swap is a
    // matter of visibility alone.
    knot.set_active(false);
    knot_b.set_active(false);
    GameObject& button = tw.icon("tie", {960, 800});
    tw.add<Item_change>(button, "Item_change", [&](Item_change& c) {
        // number1 and the item1 pair go out; number2 and the item2 pair come in.
        c.number1 = 3;
        c.number2 = 6;
        c.item1 = &rope;
        c.item1_b = &rope_b;
        c.item2 = &knot;
        c.item2_b = &knot_b;
        c.itemsound = Clip{"swap"};
    });
    tw.press(button);
    // Flag 3 was not set beforehand, yet 6 is selected: the hand-over does not depend on the old
    // item being held.
    EXPECT_EQ(in_hand(tw.world), 6);
    EXPECT_FALSE(rope.shown());
    EXPECT_FALSE(rope_b.shown());
    EXPECT_TRUE(knot.shown());
    EXPECT_TRUE(knot_b.shown());
    EXPECT_EQ(rope.image()->colour(), kWhite) << "the outgoing icon is hidden, not spent";
    EXPECT_EQ(std::as_const(tw.kit.audio).state(Channel::Effects).clip, "swap");
}

TEST(MoveItem, ShowsTheSecondIconHidesTheFirstAndKeepsTheHand) {
    TestWorld tw;
    GameObject& a = tw.icon("a", {100, 980});
    GameObject& b = tw.icon("b", {100, 980});
    b.set_active(false);
    GameObject& button = tw.icon("swap", {960, 800});
    tw.add<Move_item>(button, "Move_item", [&](Move_item& m) {
        m.item1 = &a;
        m.item2 = &b;
    });
    // Move_item is given icons but no flag numbers, so this selection must come through the press
    // unchanged.
    flags(tw.world).set(1, true);
    tw.press(button);
    EXPECT_FALSE(a.shown());
    EXPECT_TRUE(b.shown());
    EXPECT_EQ(in_hand(tw.world), 1);
    // Unlike Item_change, this swap plays no sound.
    EXPECT_TRUE(tw.kit.audio.events().empty());
}

}  // namespace
}  // namespace sr::frame
