#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <functional>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/colour_symbols.h"
#include "platform/sdl/banner.h"

namespace sr::sdl {

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdl_colour(const Color& c) { return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// Engine rotation is counter-clockwise with y up; SDL turns clockwise on
// screen, y down.
double sdl_angle(float degrees) { return -static_cast<double>(degrees); }

struct Drawable {
    int order;
    size_t index;
    const GameObject* obj;
};

}  // namespace

struct Renderer::Frame {
    ViewMap vm;
    float ppu = 108;    // screen pixels per world unit
    float scale = 1;    // screen pixels per reference pixel
    int out_w = 0, out_h = 0;
};

Renderer::Renderer(SDL_Renderer* renderer, const Assets& assets, Log& log, std::string disk_cache, SDL_Surface* image)
    : r_(renderer),
      image_(image),
      assets_(assets),
      log_(log),
      pictures_(renderer, log, std::move(disk_cache)),
      texts_(renderer, assets.root + "/fonts", log) {}

int Renderer::banner_height(const DrawOptions& options) const {
    if (!options.banner) return 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return options.banner->strip_height(w, h, options.dp);
}

StripRect Renderer::banner_strip(const DrawOptions& options) const {
    if (!options.banner) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return options.banner->strip(w, h, options.dp);
}

int Renderer::band_height(const DrawOptions& options) const {
    if (!options.banner) return 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return options.banner->band_height(w, h, options.dp);
}

void Renderer::draw(const World& world, const DrawOptions& options) {
    // What this frame shows and is not held (a scene's first frame, the
    // next view) is read or rasterised side by side, one per core, rather
    // than one after another as drawn.
    if (!pictures_.quick()) pictures_.load_now(pictures_in_view(world));
    drawn_symbols_.clear();
    Frame f;
    SDL_GetRendererOutputSize(r_, &f.out_w, &f.out_h);
    f.vm = world.view_map();
    f.ppu = f.vm.vh / Camera::kViewHeight;
    f.scale = f.vm.vw / Canvas::kRefWidth;

    SDL_RenderSetViewport(r_, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // The game's screen is what lies below the banner's band (the world's
    // device reports that size); everything up to the banner draws in it.
    if (int band = band_height(options); band > 0) {
        SDL_Rect screen{0, band, f.out_w, std::max(0, f.out_h - band)};
        SDL_RenderSetViewport(r_, &screen);
    }

    // Letterbox: the camera draws inside its viewport only.
    SDL_Rect view{static_cast<int>(std::lround(f.vm.vx)), static_cast<int>(std::lround(f.vm.vy)),
                  static_cast<int>(std::lround(f.vm.vw)), static_cast<int>(std::lround(f.vm.vh))};
    if (view.w > 0 && view.h > 0 && world.main_camera()) {
        SDL_RenderSetClipRect(r_, &view);

        // One pass in tree order: world drawables, and the layers met on the way.
        std::vector<Drawable> sprites;
        std::vector<Drawable> layers;
        size_t index = 0;
        std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
            if (!o.active_self() || o.destroyed()) return;
            ++index;
            if (o.canvas()) {
                layers.push_back({o.canvas()->order(), index, &o});
                return;
            }
            if (o.sprite() || o.text()) sprites.push_back({o.sprite() ? o.sprite()->order() : 0, index, &o});
            for (const auto& c : o.children()) visit(*c);
        };
        for (const auto& root : world.scene_roots()) visit(*root);
        for (const auto& root : world.kept_roots()) visit(*root);

        auto by_order = [](const Drawable& a, const Drawable& b) {
            return a.order != b.order ? a.order < b.order : a.index < b.index;
        };
        std::stable_sort(sprites.begin(), sprites.end(), by_order);
        for (const Drawable& d : sprites) {
            if (d.obj->sprite()) draw_sprite(f, *d.obj);
            if (d.obj->text()) {
                Vec3 p = d.obj->world_position();
                Vec2 s = f.vm.from_world({p.x, p.y});
                draw_text(f, *d.obj, f.ppu, s.x, s.y);
            }
        }

        // Layers, each in tree order; a layer nested in a layer is drawn as its own.
        for (size_t i = 0; i < layers.size(); ++i) {
            std::function<void(const GameObject&)> inner = [&](const GameObject& o) {
                if (!o.active_self() || o.destroyed()) return;
                if (&o != layers[i].obj && o.canvas()) {
                    layers.push_back({o.canvas()->order(), index + layers.size(), &o});
                    return;
                }
                if (o.image()) draw_image(f, o);
                if (o.text()) {
                    Vec3 p = o.world_position();
                    Vec2 s = f.vm.from_reference({p.x, p.y});
                    draw_text(f, o, f.scale, s.x, s.y);
                }
                for (const auto& c : o.children()) inner(*c);
            };
            // Lower orders first; nested layers found while drawing join the queue.
            std::stable_sort(layers.begin() + static_cast<long>(i), layers.end(), by_order);
            inner(*layers[i].obj);
        }
        SDL_RenderSetClipRect(r_, nullptr);
    }

    // The fade covers the whole screen, bars included.
    const World::Fade& fade = world.fade();
    if (fade.active && fade.opacity > 0) {
        Color c = fade.colour;
        c.a *= std::clamp(fade.opacity, 0.0f, 1.0f);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r_, &w, &h);
        fill_rect({0, 0, static_cast<float>(w), static_cast<float>(h)}, sdl_colour(c));
    }

    if (options.hotspots && view.w > 0 && view.h > 0) {
        SDL_RenderSetClipRect(r_, &view);
        draw_hotspots(world, f, view);
        SDL_RenderSetClipRect(r_, nullptr);
    }
    SDL_RenderSetViewport(r_, nullptr);
    // The banner is a view of its own, over everything the game draws.
    draw_banner(options);

    pictures_.end_frame();
    texts_.end_frame();
}

// The picture an object shows and its size in pixels now: a world sprite
// at the camera's scale, a layer's image at the reference frame's.
bool Renderer::picture_of(const GameObject& o, float ppu, float scale, PictureCache::Request& out) const {
    std::string picture;
    Vec2 px;
    if (o.sprite() && !o.layer()) {
        picture = o.sprite()->picture();
        px = {o.sprite()->size().x * ppu, o.sprite()->size().y * ppu};
    } else if (o.image() && o.layer()) {
        picture = o.image()->picture();
        px = {o.image()->size().x * scale, o.image()->size().y * scale};
    }
    if (picture.empty() || px.x < 0.5f || px.y < 0.5f) return false;
    out.file = assets_.picture_file(picture);
    out.w = static_cast<int>(std::lround(px.x));
    out.h = static_cast<int>(std::lround(px.y));
    return true;
}

std::vector<PictureCache::Request> Renderer::pictures_in_view(const World& world) const {
    std::vector<PictureCache::Request> out;
    ViewMap vm = world.view_map();
    if (vm.vw <= 0 || vm.vh <= 0 || !world.main_camera()) return out;
    float ppu = vm.vh / Camera::kViewHeight, scale = vm.vw / Canvas::kRefWidth;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (!o.active_self() || o.destroyed()) return;
        PictureCache::Request r;
        if (picture_of(o, ppu, scale, r)) {
            // As the drawing culls: a turned picture stays inside its circle.
            Vec3 p = o.world_position();
            Vec2 c = o.layer() ? vm.from_reference({p.x, p.y}) : vm.from_world({p.x, p.y});
            float deg = o.world_rotation();
            float reach = std::hypot(static_cast<float>(r.w), static_cast<float>(r.h)) / 2;
            float hx = deg == 0 ? r.w / 2.0f : reach, hy = deg == 0 ? r.h / 2.0f : reach;
            if (c.x + hx >= vm.vx && c.x - hx <= vm.vx + vm.vw && c.y + hy >= vm.vy && c.y - hy <= vm.vy + vm.vh)
                out.push_back(std::move(r));
        }
        for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : world.scene_roots()) visit(*root);
    for (const auto& root : world.kept_roots()) visit(*root);
    return out;
}

bool Renderer::prefetch_one(const World& world) {
    ViewMap vm = world.view_map();
    if (vm.vw <= 0 || vm.vh <= 0) return false;
    float ppu = vm.vh / Camera::kViewHeight, scale = vm.vw / Canvas::kRefWidth;
    Vec3 eye = world.main_camera() ? world.main_camera()->object().world_position() : Vec3{};
    // Nearest first: what is on in the views nearest the camera's, and
    // what a press can bring up (a panel, a close-up, a pressed look).
    struct Wanted {
        PictureCache::Request r;
        bool hidden;
        float distance;
    };
    std::vector<Wanted> wanted;
    const GameObject* label[2] = {nullptr, nullptr};  // the first label not yet made, shown and hidden
    std::function<void(const GameObject&, bool)> visit = [&](const GameObject& o, bool hidden) {
        if (o.destroyed()) return;
        hidden = hidden || !o.active_self();
        PictureCache::Request r;
        if (picture_of(o, ppu, scale, r) && !pictures_.has(r.file, r.w, r.h) && !pictures_.coming(r.file, r.w, r.h)) {
            Vec3 p = o.world_position();
            float d = o.layer() ? 0 : std::hypot(p.x - eye.x, p.y - eye.y);  // a layer is on this screen
            wanted.push_back({std::move(r), hidden, d});
        }
        if (const Text* t = o.text(); t && !t->text().empty() && !label[hidden]) {
            float k = o.layer() ? scale : ppu;
            if (!texts_.has(t->text(), static_cast<int>(std::lround(t->size() * k)), t->bold(),
                            static_cast<int>(std::lround(t->width() * k)), t->align(), sdl_colour(t->colour())))
                label[hidden] = &o;
        }
        for (const auto& c : o.children()) visit(*c, hidden);
    };
    for (const auto& root : world.scene_roots()) visit(*root, false);
    for (const auto& root : world.kept_roots()) visit(*root, false);
    // A hidden picture (the open door, the close-up) counts half a view
    // farther than a shown one at the same place.
    const float hidden_extra = world.view_map().vw / std::max(1.0f, world.view_map().vh) * Camera::kViewHeight / 2;
    std::stable_sort(wanted.begin(), wanted.end(), [&](const Wanted& a, const Wanted& b) {
        return a.distance + (a.hidden ? hidden_extra : 0) < b.distance + (b.hidden ? hidden_extra : 0);
    });

    // Held as textures while there is room for them beside what is drawn...
    if (pictures_.bytes() <= pictures_.budget() * 3 / 5)
        for (const Wanted& w : wanted)
            if (pictures_.start_ready(w.r.file, w.r.w, w.r.h)) return true;
    // ...labels made here, a few hundred microseconds each...
    for (const GameObject* o : label) {
        if (!o) continue;
        const Text& t = *o->text();
        float k = o->layer() ? scale : ppu;
        texts_.get(t.text(), static_cast<int>(std::lround(t.size() * k)), t.bold(),
                   static_cast<int>(std::lround(t.width() * k)), t.align(), sdl_colour(t.colour()));
        return true;
    }
    // ...and the rest put in the disk cache, quick to read back when wanted.
    for (const Wanted& w : wanted)
        if (pictures_.start_warm(w.r.file, w.r.w, w.r.h)) return true;
    return false;
}

void Renderer::draw_picture(const std::string& picture, float cx, float cy, float w, float h, float degrees,
                            const Color& c) {
    if (c.a <= 0 || w < 0.5f || h < 0.5f) return;
    // Off the view: not drawn, and not rasterised either (other views of
    // the room are readied in idle time, within the cache's budget).
    SDL_Rect clip;
    SDL_RenderGetClipRect(r_, &clip);
    if (SDL_RenderIsClipEnabled(r_)) {
        float reach = degrees == 0 ? 0 : std::hypot(w, h) / 2;  // a turned picture stays inside its circle
        float hx = degrees == 0 ? w / 2 : reach, hy = degrees == 0 ? h / 2 : reach;
        if (cx + hx < clip.x || cx - hx > clip.x + clip.w || cy + hy < clip.y || cy - hy > clip.y + clip.h) return;
    }
    int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
    bool opaque = false;
    SDL_Texture* t = pictures_.get(assets_.picture_file(picture), pw, ph, &opaque);
    if (!t) return;
    SDL_Color sc = sdl_colour(c);
    SDL_SetTextureColorMod(t, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(t, sc.a);
    // An opaque picture drawn at full alpha is a plain copy: in software that
    // is several times faster than blending a full screen of it.
    SDL_SetTextureBlendMode(t, opaque && sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Whole pixels where the picture is unturned, so it stays as sharp as it was rasterised.
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    if (degrees == 0) {
        dst = {std::round(cx - pw / 2.0f), std::round(cy - ph / 2.0f), static_cast<float>(pw), static_cast<float>(ph)};
        SDL_RenderCopyF(r_, t, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(r_, t, nullptr, &dst, sdl_angle(degrees), nullptr, SDL_FLIP_NONE);
    }
}

void Renderer::fill_rect(const SDL_FRect& rect, SDL_Color c) {
    if (c.a < 255 && pictures_.software() && blend_into_image(rect, c)) return;
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r_, &rect);
}

// SDL's software renderer blends a filled rectangle a pixel at a time: a
// dimmed screen took 4 to 5 ms of a frame. Blended here, four pixels at a
// step, into the image that renderer draws into (the window's own), once
// the drawing queued below it is done, it takes a tenth of that.
bool Renderer::blend_into_image(const SDL_FRect& rect, SDL_Color c) {
    SDL_Window* window = image_ ? nullptr : SDL_RenderGetWindow(r_);
    if ((!image_ && !window) || SDL_GetRenderTarget(r_)) return false;
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(r_, &viewport);
    SDL_RenderGetClipRect(r_, &clip);
    SDL_Rect area{viewport.x + static_cast<int>(rect.x), viewport.y + static_cast<int>(rect.y),
                  std::max(1, static_cast<int>(rect.w)), std::max(1, static_cast<int>(rect.h))};
    SDL_Rect bound = viewport;
    if (SDL_RenderIsClipEnabled(r_)) bound = {viewport.x + clip.x, viewport.y + clip.y, clip.w, clip.h};
    if (SDL_RenderFlush(r_) != 0) return false;
    SDL_Surface* s = image_ ? image_ : SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return false;
    SDL_Rect whole{0, 0, s->w, s->h}, part, in;
    if (!SDL_IntersectRect(&area, &bound, &part) || !SDL_IntersectRect(&part, &whole, &in)) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    Uint32 packed = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
    Uint8 ink[4];
    std::memcpy(ink, &packed, 4);
    const unsigned a = c.a, keep = 255 - c.a;
    for (int y = in.y; y < in.y + in.h; ++y) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(in.x) * 4;
        int n = in.w * 4, x = 0;
#ifdef __SSE2__
        // Four pixels at a time in 16-bit lanes: the same sum as below.
        const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i add = _mm_setr_epi16(static_cast<short>(ink[0] * a + 128), static_cast<short>(ink[1] * a + 128),
                                           static_cast<short>(ink[2] * a + 128), static_cast<short>(ink[3] * a + 128),
                                           static_cast<short>(ink[0] * a + 128), static_cast<short>(ink[1] * a + 128),
                                           static_cast<short>(ink[2] * a + 128), static_cast<short>(ink[3] * a + 128));
        auto blend = [&](__m128i v) {
            v = _mm_add_epi16(_mm_mullo_epi16(v, k), add);
            return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
        };
        for (; x + 16 <= n; x += 16) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
            __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < n; ++x) {
            unsigned v = p[x] * keep + ink[x % 4] * a + 128;
            p[x] = static_cast<Uint8>((v + (v >> 8)) >> 8);  // v / 255, rounded
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

void Renderer::fill_quad(float cx, float cy, float w, float h, float degrees, const Color& c) {
    if (c.a <= 0) return;
    SDL_Color sc = sdl_colour(c);
    if (degrees == 0) {
        // A plain rectangle: filled by rows, not by the triangle rasteriser,
        // which a software renderer runs pixel by pixel (a full-screen dim
        // took more than 10 ms that way).
        fill_rect({cx - w / 2, cy - h / 2, w, h}, sc);
        return;
    }
    double a = sdl_angle(degrees) * M_PI / 180.0;
    float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
    const float hx = w / 2, hy = h / 2;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0], y = corners[i][1];
        v[i].position = {cx + x * ca - y * sa, cy + x * sa + y * ca};
        v[i].color = sc;
        v[i].tex_coord = {0, 0};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void Renderer::draw_sprite(const Frame& f, const GameObject& o) {
    const Sprite& s = *o.sprite();
    // A sprite without a picture shows nothing (it may only carry an order).
    if (s.picture().empty()) return;
    Vec3 p = o.world_position();
    Vec2 c = f.vm.from_world({p.x, p.y});
    float w = s.size().x * f.ppu, h = s.size().y * f.ppu;
    draw_picture(s.picture(), c.x, c.y, w, h, o.world_rotation(), s.colour());
    if (s.colour_piece()) {
        // The shape of the piece's colour, opaque whatever the piece's alpha,
        // at half its size but never too small to make out.
        if (const ColourSymbol* sym = symbol_for(s.colour())) {
            float side = std::max(std::min(w, h) * 0.5f, std::min({w, h, 28.0f}));
            draw_picture(sym->picture, c.x, c.y, side, side, o.world_rotation(), Color{1, 1, 1, 1});
            drawn_symbols_.push_back({o.name(), sym->name});
        }
    }
}

void Renderer::draw_image(const Frame& f, const GameObject& o) {
    const Image& im = *o.image();
    Vec3 p = o.world_position();
    Vec2 c = f.vm.from_reference({p.x, p.y});
    float w = im.size().x * f.scale, h = im.size().y * f.scale;
    if (im.picture().empty())
        fill_quad(c.x, c.y, w, h, o.world_rotation(), im.colour());
    else
        draw_picture(im.picture(), c.x, c.y, w, h, o.world_rotation(), im.colour());
}

void Renderer::draw_text(const Frame&, const GameObject& o, float px_per_unit, float x, float y) {
    const Text& t = *o.text();
    if (t.text().empty() || t.colour().a <= 0) return;
    int px = static_cast<int>(std::lround(t.size() * px_per_unit));
    int wrap = static_cast<int>(std::lround(t.width() * px_per_unit));
    SDL_Color sc = sdl_colour(t.colour());
    TextCache::Rendered r = texts_.get(t.text(), px, t.bold(), wrap, t.align(), sc);
    if (!r.texture) return;
    // Anchored at the object: its left edge, centre or right edge; with a
    // wrap width, inside a box of that width centred on the object.
    float left;
    float half_box = wrap > 0 ? wrap / 2.0f : 0;
    switch (t.align()) {
        case Align::Left: left = x - half_box; break;
        case Align::Right: left = x + half_box - r.w; break;
        default: left = x - r.w / 2.0f; break;
    }
    SDL_FRect dst{std::round(left), std::round(y - r.h / 2.0f), static_cast<float>(r.w), static_cast<float>(r.h)};
    SDL_SetTextureAlphaMod(r.texture, sc.a);
    float deg = o.world_rotation();
    if (deg == 0) {
        SDL_RenderCopyF(r_, r.texture, nullptr, &dst);
    } else {
        SDL_FPoint centre{x - dst.x, y - dst.y};
        SDL_RenderCopyExF(r_, r.texture, nullptr, &dst, sdl_angle(deg), &centre, SDL_FLIP_NONE);
    }
}

void Renderer::draw_hotspots(const World& world, const Frame& f, const SDL_Rect& view) {
    struct Mark {
        std::vector<SDL_FPoint> outline;
        std::string name;
    };
    std::vector<Mark> marks;
    world.for_each_object([&](GameObject& o) {
        if (!o.shown() || o.destroy_pending()) return;
        Mark m;
        m.name = o.name();
        if (o.layer()) {
            if (!o.image() || !o.image()->press_target()) return;
            Vec3 p = o.world_position();
            Vec2 sz = o.image()->size();
            for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}) {
                Vec2 s = f.vm.from_reference({p.x + dx * sz.x / 2, p.y + dy * sz.y / 2});
                m.outline.push_back({s.x, s.y});
            }
        } else {
            const HitArea* h = o.hit_area();
            if (!h || !h->enabled()) return;
            Vec3 p = o.world_position();
            float cx = p.x + h->offset().x, cy = p.y + h->offset().y;
            if (h->shape() == HitArea::Shape::Circle) {
                for (int i = 0; i <= 32; ++i) {
                    double a = i * 2 * M_PI / 32;
                    Vec2 s = f.vm.from_world({cx + h->radius() * static_cast<float>(std::cos(a)),
                                              cy + h->radius() * static_cast<float>(std::sin(a))});
                    m.outline.push_back({s.x, s.y});
                }
            } else {
                for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}) {
                    Vec2 s = f.vm.from_world({cx + dx * h->size().x / 2, cy + dy * h->size().y / 2});
                    m.outline.push_back({s.x, s.y});
                }
            }
        }
        marks.push_back(std::move(m));
    });
    int px = std::max(14, static_cast<int>(std::lround(22 * f.scale)));
    for (const Mark& m : marks) {
        SDL_SetRenderDrawColor(r_, 0, 255, 120, 255);
        SDL_RenderDrawLinesF(r_, m.outline.data(), static_cast<int>(m.outline.size()));
        TextCache::Rendered label = texts_.get(m.name, px, true, 0, Align::Left);
        if (!label.texture || m.outline.empty()) continue;
        float x = m.outline[0].x, y = m.outline[0].y;
        for (auto& q : m.outline) x = std::min(x, q.x), y = std::min(y, q.y);
        // A label that would be cut at the edge of the view moves inside it.
        float lw = static_cast<float>(label.w + 6), lh = static_cast<float>(label.h);
        x = std::max(static_cast<float>(view.x), std::min(x, static_cast<float>(view.x + view.w) - lw));
        y = std::max(static_cast<float>(view.y), std::min(y, static_cast<float>(view.y + view.h) - lh));
        SDL_FRect bg{x, y, lw, lh};
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 170);
        SDL_RenderFillRectF(r_, &bg);
        SDL_SetTextureColorMod(label.texture, 0, 255, 120);
        SDL_SetTextureAlphaMod(label.texture, 255);
        SDL_FRect dst{x + 3, y, static_cast<float>(label.w), static_cast<float>(label.h)};
        SDL_RenderCopyF(r_, label.texture, nullptr, &dst);
    }
}

void Renderer::draw_banner(const DrawOptions& options) {
    StripRect s = banner_strip(options);
    if (s.empty()) return;
    int w = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &w, &oh);
    const HouseBanner& b = *options.banner;
    auto plate = [&](const TextCache::Rendered& ad, float x, float y) {  // the honest part: it says it is an advert slot
        if (!ad.texture) return;
        SDL_FRect box{x, y, static_cast<float>(ad.w + 8), static_cast<float>(ad.h)};
        SDL_SetRenderDrawColor(r_, 0xe8, 0xb0, 0x5c, 255);
        SDL_RenderFillRectF(r_, &box);
        SDL_SetTextureColorMod(ad.texture, 0x3a, 0x22, 0x18);
        SDL_SetTextureAlphaMod(ad.texture, 255);
        SDL_FRect dst{x + 4, y, static_cast<float>(ad.w), static_cast<float>(ad.h)};
        SDL_RenderCopyF(r_, ad.texture, nullptr, &dst);
    };
    auto put = [&](const TextCache::Rendered& t, float x, float y) {
        if (!t.texture) return;
        SDL_SetTextureAlphaMod(t.texture, 255);
        SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.w), static_cast<float>(t.h)};
        SDL_RenderCopyF(r_, t.texture, nullptr, &dst);
    };
    // A warm strip in the game's colours with a thin rule on the picture's side.
    SDL_Rect strip{s.x, s.y, s.w, s.h};
    SDL_SetRenderDrawColor(r_, 0x3a, 0x22, 0x18, 255);
    SDL_RenderFillRect(r_, &strip);
    SDL_SetRenderDrawColor(r_, 0xe8, 0xb0, 0x5c, 255);

    if (s.w < w) {
        // Beside the picture: the words stacked in the card, as large as its width allows.
        int thin = std::max(1, s.w / 60), pad = std::max(2, s.w / 12), room = s.w - thin - 2 * pad;
        SDL_Rect rule{s.x + s.w - thin, s.y, thin, s.h};
        SDL_RenderFillRect(r_, &rule);
        if (room < 8) return;
        int big = std::max(8, std::min(s.w / 4, static_cast<int>(36 * options.dp)));
        TextCache::Rendered head, tag, ad;
        int total = 0;
        // The smaller words no smaller than 12 dp while the name is larger (readable on a phone).
        int least = static_cast<int>(12 * options.dp);
        for (;;) {  // shrink until the card holds it all
            int small = std::max({6, big * 3 / 4, std::min(least, big)});
            head = texts_.get(b.headline(), big, true, 0, Align::Centre, {0xff, 0xe9, 0xc4, 255});
            tag = texts_.get(b.tagline(), small, false, room, Align::Centre, {0xf0, 0xc8, 0x90, 255});
            ad = texts_.get(b.ad_label(), std::max({6, big / 2, std::min(least, big)}), true, 0, Align::Left);
            total = pad + ad.h + pad / 2 + head.h + pad / 3 + tag.h + pad;
            if ((head.w <= room && total <= s.h) || big <= 8) break;
            big = std::max(8, big * 5 / 6);
        }
        float mid = s.x + (s.w - thin) / 2.0f, y = s.y + std::max(0, s.h - total) / 2.0f + pad;
        plate(ad, s.x + pad, y);
        y += ad.h + pad / 2;
        put(head, mid - head.w / 2.0f, y);
        y += head.h + pad / 3;
        put(tag, mid - tag.w / 2.0f, y);
        return;
    }

    int h = s.h;
    SDL_Rect rule{0, h - std::max(1, h / 30), w, std::max(1, h / 30)};
    SDL_RenderFillRect(r_, &rule);
    int big = std::max(8, h * 2 / 5), small = std::max(6, h * 3 / 10);
    TextCache::Rendered head = texts_.get(b.headline(), big, true, 0, Align::Left, {0xff, 0xe9, 0xc4, 255});
    TextCache::Rendered tag = texts_.get(b.tagline(), small, false, 0, Align::Left, {0xf0, 0xc8, 0x90, 255});
    TextCache::Rendered ad = texts_.get(b.ad_label(), std::max(6, h / 4), true, 0, Align::Left);
    int gap = h / 3;
    int total = head.w + gap + tag.w;
    float x = (w - total) / 2.0f;
    put(head, x, (h - head.h) / 2.0f);
    put(tag, x + head.w + gap, (h - tag.h) / 2.0f);
    plate(ad, 6, 6);
}

}  // namespace sr::sdl
