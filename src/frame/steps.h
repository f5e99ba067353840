// Timelines as data, for the shared classes whose rows tell what happens:
// a step's sound, the items it spends, what it hides, shows and destroys,
// and the camera's view steps, each named by the row's field names. The
// class keeps those fields in a FieldBag.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/script.h"

namespace sr::frame {

// One moment, `after` seconds after the one before it.
struct Step {
    double after = 0;
    std::string sound = {};                              // a clip field
    std::vector<std::pair<std::string, int>> spends = {};  // {icon field, item index}
    std::vector<std::string> hides = {}, shows = {}, destroys = {};
    int camera_dy = 0;  // view steps of the field `maincamera`
    bool hush = false;  // ends the effect playing (after its own sound, if any)
};

// The object and clip fields a row's data names, each once, in order.
struct BagNames {
    std::vector<std::string> objects, clips;
    void object(const std::string& name);
    void clip(const std::string& name);
    void steps(const std::vector<Step>& steps);
};

// The values of those fields, in a script.
class FieldBag {
public:
    explicit FieldBag(const BagNames& names);
    void visit(FieldVisitor& f);
    GameObject* object(const std::string& name) const;
    const Clip* clip(const std::string& name) const;  // null when not a field

private:
    const BagNames& names_;
    std::vector<GameObject*> objects_;
    std::vector<Clip> clips_;
};

// Carries out one step, in this order: sound, spends, hides, shows,
// destroys, camera.
void carry_out(World& w, const Step& s, const FieldBag& bag);

}  // namespace sr::frame
