#include "terminal/key_decoder.h"

#include <array>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/text_screen.h"

namespace ba {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongestSequence = 64;
// What follows "ESC [ M" in an X10-style mouse report: button, column and row
// as one byte each.
constexpr std::size_t kX10ReportBytes = 3;

// Keys that have no character code.
enum class Named { Up, Down, Left, Right, Home, End, PgUp, PgDn, Insert, Delete, F1 };

constexpr std::array<keys::ScanCodes, 10> kCursorKeys = {{
    keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn,
    keys::kInsert, keys::kDelete,
}};

struct Modifiers {
    bool shift = false, alt = false, ctrl = false;
};

// An xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Modifiers fromParameter(int parameter) {
    Modifiers m;
    if (parameter < 2) return m;
    const int bits = parameter - 1;
    m.shift = bits & 1;
    m.alt = (bits & 2) || (bits & 8);
    m.ctrl = bits & 4;
    return m;
}

// The PC gives Alt precedence over Ctrl and Ctrl over Shift.
std::string keyString(keys::ScanCodes codes, Modifiers m) {
    const std::uint8_t code = m.alt ? codes.alt : m.ctrl ? codes.ctrl : m.shift ? codes.shift : codes.plain;
    return code == 0 ? std::string() : keys::extended(code);
}

std::string namedKey(Named key, int number, Modifiers m) {
    if (key == Named::F1) return keyString(keys::functionKey(number), m);
    return keyString(kCursorKeys[static_cast<std::size_t>(key)], m);
}

// Alt with a character key: NUL plus the key's scan code, "" when the PC has none.
std::string altCharacter(char c) {
    const std::uint8_t code = keys::altCharacter(c);
    return code == 0 ? std::string() : keys::extended(code);
}

// A key with no Esc before it that is a single byte below 128.
std::string plainByte(unsigned char b) {
    switch (b) {
    case 0: return keys::extended(keys::kCtrlAt);
    case '\n':
    case '\r': return keys::Enter;
    case 0x7F:
    case 0x08: return keys::Backspace;
    default: return std::string(1, static_cast<char>(b));
    }
}

// Splits the parameter bytes of a sequence at ';'. Empty fields are 0.
std::vector<int> numbers(std::string_view parameters) {
    std::vector<int> result{0};
    for (const char c : parameters) {
        if (c == ';') {
            result.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (result.back() < 100000) result.back() = result.back() * 10 + (c - '0');
        }
    }
    return result;
}

bool isParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool isFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

// An xterm mouse report in SGR form, "ESC [ < b ; x ; y" then 'M' for a
// press or 'm' for a release; `fields` is what follows the '<'. A press of
// the left button (button bits 0, neither the motion bit 32 nor the wheel and
// extra buttons from 64 on) on a cell of the page, wherever it stands on the
// terminal, is a click; Shift, Alt and Ctrl held with it (bits 4, 8, 16)
// leave it a click. Anything else, malformed reports among them, makes no
// key. A press of the wheel's buttons (64 away from the user, 65 towards),
// wherever the pointer is, is a notch of the wheel.
std::string KeyDecoder::mouseReport(std::string_view fields, bool press) const {
    if (fields.empty() || fields.find_first_not_of("0123456789;") != std::string_view::npos) return {};
    const std::vector<int> n = numbers(fields);
    if (n.size() != 3 || fields.front() == ';' || fields.back() == ';' || fields.find(";;") != std::string_view::npos) {
        return {};
    }
    constexpr int kModifierBits = 4 | 8 | 16;
    const int button = n[0], column = n[1] - columnsLeft_, row = n[2] - rowsAbove_;
    constexpr int kWheelUp = 64, kWheelDown = 65;
    if (press && (button & ~kModifierBits) == kWheelUp) return keys::WheelUp;
    if (press && (button & ~kModifierBits) == kWheelDown) return keys::WheelDown;
    if (!press || (button & ~kModifierBits) != 0) return {};
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return {};
    return keys::mouseClick(row, column);
}

namespace {

// Keys of the "ESC [ n ~" family (VT220, xterm, rxvt, Linux console).
std::string tildeKey(int code, Modifiers m) {
    switch (code) {
    case 1:
    case 7: return namedKey(Named::Home, 0, m);
    case 2: return namedKey(Named::Insert, 0, m);
    case 3: return namedKey(Named::Delete, 0, m);
    case 4:
    case 8: return namedKey(Named::End, 0, m);
    case 5: return namedKey(Named::PgUp, 0, m);
    case 6: return namedKey(Named::PgDn, 0, m);
    case 11: case 12: case 13: case 14: case 15: return namedKey(Named::F1, code - 10, m);
    case 17: case 18: case 19: case 20: case 21: return namedKey(Named::F1, code - 11, m);
    case 23: case 24: return namedKey(Named::F1, code - 12, m);
    default: return {};
    }
}

// Keys whose sequence ends in a letter: cursor keys, Home, End and F1..F4.
std::string letterKey(char final, Modifiers m) {
    switch (final) {
    case 'A': return namedKey(Named::Up, 0, m);
    case 'B': return namedKey(Named::Down, 0, m);
    case 'C': return namedKey(Named::Right, 0, m);
    case 'D': return namedKey(Named::Left, 0, m);
    case 'H': return namedKey(Named::Home, 0, m);
    case 'F': return namedKey(Named::End, 0, m);
    case 'P': return namedKey(Named::F1, 1, m);
    case 'Q': return namedKey(Named::F1, 2, m);
    case 'R': return namedKey(Named::F1, 3, m);
    case 'S': return namedKey(Named::F1, 4, m);
    default: return {};
    }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Millis now) {
    if (bytes.empty()) return;
    if (inPaste_ && now - lastInput_ >= kPasteQuiet) inPaste_ = false;
    lastInput_ = now;
    pending_.append(bytes);
    pendingSince_ = now;
    decode(false);
}

std::string KeyDecoder::next(Millis now) {
    if (keys_.empty() && !pending_.empty() && now - pendingSince_ >= kEscapeWait) decode(true);
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
    if (pending_.empty()) return std::nullopt;
    return pendingSince_ + kEscapeWait;
}

void KeyDecoder::decode(bool settle) {
    std::size_t position = 0;
    while (position < pending_.size()) {
        if (skippingTail_) {
            // The rest of a sequence cut off for its length, up to and with
            // its final byte.
            const auto b = static_cast<unsigned char>(pending_[position]);
            if (isParameterByte(b) || isIntermediateByte(b)) {
                ++position;
                continue;
            }
            skippingTail_ = false;
            if (isFinalByte(b)) {
                ++position;
                continue;
            }
        }
        const Step s = step(std::string_view(pending_).substr(position), settle);
        if (s.consumed == 0) break;
        position += s.consumed;
        if (s.paste != 0) inPaste_ = s.paste > 0;
        if (s.skipTail) skippingTail_ = true;
        if (!s.key.empty()) keys_.push_back(s.key);
    }
    pending_.erase(0, position);
}

KeyDecoder::Step KeyDecoder::step(std::string_view in, bool settle) const {
    if (inPaste_) {
        // Inside a paste only the closing marker is a sequence; any other ESC
        // is dropped so that pasted text can never quit the program.
        static constexpr std::string_view kPasteEnd = "\x1b[201~";
        if (in[0] == kEsc) {
            if (in.substr(0, kPasteEnd.size()) == kPasteEnd) return {kPasteEnd.size(), {}, -1};
            if (!settle && in.size() < kPasteEnd.size() && kPasteEnd.substr(0, in.size()) == in) return {};
            return {1, {}};
        }
        return character(in, 0, settle);
    }
    if (in[0] == kEsc) return escape(in, settle);
    return character(in, 0, settle);
}

KeyDecoder::Step KeyDecoder::character(std::string_view in, std::size_t start, bool settle) {
    const auto lead = static_cast<unsigned char>(in[start]);
    if (lead < 0x80) return {1, plainByte(lead)};

    // A UTF-8 character: its code page 437 code, or nothing.
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {1, {}};
    }
    // No character in more bytes than it needs (an overlong form); a
    // surrogate or a value past U+10FFFF has no code page 437 code anyway.
    const unsigned char least = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    for (std::size_t i = 1; i < length; ++i) {
        if (start + i >= in.size()) return settle ? Step{in.size() - start, {}} : Step{};
        const auto b = static_cast<unsigned char>(in[start + i]);
        if ((b & 0xC0) != 0x80) return {i, {}};
        if (i == 1 && b < least) return {1, {}};
        value = (value << 6) | (b & 0x3F);
    }
    const auto code = cp437::fromUnicode(value);
    return {length, code ? std::string(1, static_cast<char>(*code)) : std::string()};
}

KeyDecoder::Step KeyDecoder::escape(std::string_view in, bool settle) const {
    if (in.size() < 2) return settle ? Step{1, keys::Esc} : Step{};
    const auto second = static_cast<unsigned char>(in[1]);
    switch (second) {
    case '[': return controlSequence(in, 0, false, settle);
    case 'O': return singleShift(in, 0, false, settle);
    case kEsc: {
        // ESC before a sequence is Alt with that key (rxvt); before anything
        // else it is an Esc of its own.
        if (in.size() < 3) return settle ? Step{1, keys::Esc} : Step{};
        Step inner;
        if (in[2] == '[') {
            inner = controlSequence(in, 1, true, settle);
        } else if (in[2] == 'O') {
            inner = singleShift(in, 1, true, settle);
        } else {
            return {1, keys::Esc};
        }
        return inner;
    }
    case '\r':
    case '\n': return {2, keys::extended(keys::kAltEnter)};
    case 0x7F:
    case 0x08: return {2, keys::extended(keys::kAltBackspace)};
    case '\t': return {2, keys::extended(keys::kAltTab)};
    default: break;
    }
    if (second >= 0x20 && second < 0x7F) return {2, altCharacter(static_cast<char>(second))};
    if (second >= 0x80) {
        // Alt with a non-ASCII character: no PC key.
        Step c = character(in, 1, settle);
        if (c.consumed == 0) return c;
        return {c.consumed + 1, {}};
    }
    return {2, {}};  // Alt with a control key
}

KeyDecoder::Step KeyDecoder::controlSequence(std::string_view in, std::size_t start, bool alt, bool settle) const {
    // in[start] is ESC, in[start + 1] is '['.
    std::size_t i = start + 2;
    if (i >= in.size()) {
        // "ESC [" and nothing more: Alt+[.
        if (!settle) return {};
        return {in.size(), alt ? std::string() : altCharacter('[')};
    }
    if (in[i] == '[') {
        // Linux console F1..F5: ESC [ [ A..E.
        if (i + 1 >= in.size()) return settle ? Step{in.size(), {}} : Step{};
        const char final = in[i + 1];
        std::string key;
        if (final >= 'A' && final <= 'E') key = namedKey(Named::F1, final - 'A' + 1, Modifiers{false, alt, false});
        return {i + 2, key};
    }

    const std::size_t parametersStart = i;
    while (i < in.size() && isParameterByte(static_cast<unsigned char>(in[i]))) ++i;
    const std::string_view parameters = in.substr(parametersStart, i - parametersStart);
    const bool plainParameters = parameters.find_first_not_of("0123456789;") == std::string_view::npos;
    // rxvt ends modified keys in '$' (Shift), '^' (Ctrl) or '@' (Ctrl+Shift).
    if (i < in.size() && in[i] == '$' && plainParameters && !parameters.empty()) {
        return {i + 1, tildeKey(numbers(parameters)[0], Modifiers{true, alt, false})};
    }
    while (i < in.size() && isIntermediateByte(static_cast<unsigned char>(in[i]))) ++i;
    if (i >= in.size()) {
        if (i - start >= kLongestSequence) return {in.size(), {}, 0, true};
        if (!settle) return {};
        return {in.size(), {}};
    }
    const auto final = static_cast<unsigned char>(in[i]);
    if (!isFinalByte(final)) return {i, {}};  // broken off: drop what came so far
    const std::size_t consumed = i + 1;
    // Longer than any key: no key, whether it came in one read or in pieces.
    if (consumed - start > kLongestSequence) return {consumed, {}};
    const bool intermediates = i != parametersStart + parameters.size();
    const bool sgrMouse = !intermediates && parameters.substr(0, 1) == "<" && (final == 'M' || final == 'm');
    const bool x10Mouse = !intermediates && parameters.empty() && final == 'M';
    // No terminal sends a mouse report with Alt: an ESC before one is the Esc
    // key, pressed just before the mouse.
    if (alt && (sgrMouse || x10Mouse)) return {start, keys::Esc};
    if (sgrMouse) return {consumed, mouseReport(parameters.substr(1), final == 'M')};
    if (x10Mouse) {
        // An X10-style mouse report: its three bytes are swallowed with it.
        if (in.size() >= consumed + kX10ReportBytes) return {consumed + kX10ReportBytes, {}};
        return settle ? Step{in.size(), {}} : Step{};
    }
    if (!plainParameters || intermediates) return {consumed, {}};

    const std::vector<int> n = numbers(parameters);
    Modifiers m = fromParameter(n.size() > 1 ? n[1] : 1);
    m.alt = m.alt || alt;
    switch (final) {
    case '~':
        if (n[0] == 200) return {consumed, {}, 1};
        return {consumed, tildeKey(n[0], m)};
    case '^':
        m.ctrl = true;
        return {consumed, tildeKey(n[0], m)};
    case '@':
        m.ctrl = true;
        m.shift = true;
        return {consumed, tildeKey(n[0], m)};
    case 'Z':  // Shift+Tab
        return {consumed, (m.alt || m.ctrl) ? std::string() : keys::ShiftTab};
    case 'a': case 'b': case 'c': case 'd':  // rxvt Shift+cursor keys
        m.shift = true;
        return {consumed, letterKey(static_cast<char>(final - 'a' + 'A'), m)};
    default: return {consumed, letterKey(static_cast<char>(final), m)};
    }
}

KeyDecoder::Step KeyDecoder::singleShift(std::string_view in, std::size_t start, bool alt, bool settle) const {
    // in[start] is ESC, in[start + 1] is 'O'.
    std::size_t i = start + 2;
    if (i >= in.size()) {
        // "ESC O" and nothing more: Alt+O.
        if (!settle) return {};
        return {in.size(), alt ? std::string() : altCharacter('O')};
    }
    // Some terminals put a modifier digit before the final byte (ESC O 5 A).
    const std::size_t digitsStart = i;
    while (i < in.size() && in[i] >= '0' && in[i] <= '9' && i - digitsStart < 3) ++i;
    if (i >= in.size()) return settle ? Step{in.size(), {}} : Step{};
    const auto final = static_cast<unsigned char>(in[i]);
    if (!isFinalByte(final)) return {i, {}};
    const std::size_t consumed = i + 1;
    int modifier = 1;
    if (i > digitsStart) modifier = numbers(in.substr(digitsStart, i - digitsStart))[0];
    Modifiers m = fromParameter(modifier);
    m.alt = m.alt || alt;

    if (final >= 'a' && final <= 'd') {  // rxvt Ctrl+cursor keys
        m.ctrl = true;
        return {consumed, letterKey(static_cast<char>(final - 'a' + 'A'), m)};
    }
    if (final == 'M') return {consumed, alt ? keys::extended(keys::kAltEnter) : keys::Enter};  // keypad Enter
    if (alt) return {consumed, letterKey(static_cast<char>(final), m)};
    // The keypad in application mode.
    switch (final) {
    case 'j': return {consumed, "*"};
    case 'k': return {consumed, "+"};
    case 'l': return {consumed, ","};
    case 'm': return {consumed, "-"};
    case 'n': return {consumed, "."};
    case 'o': return {consumed, "/"};
    case 'X': return {consumed, "="};
    default: break;
    }
    if (final >= 'p' && final <= 'y') return {consumed, std::string(1, static_cast<char>('0' + (final - 'p')))};
    return {consumed, letterKey(static_cast<char>(final), m)};
}

}  // namespace ba
