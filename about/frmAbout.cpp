/*
 * Scrolls the credits through a strip of the dialog, one composed frame per timer tick. Loading
 * disables the main window and joins the credits into one text; a tick then moves the text, draws
 * it on a mask, combines that with the gradient background and copies the result to the form. The
 * scroll position, the started flag and the background last from tick to tick, while mask and
 * composite are made anew. OK enables the main window and unloads the form, and Form_Unload drops
 * the background.
 */
#include "about/frmAbout.h"

#include "about/version_info.h"
#include "app/main_window.h"
#include "app/screen_table.h"
#include "runtime/application.h"
#include "runtime/rounding.h"

namespace vx {

namespace {

constexpr Colour kMaskColour = 0x00FF0000;      // blue: only the background's blue survives
constexpr Colour kTextColour = 0x00FFFFFF;      // white: the background shows through
constexpr Colour kCompositeColour = 0x00FFFFFF; //
constexpr int32_t kTickMs = 25;
constexpr int32_t kCentre = 2;

} // namespace

// No toolbar button: the tools sub-menu's "About" entry opens it.
VX_SCREEN(frmAbout, {.toolbar = -1, .open = nullptr, .pattern = {}})

frmAbout::frmAbout(Application& app)
    : Form(app, "frmAbout"), timText(ctl<Timer>("timText")), picText(ctl<PictureBox>("picText")),
      lblTitle(ctl<Label>("lblTitle")), cmdOK(ctl<MultiButton>("cmdOK")) {
    timText.Tick = [this] { timText_Timer(); };
    on_click("cmdOK", &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load() {
    EnableMain(app(), false);
    BuildCredits();
    const VersionInfo& v = program_version();
    lblTitle.SetCaption("Vexilune monitor test patterns, version " + short_version(v));
    SetCaption("About " + app().Title);
}

void frmAbout::Form_Unload(int&) {
    DeleteCanvas(mBackground);
}

void frmAbout::BuildCredits() {
    const VersionInfo& v = program_version();
    const std::string lines[] = {
        v.ProductName,
        "Version " + full_version(v),
        "",
        "This program was constructed by ",
        "the Vexilune Project team",
        "",
        "Additional material provided by",
        "the bench engineers who tried it out",
        "the authors of SDL, FreeType and fontconfig",
        "the designers of the Comic Neue and DejaVu faces",
        "",
        "",
        "Vexilune is free software.",
        "It comes with no warranty of any kind.",
        "",
        VX_SUPPORT_ADDRESS, // the address "E-Mail Us" writes to: one setting for both
        "",
        "https://vexilune.example.org",
    };
    mCredits.clear();
    for (const std::string& line : lines) {
        // Compares addresses, not texts, to spot the first line, so the loop variable must stay a
        // reference.
        if (&line != &lines[0]) mCredits += "\r\n";
        mCredits += line;
    }
}

void frmAbout::timText_Timer() {
    Platform& platform = app().platform();
    const uint64_t started_at = platform.ticks_ms();

    RectL strip{0, 0, CLng(picText.ScaleWidth()), CLng(picText.ScaleHeight())};
    RectTwipsToPixels(strip);
    CanvasInfo mask, composite;
    mBackground.Rect = mask.Rect = composite.Rect = strip;

    const FontSpec& font = picText.Font();
    TextStyle style;
    style.FontName = font.name;
    style.Alignment = kCentre;
    style.Bold = font.bold;
    style.Italic = font.italic;
    style.Strikethrough = font.strikethrough;
    style.Underline = font.underline;
    style.Size = static_cast<uint8_t>(CLng(font.size));
    style.TextColour = kTextColour;

    const int16_t lines = LineCount(mCredits);
    const int32_t line_height = GetTextHeight(picText);
    const auto block = static_cast<int16_t>(lines * line_height);

    // One pixel up; once the whole block has left at the top, it enters again at the bottom.
    mScrollPos = static_cast<int16_t>(mScrollPos - CLng(Application::TwipsPerPixelY()));
    // Without mStarted the first tick would show the text at the top instead of letting it enter
    // from below. A block of 234 pixels at 15 twips per pixel is 3510 twips high, so position
    // -3510 is still drawn and -3525 restarts.
    if (!mStarted || -static_cast<float>(block * Application::TwipsPerPixelY()) >
                         static_cast<float>(mScrollPos)) {
        mScrollPos = CInt(picText.ScaleHeight());
        mStarted = true;
    }

    if (!mBackground.exists()) {
        CreateCanvas(mBackground, strip, *this, picText.ForeColor(), true);
        // Two text lines high: 18 lines of 13 pixels make a block of 234 and a band of 26.
        // LineCount returns at least 1, so this does not divide by zero.
        const int32_t band = CLng(static_cast<double>(block) / lines * 2);
        PaintGradient(*mBackground.hDC, static_cast<int32_t>(picText.ForeColor()),
                      static_cast<int32_t>(picText.FillColor()), 0, strip.Bottom - band,
                      strip.Right, band, 0, true, 1);
        PaintGradient(*mBackground.hDC, static_cast<int32_t>(picText.FillColor()),
                      static_cast<int32_t>(picText.ForeColor()), 0, 0, strip.Right, band, 0, true,
                      1);
    }
    CreateCanvas(mask, strip, *this, kMaskColour, true);
    CreateCanvas(composite, strip, *this, kCompositeColour, true);
    DrawTextBlock(*mask.hDC, mCredits, CLng(mScrollPos / Application::TwipsPerPixelY()), 0, block,
                  strip.Right, style, true);

    const int32_t w = strip.Right - strip.Left, h = strip.Bottom - strip.Top;
    // Covers the whole composite, so its fill colour does not show in the frame.
    composite.hDC->BitBlt(0, 0, w, h, *mBackground.hDC, 0, 0, RasterOp::Copy);
    // White letters keep the background's colours, and the mask's blue ground keeps just their
    // blue: yellow, 0x0000FFFF, stays yellow under a letter and turns black beside it.
    composite.hDC->BitBlt(0, 0, w, h, *mask.hDC, 0, 0, RasterOp::And);
    BitBlt(0, 0, w, h, *composite.hDC, 0, 0, RasterOp::Copy);
    DeleteCanvas(composite);
    DeleteCanvas(mask);

    // A frame that took 9 ms sleeps 16 more; one that took 30 gives -5 and no sleep.
    SleepRemainder(kTickMs - static_cast<int32_t>(platform.ticks_ms() - started_at));
}

void frmAbout::cmdOK_Click() {
    EnableMain(app(), true);
    app().unload(*this);
}

} // namespace vx
