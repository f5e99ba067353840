/*
 * Starts from the default settings and overwrites them one key at a time from a YAML map, so
 * whatever is absent or rejected keeps its default. A load failure or a root that is not a map
 * returns early, while a bad entry is logged and the loop goes on.
 */
#include "platform/sdl/settings.h"

#include <yaml-cpp/yaml.h>

namespace sr::sdl {

namespace {

std::string where(const std::string& path, const YAML::Node& n) {
    return path + ":" + std::to_string(n.Mark().line + 1);
}

}  // namespace

Settings load_settings(const std::string& path, Log& log) {
    Settings s;
    YAML::Node root;
    // BadFile is itself a YAML::Exception, so its handler has to come first.
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::BadFile&) {
        log.error(path + ": settings file missing; using the defaults");
        return s;
    } catch (const YAML::Exception& e) {
        log.error(path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg + "; using the defaults");
        return s;
    }
    if (!root.IsMap()) {
        // An empty file parses as null and gives the defaults silently.
        if (!root.IsNull()) log.error(path + ": settings must be a map of names to values; using the defaults");
        return s;
    }
    for (const auto& kv : root) {
        // The fallback keeps a non-scalar key from throwing here, outside the try.
        std::string key = kv.first.as<std::string>("");
        const YAML::Node& v = kv.second;
        try {
            if (key == "ad_unit_id") {
                s.ad_unit_id = v.as<std::string>();
            } else if (key == "walkthrough_url") {
                s.walkthrough_url = v.as<std::string>();
            } else if (key == "banner") {
                s.banner = v.as<bool>();
            } else if (key == "fade_colour") {
                if (!v.IsSequence() || v.size() != 4) throw YAML::Exception(v.Mark(), "fade_colour is [r, g, b, a]");
                Color c{v[0].as<float>(), v[1].as<float>(), v[2].as<float>(), v[3].as<float>()};
                // The negated test also rejects NaN, and s.fade_colour is assigned only once all
                // four values pass.
                for (float f : {c.r, c.g, c.b, c.a})
                    if (!(f >= 0 && f <= 1)) throw YAML::Exception(v.Mark(), "fade_colour values go from 0 to 1");
                s.fade_colour = c;
            } else {
                log.error(where(path, kv.first) + ": unknown setting \"" + key + "\"");
            }
        } catch (const YAML::Exception& e) {
            log.error(where(path, v) + ": bad value for " + key + (e.msg.empty() ? "" : " (" + e.msg + ")") +
                      "; keeping its default");
        }
    }
    return s;
}

}  // namespace sr::sdl
