// Room 1's furniture: the small-key box, the computer and its folder, and
// the owl that takes the gems. The camera jumps are frame rows (register.cpp).
#pragma once

#include "frame/navigation/zoom.h"
#include "platform/script.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// Table box 1: locked until the small key is used on it. Whether it is open
// is read from the small key's icon: spent means used here.
class Move_box_box1 : public Script {
public:
    GameObject* maincamera = nullptr;
    GameObject* skey = nullptr;
    GameObject* table_box1close = nullptr;
    GameObject* table_box1open1 = nullptr;
    GameObject* get_gem2 = nullptr;
    Clip boxclose;
    Clip boxkey2;
    Clip box2open;
    SR_FIELDS(maincamera, skey, table_box1close, table_box1open1, get_gem2, boxclose, boxkey2, box2open)

    void on_press() override { run(box1open()); }
    Sequence box1open();
};

// The owl on shelf 1: takes both gems at once, then shows the memo hotspot.
class Use_gem : public Script {
public:
    GameObject* gem1 = nullptr;
    GameObject* gem2 = nullptr;
    GameObject* shelf1_owl = nullptr;
    GameObject* shelf1_owl_gem1 = nullptr;
    GameObject* shelf1_owl_gem2 = nullptr;
    GameObject* shelf1 = nullptr;
    GameObject* shelf1_gem = nullptr;
    GameObject* use_memo2_2 = nullptr;
    Clip kachi;
    SR_FIELDS(gem1, gem2, shelf1_owl, shelf1_owl_gem1, shelf1_owl_gem2, shelf1, shelf1_gem, use_memo2_2, kachi)

    void on_press() override { run(use_gem()); }
    Sequence use_gem();
};

}  // namespace sr::rooms::room1
