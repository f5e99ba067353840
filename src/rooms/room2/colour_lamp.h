// The colour lamp: three switches mixing red, green and blue, lit once the
// battery is in. (The colour cabinet it is the clue to is a row of the
// frame's lock OK.)
#pragma once

#include "platform/script.h"
#include "rooms/room2/common.h"

namespace sr::rooms::room2 {

class Switch_aroma_l;
class Switch_aroma_c;
class Switch_aroma_r;

// What the three switches share: the knob goes up or down by 0.4 with the
// bit, and the light is recoloured to the mix (centre red, right green,
// left blue), also while it is still dark.
class AromaSwitch : public Script {
protected:
    // Flips the bit and moves its knob: down from on, up from off.
    static void flip(int& bit, GameObject* knob);
    // The light's colour from the three bits; the alpha is the lamp's own.
    static void recolour(GameObject* light, int red, int green, int blue);
};

// Centre switch: red.
class Switch_aroma_c : public AromaSwitch {
public:
    GameObject* aroma_light = nullptr;
    GameObject* aroma_switch_c = nullptr;
    Switch_aroma_l* Color_b = nullptr;
    Switch_aroma_r* Color_g = nullptr;
    Clip kachi;
    int color_r = 0;
    void own_fields(FieldVisitor& f) override;
    void on_press() override;
};

// Left switch: blue.
class Switch_aroma_l : public AromaSwitch {
public:
    GameObject* aroma_light = nullptr;
    GameObject* aroma_switch_l = nullptr;
    Switch_aroma_r* Color_g = nullptr;
    Switch_aroma_c* Color_r = nullptr;
    Clip kachi;
    int color_b = 0;
    void own_fields(FieldVisitor& f) override;
    void on_press() override;
};

// Right switch: green.
class Switch_aroma_r : public AromaSwitch {
public:
    GameObject* aroma_light = nullptr;
    GameObject* aroma_switch_r = nullptr;
    Switch_aroma_l* Color_b = nullptr;
    Switch_aroma_c* Color_r = nullptr;
    Clip kachi;
    int color_g = 0;
    void own_fields(FieldVisitor& f) override;
    void on_press() override;
};

// The lamp seen from across the room: a far view's glow takes the light's
// colour at its own strength, so every view shows the same mix. It only
// follows; like Show_with for showing, it never changes the light.
class Glow_with : public Script {
public:
    GameObject* source = nullptr;  // the lamp's light
    GameObject* target = nullptr;  // a far view's glow
    SR_FIELDS(source, target)

    void awake() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
};

}  // namespace sr::rooms::room2
