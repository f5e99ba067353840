// Scripts: behaviour attached to scene objects, with fields that scene files set
// by name. A script lists its fields once with SR_FIELDS(a, b, c) right after
// declaring the members; the loader, lint and debug dumps all read that list.
#pragma once

#include <concepts>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/object.h"
#include "platform/sequence.h"

namespace sr {

class Script;

// Visits each field of a script by name. Implemented by the scene loader
// (to set them), by lint (to check them) and by dumps.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, GameObject*& v) = 0;
    virtual void field(const char* name, Clip& v) = 0;
    // A row of like objects, written as a list of names.
    virtual void field(const char* name, std::vector<GameObject*>& v) = 0;
    // A reference to another script of a given type.
    virtual void script_field(const char* name, const std::type_info& type,
                              Script* (*cast)(Script*), void (*assign)(void* slot, Script*),
                              void* slot) = 0;

    template <class T>
        requires std::derived_from<T, Script>
    void field(const char* name, T*& v) {
        script_field(
            name, typeid(T), [](Script* s) -> Script* { return dynamic_cast<T*>(s); },
            [](void* slot, Script* s) { *static_cast<T**>(slot) = static_cast<T*>(s); }, &v);
    }
    template <class T>
    void operator()(const char* name, T& v) { field(name, v); }
};

// A row's field names (platform/registry.h): each class field under the
// row's name, and the preset ones not at all.
struct FieldNames {
    std::map<std::string, std::string> rename;  // class field -> row field
    std::set<std::string> hidden;               // preset class fields
};

class Script : public Component {
public:
    // The kind's registered name ("Door_open").
    const std::string& kind() const { return *kind_; }

    // Visits the fields under the names of this script's kind: a row's
    // renamed fields, without its preset ones. The loader, lint and dumps
    // call this.
    void fields(FieldVisitor& f);
    // The class's own fields under their member names (SR_FIELDS).
    virtual void own_fields(FieldVisitor&) {}
    // Once, when the object is first shown (at load, or when later shown).
    virtual void awake() {}
    // Once, before the first update after awake.
    virtual void start() {}
    // Every frame while shown.
    virtual void update() {}
    // A press landed on this script's object.
    virtual void on_press() {}

    // Hands a sequence to the world; it dies with this script. The handle
    // says whether it still runs.
    Task run(Sequence s);
    // Suspends the calling sequence for `seconds` of world time.
    WaitUntil wait(double seconds) const;
    // Removes this script only; its object stays.
    void remove_self();

    bool awoken() const { return awoken_; }
    // Gone, removed at the end of this step, or on an object on its way
    // out: takes no presses, and its sequences take no more steps.
    bool dying() const { return destroyed() || removal_pending_ || object().leaving(); }

private:
    friend class World;
    friend class ScriptRegistry;
    friend class GameObject;
    const std::string* kind_ = &unnamed_;
    const FieldNames* names_ = nullptr;  // a row's; null for a class's own kind
    bool awoken_ = false;
    bool started_ = false;
    bool removal_pending_ = false;
    static const std::string unnamed_;
};

}  // namespace sr

// SR_FIELDS(a, b, c): declares own_fields() visiting each member under its own name.
// A subclass that adds fields to a base class's writes SR_FIELDS_OF(Base, d, e).
#define SR_FIELDS_PARENS ()
#define SR_FIELDS_EXPAND(...) SR_FIELDS_EXPAND4(SR_FIELDS_EXPAND4(SR_FIELDS_EXPAND4(SR_FIELDS_EXPAND4(__VA_ARGS__))))
#define SR_FIELDS_EXPAND4(...) SR_FIELDS_EXPAND3(SR_FIELDS_EXPAND3(SR_FIELDS_EXPAND3(SR_FIELDS_EXPAND3(__VA_ARGS__))))
#define SR_FIELDS_EXPAND3(...) SR_FIELDS_EXPAND2(SR_FIELDS_EXPAND2(SR_FIELDS_EXPAND2(SR_FIELDS_EXPAND2(__VA_ARGS__))))
#define SR_FIELDS_EXPAND2(...) SR_FIELDS_EXPAND1(SR_FIELDS_EXPAND1(SR_FIELDS_EXPAND1(SR_FIELDS_EXPAND1(__VA_ARGS__))))
#define SR_FIELDS_EXPAND1(...) __VA_ARGS__
#define SR_FIELDS_EACH(macro, ...) __VA_OPT__(SR_FIELDS_EXPAND(SR_FIELDS_EACH_HELPER(macro, __VA_ARGS__)))
#define SR_FIELDS_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(SR_FIELDS_EACH_AGAIN SR_FIELDS_PARENS(macro, __VA_ARGS__))
#define SR_FIELDS_EACH_AGAIN() SR_FIELDS_EACH_HELPER
#define SR_FIELDS_ONE(m) f(#m, m);
#define SR_FIELDS(...) \
    void own_fields(::sr::FieldVisitor& f) override { SR_FIELDS_EACH(SR_FIELDS_ONE, __VA_ARGS__) }
// SR_FIELDS_OF(Base, a, b): the base class's fields, then these.
#define SR_FIELDS_OF(Base, ...)                               \
    void own_fields(::sr::FieldVisitor& f) override {         \
        Base::own_fields(f);                                  \
        SR_FIELDS_EACH(SR_FIELDS_ONE, __VA_ARGS__)            \
    }
