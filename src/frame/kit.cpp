#include "frame/kit.h"

#include <algorithm>

namespace sr::frame {

namespace {
// The glimpse running on a camera: where it started and when the last ends.
struct GlimpseState {
    const GameObject* camera = nullptr;
    Vec3 home;
    double until = -1;
};
}  // namespace

Glimpse glimpse(Script& s, GameObject* camera, Vec3 offset, double seconds) {
    World& w = s.world();
    const double end = w.time() + seconds;
    if (!camera) return Glimpse{nullptr, {}, end};
    auto& st = w.global<GlimpseState>();
    if (st.camera != camera || w.time() >= st.until) st = GlimpseState{camera, camera->local_position(), end};
    st.until = std::max(st.until, end);
    camera->move(offset);
    return Glimpse{camera, st.home, end};
}

}  // namespace sr::frame
