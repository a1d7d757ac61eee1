// Faces come from fontconfig (with the program's own substitutions for the classic Windows
// names) and are rasterised by FreeType in monochrome with hinting, as the classic system
// drew its screen fonts: no grey pixels, every glyph the same wherever it is drawn.
#include "font.h"
#include "font_system.h"

#include "rounding.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>

namespace vx {
namespace {

constexpr std::string_view kDefaultFamily = "DejaVu Sans";
constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The faces the screens were designed with, replaced by metric-compatible or look-alike
// faces from Debian's packages. fontconfig alone would pick DejaVu Sans for both sans names.
struct Substitute {
    std::string_view name; // lower case
    std::string_view family;
};
constexpr std::array<Substitute, 3> kSubstitutes = {{
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"comic sans ms", "Comic Neue"},
}};

std::string family_for(std::string_view name) {
    const std::string key = lower_case(name);
    for (const Substitute& s : kSubstitutes)
        if (s.name == key) return std::string(s.family);
    return std::string(name);
}

struct Match {
    std::string file;
    int index = 0;
    bool bold_face = false;
    bool italic_face = false;
};

std::optional<Match> match_family(const std::string& family, bool bold, bool italic) {
    FcPattern* pat = FcPatternCreate();
    if (!pat) return std::nullopt;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return std::nullopt;
    std::optional<Match> m;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
        m = Match{reinterpret_cast<const char*>(file)};
        int v = 0;
        if (FcPatternGetInteger(found, FC_INDEX, 0, &v) == FcResultMatch) m->index = v;
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &v) == FcResultMatch)
            m->bold_face = v >= FC_WEIGHT_DEMIBOLD;
        if (FcPatternGetInteger(found, FC_SLANT, 0, &v) == FcResultMatch)
            m->italic_face = v != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(found);
    return m;
}

FT_Library library() {
    // Lives for the process, like the fonts made from it.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

class FtFont final : public SystemFont {
public:
    FtFont(FT_Face face, std::string file, bool synth_bold, bool synth_italic)
        : face_(face), synth_bold_(synth_bold), synth_italic_(synth_italic) {
        file_ = std::move(file);
        const FT_Size_Metrics& m = face_->size->metrics;
        ascent_ = static_cast<int>((m.ascender + 63) >> 6);
        descent_ = static_cast<int>((-m.descender + 63) >> 6);
        const double px_per_unit = m.y_ppem / static_cast<double>(face_->units_per_EM);
        const double pos = -face_->underline_position * px_per_unit;
        const double thick = face_->underline_thickness * px_per_unit;
        underline_thickness_ = std::max(1, CLng(thick));
        underline_offset_ = std::clamp(CLng(pos - thick / 2), 0, std::max(0, descent_ - 1));
        strikeout_offset_ = ascent_ / 3;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0)
            strikeout_offset_ = CLng(os2->yStrikeoutPosition * px_per_unit);
    }
    ~FtFont() override { FT_Done_Face(face_); }
    FtFont(const FtFont&) = delete;
    FtFont& operator=(const FtFont&) = delete;

private:
    RenderedGlyph render(char32_t c) override {
        RenderedGlyph e;
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return e;
        FT_GlyphSlot slot = face_->glyph;
        if (synth_bold_) FT_GlyphSlot_Embolden(slot);
        if (synth_italic_) FT_GlyphSlot_Oblique(slot);
        e.glyph.advance = CLng(slot->advance.x / 64.0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return e;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        e.bits.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y) {
            const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < w; ++x)
                e.bits[static_cast<size_t>(y) * w + x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        }
        e.glyph.width = w;
        e.glyph.height = h;
        e.glyph.left = slot->bitmap_left;
        e.glyph.top = slot->bitmap_top;
        return e;
    }

    FT_Face face_;
    bool synth_bold_;
    bool synth_italic_;
};

// A face read through its file's descriptor. FreeType would map the whole file, and each
// glyph it then reads pulls the pages around it into the program's memory, for every size of
// the face again; read, only the tables it keeps and the glyph at hand cost memory, and the
// glyphs are rendered once each anyway.
unsigned long read_face(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                        unsigned long count) {
    const int fd = static_cast<int>(stream->descriptor.value);
    if (count == 0) return offset <= stream->size ? 0 : 1; // a seek: 0 is success
    unsigned long done = 0;
    while (done < count) {
        const ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

void close_face_file(FT_Stream stream) {
    close(static_cast<int>(stream->descriptor.value));
    delete stream;
}

// FreeType closes the stream with the face, or before it reports that the face cannot open.
FT_Error open_face_file(FT_Library lib, const std::string& file, int index, FT_Face* face) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FT_Err_Cannot_Open_Resource;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return FT_Err_Cannot_Open_Resource;
    }
    auto* stream = new FT_StreamRec{};
    stream->descriptor.value = fd;
    stream->size = static_cast<unsigned long>(st.st_size);
    stream->read = read_face;
    stream->close = close_face_file;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    return FT_Open_Face(lib, &args, index, face);
}

// want_*: the style asked for; *_face: fontconfig says the face already has it. Styles the
// face lacks are synthesised.
std::unique_ptr<Font> open_face(const std::string& file, int index, int px, bool want_bold,
                                bool want_italic, bool bold_face = false,
                                bool italic_face = false) {
    FT_Library lib = library();
    if (!lib || file.empty()) return nullptr;
    FT_Face face = nullptr;
    if (open_face_file(lib, file, index, &face) != 0) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, px))) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    bold_face = bold_face || (face->style_flags & FT_STYLE_FLAG_BOLD);
    italic_face = italic_face || (face->style_flags & FT_STYLE_FLAG_ITALIC);
    return std::make_unique<FtFont>(face, file, want_bold && !bold_face,
                                    want_italic && !italic_face);
}

// The default sans face, then a blank font; says once on stderr why.
std::unique_ptr<Font> fallback(const FontSpec& spec, int px, const std::string& why) {
    std::fprintf(stderr, "vexilune: font \"%s\": %s; using %s.\n", spec.name.c_str(), why.c_str(),
                 std::string(kDefaultFamily).c_str());
    if (auto m = match_family(std::string(kDefaultFamily), spec.bold, spec.italic))
        if (auto f = open_face(m->file, m->index, px, spec.bold, spec.italic, m->bold_face,
                               m->italic_face))
            return f;
    if (auto f = open_face(kDefaultFile, 0, px, spec.bold, spec.italic)) return f;
    std::fprintf(stderr, "vexilune: no font can be loaded; text will not be visible.\n");
    return std::make_unique<BlankFont>(px);
}

} // namespace

std::unique_ptr<Font> load_system_font(const FontSpec& spec) {
    const int px = font_pixel_size(spec.size);
    const std::string family = family_for(spec.name);
    auto m = match_family(family, spec.bold, spec.italic);
    if (!m) return fallback(spec, px, "fontconfig found no face");
    if (auto f =
            open_face(m->file, m->index, px, spec.bold, spec.italic, m->bold_face, m->italic_face))
        return f;
    return fallback(spec, px, "cannot open " + m->file);
}

std::unique_ptr<Font> open_font_file(const std::string& path, const FontSpec& spec) {
    const int px = font_pixel_size(spec.size);
    if (auto f = open_face(path, 0, px, spec.bold, spec.italic)) return f;
    return fallback(spec, px, "cannot open " + path);
}

} // namespace vx

// GCC says so with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VX_ADDRESS_SANITIZER)
// fontconfig 2.14 loses a few bytes while parsing its configuration files; that is not ours
// to fix, and every program that draws text would otherwise fail its leak check.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
