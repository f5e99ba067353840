// The item in hand: one shared array of selection flags, at most one true.
#pragma once

#include <vector>

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

class FlagManager : public Script {
public:
    static constexpr int kCount = 128;
    std::vector<bool> flags = std::vector<bool>(kCount, false);

    // The single instance: found in the loaded scenes, or made on first use.
    static FlagManager& instance(World& w);

    void ResetFlags() { flags = std::vector<bool>(kCount, false); }
    // Indices outside the array read false and are never written.
    bool get(int k) const { return k >= 0 && k < static_cast<int>(flags.size()) && flags[k]; }
    void set(int k, bool on) {
        if (k >= 0 && k < static_cast<int>(flags.size())) flags[k] = on;
    }

    void awake() override;
};

// Shortcut for scripts: the flags of this world.
inline FlagManager& flags(World& w) { return FlagManager::instance(w); }

// Spend an item: its icon stops taking presses and shows at half alpha, and
// its flag is cleared, in this order. Several scripts read "spent" as the
// record that an item was used.
void spend(World& w, GameObject* icon, int index);

// Whether the icon still takes presses (has not been spent).
inline bool takes_presses(const GameObject* icon) { return icon && icon->image() && icon->image()->press_target(); }

}  // namespace sr::frame
