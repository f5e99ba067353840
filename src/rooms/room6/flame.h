// The flame in the fireplace: it lights the candle, which burns down in 10 s
// around the treasure-box key, and it brings out the bookmark's hidden ink.
#pragma once

#include <vector>

#include "platform/script.h"
#include "rooms/room6/common.h"

namespace sr::rooms::room6 {

class Use_flame : public Script {
public:
    GameObject* siori1 = nullptr;
    GameObject* siori2 = nullptr;
    GameObject* candle1 = nullptr;
    GameObject* candle2 = nullptr;
    GameObject* candle3 = nullptr;
    GameObject* canvas2 = nullptr;
    GameObject* candle1_b = nullptr;
    GameObject* candle2_b = nullptr;
    GameObject* candle3_b = nullptr;
    GameObject* siori1_b = nullptr;
    GameObject* siori2_b = nullptr;
    GameObject* tboxkey_b = nullptr;
    GameObject* pliers_b = nullptr;
    GameObject* switch_b = nullptr;
    GameObject* hummer_b = nullptr;
    GameObject* photo_b = nullptr;
    GameObject* key_b = nullptr;
    GameObject* move = nullptr;
    SR_FIELDS(siori1, siori2, candle1, candle2, candle3, canvas2, candle1_b, candle2_b, candle3_b, siori1_b,
              siori2_b, tboxkey_b, pliers_b, switch_b, hummer_b, photo_b, key_b, move)

    void on_press() override;
    Sequence flame();

private:
    // Opens the zoom panel on `picture` alone.
    void zoom_on(GameObject* picture);
};

// The burnt-down candle on the zoom panel: the treasure-box key comes out.
class Get_tboxkey_r6 : public Script {
public:
    GameObject* candle3 = nullptr;
    GameObject* candle3_b = nullptr;
    GameObject* tboxkey = nullptr;
    GameObject* tboxkey_b = nullptr;
    Clip itemget;
    SR_FIELDS(candle3, candle3_b, tboxkey, tboxkey_b, itemget)

    void on_press() override;
};

// Draws the eye to a thing that just turned up: when its object first
// shows, `sparkle` blinks `times` times, `every` seconds on and off.
class Glint : public Script {
public:
    GameObject* sparkle = nullptr;
    int times = 4;
    float every = 0.3f;
    SR_FIELDS(sparkle, times, every)

    void awake() override { run(blink()); }
    Sequence blink();
};

// Lets the player watch the lit candle burn: on the lit candle's icon, it
// lowers the wax, in the bar and on the zoom panel, from the moment the icon
// first shows until `burn` seconds later only `stub` of it is left, and the
// flame flickers on top. The wax groups' pictures shrink from their bottom
// edge (plain rectangles, so resizing them costs nothing); every picture
// below a top group rides down with the wax's top edge; the flame groups'
// children take turns. On a layer positions are absolute, so each moves itself.
class Candle_burn : public Script {
public:
    float burn = 10;
    float stub = 0.2f;
    GameObject* candle2_wax = nullptr;
    GameObject* candle2_top = nullptr;
    GameObject* candle2_flame = nullptr;
    GameObject* candle2_b_wax = nullptr;
    GameObject* candle2_b_top = nullptr;
    GameObject* candle2_b_flame = nullptr;
    SR_FIELDS(burn, stub, candle2_wax, candle2_top, candle2_flame, candle2_b_wax, candle2_b_top, candle2_b_flame)

    void awake() override;
    void update() override;

private:
    struct Piece {
        GameObject* object;
        Vec3 position;
        Vec2 size;
    };
    struct Candle {
        std::vector<Piece> wax, top;
        std::vector<GameObject*> flames;
        float height = 0;  // of the wax column at the start
    };
    static Candle measure(GameObject* wax, GameObject* top, GameObject* flame);
    void lower(Candle& c, float burnt, int flicker);

    double lit_at_ = 0;
    Candle icon_, zoom_;
};

}  // namespace sr::rooms::room6
