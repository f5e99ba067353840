// dump: loads a scene headlessly and prints what it built, one object a line:
// path, place, components and each script field as it was bound. For makers
// checking what a short scene file (templates, fields bound by name) became.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/program.h"
#include "platform/world.h"
#include "rooms/game.h"
#include "tool/command_line.h"
#include "tool/commands.h"

namespace sr::tool {

namespace {

// Three decimals throughout; a negative zero is printed as 0.000, without its sign.
std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v + 0.0f == 0 ? 0.0f : v);
    return b;
}
std::string vec(Vec2 v) { return "[" + num(v.x) + ", " + num(v.y) + "]"; }
std::string col(const Color& c) { return "[" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ", " + num(c.a) + "]"; }

// Turns one script's fields into text. The script's fields() calls the overload that fits each
// field, and put() joins the results in out as "a: 1, b: null". The references are writable
// because the visitor interface has them so; here they are only read. The registry is held by
// reference and must outlive the printer.
class Printer : public FieldVisitor {
public:
    explicit Printer(const ScriptRegistry& r) : registry_(r) {}
    std::string out;
    void field(const char* n, int& v) override { put(n, std::to_string(v)); }
    void field(const char* n, float& v) override { put(n, num(v)); }
    void field(const char* n, bool& v) override { put(n, v ? "true" : "false"); }
    void field(const char* n, std::string& v) override { put(n, "\"" + v + "\""); }
    void field(const char* n, GameObject*& v) override { put(n, v ? v->path() : "null"); }
    void field(const char* n, Clip& v) override { put(n, v.empty() ? "null" : "clip " + v.name); }
    // A null element keeps its place in the list, as in [Desk, null], so an entry that was not
    // bound can be seen.
    void field(const char* n, std::vector<GameObject*>& v) override {
        std::string s;
        for (auto* o : v) s += (s.empty() ? "" : ", ") + (o ? o->path() : "null");
        put(n, "[" + s + "]");
    }
    // The slot is the address of the field's own script pointer, hence the double indirection. The
    // two function parameters stay unnamed because printing needs neither. The kind shown is the
    // registry's name for the type passed in, not one asked of the script.
    void script_field(const char* n, const std::type_info& type, Script* (*)(Script*), void (*)(void*, Script*),
                      void* slot) override {
        Script* s = *static_cast<Script**>(slot);
        put(n, s ? s->object().path() + " " + registry_.name_of(type) : "null");
    }

private:
    void put(const char* n, const std::string& v) { out += std::string(out.empty() ? "" : ", ") + n + ": " + v; }
    const ScriptRegistry& registry_;
};

// Builds the whole line for one object. Each component adds its part only when the object has it,
// in this fixed order, and each script follows with its fields in braces.
std::string line(GameObject& o, const ScriptRegistry& registry) {
    std::string s = o.path() + (o.active_self() ? "" : " (inactive)");
    Vec3 p = o.world_position();
    s += " at [" + num(p.x) + ", " + num(p.y) + ", " + num(p.z) + "]";
    // Left out when zero, to keep the line of an unrotated object short.
    if (o.world_rotation() != 0) s += " rotation " + num(o.world_rotation());
    if (auto* t = o.thing()) s += " thing{" + t->thing + " " + t->state + "}";
    if (auto* c = o.sprite())
        s += " sprite{" + c->picture() + " " + vec(c->size()) + " " + col(c->colour()) + " order " +
             std::to_string(c->order()) + "}";
    if (auto* c = o.image())
        s += " image{" + c->picture() + " " + vec(c->size()) + " " + col(c->colour()) +
             (c->press_target() ? " press" : "") + "}";
    if (auto* c = o.text())
        s += " text{\"" + c->text() + "\" " + num(c->size()) + " " + col(c->colour()) + " align " +
             std::to_string(static_cast<int>(c->align())) + " width " + num(c->width()) + (c->bold() ? " bold" : "") + "}";
    // Either shape opens the brace, and the shared offset part below closes it.
    if (auto* h = o.hit_area()) {
        if (h->shape() == HitArea::Shape::Box) s += " box{" + vec(h->size());
        else s += " circle{" + num(h->radius());
        s += " offset " + vec(h->offset()) + (h->enabled() ? "" : " off") + "}";
    }
    if (auto* c = o.camera()) {
        const Rect& r = c->viewport();
        s += " camera{" + num(r.x) + " " + num(r.y) + " " + num(r.w) + " " + num(r.h) + "}";
    }
    if (auto* c = o.canvas()) s += " canvas{" + std::to_string(c->order()) + "}";
    if (auto* a = o.audio())
        s += std::string(" audio{") + (a->channel() == Channel::Music ? "music" : "effects") + " " + num(a->volume()) +
             (a->loop() ? " loop" : "") + "}";
    for (auto& sc : o.scripts()) {
        // A new printer for each script: out must start empty, or the next script would repeat the
        // fields of the one before.
        Printer pr(registry);
        sc->fields(pr);
        s += " " + sc->kind() + "{" + pr.out + "}";
    }
    return s;
}

}  // namespace

// Returns 2 for a wrong number of words, 1 when the scene does not load and 0 once everything is
// printed.
int dump_main(const CommandLine& args) {
    std::string assets = args.value("--assets", SIXROOMS_ASSET_DIR);
    if (args.words().size() != 1) return args.usage_error("one scene, got " + std::to_string(args.words().size()));
    const std::string& scene = args.words()[0];
    // The same registry builds the scene and names the script fields in the printout.
    ScriptRegistry registry = game_registry();
    headless::Program program(registry, assets);
    World& world = program.world;
    if (!world.load_scene(scene)) {
        // Errors go to stderr, so stdout carries nothing but the dump.
        for (auto& e : program.kit.log.errors()) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    // No frame is run between the load and this, so the values are those the load left.
    world.for_each_object([&](GameObject& o) { std::printf("%s\n", line(o, registry).c_str()); });
    return 0;
}

}  // namespace sr::tool
