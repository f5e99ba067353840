/*
 * Fits the picture to the screen and switches on what depends on the device or settings: captions,
 * the fullscreen button and the banner. Each script works alone from its own hooks. Only the
 * fullscreen switch carries on afterwards, comparing its marker with the device again on each
 * update and press.
 */
#include "frame/device/device.h"

#include <initializer_list>

#include "frame/kit.h"

namespace sr::frame {

namespace {

constexpr float kNineBySixteen = 0.5625f;

void show(std::initializer_list<GameObject*> objs) {
    for (GameObject* o : objs) frame::show(o);
}

bool japanese(const World& w) { return w.device().language() == sr::Language::Japanese; }

}  // namespace

Rect fit_16_9(int w, int h) {
    if (w <= 0 || h <= 0) return Rect{};  // no screen reported yet: keep it whole
    float r = static_cast<float>(h) / static_cast<float>(w);
    if (r < kNineBySixteen) {
        // Wide screen: 2000 x 900 gives r = 0.45, so width is 0.8 and each side bar takes 0.1.
        float width = r / kNineBySixteen;
        return Rect{(1 - width) / 2, 0, width, 1};
    }
    // Narrow screen: 1024 x 768 gives r = 0.75, so height is 0.75 and each bar takes 0.125.
    float height = kNineBySixteen / r;
    return Rect{0, (1 - height) / 2, 1, height};
}

void Camera_android::awake() {
    if (Camera* cam = object().camera())
        cam->set_viewport(fit_16_9(world().device().screen_width(), world().device().screen_height()));
    remove_self();
}

void Language::start() {
    // Nothing here hides the other language's captions, so both sets have to start hidden.
    if (japanese(world()))
        show({text1jp, text2jp, text3jp, start_text_jp, howto_text_jp, option_text_jp, walkthrough_text_jp});
    else
        show({text1en, text2en, text3en, start_text_en, howto_text_en, option_text_en, walkthrough_text_en});
}

void Language2::start() {
    if (japanese(world()))
        show({japanese1, japanese2});
    else
        show({english1, english2});
}

void Option_fullscreen::awake() {
    if (!world().device().can_fullscreen()) {
        object().set_active(false);
        return;
    }
    update();
}

void Option_fullscreen::update() {
    // Touches the marker only when it disagrees with the device, so repeated calls change nothing.
    if (leave && leave->active_self() != world().device().fullscreen()) leave->set_active(world().device().fullscreen());
}

void Option_fullscreen::on_press() {
    world().device().set_fullscreen(!world().device().fullscreen());
    update();
}

void Admob::awake() {
    // The makers can switch the banner off in the settings (desktop builds).
    if (world().settings().banner) world().banner().show_top(world().settings().ad_unit_id);
}

}  // namespace sr::frame
