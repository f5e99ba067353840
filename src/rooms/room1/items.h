// Room 1's inventory: the item slots, the backdrop tinter, the zoom button,
// the pick-ups, the two memo turns and the exit door.
#pragma once

#include "frame/flags/items.h"
#include "platform/script.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// An inventory icon of a fixed item index: a press takes the item in hand
// or puts it back.
template <int Index>
class ItemSlot : public Script {
public:
    void on_press() override { frame::item_slot_press(world(), Index); }
};

class Item_pen : public ItemSlot<item::pen> {};
class Item_memo1_1 : public ItemSlot<item::memo1_1> {};
class Item_memo1_2 : public ItemSlot<item::memo1_2> {};
class Item_memo2_1 : public ItemSlot<item::memo2_1> {};
class Item_memo2_2 : public ItemSlot<item::memo2_2> {};
class Item_usb : public ItemSlot<item::usb> {};
class Item_gem : public ItemSlot<item::gem> {};  // on both gem icons
class Item_skey : public ItemSlot<item::skey> {};
class Item_key : public ItemSlot<item::key> {};

// Lights the slot backdrop of the item in hand, every frame.
class Bgmanager1 : public Script {
public:
    GameObject* pen_bg = nullptr;
    GameObject* memo1_bg = nullptr;
    GameObject* memo2_bg = nullptr;
    GameObject* usb_bg = nullptr;
    GameObject* gem_bg = nullptr;
    GameObject* skey_bg = nullptr;
    GameObject* key_bg = nullptr;
    SR_FIELDS(pen_bg, memo1_bg, memo2_bg, usb_bg, gem_bg, skey_bg, key_bg)

    void update() override;
};

// The zoom button: opens the zoom panel on the picture of the item in hand.
class Openitemabout1 : public Script {
public:
    GameObject* canvas2 = nullptr;
    GameObject* pen_b = nullptr;
    GameObject* memo1_1_b = nullptr;
    GameObject* memo1_2_b = nullptr;
    GameObject* memo2_1_b = nullptr;
    GameObject* memo2_2_b = nullptr;
    GameObject* usb_b = nullptr;
    GameObject* gem1_b = nullptr;
    GameObject* gem1 = nullptr;
    GameObject* gem2_b = nullptr;
    GameObject* gem2 = nullptr;
    GameObject* skey_b = nullptr;
    GameObject* key_b = nullptr;
    GameObject* move = nullptr;
    SR_FIELDS(canvas2, pen_b, memo1_1_b, memo1_2_b, memo2_1_b, memo2_2_b, usb_b, gem1_b, gem1, gem2_b, gem2,
              skey_b, key_b, move)

    void on_press() override;
};

// What every pick-up does: sound, the spot's picture without the item, the
// icon in the bar (not in hand). Then the hotspot is spent one way or the other.
class PickUp : public Script {
protected:
    enum class Then { RemoveScript, DestroyHotspot };
    void pick_up(GameObject* in_place, GameObject* gone, GameObject* icon, const Clip& sound, Then then);
};

class Get_pen : public PickUp {
public:
    GameObject* pen1 = nullptr;
    GameObject* pen2 = nullptr;
    GameObject* pen = nullptr;
    Clip itemget;
    SR_FIELDS(pen1, pen2, pen, itemget)
    void on_press() override { pick_up(pen1, pen2, pen, itemget, Then::RemoveScript); }
};

class Get_memo1_1 : public PickUp {
public:
    GameObject* table_box2open1 = nullptr;
    GameObject* table_box2open2 = nullptr;
    GameObject* memo1_1 = nullptr;
    Clip itemget;
    SR_FIELDS(table_box2open1, table_box2open2, memo1_1, itemget)
    void on_press() override { pick_up(table_box2open1, table_box2open2, memo1_1, itemget, Then::RemoveScript); }
};

class Get_memo2_1 : public PickUp {
public:
    GameObject* sofa2 = nullptr;
    GameObject* sofa2_paperless = nullptr;
    GameObject* memo2_1 = nullptr;
    Clip itemget;
    SR_FIELDS(sofa2, sofa2_paperless, memo2_1, itemget)
    void on_press() override { pick_up(sofa2, sofa2_paperless, memo2_1, itemget, Then::RemoveScript); }
};

class Get_usb : public PickUp {
public:
    GameObject* shelf1_box2open1 = nullptr;
    GameObject* shelf1_box2open2 = nullptr;
    GameObject* usb = nullptr;
    Clip itemget;
    SR_FIELDS(shelf1_box2open1, shelf1_box2open2, usb, itemget)
    void on_press() override { pick_up(shelf1_box2open1, shelf1_box2open2, usb, itemget, Then::DestroyHotspot); }
};

class Get_gem1 : public PickUp {
public:
    GameObject* shelf1_plant2 = nullptr;
    GameObject* shelf1_plant2_gemless = nullptr;
    GameObject* gem1 = nullptr;
    Clip itemget;
    SR_FIELDS(shelf1_plant2, shelf1_plant2_gemless, gem1, itemget)
    void on_press() override { pick_up(shelf1_plant2, shelf1_plant2_gemless, gem1, itemget, Then::RemoveScript); }
};

class Get_gem2 : public PickUp {
public:
    GameObject* table_box1open1 = nullptr;
    GameObject* table_box1open2 = nullptr;
    GameObject* gem2 = nullptr;
    Clip itemget;
    SR_FIELDS(table_box1open1, table_box1open2, gem2, itemget)
    void on_press() override { pick_up(table_box1open1, table_box1open2, gem2, itemget, Then::RemoveScript); }
};

class Get_skey : public PickUp {
public:
    GameObject* shelf1_box1open1 = nullptr;
    GameObject* shelf1_box1open2 = nullptr;
    GameObject* skey = nullptr;
    Clip itemget;
    SR_FIELDS(shelf1_box1open1, shelf1_box1open2, skey, itemget)
    void on_press() override { pick_up(shelf1_box1open1, shelf1_box1open2, skey, itemget, Then::DestroyHotspot); }
};

class Get_key : public PickUp {
public:
    GameObject* kinko_open1 = nullptr;
    GameObject* kinko_open2 = nullptr;
    GameObject* key = nullptr;
    Clip itemget;
    SR_FIELDS(kinko_open1, kinko_open2, key, itemget)
    void on_press() override { pick_up(kinko_open1, kinko_open2, key, itemget, Then::RemoveScript); }
};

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

// The exit door: rattles without the key; with it, opens and leaves the room.
class Door_open : public Script {
public:
    GameObject* main2 = nullptr;
    GameObject* main2_open1 = nullptr;
    GameObject* main2_open2 = nullptr;
    GameObject* key = nullptr;
    Clip doorclose;
    Clip doorkey;
    Clip dooropen;
    GameObject* move = nullptr;
    GameObject* move2 = nullptr;
    SR_FIELDS(main2, main2_open1, main2_open2, key, doorclose, doorkey, dooropen, move, move2)

    void on_press() override { run(open()); }
    Sequence open();
};

}  // namespace sr::rooms::room1
