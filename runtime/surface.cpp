/*
 * Keeps a surface's pixel storage, coordinate scale and clear state consistent for the drawing
 * calls built on them. Pixels sit in image_ or compressed in packed_, and pixels() brings them
 * back on first use. add_damage feeds two records: damage_, which take_damage hands out and
 * empties, and drawn_, which lasts until the surface is cleared. Together with cleared_to_, drawn_
 * tells where the colour is known without reading, which lets packing, resizing and Cls avoid
 * work. User coordinates reach pixels through to_px_x and to_px_y.
 */
#include "surface.h"
#include "rounding.h"

#include <algorithm>
#include <utility>

namespace vx {
namespace {

// Pixels per unit of a fixed scale mode, as num / den so that exact modes stay exact.
struct Ratio {
    double num = 1;
    double den = 1;
};

// Each ratio goes through twips, at 15 to the pixel: 25.4 mm gives 25.4 * 14400 / 3810 = 96
// pixels. Only Characters differs by axis, 8 pixels across and 16 down. Callers deal with User
// first, because its ratio depends on the surface.
Ratio fixed_ratio(vx::ScaleMode m, bool vertical) {
    switch (m) {
    case vx::ScaleMode::Twips:
        return {1, kTwipsPerPixel};
    case vx::ScaleMode::Points:
        return {20, kTwipsPerPixel}; // 20 twips a point
    case vx::ScaleMode::Characters:
        return {vertical ? 240.0 : 120.0, kTwipsPerPixel};
    case vx::ScaleMode::Inches:
        return {1440, kTwipsPerPixel};
    case vx::ScaleMode::Millimeters:
        return {14400, 254.0 * kTwipsPerPixel};
    case vx::ScaleMode::Centimeters:
        return {144000, 254.0 * kTwipsPerPixel};
    case vx::ScaleMode::Himetric:
        return {1440, 2540.0 * kTwipsPerPixel};
    case vx::ScaleMode::Pixels:
    case vx::ScaleMode::User:
        break;
    }
    return {1, 1};
}

} // namespace

// cleared_to_ stays empty here, so the first Cls fills the whole image even if the colour is the
// same.
Surface::Surface(int width, int height) {
    image_.resize(width, height, resolve_colour(back_));
}

// Const because reading may also unpack; image_ and packed_ are mutable for this. Resetting
// packed_ drops only this surface's share, so a copy holding the same packed image keeps it.
Image& Surface::pixels() const {
    if (packed_) {
        image_ = packed_->unpack();
        packed_.reset();
    }
    return image_;
}

void Surface::pack_pixels() {
    if (packed_ || image_.empty()) return;
    // When nothing was drawn since the last clear, the packed form is built from size and colour
    // alone, without looking at the pixels.
    packed_ = std::make_shared<const PackedImage>(
        uniform() ? PackedImage::uniform(image_.width(), image_.height(), to_colour(*uniform()))
                  : PackedImage(image_));
    image_ = Image();
}

// A view of another size, an empty one, or the one already in use is ignored. The contents must be
// written into view before packed_ and image_ are replaced, since those are the source. No damage
// is added, as the picture stays the same.
void Surface::move_pixels_into(Image view) {
    if (view.size() != Size{pixel_width(), pixel_height()} || view.empty() ||
        pixels_live_at(view.data()))
        return;
    if (packed_)
        packed_->unpack_into(view);
    else if (uniform())
        view.fill(to_colour(*uniform()));
    else
        view.blit(image_, 0, 0);
    packed_.reset();
    image_ = std::move(view);
}

void Surface::drop_pixels() {
    if (pixel_width() == 0 || pixel_height() == 0) return;
    const Colour back = resolve_colour(back_);
    packed_ = std::make_shared<const PackedImage>(
        PackedImage::uniform(pixel_width(), pixel_height(), back));
    image_ = Image();
    // Recording the colour and emptying drawn_ makes the surface count as uniform, so a later
    // resize in the same back colour stays packed too.
    cleared_to_ = to_pixel(back);
    drawn_.clear();
}

void Surface::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == pixel_width() && height == pixel_height()) return;
    const Colour back = resolve_colour(back_);
    // A surface of one colour stays packed: a full-screen form costs no frame of memory
    // until it is drawn on or shown.
    const bool plain = pixel_width() == 0 || pixel_height() == 0 || uniform() == to_pixel(back);
    Image next;
    if (!plain) {
        next = Image(width, height, back);
        next.blit(pixels(), 0, 0);
    }
    // Must run before the pixels are replaced, because it divides by the old size: a ScaleWidth of
    // 100 over 200 pixels becomes 150 at 300 pixels.
    if (scale_mode_ == vx::ScaleMode::User) {
        // The user scale keeps its units per pixel; the visible extent follows the size.
        if (pixel_width() > 0) scale_width_ = scale_width_ * width / pixel_width();
        if (pixel_height() > 0) scale_height_ = scale_height_ * height / pixel_height();
    }
    image_ = std::move(next);
    packed_.reset();
    if (plain && width > 0 && height > 0)
        packed_ = std::make_shared<const PackedImage>(PackedImage::uniform(width, height, back));
    // What was drawn stays where it was; the new pixels are BackColor.
    DrawnArea drawn = drawn_;
    drawn.clip(pixel_rect());
    // Everything has to be shown again at the new size, but add_damage also marks it all as drawn;
    // the clipped copy put back afterwards keeps the knowledge of which parts are still clear.
    damage_ = {};
    add_damage(pixel_rect());
    drawn_ = drawn;
    if (plain)
        cleared_to_ = to_pixel(back);
    else if (cleared_to_ != to_pixel(back))
        cleared_to_.reset();
}

Rect Surface::take_damage() {
    Rect d = damage_;
    damage_ = {};
    return d;
}

// Code that changes pixels must report them here: an area left out of drawn_ would be skipped by a
// partial Cls and given a wrong answer by known_colour. damage_ is one bounding rectangle, so two
// dots in opposite corners damage the whole surface.
void Surface::add_damage(Rect r) {
    r = r.intersected(pixel_rect());
    damage_ = damage_.united(r);
    drawn_.add(r);
}

// Gives no answer if r reaches outside the surface or touches any recorded drawing, even where
// that drawing left the same colour.
std::optional<Colour> Surface::known_colour(Rect r) const {
    if (!cleared_to_ || r.intersected(pixel_rect()) != r || drawn_.touches(r)) return std::nullopt;
    return to_colour(*cleared_to_);
}

// --- scale ---------------------------------------------------------------------------------

void Surface::SetScaleMode(vx::ScaleMode m) {
    if (m == vx::ScaleMode::User) {
        // Freezes whatever the current mode gives, as the classic runtime does.
        scale_left_ = ScaleLeft();
        scale_top_ = ScaleTop();
        scale_width_ = ScaleWidth();
        scale_height_ = ScaleHeight();
    } else {
        scale_left_ = scale_top_ = 0;
    }
    // Set last, since the getters above still have to answer in the old mode: 200 pixels in twips
    // freeze as a width of 3000. If the mode is already User, they return the stored values and
    // nothing changes.
    scale_mode_ = m;
}

double Surface::ScaleLeft() const {
    return scale_mode_ == vx::ScaleMode::User ? scale_left_ : 0;
}
double Surface::ScaleTop() const {
    return scale_mode_ == vx::ScaleMode::User ? scale_top_ : 0;
}

double Surface::ScaleWidth() const {
    if (scale_mode_ == vx::ScaleMode::User) return scale_width_;
    Ratio r = fixed_ratio(scale_mode_, false);
    return pixel_width() * r.den / r.num;
}

double Surface::ScaleHeight() const {
    if (scale_mode_ == vx::ScaleMode::User) return scale_height_;
    Ratio r = fixed_ratio(scale_mode_, true);
    return pixel_height() * r.den / r.num;
}

void Surface::SetScaleLeft(double v) {
    SetScaleMode(vx::ScaleMode::User);
    scale_left_ = v;
}

void Surface::SetScaleTop(double v) {
    SetScaleMode(vx::ScaleMode::User);
    scale_top_ = v;
}

// A zero extent would make every coordinate infinite; the classic runtime refuses it too.
void Surface::SetScaleWidth(double v) {
    if (v == 0) return;
    SetScaleMode(vx::ScaleMode::User);
    scale_width_ = v;
}

void Surface::SetScaleHeight(double v) {
    if (v == 0) return;
    SetScaleMode(vx::ScaleMode::User);
    scale_height_ = v;
}

// Extents may be negative, which flips an axis: with y1 = 100 and y2 = 0 the height is -100, so
// 100 maps to the top row and 0 to the bottom edge.
void Surface::Scale(double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2) return;
    scale_mode_ = vx::ScaleMode::User;
    scale_left_ = x1;
    scale_top_ = y1;
    scale_width_ = x2 - x1;
    scale_height_ = y2 - y1;
}

void Surface::Scale() {
    SetScaleMode(vx::ScaleMode::Twips);
}

// Converts lengths, so ScaleLeft plays no part. User is first replaced by the surface's current
// mode, and only if that is a user scale too does the ratio come from the pixel width. One inch to
// millimetres is 1 * 1440 / 15 * 3810 / 14400 = 25.4.
double Surface::ScaleX(double v, vx::ScaleMode from, vx::ScaleMode to) const {
    auto ratio = [this](vx::ScaleMode m) {
        if (m == vx::ScaleMode::User) m = scale_mode_;
        if (m == vx::ScaleMode::User)
            return Ratio{static_cast<double>(pixel_width()), scale_width_};
        return fixed_ratio(m, false);
    };
    Ratio f = ratio(from), t = ratio(to);
    return v * f.num / f.den * t.den / t.num;
}

double Surface::ScaleY(double v, vx::ScaleMode from, vx::ScaleMode to) const {
    auto ratio = [this](vx::ScaleMode m) {
        if (m == vx::ScaleMode::User) m = scale_mode_;
        if (m == vx::ScaleMode::User)
            return Ratio{static_cast<double>(pixel_height()), scale_height_};
        return fixed_ratio(m, true);
    };
    Ratio f = ratio(from), t = ratio(to);
    return v * f.num / f.den * t.den / t.num;
}

// The one mapping from user units to pixels. In a user scale it is literally
// (u - ScaleLeft) * pixels / ScaleWidth, so that exact halves stay exact and round to even.
double Surface::to_px_x(double ux) const {
    if (scale_mode_ == vx::ScaleMode::User)
        return (ux - scale_left_) * pixel_width() / scale_width_;
    Ratio r = fixed_ratio(scale_mode_, false);
    return ux * r.num / r.den;
}

double Surface::to_px_y(double uy) const {
    if (scale_mode_ == vx::ScaleMode::User)
        return (uy - scale_top_) * pixel_height() / scale_height_;
    Ratio r = fixed_ratio(scale_mode_, true);
    return uy * r.num / r.den;
}

// In twips, 37.5 is 2.5 pixels and lands on 2, while 52.5 is 3.5 and lands on 4. Values too large
// for an int stop at its limits.
int Surface::px_x(double ux) const {
    return CLng(to_px_x(ux));
}
int Surface::px_y(double uy) const {
    return CLng(to_px_y(uy));
}

// The inverse of to_px_x, left unrounded. A surface without width answers with its left edge
// instead of dividing by zero.
double Surface::from_px_x(double px) const {
    if (scale_mode_ == vx::ScaleMode::User) {
        if (pixel_width() == 0) return scale_left_;
        return px * scale_width_ / pixel_width() + scale_left_;
    }
    Ratio r = fixed_ratio(scale_mode_, false);
    return px * r.den / r.num;
}

double Surface::from_px_y(double py) const {
    if (scale_mode_ == vx::ScaleMode::User) {
        if (pixel_height() == 0) return scale_top_;
        return py * scale_height_ / pixel_height() + scale_top_;
    }
    Ratio r = fixed_ratio(scale_mode_, true);
    return py * r.den / r.num;
}

// --- state ---------------------------------------------------------------------------------

void Surface::SetBackColor(Colour c) {
    back_ = c;
    Cls();
}

void Surface::SetDrawWidth(int w) {
    draw_width_ = std::max(1, w);
}

// A packed surface is swapped for a uniform one without unpacking. Otherwise, on 200 x 100 pixels,
// a drawn area of 4000 is refilled piece by piece, while 10000 or more leads to one full fill.
void Surface::Cls() {
    const Pixel p = to_pixel(resolve_colour(back_));
    if (packed_)
        packed_ = std::make_shared<const PackedImage>(
            PackedImage::uniform(pixel_width(), pixel_height(), resolve_colour(back_)));
    // Cleared to this colour before: only what was drawn since needs it again, unless that is
    // so much that one straight fill is cheaper.
    else if (cleared_to_ == p && drawn_.total_area() * 2 < int64_t{pixel_width()} * pixel_height())
        drawn_.for_each([&](Rect r) { image_.fill_rect(r, resolve_colour(back_)); });
    else
        image_.fill(resolve_colour(back_));
    // Has to come before drawn_ is cleared: it damages the whole surface and thereby marks it all
    // as drawn, which would hide that it is now one colour.
    clear_without_fill();
    cleared_to_ = p;
    drawn_.clear();
}

// Called on its own, this leaves the whole surface in drawn_, so no colour is assumed for pixels
// the caller is about to write.
void Surface::clear_without_fill() {
    add_damage(pixel_rect());
    current_x_ = ScaleLeft();
    current_y_ = ScaleTop();
}

// Returns the previous pen, so a caller can select it again when done.
Pen Surface::SelectPen(Pen p) {
    return std::exchange(pen_, p);
}
Brush Surface::SelectBrush(Brush b) {
    return std::exchange(brush_, b);
}
// Moves the device position in pixels, which is separate from CurrentX and CurrentY in user units.
void Surface::MoveTo(int x, int y) {
    point_ = {x, y};
}

} // namespace vx
