// Where Room 5's items are used: the pliers on the umbrella's chain, the
// umbrella on the pendant lamp (it is not used up), the small key on the
// trunk, the light in the desk lamp and the brush on the picture.
#pragma once

#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

class Use_pliers : public Script {
public:
    GameObject* umbrella_chain2 = nullptr;
    GameObject* umbrella2 = nullptr;
    GameObject* get_umbrella = nullptr;
    GameObject* move_umbrella_chain = nullptr;
    GameObject* pliers = nullptr;
    Clip itemuse;
    SR_FIELDS(umbrella_chain2, umbrella2, get_umbrella, move_umbrella_chain, pliers, itemuse)
    void on_press() override;
};

// The umbrella's hook reaches the small key lying on the lamp's shade.
class Use_umbrella : public Script {
public:
    GameObject* pendantlamp2 = nullptr;
    GameObject* skey = nullptr;
    Clip itemget;
    SR_FIELDS(pendantlamp2, skey, itemget)
    void on_press() override;
};

// Without the small key the trunk only rattles.
class Use_skey_r5 : public Script {
public:
    GameObject* table_trunk2 = nullptr;
    GameObject* skey = nullptr;
    GameObject* move_trunk_open = nullptr;
    Clip boxclose;
    Clip boxkey;
    SR_FIELDS(table_trunk2, skey, move_trunk_open, boxclose, boxkey)
    void on_press() override { run(trunk()); }
    Sequence trunk();
};

class Use_light_r5 : public Script {
public:
    GameObject* table2 = nullptr;
    GameObject* main_desklamp = nullptr;
    GameObject* table_desklamp2 = nullptr;
    GameObject* table_desklamp2_in2 = nullptr;
    GameObject* light_r5 = nullptr;
    Clip itemuse;
    SR_FIELDS(table2, main_desklamp, table_desklamp2, table_desklamp2_in2, light_r5, itemuse)
    void on_press() override;
};

// A second of sweeping, then the picture shows clean.
class Use_brush : public Script {
public:
    GameObject* pict2 = nullptr;
    GameObject* pict_apple2 = nullptr;
    GameObject* brush = nullptr;
    Clip sweep;
    SR_FIELDS(pict2, pict_apple2, brush, sweep)
    void on_press() override { run(use()); }
    Sequence use();
};

}  // namespace sr::rooms::room5
