// Generic hotspots: view steps, pick-ups, item uses and small utility buttons.
#pragma once

#include <string>

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// The view grid: 20 units sideways, 10 up and down.
inline constexpr float kViewStepX = 20.0f;
inline constexpr float kViewStepY = 10.0f;

class Move_left : public Script {
public:
    GameObject* maincamera = nullptr;
    SR_FIELDS(maincamera)
    void on_press() override;
};

class Move_right : public Script {
public:
    GameObject* maincamera = nullptr;
    SR_FIELDS(maincamera)
    void on_press() override;
};

class Move_up : public Script {
public:
    GameObject* maincamera = nullptr;
    SR_FIELDS(maincamera)
    void on_press() override;
};

class Move_down : public Script {
public:
    GameObject* maincamera = nullptr;
    SR_FIELDS(maincamera)
    void on_press() override;
};

// Picks an item up: the view loses it, its inventory icon shows (not in
// hand), and the hotspot is destroyed; with `remove_script` (rooms' rows,
// frame/rows.h) the hotspot stays and only this script goes. A second press
// in the same frame reaches nothing.
class Get_item : public Script {
public:
    GameObject* back1 = nullptr;  // the view with the item in place
    GameObject* back2 = nullptr;  // the view without it
    GameObject* item = nullptr;   // the item's inventory icon
    Clip itemget;
    bool remove_script = false;   // preset: the frame's kind destroys the hotspot
    SR_FIELDS(back1, back2, item, itemget, remove_script)
    void on_press() override;
};
using Pick_up = Get_item;

// A hotspot that jumps the camera by whole view steps (dx sideways, dy up)
// with a sound, on every press. Rooms preset dx and dy in rows.
class Camera_jump : public Script {
public:
    GameObject* maincamera = nullptr;
    Clip sound;
    int dx = 0;
    int dy = 0;
    SR_FIELDS(maincamera, sound, dx, dy)
    void on_press() override;
};

// Uses the item in hand here, once; any other press does nothing.
class Use_item : public Script {
public:
    GameObject* back1 = nullptr;  // the view before the use
    GameObject* back2 = nullptr;  // and after
    GameObject* item = nullptr;   // the icon of the item used
    Clip itemuse;
    int flag = 0;                 // the item index required
    SR_FIELDS(back1, back2, item, itemuse, flag)
    void on_press() override;
};

// Presses `target` where it shows on screen, as a finger would, in the same
// frame: after the scripts before it on this object have moved the view, a
// far view's item is taken in its close-up in one tap. Nothing when the
// target is not on screen by then.
class Press_through : public Script {
public:
    GameObject* target = nullptr;
    SR_FIELDS(target)
    void on_press() override;
};

class Set_active : public Script {
public:
    GameObject* obje = nullptr;
    bool state = false;
    SR_FIELDS(obje, state)
    void on_press() override;
};

// Opens a web page in the browser. Without an address of its own it opens
// the walkthrough link from the settings.
class Open_url : public Script {
public:
    std::string url;
    SR_FIELDS(url)
    void on_press() override;
};

class Closeitemabout : public Script {
public:
    GameObject* canvas2 = nullptr;  // the item zoom panel
    GameObject* move = nullptr;     // the navigation arrows
    SR_FIELDS(canvas2, move)
    void on_press() override;
};

}  // namespace sr::frame
