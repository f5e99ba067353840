/*
 * Builds a scene's tree of game objects from its YAML file and the prefabs it includes. Reader
 * first turns the files into plain ObjDesc trees, where templates are copied and merges applied,
 * and only then makes objects and scripts from them. Script fields are set last, when every object
 * exists and has its final parent, because they may refer to any of them. Each small piece of work
 * runs inside guard(), which collects faults, so one load reports many. SceneLoader::build fixes
 * the order of these passes and throws one LoadError at the end if anything was recorded.
 */
#include "platform/scene_loader.h"

#include <dirent.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "platform/scene_hints.h"
#include "platform/scene_yaml.h"
#include "platform/script.h"
#include "platform/world.h"

namespace fs = std::filesystem;

namespace sr {

// One fault per line with no newline at the end, in the form editors can jump to:
// assets/scenes/Room1.yaml:12: message.
std::string LoadError::join(const std::vector<Fault>& faults) {
    std::string out;
    for (auto& f : faults) out += (out.empty() ? "" : "\n") + f.file + ":" + std::to_string(f.line) + ": " + f.message;
    return out;
}

namespace {

using Node = yaml::Node;

// One key of a map as written, with where it was written.
struct Entry {
    std::string key;
    Node key_node;
    Node value;
    // Kept per key, because after a merge the keys of one component may come from different files
    // and a fault must name the right one.
    std::string file;
};

// An object key. Component maps (sprite, image, ...) keep their keys apart so
// that a merge or a template copy can change one of them and keep the rest.
struct Prop {
    // The value as last written. For a component the merged keys in parts are what gets applied;
    // for other keys parts stays empty and this node is read.
    Node node;
    std::string file;
    std::vector<Entry> parts;
};

// A script as written. The file and line are those of the place that first gave the object this
// script; a field changed later by a merge carries its own file in its Entry.
struct ScriptDesc {
    std::string kind;
    std::vector<Entry> fields;
    std::string file;
    int line;
};

// An object before it is built. Later passes keep pointers to these descriptions and to their
// scripts, so the trees must stay in place until the load is over.
struct ObjDesc {
    std::string name;
    std::string file;
    int line = 0;
    // Sorted by key, so the order in which build() applies properties does not depend on the order
    // in the file: active comes first, and box comes before circle.
    std::map<std::string, Prop> props;
    std::vector<ScriptDesc> scripts;
    std::vector<std::unique_ptr<ObjDesc>> children;
    // `parent: NAME`: built here, then moved under NAME keeping its place.
    std::string parent;
    Node parent_node;

    // A deep copy: children are owned by unique_ptr and have to be cloned one by one. The children
    // keep the template's file and line, so a fault inside one points at the template; read_object
    // gives the top object the place of its user.
    std::unique_ptr<ObjDesc> copy(const std::string& as) const {
        auto d = std::make_unique<ObjDesc>();
        d->name = as;
        d->file = file;
        d->line = line;
        d->props = props;
        d->scripts = scripts;
        d->parent = parent;
        d->parent_node = parent_node;
        for (auto& c : children) d->children.push_back(c->copy(c->name));
        return d;
    }
};

int line_of(const Node& n, int fallback = 0) {
    int l = n.mark();
    return l >= 0 ? l + 1 : fallback;
}

// A relative path inside the assets tree: no way out of it, no odd characters.
bool safe_relative(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
    // The loop runs once more when at equals the size, so a trailing slash is caught: in "a/" the
    // first part is "a", then at is 2 and the second part is empty, which is refused.
    for (size_t at = 0; at <= p.size();) {
        // find gives npos for the last part; min turns that into the end of the text.
        size_t end = std::min(p.find('/', at), p.size());
        std::string_view seg(p.data() + at, end - at);
        if (seg.empty() || seg == "." || seg == "..") return false;
        at = end + 1;
    }
    // The unsigned char parameter matters: isalnum is undefined for negative char values, which
    // bytes above 127 can be.
    return std::all_of(p.begin(), p.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/';
    });
}

// The keys read_object accepts. A new key needs a branch in apply() as well, since apply() passes
// over a key it does not know without a fault.
const std::set<std::string> kObjectKeys = {"active", "position", "rotation", "sprite", "image", "text",   "box",
                                           "circle", "camera",   "canvas",   "audio",  "scripts", "children",
                                           "like",   "merge",    "parent", "thing",  "state",
                                           "small"};
// The subset whose values are maps, merged key by key. Each name must stand in kObjectKeys too, or
// read_object refuses it before looking here.
const std::set<std::string> kComponents = {"sprite", "image", "text", "box", "circle", "camera", "canvas", "audio"};

// Every scene includes the same prefab files: their trees are kept for the
// run, each beside the text it was read from, and read again once that changes.
std::shared_ptr<const yaml::Doc> read_prefab(const std::string& path, const std::string& text) {
    struct Kept {
        std::string text;
        std::shared_ptr<const yaml::Doc> doc;
    };
    // Shared by every Reader in the process, hence the lock. Callers hold a shared_ptr, so a tree
    // dropped from the map lives on while a load uses it.
    static std::mutex mutex;
    static std::map<std::string, Kept> kept;
    {
        std::lock_guard lock(mutex);
        auto it = kept.find(path);
        // Compares the whole text, so a changed file is noticed without looking at its time stamp.
        if (it != kept.end() && it->second.text == text) return it->second.doc;
    }
    // Parsed outside the lock, so a slow file holds up no other thread. Two threads may parse the
    // same text at once; the later one replaces the entry and both trees stay valid.
    auto doc = yaml::read(text);  // a fault keeps nothing
    std::lock_guard lock(mutex);
    // Drops everything when a seventeenth path arrives. Replacing the tree of a path already kept
    // does not count as growth.
    if (kept.size() >= 16 && !kept.count(path)) kept.clear();  // a game has a few; tests make many
    kept[path] = Kept{text, doc};
    return doc;
}

// Thrown by fail(); caught by guard(), which records it and goes on.
struct Failed {
    LoadError::Fault fault;
};

// Ends a hopeless load early. The LoadError that guard() throws at this count passes through the
// outer guards, which catch only Failed and YAML::Exception.
constexpr size_t kMaxFaults = 100;

// The state of one load. Its caches of pictures, folders and clips end with it, so a file added to
// the assets is seen by the next load.
class Reader {
public:
    Reader(World& world, bool strict) : world_(world), strict_(strict) {}

    std::string display(const std::string& path) const {
        const std::string& root = world_.assets().root;
        // With root /game/assets, the path /game/assets/scenes/a.yaml is shown as
        // assets/scenes/a.yaml. The slash added to the root keeps a neighbour such as
        // /game/assets2 from matching.
        if (!root.empty() && path.rfind(root + "/", 0) == 0) return "assets" + path.substr(root.size());
        return path;
    }

    // Leaves by exception, so every call must run under some guard(). Being noreturn, it lets the
    // as_ functions end with a failure and no return value.
    [[noreturn]] void fail(const std::string& file, int line, const std::string& msg) const {
        throw Failed{{file, line, msg}};
    }
    [[noreturn]] void fail(const std::string& file, const Node& n, const std::string& msg) const {
        fail(file, line_of(n), msg);
    }

    // Runs one piece of reading; a fault in it is kept and the reading goes
    // on with the next piece, so that one run names every fault of a file.
    template <class Fn>
    bool guard(Fn fn) {
        // The result tells whether fn ran to its end. What fn changed before the fault stays
        // changed, so callers must be content with half-done work.
        try {
            fn();
            return true;
        } catch (const Failed& f) {
            faults_.push_back(f.fault);
        } catch (const YAML::Exception& e) {
            // A YAML exception knows its line but not its file; current_file_ supplies that and so
            // must follow the file being read.
            faults_.push_back({current_file_, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg});
        }
        if (faults_.size() >= kMaxFaults) throw LoadError(sorted());
        return false;
    }

    // Groups faults by file, in the order the files first had a fault, and by line within a file.
    // The stable sort keeps faults on the same line in the order they were found.
    std::vector<LoadError::Fault> sorted() const {
        std::vector<std::string> files;
        for (auto& f : faults_)
            if (std::find(files.begin(), files.end(), f.file) == files.end()) files.push_back(f.file);
        auto rank = [&](const std::string& f) { return std::find(files.begin(), files.end(), f) - files.begin(); };
        auto out = faults_;
        std::stable_sort(out.begin(), out.end(), [&](auto& a, auto& b) {
            return rank(a.file) != rank(b.file) ? rank(a.file) < rank(b.file) : a.line < b.line;
        });
        return out;
    }
    bool faulty() const { return !faults_.empty(); }

    // The keys of a map, each once: a repeated key is a fault.
    std::vector<Entry> entries(const Node& map, const std::string& file, const char* what) {
        std::vector<Entry> out;
        std::map<std::string, int> seen;  // for long maps; a short one is searched
        // Up to 12 keys, a walk over the entries gathered so far replaces the map of seen keys.
        // Both ways find the line of the first use.
        const bool short_map = map.size() <= 12;
        out.reserve(map.size());
        for (size_t i = 0; i < map.size(); ++i) {
            // Guarded per key: a repeated or unreadable key is left out and the others are still
            // returned. Of a repeated key the first value stays.
            guard([&] {
                Node k = map.key(i);
                std::string key = scalar(k, file, what);
                std::optional<int> first;
                if (short_map) {
                    for (const Entry& e : out)
                        if (e.key == key) first = line_of(e.key_node);
                } else if (auto [at, fresh] = seen.emplace(key, line_of(k)); !fresh) {
                    first = at->second;
                }
                if (first)
                    fail(file, k, "'" + key + "' appears twice here (first at line " + std::to_string(*first) + ")");
                out.push_back(Entry{key, k, map.value(i), file});
            });
        }
        return out;
    }

    // Reads one file and appends its objects to roots. Depth 0 is the scene itself, with an empty
    // from_file; a prefab gets the file and line of its include, so that a missing file is blamed
    // on the line that asked for it.
    void read_file(const std::string& path, std::vector<std::unique_ptr<ObjDesc>>& roots, int depth,
                   const std::string& from_file, int from_line) {
        std::string file = display(path);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            if (from_file.empty()) fail(file, 0, "no such scene file");
            fail(from_file, from_line, "no such prefab file '" + file + "'");
        }
        // Checked before the text is read, so an oversized file takes no memory.
        if (fs::file_size(path, ec) > SceneLoader::kMaxFileSize) fail(file, 0, "file is too large");
        if (depth > SceneLoader::kMaxIncludes) fail(from_file, from_line, "includes nested too deeply");
        // stack_ holds the files now being read, from the scene down. a including b including a is
        // caught here; a file already finished is no longer on it and does not count as a cycle.
        if (std::find(stack_.begin(), stack_.end(), path) != stack_.end())
            fail(from_file, from_line, "'" + file + "' includes itself");
        std::string text;
        if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
            std::setvbuf(in, nullptr, _IONBF, 0);  // read straight into the chunk
            char chunk[16384];
            for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, got);
            std::fclose(in);
        }
        if (text.find('\0') != std::string::npos) fail(file, 1, "not a text file");

        std::shared_ptr<const yaml::Doc> parsed;
        try {
            // Only prefabs are cached, as scenes share those; the scene file is parsed afresh at
            // each load.
            parsed = depth > 0 ? read_prefab(path, text) : yaml::read(text);
        } catch (const yaml::ParseError& e) {
            // Turned into a Failed here, while the file is known, so guard() records it like other
            // faults.
            fail(file, e.mark >= 0 ? e.mark + 1 : 0, e.message);
        }
        // Kept before the first node is used: nodes point into the document, and the prefab cache
        // may drop its own share at any time.
        docs_.push_back(parsed);
        Node doc = parsed->root;
        if (doc.IsNull()) fail(file, 1, "empty scene file");
        if (!doc.IsMap()) fail(file, doc, "a scene file is a map with 'objects' (and 'include', 'templates')");

        std::string outer_file = current_file_;
        current_file_ = file;
        stack_.push_back(path);
        // The three sections are only noted in this loop and read afterwards in a fixed order,
        // whatever the order in the file. Includes come first, since objects may merge into what
        // they placed; templates come before objects, since like: looks them up. kinds and hints
        // count in the scene file alone, so a prefab that has them gets the unknown key fault.
        std::optional<Entry> includes, templates, objects;
        for (Entry& e : entries(doc, file, "key")) {
            guard([&] {
                if (e.key == "include") includes = e;
                else if (e.key == "templates") templates = e;
                else if (e.key == "objects") objects = e;
                else if (e.key == "kinds" && depth == 0) kinds_room(file, e.value);  // the room whose kinds it sees
                else if (e.key == "hints" && depth == 0) read_hints(file, e.value);
                else fail(file, e.key_node, "unknown key '" + e.key + "' (expected 'include', 'templates', 'kinds', 'hints' or 'objects')");
            });
        }
        if (includes) {
            std::vector<Node> list;
            if (includes->value.IsSequence())
                for (auto n : includes->value) list.push_back(n);
            else
                list.push_back(includes->value);
            // Each include has its own guard, so one bad prefab does not stop the others. Their
            // objects land in the same roots list, which is what lets this file merge into them.
            for (auto& n : list)
                guard([&] {
                    std::string inc = scalar(n, file, "include");
                    if (!safe_relative(inc)) fail(file, n, "bad prefab path '" + inc + "'");
                    read_file(world_.assets().root + "/scenes/" + inc, roots, depth + 1, file, line_of(n));
                    current_file_ = file;
                });
        }
        // templates_ belongs to the whole load, so templates from an included file can be used
        // here.
        if (templates) guard([&] { read_templates(templates->value, file); });
        if (objects) guard([&] { read_objects(objects->value, file, roots, 1); });
        // The steps since push_back are guarded, so a recorded fault does not skip these two
        // lines, and the stack stays balanced.
        stack_.pop_back();
        current_file_ = outer_file;
    }

    std::string scalar(const Node& n, const std::string& file, const char* what) const {
        if (!n.IsScalar()) fail(file, n, std::string("expected a single value for ") + what);
        return n.Scalar();
    }

    // Templates are objects that are not placed; `like: NAME` starts an object as a copy of one.
    void read_templates(const Node& map, const std::string& file) {
        if (map.IsNull()) return;
        if (!map.IsMap()) fail(file, map, "expected a map of templates by name");
        for (Entry& e : entries(map, file, "a template name")) {
            guard([&] {
                // Template names are shared by all files of a load, so a second definition is a
                // fault even when it comes from another file.
                if (auto it = templates_.find(e.key); it != templates_.end())
                    fail(file, e.key_node, "template '" + e.key + "' is already defined at " + it->second->file + ":" +
                                               std::to_string(it->second->line));
                // A list of its own for each template: read_object finds no sibling in it, so
                // merge: true is refused in a template. A template may still be like: an earlier
                // one.
                std::vector<std::unique_ptr<ObjDesc>> one;
                read_object(e, file, one, 1);
                if (!one.empty()) templates_[e.key] = std::move(one.front());
            });
        }
    }

    void read_objects(const Node& map, const std::string& file, std::vector<std::unique_ptr<ObjDesc>>& into,
                      int depth) {
        if (map.IsNull()) return;
        if (!map.IsMap()) fail(file, map, "expected a map of objects by name");
        // Bounds the recursion through children, and with it the stack that building and copying
        // need.
        if (depth > SceneLoader::kMaxDepth)
            fail(file, map, "objects nested deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
        for (Entry& e : entries(map, file, "an object name")) guard([&] { read_object(e, file, into, depth); });
    }

    void read_object(const Entry& e, const std::string& file, std::vector<std::unique_ptr<ObjDesc>>& into, int depth) {
        const std::string& name = e.key;
        // The slash separates names in a reference such as Desk/Drawer, so a name holding one
        // could not be referred to.
        if (name.empty() || name.find('/') != std::string::npos) fail(file, e.key_node, "bad object name '" + name + "'");
        Node body = e.value;
        if (!body.IsNull() && !body.IsMap()) fail(file, body, "object '" + name + "' must be a map");
        std::vector<Entry> keys;
        if (body.IsMap()) keys = entries(body, file, "a key");

        // merge and like are looked up before the other keys, because they decide which
        // description those keys are written to. A merge value that is no boolean is recorded and
        // then treated as false.
        bool merge = false;
        std::optional<Entry> like;
        for (auto& k : keys) {
            if (k.key == "merge") guard([&] { merge = as_bool(Prop{k.value, file, {}}, k.value, "merge"); });
            if (k.key == "like") like = k;
        }
        // Searches only the siblings at this level. The same name elsewhere in the tree is
        // allowed, and a merge cannot reach it.
        ObjDesc* desc = nullptr;
        for (auto& c : into)
            if (c->name == name) desc = c.get();
        if (desc && !merge)
            fail(file, e.key_node, "object '" + name + "' is already placed by " + desc->file + ":" +
                                       std::to_string(desc->line) + " (write merge: true to change it)");
        if (!desc && merge)
            fail(file, e.key_node, "merge: true, but no object '" + name + "' is placed here to merge into");
        if (like && merge) fail(file, like->key_node, "an object merged into another takes no 'like'");
        if (!desc) {
            std::unique_ptr<ObjDesc> fresh;
            if (like) {
                std::string t = scalar(like->value, file, "like");
                auto it = templates_.find(t);
                if (it == templates_.end()) fail(file, like->value, "no template named '" + t + "'");
                // Copied under the new name, with the template's properties, scripts and children.
                // The keys read below are then laid over the copy just as in a merge.
                fresh = it->second->copy(name);
            } else {
                fresh = std::make_unique<ObjDesc>();
                fresh->name = name;
            }
            // A copy brings the template's place along; faults about the object should name the
            // line that placed it.
            fresh->file = file;
            fresh->line = line_of(e.key_node);
            // Added before its keys are read, so an object with a faulty key still exists and
            // references to it do not cause further faults.
            into.push_back(std::move(fresh));
            desc = into.back().get();
        }
        // The scripts inherited from a prefab or template. read_scripts may change these; those it
        // adds after them are left alone.
        size_t had_scripts = desc->scripts.size();
        for (Entry& kv : keys) {
            guard([&] {
                const std::string& key = kv.key;
                if (!kObjectKeys.count(key)) fail(file, kv.key_node, "unknown key '" + key + "' of object '" + name + "'");
                if (key == "merge" || key == "like") return;
                if (key == "children") {
                    // Children follow the same rules against the children already there, so a
                    // merge can reach down level by level, with merge: true on each child it
                    // changes.
                    read_objects(kv.value, file, desc->children, depth + 1);
                } else if (key == "scripts") {
                    read_scripts(kv.value, file, *desc, had_scripts);
                } else if (key == "parent") {
                    // A null clears the parent inherited from a template.
                    desc->parent = kv.value.IsNull() ? std::string() : scalar(kv.value, file, "parent");
                    desc->parent_node = kv.value;
                } else if (kComponents.count(key)) {
                    if (!kv.value.IsNull() && !kv.value.IsMap()) fail(file, kv.value, key + ": expected a map");
                    // A component written as null is still entered in props, so the object gets it
                    // with its defaults. When merging, null leaves the earlier parts as they were.
                    Prop& p = desc->props[key];
                    p.node = kv.value;
                    p.file = file;
                    if (kv.value.IsMap())
                        for (Entry& part : entries(kv.value, file, "a key")) {
                            // A prefab's sprite {picture: a, order: 1} merged with {order: 5}
                            // becomes {picture: a, order: 5}. The replaced part brings its own
                            // file, so a fault in it points at the merging file.
                            auto same = std::find_if(p.parts.begin(), p.parts.end(),
                                                     [&](const Entry& x) { return x.key == part.key; });
                            if (same != p.parts.end()) *same = part;
                            else p.parts.push_back(part);
                        }
                } else {
                    // A plain key is replaced as a whole: a merged position does not keep the old
                    // third number.
                    desc->props[key] = Prop{kv.value, file, {}};
                }
            });
        }
    }

    // A kind the object already carries once (from a prefab or a template)
    // takes the new fields over its own; otherwise the script is added. The
    // list form always adds: that is how an object carries a kind twice.
    void read_scripts(const Node& n, const std::string& file, ObjDesc& desc, size_t had) {
        auto one_map = [&](const Node& m, bool list) {
            if (m.IsNull()) return;
            if (!m.IsMap()) fail(file, m, "scripts: expected a map of script kind to fields");
            for (Entry& e : entries(m, file, "a script kind")) {
                guard([&] {
                    if (!e.value.IsNull() && !e.value.IsMap())
                        fail(file, e.value, "fields of " + e.key + " must be a map");
                    std::vector<Entry> fields;
                    if (e.value.IsMap()) fields = entries(e.value, file, "a field name");
                    std::vector<size_t> same;
                    // Only scripts present before this map can match. In the list form the loop
                    // does not run at all, so its scripts are added.
                    for (size_t i = 0; i < had && !list; ++i)
                        if (desc.scripts[i].kind == e.key) same.push_back(i);
                    // With the kind there twice, a map entry cannot say which one it means, so
                    // neither is changed.
                    if (same.size() > 1)
                        fail(file, e.key_node, "'" + desc.name + "' already carries " + e.key + " " +
                                                   std::to_string(same.size()) +
                                                   " times: which one to change is unclear (the list form adds one more)");
                    if (same.size() == 1) {
                        // Fields {a: 1, b: 2} with {b: 3} written over them become {a: 1, b: 3}.
                        // The script keeps its place among the object's scripts.
                        auto& into = desc.scripts[same.front()].fields;
                        for (Entry& f : fields) {
                            auto it = std::find_if(into.begin(), into.end(), [&](const Entry& x) { return x.key == f.key; });
                            if (it != into.end()) *it = f;
                            else into.push_back(f);
                        }
                        return;
                    }
                    desc.scripts.push_back(ScriptDesc{e.key, std::move(fields), file, line_of(e.key_node)});
                });
            }
        };
        if (n.IsSequence())
            for (auto m : n) guard([&] { one_map(m, true); });
        else
            one_map(n, false);
    }

    // ------------------------------------------------------------ values

    // Plain numbers are read directly: YAML's own conversion goes through a
    // string stream, a tenth of a room's load. Other spellings (0x1F, .inf,
    // yes, on ...) take that way, on the scalar as yaml-cpp reads it.
    float as_float(const Prop& p, const Node& n, const char* what) const {
        if (n.IsScalar()) {
            const std::string& t = n.Scalar();
            float v;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
            // The web toolchain's libc++ reads no floats with from_chars; the
            // game never sets a locale, so strtof reads the same.
            char* end = nullptr;
            v = std::strtof(t.c_str(), &end);
            if (!t.empty() && end == t.c_str() + t.size() && std::isfinite(v)) return v;
#else
            // The whole text must be used up: for 3px the reading stops at the p, so the fast way
            // refuses it. Infinities go on to the YAML conversion too.
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (ec == std::errc() && end == t.data() + t.size() && std::isfinite(v)) return v;
#endif
        }
        // A failed conversion is swallowed so that the fault below is reported instead, with the
        // file, the line and the name of the value.
        try {
            if (n.IsScalar()) return YAML::Node(n.Scalar()).as<float>();
        } catch (const YAML::Exception&) {
        }
        fail(p.file, n, std::string(what) + ": expected a number");
    }
    int as_int(const Prop& p, const Node& n, const char* what) const {
        if (n.IsScalar()) {
            const std::string& t = n.Scalar();
            int v;
            // 2.5 stops at the dot and a number too large for int gives an error code. Both then
            // fail in the YAML conversion as well and are reported, so nothing is rounded or
            // wrapped.
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (ec == std::errc() && end == t.data() + t.size()) return v;
        }
        try {
            if (n.IsScalar()) return YAML::Node(n.Scalar()).as<int>();
        } catch (const YAML::Exception&) {
        }
        fail(p.file, n, std::string(what) + ": expected a whole number");
    }
    bool as_bool(const Prop& p, const Node& n, const char* what) const {
        if (n.IsScalar()) {
            const std::string& t = n.Scalar();
            // The two usual spellings are settled without the slower conversion.
            if (t == "true") return true;
            if (t == "false") return false;
        }
        try {
            if (n.IsScalar()) return YAML::Node(n.Scalar()).as<bool>();
        } catch (const YAML::Exception&) {
        }
        fail(p.file, n, std::string(what) + ": expected true or false");
    }
    std::string as_string(const Prop& p, const Node& n, const char* what) const {
        if (!n.IsScalar()) fail(p.file, n, std::string(what) + ": expected a text");
        return n.Scalar();
    }
    std::vector<float> as_floats(const Prop& p, const Node& n, const char* what, size_t lo, size_t hi) const {
        // Both bounds count as allowed. The callers index the result without further checks, so
        // the bounds they pass must cover the elements they use. With lo and hi equal, the message
        // gives one number.
        if (!n.IsSequence() || n.size() < lo || n.size() > hi)
            fail(p.file, n, std::string(what) + ": expected a list of " + std::to_string(lo) +
                                (lo == hi ? "" : " to " + std::to_string(hi)) + " numbers");
        std::vector<float> out;
        for (auto v : n) out.push_back(as_float(p, v, what));
        return out;
    }
    Vec2 as_vec2(const Prop& p, const Node& n, const char* what) const {
        auto v = as_floats(p, n, what, 2, 2);
        return {v[0], v[1]};
    }
    Color as_colour(const Prop& p, const Node& n) const {
        auto v = as_floats(p, n, "colour", 3, 4);
        // Three numbers give an opaque colour.
        return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
    }
    std::string as_picture(const Prop& p, const Node& n) {
        std::string pic = as_string(p, n, "picture");
        // Only pictures that were found are remembered; a missing one is looked up and reported at
        // each place that uses it.
        if (pictures_.count(pic)) return pic;  // a room draws the same few pictures many times
        // Checked before the text becomes part of a file path.
        if (!safe_relative(pic)) fail(p.file, n, "bad picture path '" + pic + "'");
        if (!on_disk(world_.assets().picture_file(pic)))
            fail(p.file, n, "no picture '" + pic + "' (assets/art/" + pic + ")");
        pictures_.insert(pic);
        return pic;
    }

    // fs::is_regular_file, a folder listing at a time: a room's pictures share a few folders.
    bool on_disk(const std::string& file) {
        size_t slash = file.rfind('/');
        std::string folder = file.substr(0, slash), name = file.substr(slash + 1);
        // The folder is entered before it is opened, so one that cannot be opened stays as an
        // empty list and is not tried again during this load.
        auto [it, fresh] = listed_.try_emplace(folder);
        if (fresh)
            if (DIR* d = opendir(folder.c_str())) {
                while (const dirent* e = readdir(d)) {
                    std::error_code ec;
                    // Some file systems report no entry type, and a link may lead to a folder. In
                    // those two cases the file itself is asked; for plain files the listing is
                    // enough.
                    if (e->d_type == DT_REG || ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) &&
                                                fs::is_regular_file(folder + "/" + e->d_name, ec)))
                        it->second.insert(e->d_name);
                }
                closedir(d);
            }
        return it->second.count(name) > 0;
    }

    // Many buttons take the same sound clip by name.
    bool has_clip(const std::string& clip) {
        // Both answers are kept, so a missing clip is searched for once as well.
        auto [it, fresh] = clips_.try_emplace(clip, false);
        if (fresh) it->second = !world_.assets().clip_file(clip).empty();
        return it->second;
    }

    // Calls fn for each key of a component map, rejecting unknown keys.
    template <class Fn>
    void each_key(const Prop& p, const char* component, std::initializer_list<const char*> known, Fn fn) {
        for (const Entry& e : p.parts) {
            // Each key has its own guard: a bad colour is recorded and the picture beside it is
            // still set. fn sees only keys from the known list, so its chain of tests needs no
            // last else.
            guard([&] {
                bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return e.key == k; });
                if (!ok) {
                    std::string list;
                    for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
                    fail(e.file, e.key_node, "unknown key '" + e.key + "' of " + component + " (expected " + list + ")");
                }
                // Wrapped in a Prop that carries this key's own file, so the as_ functions name
                // the right file after a merge.
                fn(e.key, e.value, Prop{e.value, e.file, {}});
            });
        }
    }

    // ------------------------------------------------------------- build

    struct Pending {
        // A script waiting for its fields. They are set only once all objects are built and moved,
        // since a reference may point to one built later.
        Script* script;
        const ScriptDesc* desc;
    };
    struct Move {
        // An object with parent:, built where it was written and moved later by relocate().
        GameObject* object;
        const ObjDesc* desc;
    };

    // Makes the object and its whole subtree. A fault in a property, a script or a tag is recorded
    // and the object is kept, so later passes can still find it by name.
    std::unique_ptr<GameObject> build(const ObjDesc& desc, std::vector<Pending>& scripts) {
        auto o = std::make_unique<GameObject>(world_, desc.name);
        for (auto& prop : desc.props) guard([&] { apply(*o, prop.first, prop.second); });  // clang: no bindings in lambdas
        // The children are finished before this object's own scripts are made, so the scripts list
        // runs from the inside out, and fields are set in that order.
        for (auto& c : desc.children) o->add_child(build(*c, scripts));
        for (auto& ss : desc.scripts) {
            guard([&] {
                // scene_ may have been changed by a kinds: key, so building must not start before
                // the scene file is read.
                auto s = world_.registry().create(ss.kind, scene_);
                if (!s) fail(ss.file, ss.line, "unknown script kind '" + ss.kind + "'" + suggestion(ss.kind) + no_table());
                Script& added = o->add_script(std::move(s));
                scripts.push_back({&added, &ss});
            });
        }
        // The raw pointer stays good through the move, as only the owning unique_ptr changes
        // hands.
        if (!desc.parent.empty()) moves_.push_back({o.get(), &desc});
        tag_thing(*o, desc);
        if (strict_) o->set_source(desc.file + ":" + std::to_string(desc.line));
        return o;
    }

    // `thing:` and `state:` come together, as plain lower-case words.
    void tag_thing(GameObject& o, const ObjDesc& desc) {
        // Read as a pair because each is a fault without the other; the fault is placed on the one
        // that was written.
        auto th = desc.props.find("thing"), st = desc.props.find("state");
        if (th == desc.props.end() && st == desc.props.end()) return;
        guard([&] {
            if (th == desc.props.end())
                fail(st->second.file, st->second.node, "'" + desc.name + "' has a state: but no thing: (write both)");
            if (st == desc.props.end())
                fail(th->second.file, th->second.node, "'" + desc.name + "' has a thing: but no state: (write both)");
            auto word = [&](const Prop& p, const char* what) {
                std::string w = as_string(p, p.node, what);
                // door_2 passes; 2door and Door fail on their first character. islower accepts no
                // digit or underscore, so a word starts with a letter.
                bool ok = !w.empty() && std::islower(static_cast<unsigned char>(w[0])) &&
                          std::all_of(w.begin(), w.end(), [](unsigned char c) {
                              return std::islower(c) || std::isdigit(c) || c == '_';
                          });
                if (!ok) fail(p.file, p.node, std::string(what) + ": expected a lower-case word (a-z, 0-9, _), not '" + w + "'");
                return w;
            };
            std::string thing = word(th->second, "thing"), state = word(st->second, "state");
            o.set_thing(thing, state, desc.file + ":" + std::to_string(desc.line));
            tagged_.push_back({&o, &desc});
        });
    }

    // At load a thing shows all its pictures of one state, or none of them.
    void check_things() {
        // A vector, so that things are checked in the order of their first picture and the faults
        // come out in the same order each time.
        std::vector<std::pair<std::string, std::vector<GameObject*>>> things;
        std::map<const GameObject*, const ObjDesc*> desc_of;
        for (auto& tag : tagged_) {  // clang: no bindings in lambdas
            GameObject* o = tag.first;
            desc_of[o] = tag.second;
            if (!o->draws()) continue;  // a placeholder shows nothing
            const std::string& thing = o->thing()->thing;  // clang 14 captures no structured binding
            auto it = std::find_if(things.begin(), things.end(), [&](auto& t) { return t.first == thing; });
            if (it == things.end()) it = things.insert(things.end(), {o->thing()->thing, {}});
            it->second.push_back(o);
        }
        for (auto& thing : things) {
            const std::string& name = thing.first;
            std::vector<GameObject*>& pics = thing.second;
            const GameObject* on = nullptr;
            // The first picture that is on decides which state the thing is in; the others are
            // measured against it.
            for (GameObject* p : pics)
                if (p->active_self() && !on) on = p;
            if (!on) continue;
            const std::string& state = on->thing()->state;
            // Each picture must be on exactly when its state is the chosen one. With open/on,
            // open/off and closed/off the state is open, and the second picture breaks the rule.
            // active_self looks at the object's own switch, so a hidden parent does not matter.
            bool agree = std::all_of(pics.begin(), pics.end(), [&](GameObject* p) {
                return p->active_self() == (p->thing()->state == state);
            });
            if (agree) continue;
            // Lists all the drawn pictures with their places and switches, since the fault may lie
            // in another one than the line it is reported at.
            std::string list;
            for (GameObject* p : pics)
                list += "\n  " + p->name() + " (" + p->thing()->where + ", " + p->thing()->state + ", " +
                        (p->active_self() ? "on" : "off") + ")";
            const ObjDesc& at = *desc_of[on];
            const std::string message =
                "thing '" + name + "': at load it shows all its pictures of one state, or none; here:" + list;
            guard([&] { fail(at.file, at.line, message); });
        }
    }

    // `parent: NAME` objects move under NAME where they are, so a hotspot can
    // be written in its view's coordinates and still hide with NAME.
    void relocate(std::vector<std::unique_ptr<GameObject>>& roots) {
        // Taken in build order. World positions are read when an object's turn comes, so a parent
        // moved earlier is measured at its new place.
        for (auto& m : moves_) {
            guard([&] {
                const ObjDesc& d = *m.desc;
                GameObject* to = resolve(d.parent, d.file, d.parent_node);
                // Walks up from the target. If the object were among its ancestors, releasing it
                // would cut both off from the tree, each kept under the other.
                for (GameObject* up = to; up; up = up->parent())
                    if (up == m.object) fail(d.file, d.parent_node, "'" + d.name + "' cannot move under itself");
                // Layer and world objects are placed by different rules, so a move between the two
                // is refused. A canvas counts as a layer when it is the target.
                if ((m.object->layer() != nullptr) != (to->layer() != nullptr || to->canvas()))
                    fail(d.file, d.parent_node, "parent: '" + d.parent + "' and '" + d.name +
                                                    "' must both be on a layer or both in the world");
                // Read before the object is released, while its old parents still count.
                Vec3 at = m.object->world_position();
                std::unique_ptr<GameObject> body;
                // Takes ownership from the old parent or, for a top object, from roots. In
                // between, body is the only owner.
                if (GameObject* from = m.object->parent()) {
                    body = from->release_child(m.object);
                } else {
                    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == m.object; });
                    body = std::move(*it);
                    roots.erase(it);
                }
                GameObject& placed = to->add_child(std::move(body));
                // Turns the world position into the target's own terms: subtract its position,
                // then turn back by its rotation. For a target at (10, 0) turned by 90 degrees and
                // an object at (10, 5), the offset is (0, 5) and the local position (5, 0). On a
                // layer the position is handed over unchanged.
                if (!placed.layer()) {
                    float r = -to->world_rotation() * 3.14159265358979f / 180.0f;
                    Vec3 d3 = at - to->world_position();
                    at = {d3.x * std::cos(r) - d3.y * std::sin(r), d3.x * std::sin(r) + d3.y * std::cos(r), d3.z};
                }
                placed.set_local_position(at);
            });
        }
    }

    // A room scene whose room has no table sees the shared kinds only.
    std::string no_table() const {
        const std::string& s = scene_;
        // Only names such as Room7 get the hint: the word Room with a digit right after it. For
        // other scenes the shared kinds alone may be what is meant.
        bool room = s.size() > 4 && s.compare(0, 4, "Room") == 0 && std::isdigit(static_cast<unsigned char>(s[4]));
        if (!room || !world_.registry().room_of(s).empty()) return "";
        return "; no kinds table for scene " + s + ": add it to rooms/registry.h";
    }

    std::string suggestion(const std::string& kind) const {
        for (auto& k : world_.registry().kinds(scene_)) {
            if (k.size() != kind.size()) continue;
            // Same length and same letters apart from case: alp_OK leads to Alp_ok. The first
            // match in sorted order is offered; other misspellings get no suggestion.
            bool same = std::equal(k.begin(), k.end(), kind.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
            if (same) return " (did you mean '" + k + "'?)";
        }
        return "";
    }

    // Applies one property. Values are set as they are read, so when one key of a component is
    // faulty, the component exists and keeps its default for that key.
    void apply(GameObject& o, const std::string& key, const Prop& p) {
        Node n = p.node;
        if (key == "active") {
            o.set_active(as_bool(p, n, "active"));
        } else if (key == "position") {
            auto v = as_floats(p, n, "position", 2, 3);
            // Without a third number z is 0.
            o.set_local_position({v[0], v[1], v.size() > 2 ? v[2] : 0.0f});
        } else if (key == "rotation") {
            o.set_rotation(as_float(p, n, "rotation"));
        } else if (key == "thing" || key == "state") {
            // tag_thing reads the two together
        } else if (key == "small") {
            std::string why = as_string(p, n, "small");
            if (why.empty()) fail(p.file, n, "small: says why the caption or press area may be small; it is empty");
            o.set_small_why(why);
        } else if (key == "sprite") {
            Sprite& s = o.add_sprite();
            each_key(p, "sprite", {"picture", "size", "colour", "order", "symbol"}, [&](const std::string& k, const Node& v, const Prop& at) {
                if (k == "picture") s.set_picture(as_picture(at, v));
                if (k == "size") s.set_size(as_vec2(at, v, "size"));
                if (k == "colour") s.set_colour(as_colour(at, v));
                if (k == "order") s.set_order(as_int(at, v, "order"));
                if (k == "symbol") s.set_colour_piece(as_bool(at, v, "symbol"));
            });
        } else if (key == "image") {
            Image& im = o.add_image();
            each_key(p, "image", {"picture", "size", "colour", "press"}, [&](const std::string& k, const Node& v, const Prop& at) {
                if (k == "picture") im.set_picture(as_picture(at, v));
                if (k == "size") im.set_size(as_vec2(at, v, "size"));
                if (k == "colour") im.set_colour(as_colour(at, v));
                if (k == "press") im.set_press_target(as_bool(at, v, "press"));
            });
        } else if (key == "text") {
            Text& t = o.add_text();
            each_key(p, "text", {"text", "size", "colour", "align", "width", "bold"},
                     [&](const std::string& k, const Node& v, const Prop& at) {
                         if (k == "text") t.set_text(as_string(at, v, "text"));
                         if (k == "size") t.set_size(as_float(at, v, "size"));
                         if (k == "colour") t.set_colour(as_colour(at, v));
                         if (k == "width") t.set_width(as_float(at, v, "width"));
                         if (k == "bold") t.set_bold(as_bool(at, v, "bold"));
                         if (k == "align") {
                             std::string a = as_string(at, v, "align");
                             if (a == "left") t.set_align(Align::Left);
                             else if (a == "centre" || a == "center") t.set_align(Align::Centre);
                             else if (a == "right") t.set_align(Align::Right);
                             else fail(at.file, v, "align: expected left, centre or right");
                         }
                     });
        } else if (key == "box" || key == "circle") {
            // Box and circle are two shapes of the one hit area. As box is applied first, an
            // object with both gets the fault at its circle.
            if (o.hit_area()) fail(p.file, n, "an object has one hit area: box or circle");
            HitArea& h = o.add_hit_area();
            h.set_shape(key == "box" ? HitArea::Shape::Box : HitArea::Shape::Circle);
            // One setter serves both shapes; the lists given to each_key decide which keys count,
            // so a radius on a box is refused before it gets here.
            auto set = [&](const std::string& k, const Node& v, const Prop& at) {
                if (k == "size") h.set_size(as_vec2(at, v, "size"));
                if (k == "radius") h.set_radius(as_float(at, v, "radius"));
                if (k == "offset") h.set_offset(as_vec2(at, v, "offset"));
                if (k == "enabled") h.set_enabled(as_bool(at, v, "enabled"));
            };
            if (key == "box")
                each_key(p, "box", {"size", "offset", "enabled"}, set);
            else
                each_key(p, "circle", {"radius", "offset", "enabled"}, set);
        } else if (key == "camera") {
            Camera& c = o.add_camera();
            // viewport is the one known key, so the name needs no test.
            each_key(p, "camera", {"viewport"}, [&](const std::string&, const Node& v, const Prop& at) {
                auto r = as_floats(at, v, "viewport", 4, 4);
                c.set_viewport({r[0], r[1], r[2], r[3]});
            });
        } else if (key == "canvas") {
            Canvas& c = o.add_canvas();
            each_key(p, "canvas", {"order"}, [&](const std::string&, const Node& v, const Prop& at) {
                c.set_order(as_int(at, v, "order"));
            });
        } else if (key == "audio") {
            AudioSource& a = o.add_audio();
            each_key(p, "audio", {"channel", "volume", "loop"}, [&](const std::string& k, const Node& v, const Prop& at) {
                if (k == "channel") {
                    std::string c = as_string(at, v, "channel");
                    if (c == "effects") a.set_channel(Channel::Effects);
                    else if (c == "music") a.set_channel(Channel::Music);
                    else fail(at.file, v, "channel: expected effects or music");
                }
                // Stored only: a source touches its channel when its manager
                // takes it up (configure), so a copy that removes itself
                // leaves the running channel alone.
                if (k == "volume") a.set_volume_quiet(as_float(at, v, "volume"));
                if (k == "loop") a.set_loop_quiet(as_bool(at, v, "loop"));
            });
        }
    }

    // -------------------------------------------------------- references

    void index(GameObject& o) {
        // Every object is listed under its bare name, at whatever depth and whether active or not.
        // A name with several objects keeps them all, so that resolve() can tell it is not unique.
        names_[o.name()].push_back(&o);
        for (auto& c : o.children()) index(*c);
    }
    void reindex(const std::vector<std::unique_ptr<GameObject>>& roots) {
        names_.clear();
        for (auto& r : roots) index(*r);
    }

    size_t named(const std::string& name) const {
        auto it = names_.find(name);
        return it == names_.end() ? 0 : it->second.size();
    }

    // Finds an object by name or path. The first part may lie anywhere but must be unique in the
    // scene; each further part is a direct child of the one before. Desk/Drawer works with many
    // Drawers as long as there is one Desk.
    GameObject* resolve(const std::string& ref, const std::string& file, const Node& n) const {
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
        // Kept only for the message, to show how far the path could be followed.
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

    // Sets one script's fields. A reference field the scene does not write
    // binds to the object (or clip) of the field's own name; in strict mode
    // (lint) a field that binds to nothing, or to several objects, is a fault.
    class Setter : public FieldVisitor {
    public:
        Setter(Reader& r, const ScriptDesc& desc) : r_(r), desc_(desc) {}

        void field(const char* name, int& v) override {
            // A number, switch or text the scene does not write keeps the value the class gave it,
            // and strict mode does not complain.
            with(name, [&](const Entry& e) { v = r_.as_int(at(e), e.value, name); });
        }
        void field(const char* name, float& v) override {
            with(name, [&](const Entry& e) { v = r_.as_float(at(e), e.value, name); });
        }
        void field(const char* name, bool& v) override {
            with(name, [&](const Entry& e) { v = r_.as_bool(at(e), e.value, name); });
        }
        void field(const char* name, std::string& v) override {
            with(name, [&](const Entry& e) { v = e.value.IsNull() ? std::string() : r_.as_string(at(e), e.value, name); });
        }
        void field(const char* name, GameObject*& v) override {
            bool written = with(name, [&](const Entry& e) {
                // A written null means no object, and it also stops the binding by name below,
                // which is how a scene says that a field is empty on purpose.
                v = e.value.IsNull() ? nullptr : r_.resolve(r_.as_string(at(e), e.value, name), e.file, e.value);
            });
            if (!written) bind(name, [&](GameObject* o) { v = o; return true; });
        }
        void field(const char* name, std::vector<GameObject*>& v) override {
            bool written = with(name, [&](const Entry& e) {
                // The written list replaces the class's default instead of adding to it.
                v.clear();
                if (e.value.IsNull()) return;
                if (!e.value.IsSequence()) r_.fail(e.file, e.value, std::string(name) + ": expected a list of objects");
                for (auto item : e.value)
                    r_.guard([&] {
                        if (item.IsNull()) r_.fail(e.file, item, std::string(name) + ": a list holds no null");
                        v.push_back(r_.resolve(r_.as_string(at(e), item, name), e.file, item));
                    });
            });
            // A list has no binding by name, so strict mode wants it written, if only as [].
            if (!written && r_.strict_)
                r_.guard([&] {
                    r_.fail(desc_.file, desc_.line, "field '" + std::string(name) + "' of " + desc_.kind +
                                                        " is a list and binds to nothing: write it ([a, b] or [])");
                });
        }
        void field(const char* name, Clip& v) override {
            bool written = with(name, [&](const Entry& e) {
                if (e.value.IsNull()) {
                    v = Clip{};
                    return;
                }
                std::string clip = r_.as_string(at(e), e.value, name);
                // Checked before the clip is looked up among the asset files.
                if (!safe_relative(clip)) r_.fail(e.file, e.value, "bad clip name '" + clip + "'");
                if (!r_.has_clip(clip))
                    r_.fail(e.file, e.value, "no sound clip '" + clip + "' (assets/audio/" + clip + ".wav or .ogg)");
                v = Clip{clip};
            });
            if (written) return;
            // A field named door_open takes the clip door_open if there is one.
            if (safe_relative(name) && r_.has_clip(name)) {
                v = Clip{name};
                return;
            }
            unbound(name, "no sound clip '" + std::string(name) + "'");
        }
        void script_field(const char* name, const std::type_info& type, Script* (*cast)(Script*),
                          void (*assign)(void*, Script*), void* slot) override {
            // Takes the first script on the object that the field's type accepts. The field's own
            // cast and assign do the typed work, as this class knows scripts only as Script.
            auto pick = [&](GameObject* o) {
                for (auto& s : o->scripts())
                    if (cast(s.get())) {
                        assign(slot, s.get());
                        return true;
                    }
                return false;
            };
            bool written = with(name, [&](const Entry& e) {
                if (e.value.IsNull()) {
                    assign(slot, nullptr);
                    return;
                }
                std::string ref = r_.as_string(at(e), e.value, name);
                if (!pick(r_.resolve(ref, e.file, e.value)))
                    r_.fail(e.file, e.value, std::string(name) + ": object '" + ref + "' has no " +
                                                 r_.world_.registry().name_of(type) + " script");
            });
            if (!written)
                bind(name, pick, " has no " + r_.world_.registry().name_of(type) + " script");
        }

        // Fields written that the kind does not have.
        void finish() {
            // Runs after Script::fields, when seen_ holds every written field that the kind asked
            // for. What is left in the description belongs to no field.
            for (const Entry& e : desc_.fields) {
                if (std::any_of(seen_.begin(), seen_.end(), [&](const char* k) { return e.key == k; })) continue;
                r_.guard([&] {
                    std::string list;
                    for (auto& k : declared_) list += std::string(list.empty() ? "" : ", ") + k;
                    r_.fail(e.file, e.key_node,
                            desc_.kind + " has no field '" + e.key + "'" +
                                (list.empty() ? " (it has none)" : " (its fields: " + list + ")"));
                });
            }
        }

    private:
        // The value readers take a Prop only for its file, so a small one is made for each field.
        static Prop at(const Entry& e) { return Prop{e.value, e.file, {}}; }

        // Sets a written field (true); false when the scene does not write it.
        template <class Fn>
        bool with(const char* name, Fn fn) {
            // Only the pointer is kept, so a name must live until finish() has run. Noted even
            // when unwritten, for the list of fields in the message.
            declared_.push_back(name);
            for (const Entry& e : desc_.fields)
                if (e.key == name) {
                    // Marked as seen before the value is read: a faulty value then gives one
                    // fault, and finish() does not call the field unknown as well.
                    seen_.push_back(name);
                    r_.guard([&] { fn(e); });
                    // True even after a recorded fault, so the caller does not go on to bind by
                    // name.
                    return true;
                }
            return false;
        }

        // An unwritten reference: the uniquely named object of the same name.
        template <class Take>
        void bind(const char* name, Take take, const std::string& lacking = "") {
            size_t n = r_.named(name);
            if (n == 1) {
                GameObject* o = r_.names_.at(name).front();
                // take may refuse, as when the object exists but has no script of the wanted type;
                // lacking then completes the message.
                if (take(o)) return;
                unbound(name, "object '" + std::string(name) + "'" + lacking);
            } else if (n == 0) {
                unbound(name, "no object named '" + std::string(name) + "'");
            } else {
                unbound(name, std::to_string(n) + " objects are named '" + std::string(name) + "'");
            }
        }
        // Outside strict mode the field quietly keeps its default. For a row the message adds the
        // line that named the field, since the cure may lie there and not in the scene.
        void unbound(const char* name, const std::string& why) {
            if (!r_.strict_) return;
            r_.guard([&] {
                std::string row = r_.world_.registry().row_where(desc_.kind, r_.scene_);
                r_.fail(desc_.file, desc_.line,
                        "field '" + std::string(name) + "' of " + desc_.kind + " binds to nothing: " + why +
                            " (write it, or null for none" +
                            (row.empty() ? ")" : "; the row at " + row + " names this field)"));
            });
        }

        Reader& r_;
        const ScriptDesc& desc_;
        std::vector<const char*> seen_, declared_;
    };

    void set_fields(const std::vector<Pending>& scripts) {
        for (auto& p : scripts) {
            Setter s(*this, *p.desc);
            // Goes through fields(), not own_fields, so a row's script is matched by the row's
            // names and its presets stay out of reach.
            p.script->fields(s);
            s.finish();
        }
    }

    // The room's hint table: a list of steps, each its lines and what marks it done.
    void read_hints(const std::string& file, const Node& list) {
        if (!list.IsSequence()) fail(file, list, "hints: expected a list of steps");
        for (Node n : list) {
            // One guard per step and one per key: a faulty line is recorded, and the step is still
            // kept with its other lines.
            guard([&] {
                if (!n.IsMap()) fail(file, n, "a hint step is a map of 'en', 'ja', 'en2', 'ja2' and 'done'");
                HintStep step;
                step.file = file;
                step.line = line_of(n);
                for (Entry& e : entries(n, file, "key")) {
                    guard([&] {
                        if (e.key == "en") step.en = scalar(e.value, file, "en");
                        else if (e.key == "ja") step.ja = scalar(e.value, file, "ja");
                        else if (e.key == "en2") step.en2 = scalar(e.value, file, "en2");
                        else if (e.key == "ja2") step.ja2 = scalar(e.value, file, "ja2");
                        else if (e.key == "done") read_hint_done(file, e.value, step);
                        else fail(file, e.key_node, "unknown key '" + e.key + "' of a hint step (expected 'en', 'ja', 'en2', 'ja2' or 'done')");
                    });
                }
                hints_.push_back(std::move(step));
            });
        }
    }

    void read_hint_done(const std::string& file, const Node& map, HintStep& step) {
        if (!map.IsMap()) fail(file, map, "done: expected a map of tests (gone, hidden, shown, spent, in_bar, thing)");
        for (Entry& e : entries(map, file, "test")) {
            guard([&] {
                bool known = false;
                for (const char* t : kHintTests) known = known || e.key == t;
                if (!known)
                    fail(file, e.key_node, "unknown test '" + e.key + "' (expected gone, hidden, shown, spent, in_bar or thing)");
                // Each pair becomes a condition of its own: {door: open, box: shut} adds two, and
                // both must hold. The other tests give one condition with all their names.
                if (e.key == "thing") {
                    if (!e.value.IsMap()) fail(file, e.value, "thing: expected a map of thing: state");
                    for (Entry& t : entries(e.value, file, "thing"))
                        step.done.push_back({"thing", {t.key}, scalar(t.value, file, "a thing's state"), line_of(t.key_node)});
                    return;
                }
                HintCondition c{e.key, {}, "", line_of(e.key_node)};
                if (e.value.IsSequence())
                    for (Node name : e.value) c.names.push_back(scalar(name, file, "an object's name"));
                else
                    c.names.push_back(scalar(e.value, file, "an object's name"));
                // Reached with an empty list, since a single name has been added by then or has
                // failed.
                if (c.names.empty()) fail(file, e.value, e.key + ": names no object");
                step.done.push_back(std::move(c));
            });
        }
    }

    // A scene sees its room's kinds: its `kinds:` room, else its own name.
    void kinds_room(const std::string& file, const Node& n) {
        std::string room = scalar(n, file, "kinds");
        // room_of must give back the very name, which means that a table of exactly that name
        // exists. Room1OP would lead to Room1 and is refused: the key wants the room, not a scene.
        if (world_.registry().room_of(room) != room) fail(file, n, "kinds: no room table '" + room + "'");
        scene_ = room;
    }

    std::string scene_;  // the scene's name, or its `kinds:` room
    std::vector<HintStep> hints_;
    World& world_;
    bool strict_;
    // The files being read, outermost first, to catch an include that leads back to one of them.
    std::vector<std::string> stack_;
    std::string current_file_;
    // Filled by reindex(); null or missing until the objects are built, so resolve() cannot be
    // used while files are read.
    std::map<std::string, std::vector<GameObject*>> names_;
    std::map<std::string, std::unique_ptr<ObjDesc>> templates_;
    std::vector<Move> moves_;
    std::vector<std::pair<GameObject*, const ObjDesc*>> tagged_;  // objects with a thing tag, in build order
    std::set<std::string> pictures_;  // found on disk already
    std::map<std::string, std::unordered_set<std::string>> listed_;  // folder: its files
    std::map<std::string, bool> clips_;
    std::vector<LoadError::Fault> faults_;
    std::vector<std::shared_ptr<const yaml::Doc>> docs_;  // what every Node points into
};

}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneLoader::build(World& world, const std::string& path, bool strict,
                                                             std::vector<HintStep>* hints) {
    Reader reader(world, strict);
    // The name without folder and ending: scenes/Room1.yaml gives Room1. Set before reading, so
    // that a kinds: key can replace it.
    reader.scene_ = fs::path(path).stem().string();
    // These descriptions must outlive the passes below, as scripts, moves_ and tagged_ point into
    // them.
    std::vector<std::unique_ptr<ObjDesc>> descs;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Reader::Pending> scripts;
    reader.guard([&] { reader.read_file(path, descs, 0, "", 0); });
    // Built even after a fault, so that one run names them all.
    for (auto& s : descs) roots.push_back(reader.build(*s, scripts));
    // relocate() finds its targets by name, so the index has to be there first. It is rebuilt from
    // the moved tree before any field refers to it.
    reader.reindex(roots);
    reader.relocate(roots);
    reader.reindex(roots);
    // Needs every script attached, because a field may ask for a script on another object.
    reader.set_fields(scripts);
    reader.check_things();
    // Throwing frees all that was built, so a caller gets a whole scene or none.
    if (reader.faulty()) throw LoadError(reader.sorted());
    // Handed over only after a load without faults; a caller with no use for hints passes null.
    if (hints) *hints = std::move(reader.hints_);
    return roots;
}

}  // namespace sr
