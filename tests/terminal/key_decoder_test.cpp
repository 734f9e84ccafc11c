// The key decoder over the sequences real terminals send.
#include <gtest/gtest.h>

#include <vector>

#include "terminal/key_decoder.h"
#include "console/keys.h"

namespace ba {
namespace {

using Keys = std::vector<std::string>;

std::string ext(int code) { return keys::extended(static_cast<unsigned char>(code)); }

// All keys the bytes make, read at `at` and then after the Esc wait.
Keys drain(KeyDecoder& decoder, KeyDecoder::Millis at) {
    Keys keys;
    for (std::string k = decoder.next(at); !k.empty(); k = decoder.next(at)) keys.push_back(k);
    for (std::string k = decoder.next(at + 1000); !k.empty(); k = decoder.next(at + 1000)) keys.push_back(k);
    return keys;
}

Keys decodeAtOnce(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes, 0);
    return drain(decoder, 0);
}

Keys decodeByteByByte(std::string_view bytes) {
    KeyDecoder decoder;
    for (const char c : bytes) decoder.feed(std::string_view(&c, 1), 0);
    return drain(decoder, 0);
}

struct Case {
    const char* what;
    std::string bytes;
    Keys keys;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        // Cursor keys, normal and application mode (xterm, VT220, Linux console).
        {"up", "\x1b[A", {keys::Up}},
        {"down", "\x1b[B", {keys::Down}},
        {"right", "\x1b[C", {keys::Right}},
        {"left", "\x1b[D", {keys::Left}},
        {"home xterm", "\x1b[H", {keys::Home}},
        {"end xterm", "\x1b[F", {keys::End}},
        {"up application", "\x1bOA", {keys::Up}},
        {"left application", "\x1bOD", {keys::Left}},
        {"home application", "\x1bOH", {keys::Home}},
        {"end application", "\x1bOF", {keys::End}},
        {"home vt220", "\x1b[1~", {keys::Home}},
        {"end vt220", "\x1b[4~", {keys::End}},
        {"home rxvt", "\x1b[7~", {keys::Home}},
        {"end rxvt", "\x1b[8~", {keys::End}},
        {"pgup", "\x1b[5~", {keys::PgUp}},
        {"pgdn", "\x1b[6~", {keys::PgDn}},
        {"insert", "\x1b[2~", {ext(82)}},
        {"delete", "\x1b[3~", {ext(83)}},
        // Function keys.
        {"f1 xterm", "\x1bOP", {ext(59)}},
        {"f4 xterm", "\x1bOS", {ext(62)}},
        {"f1 vt220", "\x1b[11~", {ext(59)}},
        {"f4 vt220", "\x1b[14~", {ext(62)}},
        {"f5", "\x1b[15~", {ext(63)}},
        {"f6", "\x1b[17~", {ext(64)}},
        {"f10", "\x1b[21~", {ext(68)}},
        {"f11", "\x1b[23~", {ext(133)}},
        {"f12", "\x1b[24~", {ext(134)}},
        {"f1 linux", "\x1b[[A", {ext(59)}},
        {"f5 linux", "\x1b[[E", {ext(63)}},
        // Modified keys as the PC's own strings, or nothing.
        {"ctrl left", "\x1b[1;5D", {ext(115)}},
        {"ctrl right", "\x1b[1;5C", {ext(116)}},
        {"ctrl home", "\x1b[1;5H", {ext(119)}},
        {"ctrl end", "\x1b[1;5F", {ext(117)}},
        {"ctrl pgup", "\x1b[5;5~", {ext(132)}},
        {"ctrl pgdn", "\x1b[6;5~", {ext(118)}},
        {"ctrl up", "\x1b[1;5A", {ext(141)}},
        {"ctrl down", "\x1b[1;5B", {ext(145)}},
        {"ctrl delete", "\x1b[3;5~", {ext(147)}},
        {"alt up", "\x1b[1;3A", {ext(152)}},
        {"alt down", "\x1b[1;3B", {ext(160)}},
        {"alt left", "\x1b[1;3D", {ext(155)}},
        {"alt right", "\x1b[1;3C", {ext(157)}},
        {"alt insert", "\x1b[2;3~", {ext(162)}},
        {"ctrl alt up", "\x1b[1;7A", {ext(152)}},
        {"ctrl shift left", "\x1b[1;6D", {ext(115)}},
        {"meta up (xterm's Meta is Alt)", "\x1b[1;9A", {ext(152)}},
        {"meta ctrl pgdn", "\x1b[6;13~", {ext(161)}},
        {"shift up", "\x1b[1;2A", {keys::ShiftUp}},
        {"shift down", "\x1b[1;2B", {keys::ShiftDown}},
        {"shift left", "\x1b[1;2D", {keys::ShiftLeft}},
        {"shift right", "\x1b[1;2C", {keys::ShiftRight}},
        {"shift right, application mode", "\x1bO2C", {keys::ShiftRight}},
        {"shift pgdn", "\x1b[6;2~", {}},
        {"shift f1", "\x1b[1;2P", {ext(84)}},
        {"ctrl f5", "\x1b[15;5~", {ext(98)}},
        {"alt f12", "\x1b[24;3~", {ext(140)}},
        {"shift tab", "\x1b[Z", {ext(15)}},
        {"ctrl left rxvt", "\x1bOd", {ext(115)}},
        {"ctrl right rxvt", "\x1bOc", {ext(116)}},
        {"ctrl up rxvt", "\x1bOa", {ext(141)}},
        {"shift up rxvt", "\x1b[a", {keys::ShiftUp}},
        {"shift left rxvt", "\x1b[d", {keys::ShiftLeft}},
        {"ctrl pgup rxvt", "\x1b[5^", {ext(132)}},
        {"ctrl home rxvt", "\x1b[7^", {ext(119)}},
        {"ctrl f1 rxvt", "\x1b[11^", {ext(94)}},
        {"shift pgup rxvt", "\x1b[5$", {}},
        {"alt up rxvt", "\x1b\x1b[A", {ext(152)}},
        {"alt pgup rxvt", "\x1b\x1b[5~", {ext(153)}},
        {"ctrl left old xterm", "\x1bO5D", {ext(115)}},
        {"shift f1 old xterm", "\x1bO2P", {ext(84)}},
        // Alt with a character key.
        {"alt b", "\x1b" "b", {ext(48)}},
        {"alt L", "\x1bL", {ext(38)}},
        {"alt q", "\x1bq", {ext(16)}},
        {"alt m", "\x1bm", {ext(50)}},
        {"alt 1", "\x1b" "1", {ext(120)}},
        {"alt 0", "\x1b" "0", {ext(129)}},
        {"alt enter", "\x1b\r", {ext(28)}},
        // The keypad in application mode.
        {"keypad 0 application", "\x1bOp", {"0"}},
        {"keypad 9 application", "\x1bOy", {"9"}},
        {"keypad minus application", "\x1bOm", {"-"}},
        {"keypad enter application", "\x1bOM", {keys::Enter}},
        // Plain keys.
        {"letters", "bL", {"b", "L"}},
        {"enter", "\r", {keys::Enter}},
        {"line feed is enter", "\n", {keys::Enter}},
        {"backspace", "\x7f", {"\b"}},
        {"ctrl h", "\x08", {"\b"}},
        {"tab", "\t", {"\t"}},
        {"space", " ", {" "}},
        {"ctrl a", "\x01", {"\x01"}},
        // Typed characters beyond ASCII.
        {"e acute", "\xC3\xA9", {"\x82"}},
        {"light shade", "\xE2\x96\x91", {"\xB0"}},
        {"smiley", "\xE2\x98\xBA", {"\x01"}},
        {"euro has no code", "\xE2\x82\xAC", {}},
        {"emoji has no code", "\xF0\x9F\x98\x80", {}},
        {"stray continuation byte", "\x80x", {"x"}},
        // Overlong forms and surrogates are no characters: a slash spelled
        // long is never typed.
        {"overlong slash in two bytes", "\xC0\xAFx", {"x"}},
        {"overlong slash in three bytes", "\xE0\x80\xAFx", {"x"}},
        {"overlong slash in four bytes", "\xF0\x80\x80\xAFx", {"x"}},
        {"overlong e acute", "\xE0\x83\xA9x", {"x"}},
        {"surrogate", "\xED\xA0\x80x", {"x"}},
        {"past the last code point", "\xF4\x90\x80\x80x", {"x"}},
        {"three bytes at their least", "\xE0\xA0\x80x", {"x"}},  // U+0800 has no code either
        {"four bytes at the last code point", "\xF4\x8F\xBF\xBFx", {"x"}},
        // Unknown sequences vanish whole, never as Esc or letters.
        {"unknown tilde key", "\x1b[99~", {}},
        {"device attributes reply", "\x1b[?1;2c", {}},
        {"unknown final", "\x1b[1;5X", {}},
        {"many parameters", "\x1b[200;5;7q", {}},
        {"focus in", "\x1b[I", {}},
        {"unknown ss3", "\x1bOz", {}},
        {"unknown then letter", "\x1b[42~x", {"x"}},
        {"broken off by another sequence", "\x1b[1;5\x1b[A", {keys::Up}},
        // Several keys in one read.
        {"two arrows", "\x1b[A\x1b[B", {keys::Up, keys::Down}},
        {"mixed", "ab\x1b[Cc\r", {"a", "b", keys::Right, "c", keys::Enter}},
        // Pasted text arrives as keys; its markers and any ESC in it vanish.
        {"paste", "\x1b[200~ab\r\x1b[201~", {"a", "b", keys::Enter}},
        {"paste holding esc", "\x1b[200~x\x1by\x1b[A\x1b[201~\x1b[A", {"x", "y", "[", "A", keys::Up}},
    };
    return table;
}

TEST(KeyDecoder, RealTerminalSequences) {
    for (const Case& c : cases()) {
        EXPECT_EQ(decodeAtOnce(c.bytes), c.keys) << c.what << " (in one read)";
        EXPECT_EQ(decodeByteByByte(c.bytes), c.keys) << c.what << " (byte by byte)";
    }
}

// The board view's passage keys, by the names the program compares against:
// Tab as its control character, Shift+Tab as NUL + 15 (the PC's code) from
// CSI Z, as xterm, VTE, rxvt and the Linux console send it.
TEST(KeyDecoder, TabAndShiftTabGiveTheNamedKeys) {
    EXPECT_EQ(decodeAtOnce("\t"), Keys{keys::Tab});
    EXPECT_EQ(decodeAtOnce("\x1b[Z"), Keys{keys::ShiftTab});
    EXPECT_EQ(keys::ShiftTab, std::string("\0\x0f", 2));
    EXPECT_EQ(decodeAtOnce("\x1b[Z\t\x1b[Z"), (Keys{keys::ShiftTab, keys::Tab, keys::ShiftTab}));
}

TEST(KeyDecoder, LoneEscWaitsForTheSequenceTimeout) {
    KeyDecoder decoder;
    decoder.feed("\x1b", 100);
    EXPECT_EQ(decoder.deadline(), std::optional<KeyDecoder::Millis>(100 + KeyDecoder::kEscapeWait));
    EXPECT_EQ(decoder.next(100), "");
    EXPECT_EQ(decoder.next(100 + KeyDecoder::kEscapeWait - 1), "");
    EXPECT_EQ(decoder.next(100 + KeyDecoder::kEscapeWait), keys::Esc);
    EXPECT_EQ(decoder.next(1000), "");
    EXPECT_FALSE(decoder.deadline().has_value());

    // A key typed after the Esc has been settled is a key of its own.
    decoder.feed("x", 2000);
    EXPECT_EQ(decoder.next(2000), "x");
}

TEST(KeyDecoder, APasteWithoutItsClosingMarkerEndsWhenInputPauses) {
    KeyDecoder decoder;
    decoder.feed("\x1b[200~ab", 0);
    decoder.feed("\x1b", 100);  // still the paste's burst: dropped
    EXPECT_EQ(decoder.next(200), "a");
    EXPECT_EQ(decoder.next(200), "b");
    EXPECT_EQ(decoder.next(200), "");

    decoder.feed("\x1b", 100 + KeyDecoder::kPasteQuiet);  // typed after a pause: the Esc key
    EXPECT_EQ(decoder.next(100 + KeyDecoder::kPasteQuiet + KeyDecoder::kEscapeWait), keys::Esc);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheWaitIsOneKey) {
    KeyDecoder decoder;
    decoder.feed("\x1b", 0);
    EXPECT_EQ(decoder.next(10), "");
    decoder.feed("[", 10);
    decoder.feed("1;5", 20);
    EXPECT_EQ(decoder.next(30), "");
    decoder.feed("D", 40);
    EXPECT_EQ(decoder.next(40), ext(115));
    EXPECT_EQ(decoder.next(1000), "");
}

// A key's sequence is at most 64 bytes long. One held back that cannot end
// within them is dropped at once, with the rest of it as it comes, up to and
// with its final byte; one longer than that is no key even when it comes
// whole in one read.
TEST(KeyDecoder, ASequencePast64BytesIsDroppedWithItsTail) {
    const struct {
        std::size_t digits;  // parameter bytes after ESC [
        bool heldBack;
    } cases[] = {{60, true}, {61, true}, {62, false}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        KeyDecoder decoder;
        decoder.feed("\x1b[" + std::string(c.digits, '1'), 0);
        EXPECT_EQ(decoder.deadline().has_value(), c.heldBack);
        decoder.feed("1;5Aq", 1);
        EXPECT_EQ(drain(decoder, 1), Keys{"q"});
    }
    // Whole in one read: 64 bytes are a key, 65 none.
    EXPECT_EQ(decodeAtOnce("\x1b[" + std::string(58, '0') + "1;5A"), (Keys{ext(141)}));
    EXPECT_EQ(decodeAtOnce("\x1b[" + std::string(59, '0') + "1;5A"), Keys{});
}

TEST(KeyDecoder, CutOffInputSettlesWithoutEscOrLetters) {
    struct Settle {
        std::string bytes;
        Keys keys;
    };
    const Settle cases[] = {
        {"\x1b[1;5", {}},
        {"\x1b[", {ext(26)}},  // Alt+[
        {"\x1bO", {ext(24)}},  // Alt+O
        {"\x1b\x1b", {keys::Esc, keys::Esc}},
        {"\xE2\x96", {}},
        {"\x1b[200~abc", {"a", "b", "c"}},
    };
    for (const Settle& c : cases) {
        KeyDecoder decoder;
        decoder.feed(c.bytes, 0);
        Keys keys;
        for (std::string k = decoder.next(KeyDecoder::kEscapeWait); !k.empty(); k = decoder.next(KeyDecoder::kEscapeWait)) {
            keys.push_back(k);
        }
        EXPECT_EQ(keys, c.keys) << ::testing::PrintToString(c.bytes);
        EXPECT_FALSE(decoder.deadline().has_value());
    }
}

// xterm's mouse reports in SGR form (ESC [ < button ; column ; row, then M
// for a press, m for a release), the X10 form (ESC [ M and three bytes) and
// broken reports. A left-button press on the page is a click with or without
// Shift, Alt or Ctrl (button bits 4, 8, 16); everything else makes no key.
TEST(KeyDecoder, MouseReports) {
    const std::string overlong = "\x1b[<0;" + std::string(70, '1') + ";5M";
    const std::vector<Case> table = {
        {"left press, top-left cell", "\x1b[<0;1;1M", {keys::mouseClick(1, 1)}},
        {"left press, bottom-right cell", "\x1b[<0;80;25M", {keys::mouseClick(25, 80)}},
        {"column first, then row", "\x1b[<0;40;12M", {keys::mouseClick(12, 40)}},
        {"press and release", "\x1b[<0;7;3M\x1b[<0;7;3m", {keys::mouseClick(3, 7)}},
        {"release alone", "\x1b[<0;10;5m", {}},
        {"middle button", "\x1b[<1;10;5M", {}},
        {"right button", "\x1b[<2;10;5M", {}},
        {"button 3", "\x1b[<3;10;5M", {}},
        {"wheel up", "\x1b[<64;10;5M", {keys::WheelUp}},
        {"wheel down", "\x1b[<65;10;5M", {keys::WheelDown}},
        {"wheel down beside a centred page", "\x1b[<65;120;40M", {keys::WheelDown}},
        {"wheel release", "\x1b[<64;10;5m", {}},
        {"wheel left and right", "\x1b[<66;10;5M\x1b[<67;10;5M", {}},
        {"wheel while dragging", "\x1b[<96;10;5M", {}},
        {"button 8", "\x1b[<128;10;5M", {}},
        {"drag with the left button", "\x1b[<32;10;5M", {}},
        {"motion without a button", "\x1b[<35;10;5M", {}},
        {"shift left press", "\x1b[<4;10;5M", {keys::mouseClick(5, 10)}},
        {"alt left press", "\x1b[<8;10;5M", {keys::mouseClick(5, 10)}},
        {"ctrl left press", "\x1b[<16;10;5M", {keys::mouseClick(5, 10)}},
        {"ctrl shift alt left press", "\x1b[<28;10;5M", {keys::mouseClick(5, 10)}},
        {"shift right press", "\x1b[<6;10;5M", {}},
        {"ctrl wheel", "\x1b[<80;10;5M", {keys::WheelUp}},
        {"column right of the page", "\x1b[<0;81;5M", {}},
        {"row below the page", "\x1b[<0;10;26M", {}},
        {"column 0", "\x1b[<0;0;5M", {}},
        {"row 0", "\x1b[<0;10;0M", {}},
        {"far corner of a large terminal", "\x1b[<0;200;60M", {}},
        {"huge numbers", "\x1b[<0;99999999999;99999999999M", {}},
        {"huge button", "\x1b[<4294967296;10;5M", {}},
        {"two fields", "\x1b[<0;10M", {}},
        {"four fields", "\x1b[<0;10;5;1M", {}},
        {"empty button", "\x1b[<;10;5M", {}},
        {"empty column", "\x1b[<0;;5M", {}},
        {"trailing separator", "\x1b[<0;10;M", {}},
        {"no fields", "\x1b[<M", {}},
        {"colon in a field", "\x1b[<0;1:2;5M", {}},
        {"second marker", "\x1b[<<0;10;5M", {}},
        {"intermediate byte", "\x1b[<0;10;5 M", {}},
        {"other final byte", "\x1b[<0;10;5x", {}},
        {"urxvt form", "\x1b[32;10;5M", {}},
        {"over-long", overlong, {}},
        {"broken off by a key sequence", "\x1b[<0;10\x1b[A", {keys::Up}},
        {"x10 press", "\x1b[M !!", {}},
        {"x10 release", "\x1b[M#!!", {}},
        {"x10 bytes from 128 on", "\x1b[M \xff\xc3", {}},
        {"x10 bytes that look like a sequence", "\x1b[M\x1b[A", {}},
        {"esc just before a click", "\x1b\x1b[<0;10;5M", {keys::Esc, keys::mouseClick(5, 10)}},
        {"esc just before an x10 report", "\x1b\x1b[M !!", {keys::Esc}},
        {"between keys", "a\x1b[<0;2;3Mb\x1b[<2;2;3Mc", {"a", keys::mouseClick(3, 2), "b", "c"}},
    };
    for (const Case& c : table) {
        // A key after the report shows that the report took its own bytes and
        // no more.
        Keys expected = c.keys;
        expected.push_back("q");
        EXPECT_EQ(decodeAtOnce(c.bytes + "q"), expected) << c.what << " (in one read)";
        EXPECT_EQ(decodeByteByByte(c.bytes + "q"), expected) << c.what << " (byte by byte)";
    }
}

// On a terminal larger than the page the page stands centred: a press names
// the terminal's cell, and is a click on the page cell under it, none beside
// the page (here a 120 x 40 terminal, the page 7 rows down and 20 columns in).
TEST(KeyDecoder, AClickOnACentredPageIsOnTheCellUnderIt) {
    const struct {
        const char* what;
        std::string bytes;
        Keys keys;
    } table[] = {
        {"the page's top-left cell", "\x1b[<0;21;8M", {keys::mouseClick(1, 1)}},
        {"the page's bottom-right cell", "\x1b[<0;100;32M", {keys::mouseClick(25, 80)}},
        {"the middle", "\x1b[<0;60;20M", {keys::mouseClick(13, 40)}},
        {"left of the page", "\x1b[<0;20;20M", {}},
        {"right of the page", "\x1b[<0;101;20M", {}},
        {"above the page", "\x1b[<0;60;7M", {}},
        {"below the page", "\x1b[<0;60;33M", {}},
        {"the terminal's top-left cell", "\x1b[<0;1;1M", {}},
    };
    for (const auto& c : table) {
        KeyDecoder decoder;
        decoder.setPageOrigin(7, 20);
        decoder.feed(c.bytes + "q", 0);
        Keys got;
        for (std::string key = decoder.next(0); !key.empty(); key = decoder.next(0)) got.push_back(key);
        Keys expected = c.keys;
        expected.push_back("q");
        EXPECT_EQ(got, expected) << c.what;
    }
}

TEST(KeyDecoder, AMouseReportSplitAcrossReadsIsOneClick) {
    KeyDecoder decoder;
    decoder.feed("\x1b[<0;4", 0);
    EXPECT_EQ(decoder.next(10), "");
    decoder.feed("0;1", 20);
    EXPECT_EQ(decoder.next(40), "") << "each read restarts the wait";
    decoder.feed("2M", 40);
    EXPECT_EQ(decoder.next(40), keys::mouseClick(12, 40));
    EXPECT_FALSE(decoder.deadline().has_value());

    // A lone Esc before a click stays the Esc key.
    decoder.feed("\x1b", 100);
    EXPECT_EQ(decoder.next(100 + KeyDecoder::kEscapeWait), keys::Esc);
    decoder.feed("\x1b[<0;3;2M", 200);
    EXPECT_EQ(decoder.next(200), keys::mouseClick(2, 3));

    // A report cut off by a pause makes no key and leaves nothing behind.
    decoder.feed("\x1b[<0;3", 300);
    EXPECT_EQ(decoder.next(300 + KeyDecoder::kEscapeWait), "");
    EXPECT_FALSE(decoder.deadline().has_value());
}

TEST(KeyDecoder, KeysWaitingAreReturnedWithoutWaiting) {
    KeyDecoder decoder;
    decoder.feed("\x1b[Aq", 0);
    EXPECT_TRUE(decoder.hasKey());
    EXPECT_EQ(decoder.next(0), keys::Up);
    EXPECT_EQ(decoder.next(0), "q");
    EXPECT_FALSE(decoder.hasKey());
}

}  // namespace
}  // namespace ba
