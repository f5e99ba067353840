// Furniture that opens through items: the parts box, the key box and the
// stuck wall shelf.
#pragma once

#include "platform/script.h"
#include "rooms/room2/common.h"

namespace sr::rooms::room2 {

// The parts box: each part goes in with one press; both in, it opens.
class Use_parts : public Script {
public:
    GameObject* box_parts_b = nullptr;
    GameObject* box_parts_w = nullptr;
    GameObject* parts_b = nullptr;
    GameObject* parts_w = nullptr;
    GameObject* move_box_open = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(box_parts_b, box_parts_w, parts_b, parts_w, move_box_open, kachi, boxkey)

    void on_press() override { run(useparts()); }
    Sequence useparts();
};

// The key box shows the small key turned in its lock once the key is spent
// (the only record of the unlocking), so the change is seen, not only heard.
class Show_spent : public Script {
public:
    GameObject* icon = nullptr;    // an item's inventory icon
    GameObject* target = nullptr;  // shown exactly while the icon is spent
    SR_FIELDS(icon, target)

    void awake() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        if (target) target->set_active(icon && !frame::takes_presses(icon));
    }
};

// The key box: the small key unlocks it; afterwards every press looks in.
class Move_box_boxopen_r2 : public Script {
public:
    GameObject* maincamera = nullptr;
    GameObject* skey = nullptr;
    Clip boxkey2;
    Clip box1open;
    SR_FIELDS(maincamera, skey, boxkey2, box1open)

    void on_press() override;
};

// The wall shelf: knocks shut until the driver has taken its plate off.
class Move_wshelf_open : public Script {
public:
    GameObject* maincamera = nullptr;
    GameObject* driver = nullptr;
    GameObject* wshelfclose = nullptr;
    GameObject* wshelf = nullptr;
    Clip boxclose;
    Clip box2open;
    SR_FIELDS(maincamera, driver, wshelfclose, wshelf, boxclose, box2open)

    void on_press() override { run(wshelfopen()); }
    Sequence wshelfopen();
};

}  // namespace sr::rooms::room2
