/*
 * Carries out the generic hotspots, each a short reaction to one press on objects wired in the
 * scene. Those that consume something also remove themselves, so they act once, while the camera
 * and utility buttons can be pressed again.
 */
#include "frame/navigation/navigation.h"

#include "frame/flags/flags.h"
#include "frame/hints/url_note.h"
#include "frame/kit.h"
#include "frame/navigation/zoom.h"
#include "frame/sound/sound.h"

namespace sr::frame {

void Move_left::on_press() { step_camera(maincamera, {-kViewStepX, 0, 0}); }
void Move_right::on_press() { step_camera(maincamera, {kViewStepX, 0, 0}); }
void Move_up::on_press() { step_camera(maincamera, {0, kViewStepY, 0}); }
void Move_down::on_press() { step_camera(maincamera, {0, -kViewStepY, 0}); }

void Get_item::on_press() {
    play_se(world(), itemget);
    hide(back1);
    show(back2);
    show(item);
    if (remove_script)
        remove_self();
    else
        object().destroy();
}

// With dx 1 and dy -1 the camera moves by (20, -10).
void Camera_jump::on_press() {
    step_camera(maincamera, {dx * kViewStepX, dy * kViewStepY, 0});
    play_se(world(), sound);
}

void Use_item::on_press() {
    // Leaves the hotspot in place when the item is not in hand, so it can be tried again.
    if (!flags(world()).get(flag)) return;
    spend(world(), item, flag);
    play_se(world(), itemuse);
    hide(back1);
    show(back2);
    object().destroy();
}

void Set_active::on_press() { set_shown(obje, state); }

void Press_through::on_press() {
    Vec2 at;
    if (target && world().press_point(*target, at)) world().press(at);
}

void Open_url::on_press() {
    const std::string& address = url.empty() ? world().settings().walkthrough_url : url;
    if (address.empty()) return;
    bool opened = world().device().open_url(address);
    if (!opened) world().log().error("Open_url: refused to open '" + address + "'");
    // Recorded on success too; an empty address returns earlier and leaves the record untouched,
    // so Url_note stays quiet.
    note_url_result(world(), address, opened);
}

void Closeitemabout::on_press() { close_zoom(canvas2, move); }

}  // namespace sr::frame
