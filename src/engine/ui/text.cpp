/*
 * Wraps the text, shrinks it until the lines fit, renders each line to a picture and paints the
 * pictures aligned in the node's rectangle. Draw has Typeset do the costly part only when the
 * text, the font size or the box has changed, so moving or recolouring a text reuses its pictures.
 * The outline is made of shifted copies of those same pictures, painted beneath the text.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/font.h"

namespace engine {

COMPONENT(Text, Graphic) {
    FIELD(text);
    FIELD(font_size);
    FIELD(align);
    FIELD(line_height);
    FIELD(outline);
    FIELD(outline_color);
    // METHOD cannot choose between overloads.
    describer.Method("Set", static_cast<void (Text::*)(std::string)>(&Text::Set));
}

namespace {

constexpr int kSmallestSize = 12;
constexpr int kOutlineCopies = 12;

/// A hyphen is too slight to stand beside a plus; away from Latin words it is drawn as a true minus.
std::u32string WithMinusSigns(std::u32string text) {
    // One letter from a to z keeps each hyphen in the text: "-5" changes, "x-5" does not. Capitals
    // do not count, so "A-5" changes.
    if (std::ranges::none_of(text, [](char32_t c) { return c >= U'a' && c <= U'z'; }))
        std::ranges::replace(text, U'-', U'−');
    return text;
}

/// As many lines, but of about equal length, so that the last is not a lone character.
std::vector<std::u32string> Balanced(const std::u32string& text, int size, float width,
                                     std::vector<std::u32string> lines) {
    if (text.find(U'\n') != text.npos) return lines;
    // The even share plus two font sizes of slack, as breaks seldom fall evenly: 1000 wide on 2
    // lines at size 48 gives 500 + 96 = 596.
    const float even = Font::Width(text, size) / static_cast<float>(lines.size()) + 2 * static_cast<float>(size);
    auto balanced = Font::Wrap(text, size, std::min(even, width));
    // One more line could overrun the height that Typeset has already checked, so then the first
    // wrapping stays.
    return balanced.size() == lines.size() ? balanced : lines;
}

}  // namespace

void Text::Typeset() {
    const std::u32string characters = WithMinusSigns(DecodeUtf8(text));
    // Infinity for no limit lets the comparisons below work without a special case.
    const Vec2 box(set_for_.box.x > 0 ? set_for_.box.x : INFINITY, set_for_.box.y > 0 ? set_for_.box.y : INFINITY);
    std::vector<std::u32string> lines;
    // Large sizes shrink in larger steps, 48, 45, 43, 41, and those below 32 by 1. At
    // kSmallestSize the loop stops whether or not the text fits.
    for (fitted_size_ = font_size;; fitted_size_ -= std::max(1, fitted_size_ / 16)) {
        lines = Font::Wrap(characters, fitted_size_, box.x);
        // The first line counts one font size and each further one `line_height` of them: 3 lines
        // at size 40 and 1.4 are 40 * 3.8 = 152 tall.
        const float height =
            static_cast<float>(fitted_size_) * (1 + line_height * (static_cast<float>(lines.size()) - 1));
        const bool narrow =
            std::ranges::all_of(lines, [&](auto& line) { return Font::Width(line, fitted_size_) <= box.x; });
        if ((narrow && height <= box.y) || fitted_size_ <= kSmallestSize) break;
    }
    if (align == Align::Center && lines.size() > 1) lines = Balanced(characters, fitted_size_, box.x, std::move(lines));
    lines_.clear();
    for (const auto& line : lines) lines_.push_back(Font::Render(line, fitted_size_));
}

void Text::Draw(Painter& painter) {
    const Rect area = Self()->LocalRect();
    if (set_for_.text != text || set_for_.font_size != font_size || set_for_.box != area.Size()) {
        set_for_ = {text, font_size, area.Size()};
        Typeset();
    }
    const auto size = static_cast<float>(fitted_size_);
    const float step = size * line_height;
    const float across = align == Align::Center ? 0.5f : align == Align::Right ? 1.f : 0.f;
    // The middle of the first line, with y pointing up: three centred lines with a step of 56
    // start 56 above the centre and end 56 below.
    const float first = align == Align::TopLeft ? area.max.y - size / 2
                                                : area.Center().y + step * (static_cast<float>(lines_.size()) - 1) / 2;

    auto paint = [&](Vec2 shift, Color ink) {
        for (size_t i = 0; i < lines_.size(); ++i) {
            // A line without a picture still takes up its step.
            if (!lines_[i]) continue;
            const Vec2 extent = lines_[i]->Size();
            const Vec2 point(Lerp(area.min.x, area.max.x, across), first - step * static_cast<float>(i));
            // Rounding puts the text on whole pixels; the shift is added afterwards, or a thin
            // outline's offsets would be rounded unevenly.
            const Vec2 corner = glm::round(point - extent * Vec2(across, 0.5f)) + shift;
            painter.Paint(lines_[i], {corner, corner + extent}, ink);
        }
    };
    // Copies 30 degrees apart on a circle of radius `outline`, painted first so that the text
    // covers their middle.
    for (int i = 0; outline > 0 && i < kOutlineCopies; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kOutlineCopies;
        // Takes the text's alpha, so that both fade together.
        paint(Vec2(std::cos(angle), std::sin(angle)) * outline, outline_color.WithAlpha(color.a));
    }
    paint(Vec2(0), color);
}

}  // namespace engine
