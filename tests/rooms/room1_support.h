// Room 1 test rigs built in code: a camera on the view at (0, 0), the effects
// channel, the fade loader, and the room's inventory bar with its backdrops
// and zoom panel. Each test adds the scripts it exercises.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/flags/flags.h"
#include "frame/sound/sound.h"
#include "platform/fade_loader.h"
#include "frame/kit.h"
#include "rooms/room1/common.h"
#include "support/test_world.h"

namespace sr::test::room1 {

namespace item = sr::rooms::room1::item;

struct Room1World : TestWorld {
    GameObject* camera = nullptr;

    Room1World() {
        kinds = "Room1";
        camera = &world.create_object("maincamera");
        camera->add_camera();
        camera->set_local_position({0, 0, -10});
        GameObject& efx = world.create_object("SoundManager");
        efx.add_audio();
        add<frame::Soundmanager>(efx, "Soundmanager", [&](frame::Soundmanager& s) { s.efxSource = &efx; });
        add<FadeLoader>(world.create_object("FadeLoader"), "FadeLoader");
    }

    // A Room 1 fixture scene (tests/fixtures/room1/scenes) in place of the
    // rig above: it brings its own camera, effects channel and fade loader.
    explicit Room1World(const std::string& scene) : TestWorld(fixtures() + "/room1") {
        kinds = "Room1";
        if (!world.load_scene(scene)) throw std::runtime_error("fixture scene " + scene + " did not load");
        camera = &obj("maincamera");
        frames(1);
    }

    frame::FlagManager& flags() { return frame::flags(world); }
    // The single item in hand, or 0 for none (and -1 if the flags broke).
    int in_hand() {
        int held = 0;
        for (int k = 0; k < frame::FlagManager::kCount; ++k)
            if (flags().get(k)) held = held ? -1 : k;
        return held;
    }
    void hold(int index) {
        flags().ResetFlags();
        if (index) flags().set(index, true);
    }

    // Effects started since the last call.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& e : kit.audio.events())
            if (e.channel == Channel::Effects) out.push_back(e.clip);
        kit.audio.clear_events();
        return out;
    }

    Vec3 camera_at() const { return camera->world_position(); }

    // A plain scene object (a picture that scripts only show and hide).
    GameObject& picture(const std::string& name, bool active = true) {
        GameObject& o = world.create_object(name);
        o.set_active(active);
        return o;
    }
    // An inventory icon, hidden until picked up unless said otherwise.
    GameObject& bar_icon(const std::string& name, int slot, bool active = false) {
        GameObject& o = icon(name, {100.0f + 150.0f * slot, 1000});
        o.set_active(active);
        return o;
    }
    // A wheel or lock button: a world picture with a transparent overlay.
    GameObject& button(const std::string& name, Vec2 at, Color rest = {1, 1, 1, 0}) {
        GameObject& o = spot(name, at);
        o.sprite()->set_colour(rest);
        return o;
    }
};

inline bool spent(const GameObject& icon) {
    return !icon.image()->press_target() && icon.image()->colour() == Color{1, 1, 1, 0.5f};
}

}  // namespace sr::test::room1
