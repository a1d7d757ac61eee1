// Faces come from GDI by the classic names the screens ask for, which Windows has, and are
// drawn by GDI itself without anti-aliasing (NONANTIALIASED_QUALITY) into a 32-bit DIB:
// the system's own text, one bit a pixel, the same wherever it is drawn.
#include "font.h"
#include "font_system.h"

#include "rounding.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vx {
namespace {

std::wstring widen(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(std::max(0, n)), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string narrow(const wchar_t* w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string s(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring utf16(char32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    c -= 0x10000;
    return {static_cast<wchar_t>(0xD800 + (c >> 10)), static_cast<wchar_t>(0xDC00 + (c & 0x3FF))};
}

LOGFONTW logfont(const std::wstring& face, int px, bool bold, bool italic) {
    LOGFONTW lf{};
    lf.lfHeight = -px; // the em, as the pixel size is everywhere
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return lf;
}

class GdiFont final : public SystemFont {
public:
    GdiFont(HDC dc, HFONT font) : dc_(dc), font_(font) {
        SelectObject(dc_, font_);
        SetTextColor(dc_, RGB(255, 255, 255));
        SetBkMode(dc_, TRANSPARENT);
        SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        ascent_ = tm.tmAscent;
        descent_ = tm.tmDescent;
        cell_ = std::max(1, static_cast<int>(tm.tmHeight));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc_, LF_FACESIZE, face);
        file_ = narrow(face); // Windows has no file to name: the face GDI chose
        strikeout_offset_ = ascent_ / 3;
        // Outline faces say where their lines go; bitmap faces keep the defaults.
        if (UINT size = GetOutlineTextMetricsW(dc_, 0, nullptr); size > 0) {
            std::vector<unsigned char> buffer(size);
            auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
            if (GetOutlineTextMetricsW(dc_, size, otm)) {
                underline_thickness_ = std::max(1, static_cast<int>(otm->otmsUnderscoreSize));
                underline_offset_ =
                    std::clamp(-otm->otmsUnderscorePosition - underline_thickness_ / 2, 0,
                               std::max(0, descent_ - 1));
                if (otm->otmsStrikeoutPosition > 0) strikeout_offset_ = otm->otmsStrikeoutPosition;
            }
        }
    }
    ~GdiFont() override {
        DeleteDC(dc_); // first: GDI deletes nothing that is selected into a DC
        if (bitmap_) DeleteObject(bitmap_);
        DeleteObject(font_);
    }
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

private:
    // A black canvas of at least width x height pixels, selected into the DC.
    uint32_t* canvas(int width, int height) {
        if (width > canvas_w_ || height > canvas_h_) {
            const int w = std::max(width, canvas_w_), h = std::max(height, canvas_h_);
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = w;
            info.bmiHeader.biHeight = -h; // top-down rows
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            if (!bitmap) return nullptr;
            SelectObject(dc_, bitmap); // lets go of the old one, which can then be deleted
            if (bitmap_) DeleteObject(bitmap_);
            bitmap_ = bitmap;
            pixels_ = static_cast<uint32_t*>(bits);
            canvas_w_ = w;
            canvas_h_ = h;
        }
        GdiFlush();
        std::fill(pixels_, pixels_ + static_cast<size_t>(canvas_w_) * canvas_h_, 0u);
        return pixels_;
    }

    RenderedGlyph render(char32_t c) override {
        RenderedGlyph e;
        const std::wstring text = utf16(c);
        SIZE extent{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent);
        e.glyph.advance = extent.cx;
        // Room on every side for overhangs (italics, accents above the cell).
        const int pad = cell_;
        const int w = extent.cx + 2 * pad, h = cell_ + 2 * pad;
        uint32_t* px = canvas(w, h);
        if (!px) return e;
        ExtTextOutW(dc_, pad, pad, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
        GdiFlush();
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[static_cast<size_t>(y) * canvas_w_ + x] & 0xFFFFFF) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) return e; // a blank
        e.glyph.width = x1 - x0 + 1;
        e.glyph.height = y1 - y0 + 1;
        e.glyph.left = x0 - pad;
        e.glyph.top = pad + ascent_ - y0;
        e.bits.resize(static_cast<size_t>(e.glyph.width) * e.glyph.height);
        for (int y = 0; y < e.glyph.height; ++y)
            for (int x = 0; x < e.glyph.width; ++x)
                e.bits[static_cast<size_t>(y) * e.glyph.width + x] =
                    (px[static_cast<size_t>(y0 + y) * canvas_w_ + x0 + x] & 0xFFFFFF) != 0;
        return e;
    }

    HDC dc_;
    HFONT font_;
    HBITMAP bitmap_ = nullptr;
    uint32_t* pixels_ = nullptr;
    int canvas_w_ = 0, canvas_h_ = 0;
    int cell_ = 1;
};

std::unique_ptr<Font> open_logfont(const LOGFONTW& lf) {
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(font);
        return nullptr;
    }
    return std::make_unique<GdiFont>(dc, font);
}

std::unique_ptr<Font> open_or_blank(const LOGFONTW& lf, const FontSpec& spec, int px) {
    if (auto f = open_logfont(lf)) return f;
    std::fprintf(stderr, "vexilune: font \"%s\" cannot be created; text will not be visible.\n",
                 spec.name.c_str());
    return std::make_unique<BlankFont>(px);
}

} // namespace

std::unique_ptr<Font> load_system_font(const FontSpec& spec) {
    const int px = font_pixel_size(spec.size);
    // GDI maps a name it does not know to a face of its own choosing, as Windows always has.
    return open_or_blank(logfont(widen(spec.name), px, spec.bold, spec.italic), spec, px);
}

std::unique_ptr<Font> open_font_file(const std::string& path, const FontSpec& spec) {
    const int px = font_pixel_size(spec.size);
    const std::wstring file = widen(path);
    // The file's faces, for this process only; its first face's name selects it.
    if (AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) > 0) {
        DWORD size = 0;
        using Info = BOOL(WINAPI*)(LPCWSTR, DWORD*, void*, DWORD);
        constexpr DWORD kLogFonts = 2;
        auto info = reinterpret_cast<Info>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "GetFontResourceInfoW")));
        if (info && info(file.c_str(), &size, nullptr, kLogFonts) && size >= sizeof(LOGFONTW)) {
            std::vector<unsigned char> buffer(size);
            if (info(file.c_str(), &size, buffer.data(), kLogFonts)) {
                LOGFONTW found{};
                std::memcpy(&found, buffer.data(), sizeof found);
                return open_or_blank(logfont(found.lfFaceName, px, spec.bold, spec.italic), spec,
                                     px);
            }
        }
    }
    std::fprintf(stderr, "vexilune: font \"%s\": cannot open %s; using the default face.\n",
                 spec.name.c_str(), path.c_str());
    return load_system_font({"MS Sans Serif", spec.size, spec.bold, spec.italic});
}

} // namespace vx
