// Room 2's memo change and exit door; the inventory is frame rows from the
// item table.
#pragma once

#include "platform/script.h"
#include "rooms/room2/common.h"

namespace sr::rooms::room2 {

// The camera stands over the desk, under its violet lamp: memo2 shows its
// hidden ink there (memo3_b) and its plain face everywhere else (memo2_b).
bool at_memo_view(const GameObject* camera);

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
