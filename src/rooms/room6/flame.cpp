#include "rooms/room6/flame.h"

#include <algorithm>
#include <limits>

namespace sr::rooms::room6 {

void Use_flame::zoom_on(GameObject* picture) {
    for (GameObject* p : {candle1_b, candle2_b, candle3_b, siori1_b, siori2_b, tboxkey_b, pliers_b, switch_b,
                          hummer_b, photo_b, key_b})
        if (p != picture) hide(p);
    show(canvas2);
    show(picture);
    hide(move);
}

void Use_flame::on_press() {
    run(flame());
    // The bookmark's hidden ink comes out in the heat.
    if (in_hand(world(), item::siori1)) {
        flags(world()).set(item::siori1, false);
        flags(world()).set(item::siori2, true);
        hide(siori1);
        show(siori2);
        zoom_on(siori2_b);
    }
}

Sequence Use_flame::flame() {
    if (!in_hand(world(), item::candle1)) co_return;
    flags(world()).set(item::candle1, false);
    flags(world()).set(item::candle2, true);
    hide(candle1);
    show(candle2);
    zoom_on(candle2_b);
    co_await wait(10);

    // Burnt down: out of the hand, whatever the player did meanwhile.
    flags(world()).set(item::candle2, false);
    hide(candle2);
    show(candle3);
    if (shown(candle2_b)) {
        hide(candle2_b);
        show(candle3_b);
    }
}

void Get_tboxkey_r6::on_press() {
    play_se(world(), itemget);
    spend(world(), candle3, item::candle3);
    // The key is the one item in hand. The bar stays pressable under the
    // zoom panel, so another item may have been taken while this showed.
    flags(world()).ResetFlags();
    flags(world()).set(item::tboxkey, true);
    show(tboxkey);
    show(tboxkey_b);
    hide(candle3_b);
}

Sequence Glint::blink() {
    for (int i = 0; i < times; ++i) {
        show(sparkle);
        co_await wait(every);
        hide(sparkle);
        co_await wait(every);
    }
}

Candle_burn::Candle Candle_burn::measure(GameObject* wax, GameObject* top, GameObject* flame) {
    Candle c;
    // Every picture below a group, however deep (a top group holds its flames).
    auto pieces = [](auto& self, GameObject* group, std::vector<Piece>& out) -> void {
        if (!group) return;
        for (auto& child : group->children()) {
            if (Image* img = child->image()) out.push_back({child.get(), child->local_position(), img->size()});
            self(self, child.get(), out);
        }
    };
    pieces(pieces, wax, c.wax);
    pieces(pieces, top, c.top);
    if (flame)
        for (auto& child : flame->children()) c.flames.push_back(child.get());
    float top_edge = std::numeric_limits<float>::max(), bottom_edge = std::numeric_limits<float>::lowest();
    for (const Piece& p : c.wax) {
        top_edge = std::min(top_edge, p.position.y - p.size.y / 2);
        bottom_edge = std::max(bottom_edge, p.position.y + p.size.y / 2);
    }
    c.height = c.wax.empty() ? 0 : bottom_edge - top_edge;
    return c;
}

void Candle_burn::awake() {
    lit_at_ = world().time();
    icon_ = measure(candle2_wax, candle2_top, candle2_flame);
    zoom_ = measure(candle2_b_wax, candle2_b_top, candle2_b_flame);
}

void Candle_burn::lower(Candle& c, float burnt, int flicker) {
    const float drop = c.height * burnt;  // y grows downwards on a layer
    for (Piece& p : c.wax) {
        const float h = std::max(0.0f, p.size.y - drop);
        p.object->image()->set_size({p.size.x, h});
        p.object->set_local_position({p.position.x, p.position.y + (p.size.y - h) / 2, p.position.z});
    }
    for (Piece& p : c.top) p.object->set_local_position({p.position.x, p.position.y + drop, p.position.z});
    for (size_t i = 0; i < c.flames.size(); ++i) c.flames[i]->set_active(static_cast<int>(i) == flicker);
}

void Candle_burn::update() {
    const double t = world().time() - lit_at_;
    const float part = burn > 0 ? static_cast<float>(std::clamp(t / burn, 0.0, 1.0)) : 1.0f;
    const float burnt = part * (1 - std::clamp(stub, 0.0f, 1.0f));
    // An uneven flicker: the flame pictures take turns in a fixed pattern.
    static constexpr int pattern[] = {0, 1, 0, 2, 1, 2, 0, 1, 2, 1, 0, 2};
    const int step = static_cast<int>(t / 0.09) % static_cast<int>(std::size(pattern));
    auto pick = [&](const Candle& c) { return c.flames.empty() ? -1 : pattern[step] % static_cast<int>(c.flames.size()); };
    lower(icon_, burnt, pick(icon_));
    lower(zoom_, burnt, pick(zoom_));
}

}  // namespace sr::rooms::room6
