// The tables of script kinds that scene files may name.
//
// One shared table (the engine's and the frame's kinds) and one table per
// room. A scene sees the shared kinds and its room's own: the room is the
// scene's `kinds:` key when it has one, else the scene's name ("Room1",
// "Room1OP" and "Room1_x" see room "Room1"). Two rooms may use one name.
//
// A kind is a class registered under its own name (`t.add<Alp_ok>()`), or a
// row: a name bound to a shared class with its fields renamed and some
// preset (`t.row<frame::Item>("Item_key", {.presets = {{"itemnumber", 9}}})`).
// A row's script shows the loader, lint and dumps the row's field names; a
// preset field is fixed and not in the scene at all.
//
// A name registered twice in one table keeps the first and is recorded as a
// problem; World logs every problem when it is made.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include "platform/source_line.h"
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/script.h"

namespace sr {

// A fixed value of a row: a whole number, a number, a switch, a text (or a
// clip's name), or nullptr for an object or script reference left unset.
using Preset = std::variant<int, float, bool, std::string, std::nullptr_t>;

// How a row differs from its shared class.
struct Row {
    // {class field, the row's field}: the scene writes the second name.
    std::vector<std::pair<std::string, std::string>> names = {};
    // {class field, value}: set at creation; the scene does not write it.
    std::vector<std::pair<std::string, Preset>> presets = {};
};

// A class's own name without its namespaces ("sr::frame::Item" -> "Item").
std::string class_name(const std::type_info& type);

class ScriptRegistry;

// One table: the shared one, or one room's.
class KindTable {
public:
    using Factory = std::function<std::unique_ptr<Script>()>;

    // A kind named after its class.
    template <class T>
    void add(sr::SourceLine where = sr::SourceLine::current()) {
        add<T>(class_name(typeid(T)), where);
    }
    // A kind under a name of its own (a class whose name cannot be a kind).
    template <class T>
    void add(const std::string& kind, sr::SourceLine where = sr::SourceLine::current()) {
        add_entry(kind, typeid(T), [] { return std::unique_ptr<Script>(new T()); }, nullptr, where);
    }
    // A kind whose script `make` builds: a shared class given its room's
    // data (an item table), which names its fields from that data. `where`
    // is the room's line that wrote the data (frame/rows.h passes it on).
    template <class T>
    void made(const std::string& kind, std::function<std::unique_ptr<T>()> make,
              sr::SourceLine where = sr::SourceLine::current()) {
        add_entry(
            kind, typeid(T), [make = std::move(make)] { return std::unique_ptr<Script>(make()); }, nullptr, where,
            true);
    }
    // A row of a shared class: renamed fields and presets.
    template <class T>
    void row(const std::string& kind, Row row, sr::SourceLine where = sr::SourceLine::current()) {
        add_entry(kind, typeid(T), [] { return std::unique_ptr<Script>(new T()); },
                  std::make_unique<Row>(std::move(row)), where, true);
    }

    const std::string& name() const { return name_; }
    bool has(const std::string& kind) const { return kinds_.count(kind) != 0; }

    // The room's items: each name with its index in the selection flags
    // ("key", 9), so scenarios may name them.
    void set_items(std::vector<std::pair<std::string, int>> items) { items_ = std::move(items); }
    const std::vector<std::pair<std::string, int>>& items() const { return items_; }

private:
    friend class ScriptRegistry;
    struct Entry {
        Factory make;
        std::unique_ptr<std::string> name;  // stable address for Script::kind()
        std::unique_ptr<FieldNames> names;  // null for a class's own kind
        std::unique_ptr<Row> row;
        std::string where;  // "rooms/room4/register.cpp:34": the line that registered it
        bool row_kind = false;  // a row or a made kind: its field names come from that line
    };
    KindTable(ScriptRegistry* owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    void add_entry(const std::string& kind, const std::type_info& type, Factory f, std::unique_ptr<Row> row,
                   sr::SourceLine where, bool row_kind = false);

    ScriptRegistry* owner_;
    std::string name_;
    std::map<std::string, Entry> kinds_;
    std::vector<std::pair<std::string, int>> items_;
};

class ScriptRegistry {
public:
    ScriptRegistry();
    ScriptRegistry(ScriptRegistry&&) noexcept;
    ScriptRegistry& operator=(ScriptRegistry&&) noexcept;
    ~ScriptRegistry();

    // The engine's and the frame's kinds, seen by every scene.
    KindTable& shared() { return *shared_; }
    // Room `name`'s own kinds ("Room1"), made on first use.
    KindTable& room(const std::string& name);

    // The kind as scene `scene` sees it: its room's, else a shared one; null
    // when unknown. An empty scene sees the shared kinds only.
    std::unique_ptr<Script> create(const std::string& kind, const std::string& scene = "") const;
    bool has(const std::string& kind, const std::string& scene = "") const;
    // Every kind that scene `scene` sees, sorted.
    std::vector<std::string> kinds(const std::string& scene = "") const;
    // The room table that a scene of this name sees ("" for none).
    std::string room_of(const std::string& scene) const;
    // The registered name of a script type (the first registered), or its
    // class name when unregistered.
    std::string name_of(const std::type_info& type) const;

    // Where the kind was registered, as scene `scene` sees it ("" when unknown):
    // its source file below src/ and line, for messages that send a maker there.
    std::string where(const std::string& kind, const std::string& scene = "") const;
    // The same, for a kind whose field names a room's row gave ("" for a class's own kind).
    std::string row_where(const std::string& kind, const std::string& scene = "") const;

    // The index of item `name` in scene `scene`'s room, or -1.
    int item_index(const std::string& scene, const std::string& name) const;

    // Faults found while registering (duplicate names), for World to log.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    friend class KindTable;
    const KindTable* table_for(const std::string& scene) const;
    std::unique_ptr<KindTable> shared_;
    std::map<std::string, std::unique_ptr<KindTable>> rooms_;
    std::map<std::type_index, std::string> names_;
    std::vector<std::string> problems_;
};

// The engine's own kinds (the fade loader).
void register_platform_scripts(ScriptRegistry& r);

}  // namespace sr
