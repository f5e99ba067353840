#include "frame/scenes/flow.h"

#include "frame/flags/flags.h"
#include "frame/sound/sound.h"

namespace sr::frame {

namespace {
constexpr double kButtonFade = 0.5;  // select screen, title and room starts
constexpr double kOpeningFade = 2.0; // in and out of the opening scene
}  // namespace

void switch_off_presses(GameObject& button) {
    if (button.hit_area()) button.hit_area()->set_enabled(false);
    if (button.image()) button.image()->set_press_target(false);
}

void Start_game::on_press() {
    switch_off_presses(object());
    world().fade_load("Room" + std::to_string(roomnumber), kButtonFade);
}

void RoomSelect::on_press() {
    switch_off_presses(object());
    world().fade_load(scenename, kButtonFade);
}

void Return_title::on_press() {
    switch_off_presses(object());
    World& w = world();
    w.fade_load("Title", kButtonFade);
    flags(w).ResetFlags();
    // Sound stops at the press, not when the fade ends.
    play_se(w, Clip{});
    if (Soundmanager* se = Soundmanager::instance(w)) se->LoopSE(false);
    play_bgm(w, Clip{});
}

void Start_game1::StartGame() { world().fade_load("Room1", kOpeningFade); }

void Start_game1::on_press() {
    switch_off_presses(object());
    StartGame();
}

void Return_title1::ReturnTitle() {
    world().fade_load("Room1OP", kOpeningFade);
    flags(world()).ResetFlags();
}

void Return_title1::on_press() {
    switch_off_presses(object());
    ReturnTitle();
}

void Reset_data::on_press() { run(reset()); }

Sequence Reset_data::reset() {
    world().store().delete_all();
    co_await wait(0.2);
    // No fade: the select screen starts afresh and finds no key.
    world().request_load("RoomSelect");
}

void Quit::on_press() { world().device().quit(); }

void Unlock::start() {
    GameObject* const starts[] = {start_main2, start_main3, start_main4, start_main5, start_main6};
    GameObject* const locks[] = {lock2, lock3, lock4, lock5, lock6};
    for (int room = 2; room <= 6; ++room) {
        // Only the value 1 unlocks; anything else found in the store stays locked.
        if (world().store().get(progress_key(room)) != 1) continue;
        if (GameObject* b = starts[room - 2]) b->set_active(true);
        if (GameObject* l = locks[room - 2]) l->set_active(false);
    }
}

void Dont_destroy::awake() {
    if (obje) world().keep_across_loads(*obje);
}

}  // namespace sr::frame
