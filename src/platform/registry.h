// The sorted table of script kinds that scene files may name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/script.h"

namespace sr {

class ScriptRegistry {
public:
    using Factory = std::function<std::unique_ptr<Script>()>;

    template <class T>
    void add(const std::string& kind) {
        add_factory(kind, typeid(T), [] { return std::unique_ptr<Script>(new T()); });
    }
    // Null when the kind is unknown.
    std::unique_ptr<Script> create(const std::string& kind) const;
    bool has(const std::string& kind) const { return kinds_.count(kind) != 0; }
    // The registered name of a script type, or its C++ name when unregistered.
    std::string name_of(const std::type_info& type) const;
    std::vector<std::string> kinds() const;

private:
    void add_factory(const std::string& kind, const std::type_info& type, Factory f);
    struct Entry {
        Factory make;
        std::unique_ptr<std::string> name;  // stable address for Script::kind()
    };
    std::map<std::string, Entry> kinds_;
    std::map<std::type_index, std::string> names_;
};

// The engine's own kinds (the fade loader).
void register_platform_scripts(ScriptRegistry& r);

}  // namespace sr
