/*
 * Renders labels to textures and keeps them by everything that shapes their pixels, so a label
 * drawn again costs one map lookup. Fonts sit in a map of their own and can be closed while the
 * labels made from them stay. Both cleanups rest on the frame counter: get() stamps each label it
 * returns, end_frame() trims old labels and then moves the counter on, and forget_undrawn()
 * expects to run after that move.
 */
#include "platform/sdl/text.h"

#include <set>

#include <algorithm>
#include <vector>

namespace sr::sdl {

namespace {
constexpr size_t kMaxTextures = 400;
constexpr size_t kMaxFonts = 24;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font_folder, Log& log)
    : renderer_(renderer), folder_(std::move(font_folder)), log_(log) {
    // Remembers whether TTF_Init succeeded: only then does the destructor owe a TTF_Quit, and
    // without it get() returns an empty result.
    ttf_ = TTF_Init() == 0;
    if (!ttf_) log_.error(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // SDL frees a renderer's textures along with it, so this cache must go before the renderer
    // does. Fonts must be closed before TTF_Quit.
    for (auto& [k, e] : cache_)
        if (e.r.texture) SDL_DestroyTexture(e.r.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttf_) TTF_Quit();
}

// The returned font stays owned by the cache and may be closed by a later call, so use it at once
// and don't keep it.
TTF_Font* TextCache::font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) {
        // Many sizes (a room's texts, the banner card trying sizes, a window
        // being resized): close the fonts, which are read again when wanted.
        // The labels stay: they no longer need a font, and this frame may
        // already hold some of them to draw.
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    std::string file = folder_ + (bold ? "/Mplus1-Bold.otf" : "/Mplus1-Medium.otf");
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f && !reported_) {
        reported_ = true;
        log_.error("font " + file + " cannot be read: " + TTF_GetError());
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so that size is not tried again on disk until its entry
    // is dropped.
    fonts_[key] = f;
    return f;
}

TextCache::Rendered TextCache::get(const std::string& text, int px, bool bold, int wrap_px, Align align,
                                   SDL_Color ink) {
    if (text.empty() || px <= 0 || !ttf_) return {};
    // Clamped before the key is built, so sizes 1200 and 1000 share one label. has() must clamp
    // the same way or it would miss it.
    px = std::min(px, 1000);
    Key key{text, px, bold, wrap_px, static_cast<int>(align), rgb(ink)};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.used = frame_;
        return it->second.r;
    }
    Entry e;
    e.used = frame_;
    if (TTF_Font* f = font(px, bold)) {
        TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        // Wrapped rendering also breaks lines at '\n' when no width is set.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255},
                                                        static_cast<Uint32>(std::max(wrap_px, 0)));
        if (s) {
            e.r.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.r.w = s->w;
            e.r.h = s->h;
            SDL_FreeSurface(s);
            if (e.r.texture) SDL_SetTextureBlendMode(e.r.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failed rendering is kept as well, with a null texture, and is not retried while the entry
    // lives.
    cache_[key] = e;
    return e.r;
}

bool TextCache::has(const std::string& text, int px, bool bold, int wrap_px, Align align, SDL_Color ink) const {
    if (text.empty() || px <= 0 || !ttf_) return true;
    px = std::min(px, 1000);
    return cache_.count(Key{text, px, bold, wrap_px, static_cast<int>(align), rgb(ink)}) > 0;
}

void TextCache::forget_undrawn() {
    // Labels drawn in frame 7 carry 7; end_frame() makes the counter 8, so those stamped below 7
    // go.
    uint64_t drawn = frame_ - 1;  // end_frame() has moved past the frame just drawn
    std::set<std::pair<int, bool>> sizes;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.used < drawn) {
            if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
            it = cache_.erase(it);
        } else {
            sizes.insert({std::get<1>(it->first), std::get<2>(it->first)});
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (!sizes.count(it->first)) {
            if (it->second) TTF_CloseFont(it->second);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::end_frame() {
    if (cache_.size() > kMaxTextures) {
        std::vector<std::pair<uint64_t, Key>> old;
        // Labels used in this frame are never candidates, so the cache stays above the limit when
        // one frame draws more than that.
        for (auto& [k, e] : cache_)
            if (e.used < frame_) old.push_back({e.used, k});
        // Oldest first. With 401 labels, trimming stops at 300, which leaves room before the next
        // trim.
        std::sort(old.begin(), old.end());
        for (auto& [used, k] : old) {
            if (cache_.size() <= kMaxTextures * 3 / 4) break;
            if (auto& e = cache_[k]; e.r.texture) SDL_DestroyTexture(e.r.texture);
            cache_.erase(k);
        }
    }
    ++frame_;
}

}  // namespace sr::sdl
