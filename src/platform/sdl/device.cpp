/*
 * Answers the game's questions about its screen and language, and opens pages in the browser.
 * open_url() passes each address through address_of() to page_address(), which returns either the
 * address to open or an empty string for a refusal; just a non-empty result reaches the browser.
 * The screen size is asked of the renderer on each call and reduced by the banner's band, so a
 * resize or a newly shown banner counts at once. Web and desktop builds differ in how they open
 * pages and in fullscreen.
 */
#include "platform/sdl/device.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/sdl/banner.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace sr::sdl {

Language system_language() {
    Language lang = Language::English;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null, and one SDL_free releases it whole.
        for (SDL_Locale* l = locales; l->language; ++l)
            if (SDL_strcasecmp(l->language, "ja") == 0) lang = Language::Japanese;
        SDL_free(locales);
    }
    return lang;
}

bool acceptable_url(const std::string& url) {
    auto starts = [&](const char* scheme) { return SDL_strncasecmp(url.c_str(), scheme, SDL_strlen(scheme)) == 0; };
    size_t scheme = starts("http://") ? 7 : starts("https://") ? 8 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

namespace {

// Empty when SDL cannot tell the folder; page_address() then refuses local pages on the desktop.
std::string game_folder() {
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

bool starts_with_ci(const std::string& s, const char* prefix) {
    return SDL_strncasecmp(s.c_str(), prefix, SDL_strlen(prefix)) == 0;
}

// %XX escapes of a file:// address, read back; false on a broken one.
bool unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Two characters must follow the %: in "%4" i + 2 equals the size, so it is broken, while
        // "%41" gives "A".
        if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(in[i + 2])))
            return false;
        out += static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return true;
}

// Escapes byte by byte, so a space becomes %20 and a % in a file name %25. The bytes are unsigned
// to keep both hex indexes within 0 to 15.
std::string file_address(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

}  // namespace

std::string page_address(const std::string& url, const std::string& folder, bool web) {
    namespace fs = std::filesystem;
    if (acceptable_url(url)) return url;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\') return "";
    std::string rel;
    bool written_as_file = starts_with_ci(url, "file://");
    if (written_as_file) {
        if (web || !unescape(url.substr(7), rel) || rel.empty() || rel[0] != '/' ||
            rel.find('\0') != std::string::npos)
            return "";
    } else {
        // A page beside the game: a plain relative path, no scheme, no way up.
        if (url.empty() || url[0] == '/' || url.find(':') != std::string::npos) return "";
        rel = url;
    }
    if (!written_as_file) {
        // Runs while at <= size so that a trailing slash is seen as an empty last part: "a/" gives
        // "a" and then "", and is refused like "a//b".
        for (size_t at = 0; at <= rel.size();) {
            size_t end = rel.find('/', at);
            std::string part = rel.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (part.empty() || part == "." || part == "..") return "";
            if (end == std::string::npos) break;
            at = end + 1;
        }
        if (web) return url;  // the page opens it beside itself
    }
    if (folder.empty()) return "";
    std::error_code ec;
    // Both paths are made canonical, with links and ".." resolved, so they can be compared. A link
    // in the folder that leads outside it is therefore judged by its target.
    fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    if (ec) return "";
    fs::path page = fs::weakly_canonical(written_as_file ? fs::path(rel) : base / rel, ec);
    if (ec || !fs::is_regular_file(page, ec)) return "";
    // Compares whole path parts, not characters: with the base /games/six, the page
    // /games/six2/a.html differs at the last base part and is refused, though a text prefix would
    // match.
    auto inside = std::mismatch(base.begin(), base.end(), page.begin(), page.end());
    if (inside.first != base.end()) return "";
    return file_address(page.string());
}

// A window 800 units wide drawn at 1600 pixels gives 2. A width of zero falls back to 1.
float pixels_per_dp(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window) return 1;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / ww : 1.0f;
}

// The language is read once here, so a change in the system's settings shows only in a new
// SdlDevice. The renderer, log and banner are not owned and must outlive it.
SdlDevice::SdlDevice(SDL_Renderer* renderer, Log& log, const HouseBanner* banner)
    : renderer_(renderer), log_(log), banner_(banner), language_(system_language()) {}

int SdlDevice::band_height() const {
    if (!banner_) return 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return banner_->band_height(w, h, pixels_per_dp(renderer_));
}

// The full output width, even when the banner stands beside the picture.
int SdlDevice::screen_width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlDevice::screen_height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // With 720 rows and a band of 90 the game gets 630; the result never goes below zero.
    return std::max(0, h - band_height());
}

#ifdef __EMSCRIPTEN__
constexpr bool kWeb = true;
#else
constexpr bool kWeb = false;
#endif

std::string SdlDevice::address_of(const std::string& url) const { return page_address(url, game_folder(), kWeb); }

bool SdlDevice::open_url(const std::string& url) {
    std::string address = address_of(url);
    if (address.empty()) {
        log_.error("refused to open \"" + url +
                   "\": only http and https addresses, and pages in the game's own folder, are opened");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A new tab beside the game's page; the browser says no (a pop-up
    // blocker) by giving no window.
    int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank") ? 1 : 0; }, address.c_str());
    if (!opened) {
        log_.error("could not open " + address + ": the browser opened no new tab (a pop-up blocker?)");
        return false;
    }
#else
    // Zero means the system accepted the request, not that the page has loaded.
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_.error("could not open " + address + " (no browser could be started): " + SDL_GetError());
        return false;
    }
#endif
    return true;
}

#ifdef __EMSCRIPTEN__
// The webkit names serve browsers that have just the prefixed interface; !! turns a missing
// property into false.
bool SdlDevice::can_fullscreen() const {
    return EM_ASM_INT({ return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled); });
}
bool SdlDevice::fullscreen() const {
    return EM_ASM_INT({ return !!(document.fullscreenElement || document.webkitFullscreenElement); });
}
// Does nothing when the page defines no Module.setFullscreen.
void SdlDevice::set_fullscreen(bool on) {
    // The page's shell asks the browser (within the tap's activation) and turns the screen sideways.
    EM_ASM({ if (Module.setFullscreen) Module.setFullscreen(!!$0); }, on);
}
#else
bool SdlDevice::can_fullscreen() const { return false; }
bool SdlDevice::fullscreen() const { return false; }
void SdlDevice::set_fullscreen(bool) {}
#endif

void SdlDevice::quit() {
    // Set before the event is pushed, so a loop woken by it already finds quit_requested() true.
    quit_ = true;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);  // wakes the loop if it is waiting
}

}  // namespace sr::sdl
