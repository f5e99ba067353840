#include "frame/flags/flags.h"

namespace sr::frame {

namespace {
struct FlagState {
    FlagManager* instance = nullptr;
};
}  // namespace

FlagManager& FlagManager::instance(World& w) {
    auto& st = w.global<FlagState>();
    if (st.instance && !st.instance->destroyed()) return *st.instance;
    st.instance = w.find_script<FlagManager>();
    if (st.instance) {
        // One found on a hidden object has not come alive yet; keep it now
        // so the flags survive a load even if it never awakes.
        w.keep_across_loads(st.instance->object());
        return *st.instance;
    }
    GameObject& o = w.create_object("FlagManager");
    auto s = w.registry().create("FlagManager");
    if (!s) s = std::make_unique<FlagManager>();
    o.add_script(std::move(s));  // awakes at once and claims the instance
    if (!st.instance) st.instance = o.script<FlagManager>();
    return *st.instance;
}

void FlagManager::awake() {
    auto& st = world().global<FlagState>();
    if (!st.instance || st.instance->destroyed()) st.instance = this;
    if (st.instance == this)
        world().keep_across_loads(object());
    else
        object().destroy();  // a second one placed in a scene removes itself
}

void spend(World& w, GameObject* icon, int index) {
    if (icon && icon->image()) {
        icon->image()->set_press_target(false);
        icon->image()->set_colour({1, 1, 1, 0.5f});
    }
    FlagManager::instance(w).set(index, false);
}

}  // namespace sr::frame
