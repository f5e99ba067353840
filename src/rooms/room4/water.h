// The longest chain of the room: the driver and the valve under the sink,
// the tap, the box under the running water, the freezer and gear 2.
#pragma once

#include "rooms/room4/common.h"

namespace sr::rooms::room4 {

// The tap: water on and off once the valve is in; before that it only turns.
class Sink_water : public Script {
public:
    GameObject* kitchen_sink2 = nullptr;  // the tap turned, no water coming
    GameObject* kitchen_water = nullptr;
    GameObject* kitchen_valve3 = nullptr;
    GameObject* get_box3 = nullptr;
    Clip valve;
    Clip water;
    SR_FIELDS(kitchen_sink2, kitchen_water, kitchen_valve3, get_box3, valve, water)

    void on_press() override;
};

// On the way out of the sink view: the water stops, and so does its sound.
class Sink_water_off : public Script {
public:
    GameObject* kitchen_sink2 = nullptr;
    GameObject* kitchen_water = nullptr;
    GameObject* get_box3 = nullptr;
    SR_FIELDS(kitchen_sink2, kitchen_water, get_box3)

    void on_press() override;
};

// Under the running water: the open box fills, and the zoom panel opens on it.
class Get_box3open : public Script {
public:
    GameObject* box2open = nullptr;
    GameObject* box3open = nullptr;
    GameObject* canvas2 = nullptr;
    GameObject* skey_b = nullptr;
    GameObject* memo1_b = nullptr;
    GameObject* memo2_b = nullptr;
    GameObject* driver_b = nullptr;
    GameObject* valve_b = nullptr;
    GameObject* box1_b = nullptr;
    GameObject* box1open_b = nullptr;
    GameObject* box2open_b = nullptr;
    GameObject* box3open_b = nullptr;
    GameObject* box4_b = nullptr;
    GameObject* box4open_b = nullptr;
    GameObject* gear1_b = nullptr;
    GameObject* gear2_b = nullptr;
    GameObject* move = nullptr;
    SR_FIELDS(box2open, box3open, canvas2, skey_b, memo1_b, memo2_b, driver_b, valve_b, box1_b, box1open_b,
              box2open_b, box3open_b, box4_b, box4open_b, gear1_b, gear2_b, move)

    void on_press() override;
};

// The freezer's display, so the wait can be seen from across the kitchen:
// it counts the seconds down from the moment `box_in` shows and lights
// `ready` (with a chime) once `box_ready` shows.
class Freezer_display : public Script {
public:
    GameObject* box_in = nullptr;     // shown when the box goes in
    GameObject* box_ready = nullptr;  // shown when it can be taken out
    GameObject* counter = nullptr;    // a text label: the seconds left
    GameObject* working = nullptr;    // shown while it freezes
    GameObject* ready = nullptr;      // shown once it is done
    float seconds = 10;
    Clip chime;
    SR_FIELDS(box_in, box_ready, counter, working, ready, seconds, chime)

    void update() override;

private:
    Sequence countdown();
    bool started_ = false;
    bool done_ = false;
};

// The fitted valve's handle gives a quarter turn when it first shows.
class Valve_turn : public Script {
public:
    float degrees = -90;
    float seconds = 0.6f;
    SR_FIELDS(degrees, seconds)

    void awake() override { run(turn()); }

private:
    Sequence turn();
};

}  // namespace sr::rooms::room4
