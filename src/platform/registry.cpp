/*
 * Turns a kind name from a scene into a new script, looking in the room's table first and the
 * shared table second. Registration goes through KindTable::add_entry, which stores a factory and,
 * for a row, tries it once on a throwaway script to find wrong field names. Creation replays the
 * row's presets through the same PresetSetter and hangs the row's FieldNames on the script. From
 * then on Script::fields shows visitors the row's names by way of Renamer. Faults in registering
 * go to the registry's problem list instead of being thrown.
 */
#include "platform/registry.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>

#include "platform/fade_loader.h"

namespace sr {

// Falls back to the raw type name when demangling fails. For a::Box<b::C> the search for :: stops
// at a::Box, so the result is Box<b::C>; cutting at the last :: of the whole text would leave C>.
std::string class_name(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && raw ? raw : type.name();
    std::free(raw);
    // A template's arguments may hold "::" too: cut the namespaces before them.
    std::string head = full.substr(0, full.find('<'));
    auto colons = head.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

namespace {

// Shows a script's class fields under a row's names, hiding the preset ones.
class Renamer : public FieldVisitor {
public:
    Renamer(FieldVisitor& to, const FieldNames& names) : to_(to), names_(names) {}
    void field(const char* n, int& v) override { pass(n, v); }
    void field(const char* n, float& v) override { pass(n, v); }
    void field(const char* n, bool& v) override { pass(n, v); }
    void field(const char* n, std::string& v) override { pass(n, v); }
    void field(const char* n, GameObject*& v) override { pass(n, v); }
    void field(const char* n, Clip& v) override { pass(n, v); }
    void field(const char* n, std::vector<GameObject*>& v) override { pass(n, v); }
    void script_field(const char* n, const std::type_info& type, Script* (*cast)(Script*),
                      void (*assign)(void*, Script*), void* slot) override {
        if (const char* m = name(n)) to_.script_field(m, type, cast, assign, slot);
    }

private:
    // Null means the visitor does not get the field. A hidden field stays hidden even if it is
    // renamed too. A renamed result points into the table's FieldNames, not into this short-lived
    // Renamer.
    const char* name(const char* n) const {
        if (names_.hidden.count(n)) return nullptr;
        auto it = names_.rename.find(n);
        return it == names_.rename.end() ? n : it->second.c_str();
    }
    template <class T>
    void pass(const char* n, T& v) {
        if (const char* m = name(n)) to_.field(m, v);
    }
    FieldVisitor& to_;
    const FieldNames& names_;
};

// Sets a row's presets on a new script, by class field name.
class PresetSetter : public FieldVisitor {
public:
    // Every preset name starts in the unused list and is struck off when a field takes it, so what
    // remains names a missing field or one of another type.
    PresetSetter(const Row& row, std::vector<std::string>& unused) : row_(row), unused_(unused) {
        for (auto& [k, _] : row.presets) unused_.push_back(k);
    }
    void field(const char* n, int& v) override { set(n, v); }
    // A whole number also fits a float field: {"speed", 2} gives 2.0f. The reverse does not hold,
    // as an int field takes an int preset only.
    void field(const char* n, float& v) override {
        if (const Preset* p = find(n)) {
            if (auto* i = std::get_if<int>(p)) v = static_cast<float>(*i), used(n);
            else if (auto* f = std::get_if<float>(p)) v = *f, used(n);
        }
    }
    void field(const char* n, bool& v) override { set(n, v); }
    void field(const char* n, std::string& v) override { set(n, v); }
    // Preset has no alternative for an object, so nullptr is the one value a reference can take.
    // It counts as used even if the field was null already.
    void field(const char* n, GameObject*& v) override {
        if (const Preset* p = find(n); p && std::holds_alternative<std::nullptr_t>(*p)) v = nullptr, used(n);
    }
    void field(const char* n, Clip& v) override {
        if (const Preset* p = find(n))
            if (auto* s = std::get_if<std::string>(p)) v = Clip{*s}, used(n);
    }
    void field(const char* n, std::vector<GameObject*>& v) override {
        if (const Preset* p = find(n); p && std::holds_alternative<std::nullptr_t>(*p)) v.clear(), used(n);
    }
    void script_field(const char* n, const std::type_info&, Script* (*)(Script*), void (*assign)(void*, Script*),
                      void* slot) override {
        if (const Preset* p = find(n); p && std::holds_alternative<std::nullptr_t>(*p)) assign(slot, nullptr), used(n);
    }

private:
    // If a row lists a field twice, the first value counts, and used() strikes out both names.
    const Preset* find(const char* n) const {
        for (auto& [k, v] : row_.presets)
            if (k == n) return &v;
        return nullptr;
    }
    void used(const char* n) { std::erase(unused_, std::string(n)); }
    template <class T>
    void set(const char* n, T& v) {
        if (const Preset* p = find(n))
            if (auto* x = std::get_if<T>(p)) v = *x, used(n);
    }
    const Row& row_;
    std::vector<std::string>& unused_;
};

}  // namespace

// A script without a row has null names_ and is visited directly. Otherwise the visitor sees
// own_fields through a Renamer that lives for this one call.
void Script::fields(FieldVisitor& f) {
    if (!names_) return own_fields(f);
    Renamer r(f, *names_);
    own_fields(r);
}

namespace {
// A source file as a maker finds it: from src/ on, without the build's folders.
std::string source_line(const sr::SourceLine& loc) {
    std::string file = loc.file_name();
    // The last /src/ counts, and 5 is its length: /home/src/game/src/rooms/a.cpp becomes
    // rooms/a.cpp. Without one, the bare file name is left.
    auto src = file.rfind("/src/");
    if (src != std::string::npos) file = file.substr(src + 5);
    else if (auto slash = file.rfind('/'); slash != std::string::npos) file = file.substr(slash + 1);
    return file + ":" + std::to_string(loc.line());
}
}  // namespace

// Adds one kind, or records a problem and leaves the table as it was. A row with wrong field names
// is still added, with each misfit recorded.
void KindTable::add_entry(const std::string& kind, const std::type_info& type, Factory f, std::unique_ptr<Row> row,
                          sr::SourceLine loc, bool row_kind) {
    const std::string at = source_line(loc);
    std::string where = (name_.empty() ? "the shared table" : "room " + name_ + "'s table") + " (" + at + ")";
    // A template's class name, such as Box<int>, is turned away by this test, so such a class
    // needs a name given by hand.
    if (kind.empty() || kind.find_first_of("<>: ") != std::string::npos) {
        owner_->problems_.push_back("script kind '" + kind + "' of " + class_name(type) + " in " + where +
                                    " is not a name; register it with add<T>(\"Name\")");
        return;
    }
    if (kinds_.count(kind)) {
        owner_->problems_.push_back("script kind '" + kind + "' registered twice in " + where +
                                    "; the first one stays");
        return;
    }
    // The name sits on the heap because scripts point at it: it keeps its address while the entry
    // moves into the map and when the whole registry moves.
    Entry e{std::move(f), std::make_unique<std::string>(kind), nullptr, nullptr, at, row_kind};
    if (row) {
        e.names = std::make_unique<FieldNames>();
        for (auto& [from, to] : row->names) e.names->rename[from] = to;
        for (auto& [field, _] : row->presets) e.names->hidden.insert(field);
        // Check once that every renamed and preset field exists in the class.
        auto probe = e.make();
        struct Lister : FieldVisitor {
            std::set<std::string> seen;
            void field(const char* n, int&) override { seen.insert(n); }
            void field(const char* n, float&) override { seen.insert(n); }
            void field(const char* n, bool&) override { seen.insert(n); }
            void field(const char* n, std::string&) override { seen.insert(n); }
            void field(const char* n, GameObject*&) override { seen.insert(n); }
            void field(const char* n, Clip&) override { seen.insert(n); }
            void field(const char* n, std::vector<GameObject*>&) override { seen.insert(n); }
            void script_field(const char* n, const std::type_info&, Script* (*)(Script*), void (*)(void*, Script*),
                              void*) override {
                seen.insert(n);
            }
        } lister;
        // own_fields gives the class's names, which is what the row writes on the left side of its
        // pairs.
        probe->own_fields(lister);
        for (auto& [from, _] : row->names)
            if (!lister.seen.count(from))
                owner_->problems_.push_back("row " + kind + " in " + where + " renames '" + from + "', which " +
                                            class_name(type) + " does not have");
        std::vector<std::string> unused;
        // Sets the presets on the probe for real, by the same code create() uses, so a preset that
        // passes this check also takes effect there. The probe is dropped afterwards.
        PresetSetter check(*row, unused);
        probe->own_fields(check);
        for (auto& field : unused)
            owner_->problems_.push_back("row " + kind + " in " + where + " presets '" + field + "', which " +
                                        class_name(type) + " does not have in that type");
        // Moved last, because the checks above still read from *row.
        e.row = std::move(row);
    }
    kinds_.emplace(kind, std::move(e));
    owner_->names_.emplace(std::type_index(type), kind);  // the first name of a type stays
}

// make_unique cannot reach the private KindTable constructor, hence the plain new. The empty name
// marks the shared table in messages.
ScriptRegistry::ScriptRegistry() : shared_(new KindTable(this, "")) {}
ScriptRegistry::~ScriptRegistry() = default;

ScriptRegistry::ScriptRegistry(ScriptRegistry&& o) noexcept
    : shared_(std::move(o.shared_)), rooms_(std::move(o.rooms_)), names_(std::move(o.names_)),
      problems_(std::move(o.problems_)) {
    // Each table writes its problems and type names through owner_, so the pointers must follow
    // the registry to its new address. The moved-from registry has no shared table left, so
    // shared() must not be called on it.
    if (shared_) shared_->owner_ = this;
    for (auto& [_, t] : rooms_) t->owner_ = this;
}

ScriptRegistry& ScriptRegistry::operator=(ScriptRegistry&& o) noexcept {
    shared_ = std::move(o.shared_);
    rooms_ = std::move(o.rooms_);
    names_ = std::move(o.names_);
    problems_ = std::move(o.problems_);
    if (shared_) shared_->owner_ = this;
    for (auto& [_, t] : rooms_) t->owner_ = this;
    return *this;
}

KindTable& ScriptRegistry::room(const std::string& name) {
    // operator[] leaves a null slot for a new name, which is filled at once. The tables sit behind
    // pointers, so a returned reference holds while other rooms are added.
    auto& t = rooms_[name];
    if (!t) t.reset(new KindTable(this, name));
    return *t;
}

// An exact name wins, then the longest table name that starts the scene's name: with tables Room1
// and Room1_x, scene Room1_xb gets Room1_x.
std::string ScriptRegistry::room_of(const std::string& scene) const {
    if (scene.empty()) return "";
    if (rooms_.count(scene)) return scene;
    // "Room1OP" and "Room1_x" belong to Room1; "Room12" does not.
    std::string best;
    for (auto& [name, _] : rooms_) {
        // Shorter names only, which keeps scene[name.size()] below inside the text; an equal name
        // was already returned above.
        if (name.size() >= scene.size() || scene.compare(0, name.size(), name) != 0) continue;
        if (std::isdigit(static_cast<unsigned char>(scene[name.size()]))) continue;
        if (name.size() > best.size()) best = name;
    }
    return best;
}

const KindTable* ScriptRegistry::table_for(const std::string& scene) const {
    std::string room = room_of(scene);
    if (room.empty()) return nullptr;
    return rooms_.at(room).get();
}

// Null for an unknown kind is the caller's to report. The script keeps pointers to the entry's
// name and field names, so these tables must outlive it.
std::unique_ptr<Script> ScriptRegistry::create(const std::string& kind, const std::string& scene) const {
    const KindTable::Entry* e = nullptr;
    if (const KindTable* t = table_for(scene)) {
        auto it = t->kinds_.find(kind);
        if (it != t->kinds_.end()) e = &it->second;
    }
    if (!e) {
        auto it = shared_->kinds_.find(kind);
        if (it == shared_->kinds_.end()) return nullptr;
        e = &it->second;
    }
    auto s = e->make();
    s->kind_ = e->name.get();
    if (e->row) {
        // Not read afterwards: misfits were recorded when the row was registered.
        std::vector<std::string> unused;
        PresetSetter p(*e->row, unused);
        s->own_fields(p);
        s->names_ = e->names.get();
    }
    return s;
}

std::string ScriptRegistry::where(const std::string& kind, const std::string& scene) const {
    // The cast gives both list elements one type, without which the list's type could not be
    // deduced.
    for (const KindTable* t : {table_for(scene), static_cast<const KindTable*>(shared_.get())}) {
        if (!t) continue;
        auto it = t->kinds_.find(kind);
        if (it != t->kinds_.end()) return it->second.where;
    }
    return "";
}

std::string ScriptRegistry::row_where(const std::string& kind, const std::string& scene) const {
    for (const KindTable* t : {table_for(scene), static_cast<const KindTable*>(shared_.get())}) {
        if (!t) continue;
        auto it = t->kinds_.find(kind);
        // The first table with the name decides: a room's own class hides a shared row of that
        // name and gives an empty result.
        if (it != t->kinds_.end()) return it->second.row_kind ? it->second.where : "";
    }
    return "";
}

bool ScriptRegistry::has(const std::string& kind, const std::string& scene) const {
    if (const KindTable* t = table_for(scene); t && t->has(kind)) return true;
    return shared_->has(kind);
}

// Looks in the room's table only; -1 stands for no room as well as for no such item.
int ScriptRegistry::item_index(const std::string& scene, const std::string& name) const {
    if (const KindTable* t = table_for(scene))
        for (auto& [n, index] : t->items_)
            if (n == name) return index;
    return -1;
}

std::string ScriptRegistry::name_of(const std::type_info& type) const {
    // One map serves all tables, so a type registered in two rooms answers with the name it got
    // first.
    auto it = names_.find(std::type_index(type));
    return it == names_.end() ? class_name(type) : it->second;
}

std::vector<std::string> ScriptRegistry::kinds(const std::string& scene) const {
    // The set drops a name found in both tables a second time and gives the sorted order.
    std::set<std::string> out;
    for (auto& [k, _] : shared_->kinds_) out.insert(k);
    if (const KindTable* t = table_for(scene))
        for (auto& [k, _] : t->kinds_) out.insert(k);
    return {out.begin(), out.end()};
}

void register_platform_scripts(ScriptRegistry& r) { r.shared().add<FadeLoader>(); }

}  // namespace sr
