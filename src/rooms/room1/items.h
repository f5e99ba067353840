// Room 1's two memo turns and the exit door. The inventory (item slots,
// tinter, zoom button) and the pick-ups are frame rows (register.cpp).
#pragma once

#include "platform/script.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// The pen on the first memo: spends the pen, the memo's second state in hand.
class Get_memo1_2 : public Script {
public:
    GameObject* memo1_1 = nullptr;
    GameObject* memo1_1_b = nullptr;
    GameObject* memo1_2 = nullptr;
    GameObject* memo1_2_b = nullptr;
    GameObject* pen = nullptr;
    Clip memo1;
    SR_FIELDS(memo1_1, memo1_1_b, memo1_2, memo1_2_b, pen, memo1)

    void on_press() override;
};

// Turning the second memo over: its second state in hand, on every press.
class Get_memo2_2 : public Script {
public:
    GameObject* memo2_1 = nullptr;
    GameObject* memo2_1_b = nullptr;
    GameObject* memo2_2 = nullptr;
    GameObject* memo2_2_b = nullptr;
    Clip memo2;
    SR_FIELDS(memo2_1, memo2_1_b, memo2_2, memo2_2_b, memo2)

    void on_press() override;
};

}  // namespace sr::rooms::room1
