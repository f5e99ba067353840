// Reads a scene file (YAML) into detached objects. Every fault names its file
// and line, and one read names every fault it finds; nothing half-built escapes.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object.h"

namespace sr {

class World;
struct HintStep;

class LoadError : public std::runtime_error {
public:
    struct Fault {
        std::string file;
        int line = 0;
        std::string message;
    };
    LoadError(std::string file, int line, const std::string& message)
        : LoadError(std::vector<Fault>{{std::move(file), line, message}}) {}
    // what() is one "file:line: message" line per fault.
    explicit LoadError(std::vector<Fault> faults) : std::runtime_error(join(faults)), faults_(std::move(faults)) {}
    const std::vector<Fault>& faults() const { return faults_; }
    const std::string& file() const { return faults_.front().file; }
    int line() const { return faults_.front().line; }

private:
    static std::string join(const std::vector<Fault>& faults);
    std::vector<Fault> faults_;
};

class SceneLoader {
public:
    static constexpr int kMaxDepth = 32;       // object nesting
    static constexpr int kMaxIncludes = 8;     // prefab nesting
    static constexpr size_t kMaxFileSize = 4 << 20;

    // Builds the scene's root objects for `world` without installing them.
    // Strict mode (lint) also wants every field to bind: a reference field
    // that is not written must find the one object (or clip) of its name.
    // `hints`, when given, receives the scene's hint table.
    static std::vector<std::unique_ptr<GameObject>> build(World& world, const std::string& path, bool strict,
                                                          std::vector<HintStep>* hints = nullptr);
};

}  // namespace sr
