// Reads a scene file (YAML) into detached objects. Every fault is a
// LoadError naming the file and line; nothing half-built escapes.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object.h"

namespace sr {

class World;

class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
          file_(std::move(file)), line_(line) {}
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

class SceneLoader {
public:
    static constexpr int kMaxDepth = 32;       // object nesting
    static constexpr int kMaxIncludes = 8;     // prefab nesting
    static constexpr size_t kMaxFileSize = 4 << 20;

    // Builds the scene's root objects for `world` without installing them.
    // Strict mode (lint) also wants every script field named.
    static std::vector<std::unique_ptr<GameObject>> build(World& world, const std::string& path, bool strict);
};

}  // namespace sr
