#include "outputs/console_font.h"

#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "console/cp437.h"
#include "text/text_escaping.h"
#include "world/world_file.h"

namespace ba {

namespace {

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::uint32_t kPsf2HasTable = 0x01;

std::uint32_t word32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Where the glyphs lie in the file, and the Unicode table behind them.
struct Layout {
    std::size_t glyphsAt = 0;
    std::size_t count = 0;
    std::size_t bytesPerGlyph = 0;
    std::size_t bytesPerRow = 1;
    bool table = false;
    bool utf8 = false;  // PSF 2's table is UTF-8; PSF 1's is 16-bit words
};

// The first character of each glyph's entry in the table (later ones and
// the sequences after FFFE / FE name the same glyph too, and are taken as
// well, except the sequences); the first glyph to claim a character keeps it.
void readTable(std::span<const std::uint8_t> table, const Layout& layout,
               std::unordered_map<char32_t, std::size_t>& glyphOf) {
    std::size_t at = 0;
    for (std::size_t glyph = 0; glyph < layout.count && at < table.size(); ++glyph) {
        bool sequence = false;
        while (at < table.size()) {
            char32_t character = 0;
            if (layout.utf8) {
                const std::uint8_t lead = table[at];
                if (lead == 0xFF) { ++at; break; }
                if (lead == 0xFE) { ++at; sequence = true; continue; }
                int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
                ++at;
                if (more < 0) continue;  // a stray continuation byte
                character = more == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> more));
                for (; more > 0 && at < table.size() && (table[at] & 0xC0) == 0x80; --more, ++at)
                    character = character << 6 | (table[at] & 0x3F);
                if (more > 0) continue;
            } else {
                if (at + 1 >= table.size()) { at = table.size(); break; }
                character = static_cast<char32_t>(table[at] | table[at + 1] << 8);
                at += 2;
                if (character == 0xFFFF) break;
                if (character == 0xFFFE) { sequence = true; continue; }
            }
            if (!sequence) glyphOf.emplace(character, glyph);
        }
    }
}

std::string describeSize(std::size_t width, std::size_t height) {
    return "glyphs of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, not 8 x 16";
}

}  // namespace

std::string parseConsoleFont(std::span<const std::uint8_t> bytes, ConsoleFont& font) {
    Layout layout;
    if (bytes.size() >= 4 && bytes[0] == kPsf1Magic[0] && bytes[1] == kPsf1Magic[1]) {
        const std::uint8_t mode = bytes[2];
        layout.glyphsAt = 4;
        layout.count = (mode & kPsf1Has512) ? 512 : 256;
        layout.bytesPerGlyph = bytes[3];
        layout.table = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
        if (layout.bytesPerGlyph != ConsoleFont::kHeight) return describeSize(8, layout.bytesPerGlyph);
    } else if (bytes.size() >= 32 && std::memcmp(bytes.data(), kPsf2Magic, 4) == 0) {
        const std::uint32_t headerSize = word32(bytes, 8);
        const std::uint32_t flags = word32(bytes, 12);
        const std::uint32_t count = word32(bytes, 16);
        const std::uint32_t bytesPerGlyph = word32(bytes, 20);
        const std::uint32_t height = word32(bytes, 24);
        const std::uint32_t width = word32(bytes, 28);
        if (width != ConsoleFont::kWidth || height != ConsoleFont::kHeight) return describeSize(width, height);
        if (headerSize < 32 || headerSize > bytes.size() || count == 0 || count > 65536 || bytesPerGlyph != 16)
            return "a damaged PSF 2 header";
        layout.glyphsAt = headerSize;
        layout.count = count;
        layout.bytesPerGlyph = bytesPerGlyph;
        layout.table = (flags & kPsf2HasTable) != 0;
        layout.utf8 = true;
    } else {
        return "not a PSF font";
    }
    const std::size_t glyphBytes = layout.count * layout.bytesPerGlyph;
    if (bytes.size() - layout.glyphsAt < glyphBytes) return "the font file ends inside its glyphs";
    const std::span<const std::uint8_t> glyphs = bytes.subspan(layout.glyphsAt, glyphBytes);

    std::unordered_map<char32_t, std::size_t> glyphOf;
    if (layout.table) readTable(bytes.subspan(layout.glyphsAt + glyphBytes), layout, glyphOf);
    for (int code = 0; code < 256; ++code) {
        std::size_t glyph = static_cast<std::size_t>(code);
        if (layout.table) {
            const auto found = glyphOf.find(cp437::toUnicode(static_cast<std::uint8_t>(code)));
            if (found == glyphOf.end()) {
                font.glyphs[static_cast<std::size_t>(code)] = {};
                continue;
            }
            glyph = found->second;
        } else if (glyph >= layout.count) {
            // A PSF 2 font may hold fewer than 256 glyphs; the codes past
            // its last one have none.
            font.glyphs[static_cast<std::size_t>(code)] = {};
            continue;
        }
        for (int row = 0; row < ConsoleFont::kHeight; ++row)
            font.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] =
                glyphs[glyph * layout.bytesPerGlyph + static_cast<std::size_t>(row)];
    }
    return {};
}

std::string readConsoleFont(const std::filesystem::path& path, ConsoleFont& font) {
    // Opened as a world file is: a FIFO under the font's name does not stall
    // it, and anything but a regular file is refused, in the same words.
    OpenedFile opened;
    if (std::string failure = opened.open(path); !failure.empty()) return failure;
    const int fd = opened.release();
    // zlib reads a plain file as it stands and a gzip file unpacked.
    gzFile file = gzdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return "cannot be read";
    }
    std::vector<std::uint8_t> bytes(kMaxFontBytes + 1);
    std::size_t length = 0;
    bool failed = false;
    while (length < bytes.size()) {
        const int got = gzread(file, bytes.data() + length, static_cast<unsigned>(bytes.size() - length));
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
    }
    int ignored = 0;
    const std::string zlibReason = failed ? gzerror(file, &ignored) : "";
    gzclose(file);
    if (failed) return "cannot be unpacked: " + zlibReason;
    if (length > kMaxFontBytes) return "larger than a console font can be (1 MiB)";
    bytes.resize(length);
    return parseConsoleFont(bytes, font);
}

std::string cannotReadFontLine(std::string_view path, std::string_view reason) {
    std::string line = "boardatlas: cannot read the font ";
    line += printableText(path);
    line += ": ";
    line += printableText(reason);
    if (path == kDefaultFontPath) line += " (Debian's console-data package installs it; --font names another)";
    line += '\n';
    return line;
}

}  // namespace ba
