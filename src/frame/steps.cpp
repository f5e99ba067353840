/*
 * Turns steps written as data into calls on scene objects and clips. A BagNames gathers the field
 * names the steps use, a FieldBag built from it holds one slot per name, and carry_out finds those
 * slots by name as it performs a step. The bag keeps only a reference to its names, and slot i
 * belongs to name i, so the BagNames must outlive the bag and stay unchanged once the bag is
 * built.
 */
#include "frame/steps.h"

#include <algorithm>

#include "frame/kit.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::frame {

namespace {
// Skips empty names, so a step without a sound adds no clip field.
void add_once(std::vector<std::string>& names, const std::string& n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
}
// Gives names.size() for an absent name; the range checks in the lookups turn that into null.
size_t index_of(const std::vector<std::string>& names, const std::string& n) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), n) - names.begin());
}
}  // namespace

void BagNames::object(const std::string& name) { add_once(objects, name); }
void BagNames::clip(const std::string& name) { add_once(clips, name); }

void BagNames::steps(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        for (const auto& [icon, _] : s.spends) object(icon);
        for (const auto& n : s.hides) object(n);
        for (const auto& n : s.shows) object(n);
        for (const auto& n : s.destroys) object(n);
        if (s.camera_dy) object("maincamera");
        clip(s.sound);
    }
}

FieldBag::FieldBag(const BagNames& names)
    : names_(names), objects_(names.objects.size(), nullptr), clips_(names.clips.size()) {}

void FieldBag::visit(FieldVisitor& f) {
    for (size_t i = 0; i < objects_.size(); ++i) f(names_.objects[i].c_str(), objects_[i]);
    for (size_t i = 0; i < clips_.size(); ++i) f(names_.clips[i].c_str(), clips_[i]);
}

GameObject* FieldBag::object(const std::string& name) const {
    size_t i = index_of(names_.objects, name);
    return i < objects_.size() ? objects_[i] : nullptr;
}

const Clip* FieldBag::clip(const std::string& name) const {
    size_t i = index_of(names_.clips, name);
    return i < clips_.size() ? &clips_[i] : nullptr;
}

void carry_out(World& w, const Step& s, const FieldBag& bag) {
    if (const Clip* c = bag.clip(s.sound)) play_se(w, *c);
    for (const auto& [icon, index] : s.spends) spend(w, bag.object(icon), index);
    for (const auto& n : s.hides) hide(bag.object(n));
    for (const auto& n : s.shows) show(bag.object(n));
    for (const auto& n : s.destroys) destroy(bag.object(n));
    if (s.camera_dy) step_camera(bag.object("maincamera"), {0, s.camera_dy * kViewStepY, 0});
    // Comes last because an empty clip silences the channel, which would otherwise cut nothing but
    // the effect before this step's own sound.
    if (s.hush) play_se(w, Clip{});
}

}  // namespace sr::frame
