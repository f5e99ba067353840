#include "frame/scenes/flow.h"

#include <algorithm>

#include "frame/flags/flags.h"
#include "frame/scenes/rooms.h"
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

std::vector<int> Unlock::locked_rooms() {
    // Every room but the first of the order, which is always open.
    std::vector<int> rooms(kUnlockOrder.begin() + 1, kUnlockOrder.end());
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

Unlock::Unlock(std::vector<int> rooms)
    : starts(rooms.size(), nullptr), locks(rooms.size(), nullptr), rooms_(std::move(rooms)) {
    for (int room : rooms_) names_.push_back("start_" + progress_key(room));
    for (int room : rooms_) names_.push_back("lock" + std::to_string(room));
}

void Unlock::own_fields(FieldVisitor& f) {
    const size_t n = rooms_.size();
    for (size_t i = 0; i < n; ++i) f(names_[i].c_str(), starts[i]);
    for (size_t i = 0; i < n; ++i) f(names_[n + i].c_str(), locks[i]);
}

void Unlock::start() {
    for (size_t i = 0; i < rooms_.size(); ++i) {
        // Only the value 1 unlocks; anything else found in the store stays locked.
        if (world().store().get(progress_key(rooms_[i])) != 1) continue;
        if (GameObject* b = starts[i]) b->set_active(true);
        if (GameObject* l = locks[i]) l->set_active(false);
    }
}

void Dont_destroy::awake() {
    if (obje) world().keep_across_loads(*obje);
}

}  // namespace sr::frame
