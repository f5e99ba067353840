// Hotspots that swap one inventory item for another.
#pragma once

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// One item turns into another, in the bar and in hand.
class Item_change : public Script {
public:
    int number1 = 0;  // the outgoing item; the hand-over clears every flag anyway
    int number2 = 0;  // the incoming item, taken in hand
    GameObject* item1 = nullptr;
    GameObject* item1_b = nullptr;
    GameObject* item2 = nullptr;
    GameObject* item2_b = nullptr;
    Clip itemsound;
    SR_FIELDS(number1, number2, item1, item1_b, item2, item2_b, itemsound)
    void on_press() override;
};

// Swaps two icons in the bar, silently; the hand stays as it is.
class Move_item : public Script {
public:
    GameObject* item1 = nullptr;
    GameObject* item2 = nullptr;
    SR_FIELDS(item1, item2)
    void on_press() override;
};

}  // namespace sr::frame
