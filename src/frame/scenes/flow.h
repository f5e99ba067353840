// Scene flow: the buttons that start rooms, go back to the title, erase
// progress and quit, and the select screen's unlock pass.
#pragma once

#include <string>
#include <vector>

#include "frame/scenes/rooms.h"
#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// Makes a scene-loading button inert before it loads: the fade does not
// block presses, so a second press would start a second fade.
void switch_off_presses(GameObject& button);

// Room select: starts "Room" + roomnumber.
class Start_game : public Script {
public:
    int roomnumber = 1;
    SR_FIELDS(roomnumber)
    void on_press() override;
};

// A button that loads `scenename` (the title's start button).
class RoomSelect : public Script {
public:
    std::string scenename;
    SR_FIELDS(scenename)
    void on_press() override;
};

// Back to the title from a room or the select screen; silences both channels.
class Return_title : public Script {
public:
    void on_press() override;
};

// The opening scene's way into Room 1.
class Start_game1 : public Script {
public:
    void StartGame();
    void on_press() override;
};

// Room 1's way back to its opening scene.
class Return_title1 : public Script {
public:
    void ReturnTitle();
    void on_press() override;
};

// Erases every progress key, then reloads the select screen afresh.
class Reset_data : public Script {
public:
    void on_press() override;
    Sequence reset();
};

class Quit : public Script {
public:
    void on_press() override;
};

// Select screen: shows the start button of every unlocked room in place of
// its lock picture.
// One start button `start_main<N>` and one lock picture `lock<N>` for each
// room with a progress key, from the unlock order: a room added to the order
// adds its two fields.
class Unlock : public Script {
public:
    // The rooms that unlock, in the order of their numbers.
    explicit Unlock(std::vector<int> rooms = locked_rooms());
    std::vector<GameObject*> starts, locks;
    void own_fields(FieldVisitor& f) override;
    void start() override;
    static std::vector<int> locked_rooms();

private:
    std::vector<int> rooms_;
    std::vector<std::string> names_;  // start_main<N> ..., then lock<N> ...
};

// Keeps `obje` alive across scene loads.
class Dont_destroy : public Script {
public:
    GameObject* obje = nullptr;
    SR_FIELDS(obje)
    void awake() override;
};

}  // namespace sr::frame
