#include "console/text_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ba {

namespace {

constexpr std::uint8_t kBlankAttribute = 0x07;

void blankPage(Page& page, std::uint8_t attribute) {
    for (int i = 0; i < kPageBytes; i += 2) {
        page[static_cast<std::size_t>(i)] = ' ';
        page[static_cast<std::size_t>(i + 1)] = attribute;
    }
}

}  // namespace

TextScreen::TextScreen(Device& device) : device_(device) {}

void TextScreen::initVideo() {
    // A mode set blanks all of video memory, shows page 0 and selects blinking.
    for (Page& page : pages_) blankPage(page, kBlankAttribute);
    shown_ = drawingPage;
    row_ = 1;
    column_ = 1;
    brightBackgrounds_ = false;
    device_.showFrame(pages_[static_cast<std::size_t>(shown_)], brightBackgrounds_);
}

void TextScreen::checkPage(int page) const {
    if (page < 0 || page >= kPageCount) throw IllegalFunctionCall();
}

void TextScreen::showPage(int page) {
    checkPage(page);
    shown_ = page;
    refresh();
}

void TextScreen::copyPage(int source, int destination) {
    checkPage(source);
    checkPage(destination);
    pages_[static_cast<std::size_t>(destination)] = pages_[static_cast<std::size_t>(source)];
    if (destination == shown_) refresh();
}

void TextScreen::presentPage() { copyPage(drawingPage, shownPage); }

void TextScreen::refresh() { device_.showFrame(pages_[static_cast<std::size_t>(shown_)], brightBackgrounds_); }

void TextScreen::setColours(int foreground, int background) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) throw IllegalFunctionCall();
    attribute_ = static_cast<std::uint8_t>((foreground % 16) + 16 * (background % 8) + (foreground >= 16 ? 128 : 0));
}

void TextScreen::moveCursor(int row, int column) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) throw IllegalFunctionCall();
    row_ = row;
    column_ = column;
}

void TextScreen::hideCursor() { cursorHidden_ = true; }

void TextScreen::clearScreen() {
    Page& page = pages_[drawingPage];
    for (int i = 0; i < kRows * kColumns * 2; i += 2) {
        page[static_cast<std::size_t>(i)] = ' ';
        page[static_cast<std::size_t>(i + 1)] = attribute_;
    }
    row_ = 1;
    column_ = 1;
}

void TextScreen::scrollUp() {
    Page& page = pages_[drawingPage];
    constexpr int rowBytes = kColumns * 2;
    std::memmove(page.data(), page.data() + rowBytes, static_cast<std::size_t>(rowBytes * (kRows - 1)));
    for (int i = rowBytes * (kRows - 1); i < rowBytes * kRows; i += 2) {
        page[static_cast<std::size_t>(i)] = ' ';
        page[static_cast<std::size_t>(i + 1)] = attribute_;
    }
}

void TextScreen::lineEnd() {
    column_ = 1;
    if (row_ < kRows) {
        ++row_;
    } else {
        scrollUp();
    }
}

void TextScreen::writeGlyph(std::uint8_t glyph) {
    if (column_ > kColumns) lineEnd();
    const auto offset = static_cast<std::size_t>(cellOffset(row_, column_));
    Page& page = pages_[drawingPage];
    page[offset] = glyph;
    page[offset + 1] = attribute_;
    ++column_;
}

void TextScreen::ringBell() {
    constexpr std::int32_t kDay = 24 * 60 * 60 * 100;
    const std::int32_t now = device_.hundredthsSinceMidnight();
    // Time since the last bell, across midnight; a clock set back rings again.
    if (lastBell_ && ((now - *lastBell_) % kDay + kDay) % kDay < kBellInterval) return;
    lastBell_ = now;
    device_.bell();
}

void TextScreen::printText(std::string_view bytes) {
    for (const char ch : bytes) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (!isConsoleControl(byte)) {
            writeGlyph(byte);
            continue;
        }
        switch (byte) {
        case 7:
            ringBell();
            break;
        case 9:
            do {
                writeGlyph(' ');
            } while ((column_ - 1) % 8 != 0);
            break;
        case 10:
        case 13:
            lineEnd();
            break;
        case 11:
            row_ = 1;
            column_ = 1;
            break;
        case 12:
            clearScreen();
            break;
        case 28:
            if (column_ < kColumns) {
                ++column_;
            } else if (row_ < kRows) {
                ++row_;
                column_ = 1;
            }
            break;
        case 29:
            if (column_ > kColumns) {
                column_ = kColumns;
            } else if (column_ > 1) {
                --column_;
            } else if (row_ > 1) {
                --row_;
                column_ = kColumns;
            }
            break;
        case 30:
            if (row_ > 1) --row_;
            break;
        case 31:
            if (row_ < kRows) ++row_;
            break;
        default:
            break;
        }
    }
}

void TextScreen::pokeCell(int offset, std::uint8_t value) {
    if (offset < 0 || offset >= kPageBytes) throw IllegalFunctionCall();
    pages_[drawingPage][static_cast<std::size_t>(offset)] = value;
}

void TextScreen::setBlinkMode(double mode) {
    const double rounded = std::nearbyint(mode);  // halves to even
    bool bright = brightBackgrounds_;
    if (rounded == 0) bright = true;
    if (rounded == 1) bright = false;
    if (bright != brightBackgrounds_) {
        brightBackgrounds_ = bright;
        refresh();
    }
}

std::string TextScreen::pollKey() {
    // While the drawing page is itself the shown page (start-up, shutdown) the
    // user must see what was written before being asked for a key.
    if (shown_ == drawingPage) refresh();
    std::optional<std::int32_t> wakeBy;
    if (nextChange_) wakeBy = hundredthReaching(*nextChange_);
    nextChange_.reset();

    Snapshot now{pages_[drawingPage], row_, column_, attribute_, shown_, brightBackgrounds_};
    const bool atRest = !lastPollFoundKey_ && now == lastPoll_;
    lastPoll_ = now;
    if (atRest || restlessPolls_ >= kRestlessPolls) {
        restlessPolls_ = 0;
    } else {
        // Another pass must run before the screen is known to be at rest:
        // the device is to look for a key and come back at once.
        ++restlessPolls_;
        wakeBy = device_.hundredthsSinceMidnight();
    }
    std::string key = device_.pollKey(wakeBy);
    lastPollFoundKey_ = !key.empty();
    if (lastPollFoundKey_) restlessPolls_ = 0;
    return key;
}

void TextScreen::changesAt(FixedTime when) {
    when %= kFixedDay;
    if (when < 0) when += kFixedDay;
    if (!nextChange_ || when < *nextChange_) nextChange_ = when;
}

std::int32_t TextScreen::hundredthReaching(FixedTime when) {
    constexpr std::int32_t kHundredthsPerDay = 8640000;
    when %= kFixedDay;
    if (when < 0) when += kFixedDay;
    const auto clockAt = [](std::int32_t hundredths) {
        return toFixedTime(static_cast<float>(hundredths) / 100.0f);
    };
    // The clock is the hundredths rounded to a float, off by less than 1/128
    // s, and never goes back within the day: start a little before and step.
    auto hundredths = static_cast<std::int32_t>(std::max<FixedTime>(0, when / 100 - 2));
    while (hundredths < kHundredthsPerDay && clockAt(hundredths) < when) ++hundredths;
    return hundredths < kHundredthsPerDay ? hundredths : 0;
}

std::string TextScreen::pollKeyNow() { return device_.pollKeyNow(); }

float TextScreen::secondsSinceMidnight() {
    const std::int32_t hundredths = device_.hundredthsSinceMidnight();
    return static_cast<float>(hundredths) / 100.0f;
}

std::uint8_t TextScreen::character(int row, int column, int pageNumber) const {
    return page(pageNumber)[static_cast<std::size_t>(cellOffset(row, column))];
}

std::uint8_t TextScreen::attribute(int row, int column, int pageNumber) const {
    return page(pageNumber)[static_cast<std::size_t>(cellOffset(row, column) + 1)];
}

}  // namespace ba
