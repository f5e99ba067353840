#include "platform/registry.h"

#include <stdexcept>

#include "platform/fade_loader.h"

namespace sr {

void ScriptRegistry::add_factory(const std::string& kind, const std::type_info& type, Factory f) {
    if (kinds_.count(kind)) throw std::logic_error("script kind registered twice: " + kind);
    Entry e{std::move(f), std::make_unique<std::string>(kind)};
    kinds_.emplace(kind, std::move(e));
    names_[std::type_index(type)] = kind;
}

std::unique_ptr<Script> ScriptRegistry::create(const std::string& kind) const {
    auto it = kinds_.find(kind);
    if (it == kinds_.end()) return nullptr;
    auto s = it->second.make();
    s->kind_ = it->second.name.get();
    return s;
}

std::string ScriptRegistry::name_of(const std::type_info& type) const {
    auto it = names_.find(std::type_index(type));
    return it == names_.end() ? type.name() : it->second;
}

std::vector<std::string> ScriptRegistry::kinds() const {
    std::vector<std::string> out;
    for (auto& [k, _] : kinds_) out.push_back(k);
    return out;
}

void register_platform_scripts(ScriptRegistry& r) { r.add<FadeLoader>("FadeLoader"); }

}  // namespace sr
