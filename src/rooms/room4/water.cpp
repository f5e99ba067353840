#include "rooms/room4/water.h"

#include <cmath>
#include <string>

namespace sr::rooms::room4 {

using frame::flags;

// Running water is tested first, so a press turns it off before the valve is considered. get_box3
// is shown and hidden together with the water. Looping is set before each sound, so the water
// repeats and the valve sound does not.
void Sink_water::on_press() {
    frame::Soundmanager* se = frame::Soundmanager::instance(world());
    if (shown(kitchen_water)) {
        if (se) se->LoopSE(false);
        play_se(world(), valve);
        hide(kitchen_water);
        hide(get_box3);
    } else if (shown(kitchen_valve3)) {
        if (se) se->LoopSE(true);
        play_se(world(), water);
        show(kitchen_water);
        show(get_box3);
    } else {
        play_se(world(), valve);
        if (kitchen_sink2) kitchen_sink2->set_active(!kitchen_sink2->active_self());
    }
}

void Sink_water_off::on_press() {
    hide(kitchen_sink2);
    hide(kitchen_water);
    hide(get_box3);
    if (frame::Soundmanager* se = frame::Soundmanager::instance(world())) {
        se->PlaySE(Clip{});  // silences the running water at once
        se->LoopSE(false);
    }
}

void Get_box3open::on_press() {
    frame::FlagManager& f = flags(world());
    // The flags change directly from one box state to the next, so the hand never needs a new
    // selection. Without box2open in hand nothing changes.
    if (!f.get(item::box2open)) return;
    f.set(item::box2open, false);
    f.set(item::box3open, true);
    hide(box2open);
    show(box3open);
    show(box3open_b);
    show(canvas2);
    hide(move);
    for (GameObject* o : {skey_b, memo1_b, memo2_b, driver_b, valve_b, box1_b, box1open_b, box2open_b, box4_b,
                          box4open_b, gear1_b, gear2_b})
        hide(o);
}

void Freezer_display::update() {
    // Once the box is taken out the freezer is empty again (its pick-up
    // spot is on its way out in the very frame of the press).
    if (done_ && (!shown(box_ready) || box_ready->destroy_pending())) hide(ready);
    // Runs every frame, so started_ keeps the countdown from being launched again while box_in
    // stays shown.
    if (started_ || !shown(box_in)) return;
    started_ = true;
    run(countdown());
}

Sequence Freezer_display::countdown() {
    show(working);
    hide(ready);
    Text* label = counter ? counter->text() : nullptr;
    // Rounds up to whole seconds: 4.2 shows 5, 4, 3, 2, 1 and takes five waits. Zero or less skips
    // the loop.
    for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
        if (label) label->set_text(std::to_string(left));
        co_await wait(1.0);
    }
    // The box's own wait decides; the display only follows it.
    while (!shown(box_ready)) co_await wait(0.1);
    hide(working);
    show(ready);
    done_ = true;
    // Not over running water: the effects channel would loop the chime.
    frame::Soundmanager* se = frame::Soundmanager::instance(world());
    bool looping = se && se->efxSource && se->efxSource->audio() && se->efxSource->audio()->loop();
    if (!looping) play_se(world(), chime);
}

Sequence Valve_turn::turn() {
    const int steps = 6;
    float start = object().local_rotation();
    for (int i = 1; i <= steps; ++i) {
        co_await wait(seconds / steps);
        // Each angle is worked out from the start, so rounding does not add up over the steps.
        // With degrees at 90 the offsets are 15, 30, 45, 60, 75 and 90.
        object().set_rotation(start + degrees * static_cast<float>(i) / steps);
    }
}

}  // namespace sr::rooms::room4
