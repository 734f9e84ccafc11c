// The key decoder on arbitrary terminal input, arriving in arbitrary pieces at
// arbitrary times.
//
// The input is a run of chunks: a time step in milliseconds (its top bit set:
// also wait out the Esc delay before the next piece), a length, then that many
// bytes as one read from the terminal. What must hold:
//   - every key is a key string: one byte, NUL and a scan code, or a mouse
//     click on a cell of the 80 x 25 page, and no more clicks than the
//     input holds mouse reports;
//   - once the Esc delay has passed with nothing new, everything held back is
//     settled: no byte is kept waiting for ever;
//   - input of plain characters alone (no ESC, nothing from 128 on) gives one
//     key for every byte, and printable characters come through as themselves.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/text_screen.h"
#include "terminal/key_decoder.h"

namespace {

void fail(const char* what, const std::string& key = {}) {
    std::fprintf(stderr, "key decoder broke an invariant: %s", what);
    for (const char c : key) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

struct Run {
    ba::KeyDecoder decoder;
    ba::KeyDecoder::Millis now = 1000;
    std::string keys;  // all keys delivered, one after another
    std::size_t count = 0;
    std::size_t clicks = 0;

    void drain() {
        for (int guard = 0;; ++guard) {
            if (guard > 1 << 20) fail("next() never runs dry");
            const std::string key = decoder.next(now);
            if (key.empty()) return;
            const bool oneByte = key.size() == 1;
            const bool extended = key.size() == 2 && key[0] == '\0';
            const auto click = ba::keys::mouseCell(key);
            if (click && (click->row < 1 || click->row > ba::kRows || click->column < 1 || click->column > ba::kColumns)) {
                fail("a click off the page:", key);
            }
            if (!oneByte && !extended && !click) fail("not a key string:", key);
            if (click) ++clicks;
            keys += key;
            ++count;
        }
    }

    void settle() {
        now += ba::KeyDecoder::kEscapeWait;
        drain();
        if (decoder.deadline().has_value()) fail("bytes are still held back after the Esc delay");
        if (decoder.hasKey()) fail("a key is still waiting after the decoder ran dry");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run run;
    std::string fed;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const int step = data[at];
        std::size_t length = data[at + 1];
        at += 2;
        if (length > size - at) length = size - at;
        const std::string_view bytes(reinterpret_cast<const char*>(data + at), length);
        at += length;

        run.now += step & 0x7F;
        run.decoder.feed(bytes, run.now);
        fed += bytes;
        run.drain();
        if (step & 0x80) run.settle();
    }
    run.settle();

    bool plain = true;
    bool printable = true;
    for (const char c : fed) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x1B || b >= 0x80) plain = false;
        if (b < 0x20 || b > 0x7E) printable = false;
    }
    std::size_t reports = 0;
    for (std::size_t r = fed.find("\x1b[<"); r != std::string::npos; r = fed.find("\x1b[<", r + 1)) ++reports;
    if (run.clicks > reports) fail("more clicks than mouse reports");
    if (plain && run.count != fed.size()) fail("plain characters did not give one key each");
    if (printable && plain && run.keys != fed) fail("printable characters did not come through as themselves");
    return 0;
}
