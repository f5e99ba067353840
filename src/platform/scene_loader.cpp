#include "platform/scene_loader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/script.h"
#include "platform/world.h"

namespace fs = std::filesystem;

namespace sr {

namespace {

struct ScriptDesc {
    std::string kind;
    YAML::Node fields;
    std::string file;
    int line;
};

struct Prop {
    YAML::Node node;
    std::string file;
};

struct ObjDesc {
    std::string name;
    std::string file;
    int line = 0;
    std::map<std::string, Prop> props;
    std::vector<ScriptDesc> scripts;
    std::vector<std::unique_ptr<ObjDesc>> children;
};

int line_of(const YAML::Node& n, int fallback = 0) {
    int l = n.Mark().line;
    return l >= 0 ? l + 1 : fallback;
}

// A relative path inside the assets tree: no way out of it, no odd characters.
bool safe_relative(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
    std::stringstream ss(p);
    std::string seg;
    while (std::getline(ss, seg, '/'))
        if (seg.empty() || seg == "." || seg == "..") return false;
    return std::all_of(p.begin(), p.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/';
    });
}

const std::set<std::string> kObjectKeys = {"active", "position", "rotation", "sprite", "image", "text", "box",
                                           "circle", "camera", "canvas", "audio", "scripts", "children"};

class Reader {
public:
    Reader(World& world, bool strict) : world_(world), strict_(strict) {}

    std::string display(const std::string& path) const {
        const std::string& root = world_.assets().root;
        if (!root.empty() && path.rfind(root + "/", 0) == 0) return "assets" + path.substr(root.size());
        return path;
    }

    [[noreturn]] void fail(const std::string& file, int line, const std::string& msg) const {
        throw LoadError(file, line, msg);
    }
    [[noreturn]] void fail(const std::string& file, const YAML::Node& n, const std::string& msg) const {
        fail(file, line_of(n), msg);
    }

    void read_file(const std::string& path, std::vector<std::unique_ptr<ObjDesc>>& roots, int depth,
                   const std::string& from_file, int from_line) {
        std::string file = display(path);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            if (from_file.empty()) fail(file, 0, "no such scene file");
            fail(from_file, from_line, "no such prefab file '" + file + "'");
        }
        if (fs::file_size(path, ec) > SceneLoader::kMaxFileSize) fail(file, 0, "file is too large");
        if (depth > SceneLoader::kMaxIncludes) fail(from_file, from_line, "includes nested too deeply");
        if (std::find(stack_.begin(), stack_.end(), path) != stack_.end())
            fail(from_file, from_line, "'" + file + "' includes itself");
        std::ifstream in(path, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        std::string text = buf.str();
        if (text.find('\0') != std::string::npos) fail(file, 1, "not a text file");

        YAML::Node doc;
        try {
            doc = YAML::Load(text);
        } catch (const YAML::Exception& e) {
            fail(file, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
        }
        if (doc.IsNull()) fail(file, 1, "empty scene file");
        if (!doc.IsMap()) fail(file, doc, "a scene file is a map with 'objects' (and 'include')");

        stack_.push_back(path);
        YAML::Node includes, objects;
        bool has_includes = false, has_objects = false;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            std::string key = scalar(it->first, file, "key");
            if (key == "include")
                includes = it->second, has_includes = true;
            else if (key == "objects")
                objects = it->second, has_objects = true;
            else
                fail(file, it->first, "unknown key '" + key + "' (expected 'include' or 'objects')");
        }
        if (has_includes) {
            std::vector<YAML::Node> list;
            if (includes.IsSequence())
                for (auto n : includes) list.push_back(n);
            else
                list.push_back(includes);
            for (auto& n : list) {
                std::string inc = scalar(n, file, "include");
                if (!safe_relative(inc)) fail(file, n, "bad prefab path '" + inc + "'");
                read_file(world_.assets().root + "/scenes/" + inc, roots, depth + 1, file, line_of(n));
            }
        }
        if (has_objects) read_objects(objects, file, roots, 1);
        stack_.pop_back();
    }

    std::string scalar(const YAML::Node& n, const std::string& file, const char* what) const {
        if (!n.IsScalar()) fail(file, n, std::string("expected a single value for ") + what);
        return n.Scalar();
    }

    void read_objects(const YAML::Node& map, const std::string& file, std::vector<std::unique_ptr<ObjDesc>>& into,
                      int depth) {
        if (map.IsNull()) return;
        if (!map.IsMap()) fail(file, map, "expected a map of objects by name");
        if (depth > SceneLoader::kMaxDepth)
            fail(file, map, "objects nested deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
        std::set<std::string> here;
        for (auto it = map.begin(); it != map.end(); ++it) {
            std::string name = scalar(it->first, file, "an object name");
            if (name.empty() || name.find('/') != std::string::npos)
                fail(file, it->first, "bad object name '" + name + "'");
            if (!here.insert(name).second) fail(file, it->first, "object '" + name + "' appears twice here");
            YAML::Node body = it->second;  // a copy: the iterator hands out temporaries
            if (!body.IsNull() && !body.IsMap()) fail(file, body, "object '" + name + "' must be a map");

            ObjDesc* desc = nullptr;
            for (auto& c : into)
                if (c->name == name) desc = c.get();  // merge into what a prefab placed
            if (!desc) {
                into.push_back(std::make_unique<ObjDesc>());
                desc = into.back().get();
                desc->name = name;
                desc->file = file;
                desc->line = line_of(it->first);
            }
            if (body.IsNull()) continue;
            for (auto kv = body.begin(); kv != body.end(); ++kv) {
                std::string key = scalar(kv->first, file, "a key");
                if (!kObjectKeys.count(key)) fail(file, kv->first, "unknown key '" + key + "' of object '" + name + "'");
                if (key == "children")
                    read_objects(kv->second, file, desc->children, depth + 1);
                else if (key == "scripts")
                    read_scripts(kv->second, file, *desc);
                else
                    desc->props[key] = Prop{kv->second, file};
            }
        }
    }

    void read_scripts(const YAML::Node& n, const std::string& file, ObjDesc& desc) {
        auto one_map = [&](const YAML::Node& m) {
            if (m.IsNull()) return;
            if (!m.IsMap()) fail(file, m, "scripts: expected a map of script kind to fields");
            for (auto it = m.begin(); it != m.end(); ++it) {
                std::string kind = scalar(it->first, file, "a script kind");
                if (!it->second.IsNull() && !it->second.IsMap())
                    fail(file, it->second, "fields of " + kind + " must be a map");
                desc.scripts.push_back(ScriptDesc{kind, it->second, file, line_of(it->first)});
            }
        };
        if (n.IsSequence())
            for (auto m : n) one_map(m);
        else
            one_map(n);
    }

    // ------------------------------------------------------------ values

    float as_float(const Prop& p, const YAML::Node& n, const char* what) const {
        try {
            return n.as<float>();
        } catch (const YAML::Exception&) {
            fail(p.file, n, std::string(what) + ": expected a number");
        }
    }
    int as_int(const Prop& p, const YAML::Node& n, const char* what) const {
        try {
            return n.as<int>();
        } catch (const YAML::Exception&) {
            fail(p.file, n, std::string(what) + ": expected a whole number");
        }
    }
    bool as_bool(const Prop& p, const YAML::Node& n, const char* what) const {
        try {
            return n.as<bool>();
        } catch (const YAML::Exception&) {
            fail(p.file, n, std::string(what) + ": expected true or false");
        }
    }
    std::string as_string(const Prop& p, const YAML::Node& n, const char* what) const {
        if (!n.IsScalar()) fail(p.file, n, std::string(what) + ": expected a text");
        return n.Scalar();
    }
    std::vector<float> as_floats(const Prop& p, const YAML::Node& n, const char* what, size_t lo, size_t hi) const {
        if (!n.IsSequence() || n.size() < lo || n.size() > hi)
            fail(p.file, n, std::string(what) + ": expected a list of " + std::to_string(lo) +
                                (lo == hi ? "" : " to " + std::to_string(hi)) + " numbers");
        std::vector<float> out;
        for (auto v : n) out.push_back(as_float(p, v, what));
        return out;
    }
    Vec2 as_vec2(const Prop& p, const YAML::Node& n, const char* what) const {
        auto v = as_floats(p, n, what, 2, 2);
        return {v[0], v[1]};
    }
    Color as_colour(const Prop& p, const YAML::Node& n) const {
        auto v = as_floats(p, n, "colour", 3, 4);
        return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
    }
    std::string as_picture(const Prop& p, const YAML::Node& n) const {
        std::string pic = as_string(p, n, "picture");
        std::error_code ec;
        if (!safe_relative(pic)) fail(p.file, n, "bad picture path '" + pic + "'");
        if (!fs::is_regular_file(world_.assets().picture_file(pic), ec))
            fail(p.file, n, "no picture '" + pic + "' (assets/art/" + pic + ")");
        return pic;
    }

    // Calls fn for each key of a component map, rejecting unknown keys.
    template <class Fn>
    void each_key(const Prop& p, const char* component, std::initializer_list<const char*> known, Fn fn) const {
        YAML::Node m = p.node;
        if (m.IsNull()) return;
        if (!m.IsMap()) fail(p.file, m, std::string(component) + ": expected a map");
        for (auto it = m.begin(); it != m.end(); ++it) {
            std::string key = scalar(it->first, p.file, "a key");
            bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
            if (!ok) {
                std::string list;
                for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
                fail(p.file, it->first, "unknown key '" + key + "' of " + component + " (expected " + list + ")");
            }
            fn(key, it->second);
        }
    }

    // ------------------------------------------------------------- build

    struct Pending {
        Script* script;
        const ScriptDesc* desc;
    };

    std::unique_ptr<GameObject> build(const ObjDesc& desc, std::vector<Pending>& scripts) {
        auto o = std::make_unique<GameObject>(world_, desc.name);
        for (auto& [key, p] : desc.props) apply(*o, key, p);
        for (auto& c : desc.children) o->add_child(build(*c, scripts));
        for (auto& ss : desc.scripts) {
            auto s = world_.registry().create(ss.kind);
            if (!s) fail(ss.file, ss.line, "unknown script kind '" + ss.kind + "'" + suggestion(ss.kind));
            Script& added = o->add_script(std::move(s));
            scripts.push_back({&added, &ss});
        }
        return o;
    }

    std::string suggestion(const std::string& kind) const {
        for (auto& k : world_.registry().kinds()) {
            if (k.size() != kind.size()) continue;
            bool same = std::equal(k.begin(), k.end(), kind.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
            if (same) return " (did you mean '" + k + "'?)";
        }
        return "";
    }

    void apply(GameObject& o, const std::string& key, const Prop& p) {
        YAML::Node n = p.node;
        if (key == "active") {
            o.set_active(as_bool(p, n, "active"));
        } else if (key == "position") {
            auto v = as_floats(p, n, "position", 2, 3);
            o.set_local_position({v[0], v[1], v.size() > 2 ? v[2] : 0.0f});
        } else if (key == "rotation") {
            o.set_rotation(as_float(p, n, "rotation"));
        } else if (key == "sprite") {
            Sprite& s = o.add_sprite();
            each_key(p, "sprite", {"picture", "size", "colour", "order"}, [&](const std::string& k, const YAML::Node& v) {
                if (k == "picture") s.set_picture(as_picture(p, v));
                if (k == "size") s.set_size(as_vec2(p, v, "size"));
                if (k == "colour") s.set_colour(as_colour(p, v));
                if (k == "order") s.set_order(as_int(p, v, "order"));
            });
        } else if (key == "image") {
            Image& im = o.add_image();
            each_key(p, "image", {"picture", "size", "colour", "press"}, [&](const std::string& k, const YAML::Node& v) {
                if (k == "picture") im.set_picture(as_picture(p, v));
                if (k == "size") im.set_size(as_vec2(p, v, "size"));
                if (k == "colour") im.set_colour(as_colour(p, v));
                if (k == "press") im.set_press_target(as_bool(p, v, "press"));
            });
        } else if (key == "text") {
            Text& t = o.add_text();
            each_key(p, "text", {"text", "size", "colour", "align", "width", "bold"},
                     [&](const std::string& k, const YAML::Node& v) {
                         if (k == "text") t.set_text(as_string(p, v, "text"));
                         if (k == "size") t.set_size(as_float(p, v, "size"));
                         if (k == "colour") t.set_colour(as_colour(p, v));
                         if (k == "width") t.set_width(as_float(p, v, "width"));
                         if (k == "bold") t.set_bold(as_bool(p, v, "bold"));
                         if (k == "align") {
                             std::string a = as_string(p, v, "align");
                             if (a == "left") t.set_align(Align::Left);
                             else if (a == "centre" || a == "center") t.set_align(Align::Centre);
                             else if (a == "right") t.set_align(Align::Right);
                             else fail(p.file, v, "align: expected left, centre or right");
                         }
                     });
        } else if (key == "box" || key == "circle") {
            if (o.hit_area()) fail(p.file, n, "an object has one hit area: box or circle");
            HitArea& h = o.add_hit_area();
            h.set_shape(key == "box" ? HitArea::Shape::Box : HitArea::Shape::Circle);
            auto set = [&](const std::string& k, const YAML::Node& v) {
                if (k == "size") h.set_size(as_vec2(p, v, "size"));
                if (k == "radius") h.set_radius(as_float(p, v, "radius"));
                if (k == "offset") h.set_offset(as_vec2(p, v, "offset"));
                if (k == "enabled") h.set_enabled(as_bool(p, v, "enabled"));
            };
            if (key == "box")
                each_key(p, "box", {"size", "offset", "enabled"}, set);
            else
                each_key(p, "circle", {"radius", "offset", "enabled"}, set);
        } else if (key == "camera") {
            Camera& c = o.add_camera();
            each_key(p, "camera", {"viewport"}, [&](const std::string&, const YAML::Node& v) {
                auto r = as_floats(p, v, "viewport", 4, 4);
                c.set_viewport({r[0], r[1], r[2], r[3]});
            });
        } else if (key == "canvas") {
            Canvas& c = o.add_canvas();
            each_key(p, "canvas", {"order"}, [&](const std::string&, const YAML::Node& v) {
                c.set_order(as_int(p, v, "order"));
            });
        } else if (key == "audio") {
            AudioSource& a = o.add_audio();
            each_key(p, "audio", {"channel", "volume", "loop"}, [&](const std::string& k, const YAML::Node& v) {
                if (k == "channel") {
                    std::string c = as_string(p, v, "channel");
                    if (c == "effects") a.set_channel(Channel::Effects);
                    else if (c == "music") a.set_channel(Channel::Music);
                    else fail(p.file, v, "channel: expected effects or music");
                }
                // Stored only: a source touches its channel when its manager
                // takes it up (configure), so a copy that removes itself
                // leaves the running channel alone.
                if (k == "volume") a.set_volume_quiet(as_float(p, v, "volume"));
                if (k == "loop") a.set_loop_quiet(as_bool(p, v, "loop"));
            });
        }
    }

    // -------------------------------------------------------- references

    void index(GameObject& o) {
        names_[o.name()].push_back(&o);
        for (auto& c : o.children()) index(*c);
    }

    GameObject* resolve(const std::string& ref, const std::string& file, const YAML::Node& n) const {
        std::string first = ref, rest;
        if (auto slash = ref.find('/'); slash != std::string::npos) {
            first = ref.substr(0, slash);
            rest = ref.substr(slash + 1);
        }
        auto it = names_.find(first);
        if (it == names_.end()) fail(file, n, "no object named '" + first + "'");
        if (it->second.size() > 1)
            fail(file, n, "the name '" + first + "' is not unique (" + std::to_string(it->second.size()) +
                              " objects); use a path");
        GameObject* o = it->second.front();
        std::string walked = first;
        std::stringstream ss(rest);
        std::string seg;
        while (!rest.empty() && std::getline(ss, seg, '/')) {
            GameObject* c = o->child(seg);
            if (!c) fail(file, n, "'" + walked + "' has no child '" + seg + "'");
            o = c;
            walked += "/" + seg;
        }
        return o;
    }

    class Setter : public FieldVisitor {
    public:
        Setter(Reader& r, const ScriptDesc& desc) : r_(r), desc_(desc) {}

        void field(const char* name, int& v) override {
            if (auto n = get(name)) v = r_.as_int(prop(), *n, name);
        }
        void field(const char* name, float& v) override {
            if (auto n = get(name)) v = r_.as_float(prop(), *n, name);
        }
        void field(const char* name, bool& v) override {
            if (auto n = get(name)) v = r_.as_bool(prop(), *n, name);
        }
        void field(const char* name, std::string& v) override {
            if (auto n = get(name)) v = n->IsNull() ? std::string() : r_.as_string(prop(), *n, name);
        }
        void field(const char* name, GameObject*& v) override {
            if (auto n = get(name)) v = n->IsNull() ? nullptr : r_.resolve(r_.as_string(prop(), *n, name), desc_.file, *n);
        }
        void field(const char* name, Clip& v) override {
            auto n = get(name);
            if (!n) return;
            if (n->IsNull()) {
                v = Clip{};
                return;
            }
            std::string clip = r_.as_string(prop(), *n, name);
            if (!safe_relative(clip)) r_.fail(desc_.file, *n, "bad clip name '" + clip + "'");
            if (r_.world_.assets().clip_file(clip).empty())
                r_.fail(desc_.file, *n, "no sound clip '" + clip + "' (assets/audio/" + clip + ".wav or .ogg)");
            v = Clip{clip};
        }
        void script_field(const char* name, const std::type_info& type, Script* (*cast)(Script*),
                          void (*assign)(void*, Script*), void* slot) override {
            auto n = get(name);
            if (!n) return;
            if (n->IsNull()) {
                assign(slot, nullptr);
                return;
            }
            std::string ref = r_.as_string(prop(), *n, name);
            GameObject* o = r_.resolve(ref, desc_.file, *n);
            for (auto& s : o->scripts())
                if (cast(s.get())) {
                    assign(slot, s.get());
                    return;
                }
            r_.fail(desc_.file, *n,
                    std::string(name) + ": object '" + ref + "' has no " + r_.world_.registry().name_of(type) + " script");
        }

        void finish() {
            if (!desc_.fields.IsMap()) return;
            for (auto it = desc_.fields.begin(); it != desc_.fields.end(); ++it) {
                std::string key = r_.scalar(it->first, desc_.file, "a field name");
                if (!seen_.count(key)) {
                    std::string list;
                    for (auto& k : declared_) list += std::string(list.empty() ? "" : ", ") + k;
                    r_.fail(desc_.file, it->first,
                            desc_.kind + " has no field '" + key + "'" +
                                (list.empty() ? " (it has none)" : " (its fields: " + list + ")"));
                }
            }
        }

    private:
        Prop prop() const { return Prop{desc_.fields, desc_.file}; }
        std::optional<YAML::Node> get(const char* name) {
            declared_.push_back(name);
            if (desc_.fields.IsMap()) {
                for (auto it = desc_.fields.begin(); it != desc_.fields.end(); ++it)
                    if (it->first.IsScalar() && it->first.Scalar() == name) {
                        seen_.insert(name);
                        return it->second;
                    }
            }
            if (r_.strict_)
                r_.fail(desc_.file, desc_.line, "field '" + std::string(name) + "' of " + desc_.kind + " is not set");
            return std::nullopt;
        }

        Reader& r_;
        const ScriptDesc& desc_;
        std::set<std::string> seen_;
        std::vector<std::string> declared_;
    };

    void set_fields(const std::vector<Pending>& scripts) {
        for (auto& p : scripts) {
            Setter s(*this, *p.desc);
            p.script->fields(s);
            s.finish();
        }
    }

    World& world_;
    bool strict_;
    std::vector<std::string> stack_;
    std::map<std::string, std::vector<GameObject*>> names_;
};

}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneLoader::build(World& world, const std::string& path, bool strict) {
    Reader reader(world, strict);
    std::vector<std::unique_ptr<ObjDesc>> descs;
    reader.read_file(path, descs, 0, "", 0);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Reader::Pending> scripts;
    try {
        for (auto& s : descs) roots.push_back(reader.build(*s, scripts));
        for (auto& r : roots) reader.index(*r);
        reader.set_fields(scripts);
    } catch (const YAML::Exception& e) {
        throw LoadError(reader.display(path), e.mark.line + 1, e.msg);
    }
    return roots;
}

}  // namespace sr
