/*
 * Saves pictures as QOI and loads them back into 32-bit SDL pixels. A picture of up to 64 rows
 * becomes one plain stream; a taller one becomes a "qoib" container: size, offset table, then one
 * self-contained stream per band. Loading runs in a fixed order: read_qoi checks the header and
 * fills a byte vector, and the band functions then decode from that vector without touching the
 * file. Because no stream depends on another, a caller may decode bands one at a time and in any
 * order. Encoder and decoder must update their 64-entry colour table alike, or index bytes would
 * name the wrong colours.
 */
#include "platform/sdl/qoi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sr::sdl {

namespace {

// The first four are tags in a byte's top two bits. kRgb and kRgba are whole bytes that lie inside
// kRun's range, so a decoder has to test for them before it masks.
constexpr unsigned char kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0, kRgb = 0xfe, kRgba = 0xff;
constexpr unsigned char kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};
// Largest width or height accepted when reading. At five bytes a pixel the limit is 1,342,177,280
// bytes, which still fits a 32-bit size_t.
constexpr uint32_t kMaxSide = 16384;
// Each container records its own band height and readers use that one, so changing this number
// leaves saved files readable.
constexpr uint32_t kBandRows = 64;

struct Px {
    unsigned char r, g, b, a;
    bool operator==(const Px& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Slot 0 to 63 in the colour table. Opaque black gives 255 * 11 = 2805, and 2805 % 64 = 53.
inline int hash(const Px& p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

// Highest byte first, whatever the machine's order; get32 is its inverse.
void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}
uint32_t get32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

namespace {

// One QOI stream (header, pixels, end marker) of `rows` rows, appended.
// Its channels byte says 3 when the whole picture is opaque.
void encode_stream(const SDL_Surface* s, uint32_t y0, uint32_t rows, bool opaque, std::vector<unsigned char>& out) {
    const uint32_t w = static_cast<uint32_t>(s->w);
    out.insert(out.end(), {'q', 'o', 'i', 'f'});
    put32(out, w);
    put32(out, rows);
    out.push_back(opaque ? 3 : 4);
    out.push_back(0);

    // Both the zeroed table and the opaque black start are mirrored in decode_as, and every stream
    // begins with them afresh. That is what lets a band be decoded alone.
    Px index[64] = {};
    Px prev{0, 0, 0, 255};
    int run = 0;
    for (uint32_t y = y0; y < y0 + rows; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (uint32_t x = 0; x < w; ++x) {
            Px p{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
            // Runs carry on across row ends, since prev is not reset per row.
            if (p == prev) {
                // A run byte holds length minus one, and 62 gives 0xfd. Lengths 63 and 64 would
                // give 0xfe and 0xff, which are kRgb and kRgba.
                if (++run == 62) {
                    out.push_back(static_cast<unsigned char>(kRun | (run - 1)));
                    run = 0;
                }
                continue;
            }
            // The pending run has to go out before this pixel's own op, or the decoder would
            // repeat the wrong colour.
            if (run > 0) {
                out.push_back(static_cast<unsigned char>(kRun | (run - 1)));
                run = 0;
            }
            int hi = hash(p);
            if (index[hi] == p) {
                out.push_back(static_cast<unsigned char>(kIndex | hi));
            } else {
                index[hi] = p;
                if (p.a == prev.a) {
                    // Differences wrap at a byte: from 255 to 0 counts as +1, and the decoder's
                    // cast back to unsigned char wraps the same way.
                    int dr = static_cast<signed char>(p.r - prev.r), dg = static_cast<signed char>(p.g - prev.g),
                        db = static_cast<signed char>(p.b - prev.b);
                    int dr_dg = dr - dg, db_dg = db - dg;
                    if (dr > -3 && dr < 2 && dg > -3 && dg < 2 && db > -3 && db < 2) {
                        // Each difference of -2 to 1 is stored plus 2. Red +1, green 0, blue -1
                        // become 3, 2, 1, so the byte is 0x79.
                        out.push_back(static_cast<unsigned char>(kDiff | ((dr + 2) << 4) | ((dg + 2) << 2) | (db + 2)));
                    } else if (dg > -33 && dg < 32 && dr_dg > -9 && dr_dg < 8 && db_dg > -9 && db_dg < 8) {
                        // Red and blue are stored relative to green. For red +12, green +10, blue
                        // +7 the pair is 0xaa (10 + 32) and 0xa5 (2 + 8, then -3 + 8).
                        out.push_back(static_cast<unsigned char>(kLuma | (dg + 32)));
                        out.push_back(static_cast<unsigned char>(((dr_dg + 8) << 4) | (db_dg + 8)));
                    } else {
                        out.insert(out.end(), {kRgb, p.r, p.g, p.b});
                    }
                } else {
                    out.insert(out.end(), {kRgba, p.r, p.g, p.b, p.a});
                }
            }
            prev = p;
        }
    }
    // A run that reaches the last pixel has no following pixel to flush it.
    if (run > 0) out.push_back(static_cast<unsigned char>(kRun | (run - 1)));
    out.insert(out.end(), std::begin(kEnd), std::end(kEnd));
}

}  // namespace

// Works on a converted copy whose bytes lie as r, g, b, a on a little-endian machine; the caller
// keeps its own surface. False when converting, opening, writing or closing fails.
bool save_qoi(SDL_Surface* surface, const std::string& path) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!s) return false;
    const uint32_t w = static_cast<uint32_t>(s->w), h = static_cast<uint32_t>(s->h);
    std::vector<unsigned char> out;
    out.reserve(static_cast<size_t>(w) * h + 64);
    // Scanned over the whole picture, not per band, so each stream gets the same channels byte and
    // qoi_opaque need only look at the first.
    bool opaque = true;
    for (uint32_t y = 0; y < h && opaque; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (uint32_t x = 0; x < w && opaque; ++x) opaque = row[x * 4 + 3] == 255;
    }
    if (h <= kBandRows) {
        encode_stream(s, 0, h, opaque, out);  // one plain QOI picture
    } else {
        // Bands of rows, each a QOI stream of its own, read back side by side.
        const uint32_t bands = (h + kBandRows - 1) / kBandRows;
        out.insert(out.end(), {'q', 'o', 'i', 'b'});
        put32(out, w);
        put32(out, h);
        put32(out, kBandRows);
        put32(out, bands);
        // Kept as a position, not a pointer, because the streams appended below may move the
        // vector's storage.
        size_t table = out.size();
        out.resize(out.size() + 4 * (bands + 1));
        size_t start = out.size();
        // One pass more than there are bands: the last writes only the closing offset, so band b
        // always spans entry b to entry b + 1. With 150 rows there are 3 bands of 64, 64 and 22
        // rows, 4 entries, and the streams start at byte 36.
        for (uint32_t b = 0; b <= bands; ++b) {
            uint32_t at = static_cast<uint32_t>(out.size() - start);
            for (int k = 0; k < 4; ++k) out[table + 4 * b + k] = static_cast<unsigned char>(at >> (24 - 8 * k));
            if (b < bands) encode_stream(s, b * kBandRows, std::min(kBandRows, h - b * kBandRows), opaque, out);
        }
    }
    SDL_FreeSurface(s);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that it runs even after a short write; buffered bytes can also fail at
    // this point.
    return std::fclose(f) == 0 && ok;
}

namespace {

// Where band `b` of a checked file lies: its stream's first byte and size.
struct Span {
    const unsigned char* at = nullptr;
    size_t size = 0;
    uint32_t y0 = 0, rows = 0;
};

// Expects at least 22 bytes, which its callers check. A plain file counts as band 0 covering all
// rows.
bool band_of(const std::vector<unsigned char>& data, int b, Span& out) {
    if (data.size() >= 4 && std::memcmp(data.data(), "qoif", 4) == 0) {
        if (b != 0) return false;
        out = {data.data(), data.size(), 0, get32(&data[8])};
        return true;
    }
    if (data.size() < 20) return false;
    const uint32_t h = get32(&data[8]), rows = get32(&data[12]), bands = get32(&data[16]);
    if (b < 0 || static_cast<uint32_t>(b) >= bands) return false;
    const size_t start = 20 + 4 * (static_cast<size_t>(bands) + 1);
    if (data.size() < start) return false;
    // Offsets count from the end of the table, not from the start of the file.
    const uint32_t from = get32(&data[20 + 4 * b]), to = get32(&data[24 + 4 * b]);
    if (from > to || start + to > data.size()) return false;
    // The last band takes what is left of the height. This relies on the band count being height
    // over rows, rounded up, as qoi_most_bytes demands.
    out = {data.data() + start + from, to - from, b * rows, std::min(rows, h - b * rows)};
    return true;
}

}  // namespace

// Upper bound on the file size for this header, or 0 when the header is unacceptable; since a real
// file is larger than 0, read_qoi then refuses it. A plain 100 x 100 picture may take 14 + 50000 +
// 8 = 50022 bytes.
size_t qoi_most_bytes(const unsigned char* head, size_t n) {
    if (n < 14) return 0;
    const uint64_t w = get32(head + 4), h = get32(head + 8);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return 0;
    // Each pixel is at most a five-byte RGBA op; each stream adds its header and end.
    const uint64_t pixels = w * h * 5;
    if (std::memcmp(head, "qoif", 4) == 0) return static_cast<size_t>(14 + pixels + 8);
    if (std::memcmp(head, "qoib", 4) != 0 || n < 20) return 0;
    const uint64_t rows = get32(head + 12), bands = get32(head + 16);
    if (rows == 0 || bands != (h + rows - 1) / rows) return 0;
    return static_cast<size_t>(20 + 4 * (bands + 1) + bands * (14 + 8) + pixels);
}

// On false, *w and *h are left alone, but data may already hold bytes.
bool read_qoi(const std::string& path, std::vector<unsigned char>& data, int* w, int* h) {
    data.clear();
    // Never a FIFO (the open would wait), and never more than the header's
    // picture can take: a damaged file must not cost its claimed size.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    unsigned char head[20];
    ssize_t got = 0;
    // The order matters: the size and file type are settled before the header is read, and got is
    // set before the bound uses it.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 14 + 8 &&
              (got = ::pread(fd, head, sizeof head, 0)) >= 14 &&
              static_cast<uint64_t>(st.st_size) <= qoi_most_bytes(head, static_cast<size_t>(got));
    if (ok) {
        data.resize(static_cast<size_t>(st.st_size));
        size_t at = 0;
        while (at < data.size()) {
            ssize_t n = ::pread(fd, data.data() + at, data.size() - at, static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        // If the file shrank after fstat, only the bytes really read stay, and the length is
        // tested again below.
        data.resize(at);
    }
    ::close(fd);
    if (!ok || data.size() < 14 + 8) return false;
    uint32_t qw = get32(&data[4]), qh = get32(&data[8]);
    if (std::memcmp(data.data(), "qoif", 4) == 0) {
        if (data[12] != 3 && data[12] != 4) return false;
    } else if (std::memcmp(data.data(), "qoib", 4) == 0) {
        uint32_t bands = get32(&data[16]);
        // Only the table's presence is checked here; band_of checks each entry when its band is
        // asked for.
        if (data.size() < 20 + 4 * (static_cast<size_t>(bands) + 1)) return false;
    } else {
        return false;
    }
    *w = static_cast<int>(qw);
    *h = static_cast<int>(qh);
    return true;
}

// Answers from the channels byte alone, without decoding. decode_as reports opacity from the
// actual pixels instead.
bool qoi_opaque(const std::vector<unsigned char>& data) {
    Span sp;
    return data.size() >= 14 + 8 && band_of(data, 0, sp) && sp.size >= 14 && sp.at[12] == 3;
}

int qoi_bands(const std::vector<unsigned char>& data) {
    if (data.size() < 20) return data.size() >= 4 && std::memcmp(data.data(), "qoif", 4) == 0 ? 1 : 0;
    return std::memcmp(data.data(), "qoib", 4) == 0 ? static_cast<int>(get32(&data[16])) : 1;
}

namespace {

// Flat art is mostly runs: each is written as one fill, and the pixel is
// packed once per change, not once per pixel.
template <bool Argb>
bool decode_as(const unsigned char* data, size_t size, uint32_t want_w, uint32_t want_h, void* pixels, int pitch,
               bool* opaque) {
    // The stream must have exactly the size the caller expects, since that decides how much of the
    // buffer is written. On false, part of the buffer may already be overwritten, while *opaque is
    // unchanged.
    if (size < 14 + 8 || std::memcmp(data, "qoif", 4) != 0 || (data[12] != 3 && data[12] != 4)) return false;
    const uint32_t w = get32(data + 4), h = get32(data + 8);
    if (w != want_w || h != want_h) return false;
    const unsigned char* p = data + 14;
    const unsigned char* end = data + size - 8;  // the end marker is not pixels
    Px index[64] = {};
    Px px{0, 0, 0, 255};
    unsigned alpha = 255;
    uint32_t x = 0, y = 0;
    auto* row = static_cast<uint32_t*>(pixels);
    // Splits a run at row ends and steps by pitch, leaving any row padding untouched. Pixels
    // beyond the last row are dropped, so an overlong run cannot write past the picture.
    auto put = [&](uint32_t v, uint32_t count) {
        while (count > 0 && y < h) {
            uint32_t n = std::min(count, w - x);
            std::fill_n(row + x, n, v);
            x += n;
            count -= n;
            if (x == w) {
                x = 0;
                ++y;
                row = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(row) + pitch);
            }
        }
    };
    while (y < h) {
        if (p >= end) return false;  // cut short: not a picture we wrote
        unsigned char b = *p++;
        uint32_t count = 1;
        if (b == kRgb) {
            if (end - p < 3) return false;
            px.r = p[0], px.g = p[1], px.b = p[2];
            p += 3;
        } else if (b == kRgba) {
            if (end - p < 4) return false;
            px = {p[0], p[1], p[2], p[3]};
            p += 4;
        } else if ((b & 0xc0) == kIndex) {
            // The tag bits are zero here, so the byte itself is the slot, 0 to 63.
            px = index[b];
        } else if ((b & 0xc0) == kDiff) {
            px.r = static_cast<unsigned char>(px.r + ((b >> 4) & 3) - 2);
            px.g = static_cast<unsigned char>(px.g + ((b >> 2) & 3) - 2);
            px.b = static_cast<unsigned char>(px.b + (b & 3) - 2);
        } else if ((b & 0xc0) == kLuma) {
            if (p >= end) return false;
            unsigned char b2 = *p++;
            int dg = (b & 0x3f) - 32;
            // Undoes both offsets: 0xaa 0xa5 gives green +10, red 10 - 8 + 10 = +12 and blue 10 -
            // 8 + 5 = +7.
            px.r = static_cast<unsigned char>(px.r + dg - 8 + ((b2 >> 4) & 0x0f));
            px.g = static_cast<unsigned char>(px.g + dg);
            px.b = static_cast<unsigned char>(px.b + dg - 8 + (b2 & 0x0f));
        } else {
            count = (b & 0x3f) + 1u;
        }
        index[hash(px)] = px;
        // Stays 255 only while each decoded colour has alpha 255; one lower value clears a bit for
        // good.
        alpha &= px.a;
        uint32_t v;
        if constexpr (Argb) {
            v = (uint32_t(px.a) << 24) | (uint32_t(px.r) << 16) | (uint32_t(px.g) << 8) | px.b;
        } else {
            std::memcpy(&v, &px, 4);
        }
        put(v, count);
    }
    if (std::memcmp(end, kEnd, 8) != 0) return false;
    if (opaque) *opaque = alpha == 255;
    return true;
}

}  // namespace

// pixels is the top of the whole picture, not of the band; the band finds its own rows through y0.
// Only the two 32-bit formats below are handled.
bool decode_qoi_band(const std::vector<unsigned char>& data, int band, void* pixels, int pitch, Uint32 format,
                     bool* opaque) {
    Span sp;
    if (data.size() < 14 + 8 || !band_of(data, band, sp)) return false;
    const uint32_t w = get32(&data[4]);
    void* at = static_cast<unsigned char*>(pixels) + static_cast<size_t>(sp.y0) * pitch;
    if (format == SDL_PIXELFORMAT_ARGB8888) return decode_as<true>(sp.at, sp.size, w, sp.rows, at, pitch, opaque);
    if (format == SDL_PIXELFORMAT_ABGR8888) return decode_as<false>(sp.at, sp.size, w, sp.rows, at, pitch, opaque);
    return false;
}

bool decode_qoi(const std::vector<unsigned char>& data, void* pixels, int pitch, Uint32 format, bool* opaque) {
    int bands = qoi_bands(data);
    if (bands <= 0) return false;
    bool all = true;
    for (int b = 0; b < bands; ++b) {
        // Each band reports into its own flag, so the caller's *opaque is written once, after all
        // bands succeed, and is true only if all of them were opaque.
        bool o = true;
        if (!decode_qoi_band(data, b, pixels, pitch, format, &o)) return false;
        all = all && o;
    }
    if (opaque) *opaque = all;
    return true;
}

// The caller owns the returned surface and frees it. Null for another format, an unreadable file
// or a failed decode.
SDL_Surface* load_qoi(const std::string& path, Uint32 format, bool* opaque) {
    if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    std::vector<unsigned char> data;
    int w = 0, h = 0;
    if (!read_qoi(path, data, &w, &h)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!s) return nullptr;
    if (!decode_qoi(data, s->pixels, s->pitch, format, opaque)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace sr::sdl
