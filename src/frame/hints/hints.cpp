/*
 * Works out which hint fits the room by testing the scene itself, with no stored progress.
 * Conditions combine into steps, the first step not done is the current one, and the button turns
 * it into text in the caption language. The button keeps only the last step shown and its press
 * count, to choose between the first and the plainer line.
 */
#include "frame/hints/hints.h"

#include "frame/flags/flags.h"
#include "frame/kit.h"

namespace sr::frame {

namespace {

const World::Thing* thing_named(const World& w, const std::string& name) {
    for (const World::Thing& t : w.things())
        if (t.name == name) return &t;
    return nullptr;
}

// A missing object counts as both gone and hidden, but fails every test that needs it present. An
// unknown test never holds.
bool holds_for(const World& w, const std::string& test, const std::string& name) {
    const GameObject* o = w.find(name);  // lint makes sure each name is one object
    if (test == "gone") return !o;
    if (test == "hidden") return !o || !o->active_self();
    if (test == "shown") return o && o->active_self();
    if (test == "in_bar") return o && o->active_self();
    // The icon must still be active: one hidden from the bar does not count as spent.
    if (test == "spent") return o && o->active_self() && !takes_presses(o);
    return false;
}

}  // namespace

bool hint_condition_holds(const World& w, const HintCondition& c) {
    if (c.test == "thing") {
        const World::Thing* t = thing_named(w, c.names.empty() ? std::string() : c.names.front());
        // A negative current means no state is set and matches nothing; the check also guards the
        // index.
        return t && t->current >= 0 && t->states[static_cast<size_t>(t->current)] == c.state;
    }
    for (const std::string& n : c.names)
        if (!holds_for(w, c.test, n)) return false;
    // Without names the loop tests nothing, so the condition is made to fail here.
    return !c.names.empty();
}

bool hint_done(const World& w, const HintStep& step) {
    if (step.done.empty()) return false;
    for (const HintCondition& c : step.done)
        if (!hint_condition_holds(w, c)) return false;
    return true;
}

int current_hint(const World& w) {
    const auto& steps = w.hints();
    if (steps.empty()) return -1;
    // Steps are tested in table order on each call: with steps 0 and 2 done, the answer is 1. If
    // step 0 stops holding, it becomes current again.
    for (size_t i = 0; i < steps.size(); ++i)
        if (!hint_done(w, steps[i])) return static_cast<int>(i);
    return static_cast<int>(steps.size()) - 1;
}

std::string hint_condition_problem(const World& w, const HintCondition& c) {
    if (c.test == "thing") {
        const std::string& name = c.names.front();
        const World::Thing* t = thing_named(w, name);
        if (!t) return "no thing '" + name + "'";
        for (const std::string& s : t->states)
            if (s == c.state) return "";
        return "thing '" + name + "' has no state '" + c.state + "'";
    }
    // The tests look objects up by name, so each name must match exactly one; the first problem
    // found is returned.
    for (const std::string& n : c.names) {
        int matches = 0;
        w.find(n, &matches);
        if (matches == 0) return c.test + ": no object '" + n + "'";
        if (matches > 1) return c.test + ": " + std::to_string(matches) + " objects are named '" + n + "'";
    }
    return "";
}

void Hint_button::on_press() {
    World& w = world();
    int step = current_hint(w);
    // Refused presses leave before the count changes, so they do not use up the first line.
    if (step < 0 || !hint_layer || w.fade().active || !shown(move)) return;
    // Two presses on step 3 count 1 and 2, the second giving the plainer line; once step 4 is
    // current the count restarts at 1.
    presses_ = step == step_ ? presses_ + 1 : 1;
    step_ = step;
    const HintStep& s = w.hints()[static_cast<size_t>(step)];
    bool ja = w.device().language() == sr::Language::Japanese;
    bool plain = presses_ > 1;
    std::string line = plain ? (ja ? s.ja2 : s.en2) : (ja ? s.ja : s.en);
    if (hint_heading && hint_heading->text())
        hint_heading->text()->set_text(plain ? (ja ? "もうひとつのヒント" : "Another hint") : (ja ? "ヒント" : "Hint"));
    if (hint_line && hint_line->text()) hint_line->text()->set_text(line);
    play_se(w, click);
    show(hint_layer);
}

void Hint_close::on_press() {
    if (!shown(hint_layer)) return;
    play_se(world(), cancel);
    hide(hint_layer);
}

}  // namespace sr::frame
