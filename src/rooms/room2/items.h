// Room 2's inventory: the backdrop tinter, the zoom button, the memo change
// and the exit door.
#pragma once

#include "platform/script.h"
#include "rooms/room2/common.h"

namespace sr::rooms::room2 {

// Lights the slot backdrop of the item in hand, every frame.
class BgManager2 : public Script {
public:
    GameObject* battery_bg = nullptr;
    GameObject* parts_b_bg = nullptr;
    GameObject* parts_w_bg = nullptr;
    GameObject* skey_bg = nullptr;
    GameObject* driver_bg = nullptr;
    GameObject* memo_bg = nullptr;  // both memos
    GameObject* card_bg = nullptr;
    SR_FIELDS(battery_bg, parts_b_bg, parts_w_bg, skey_bg, driver_bg, memo_bg, card_bg)

    void update() override;
};

// The camera stands over the desk, under its violet lamp: memo2 shows its
// hidden ink there (memo3_b) and its plain face everywhere else (memo2_b).
bool at_memo_view(const GameObject* camera);

// The zoom button: opens the zoom panel on the picture of the item in hand.
class OpenAbout2 : public Script {
public:
    GameObject* canvas2 = nullptr;
    GameObject* battery_b = nullptr;
    GameObject* parts_b_b = nullptr;
    GameObject* parts_w_b = nullptr;
    GameObject* skey_b = nullptr;
    GameObject* driver_b = nullptr;
    GameObject* memo1_b = nullptr;
    GameObject* memo2_b = nullptr;
    GameObject* memo3_b = nullptr;
    GameObject* card_b = nullptr;
    GameObject* move = nullptr;
    GameObject* maincamera = nullptr;
    SR_FIELDS(canvas2, battery_b, parts_b_b, parts_w_b, skey_b, driver_b, memo1_b, memo2_b, memo3_b, card_b, move,
              maincamera)

    void on_press() override;
};

// memo1's zoom picture, pressed: the folded memo opens into memo2, in hand.
// Unlike the shared hand-over it leaves the other flags alone.
class Get_memo2 : public Script {
public:
    GameObject* memo1 = nullptr;
    GameObject* memo1_b = nullptr;
    GameObject* memo2 = nullptr;
    GameObject* memo2_b = nullptr;
    GameObject* memo3_b = nullptr;
    GameObject* maincamera = nullptr;
    Clip memo2s;
    SR_FIELDS(memo1, memo1_b, memo2, memo2_b, memo3_b, maincamera, memo2s)

    void on_press() override;
};

// The exit door: with the card in hand the reader turns green, the view
// steps down to the door swinging open, and the room is done.
class Door_open_r2 : public Script {
public:
    GameObject* door1 = nullptr;
    GameObject* door2 = nullptr;
    GameObject* main = nullptr;
    GameObject* main_dooropen1 = nullptr;
    GameObject* main_dooropen2 = nullptr;
    GameObject* maincamera = nullptr;
    GameObject* card = nullptr;
    Clip doorkey;
    Clip dooropen;
    GameObject* move = nullptr;
    GameObject* move2 = nullptr;
    SR_FIELDS(door1, door2, main, main_dooropen1, main_dooropen2, maincamera, card, doorkey, dooropen, move, move2)

    void on_press() override { run(open()); }
    Sequence open();
};

}  // namespace sr::rooms::room2
