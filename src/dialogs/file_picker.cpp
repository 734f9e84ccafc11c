#include "dialogs/file_picker.h"

#include <algorithm>
#include <vector>

#include "world/folder_listing.h"
#include "world/world_title.h"
#include "display/box.h"
#include "console/keys.h"

namespace ba {

namespace {

constexpr std::size_t kNameSlot = 12;
constexpr int kFirstRow = 7;
constexpr int kSelectedRow = 14;
constexpr int kLastRow = 21;
constexpr int kPageStep = 14;

struct Listed {
    std::string slot;      // the first 12 characters, padded with spaces to 12
    std::string overflow;  // what a longer name has beyond those 12
    std::string title;     // 30 characters
};

// Orders by the slot, then by the rest of a long name, byte by byte as
// unsigned values.
bool lessThan(const Listed& a, const Listed& b) {
    auto bytesLess = [](const std::string& x, const std::string& y) {
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char l, char r) {
            return static_cast<unsigned char>(l) < static_cast<unsigned char>(r);
        });
    };
    if (a.slot != b.slot) return bytesLess(a.slot, b.slot);
    return bytesLess(a.overflow, b.overflow);
}

char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

// The listing sorted by insertion: each name goes in front of the first one
// strictly greater, so equal names keep their listing order.
std::vector<Listed> sortedListing(const std::filesystem::path& folder, std::string_view pattern) {
    std::vector<Listed> sorted;
    for (const std::string& name : listMatchingFiles(folder, pattern)) {
        Listed entry;
        entry.slot = name.substr(0, std::min(name.size(), kNameSlot));
        entry.slot.resize(kNameSlot, ' ');
        if (name.size() > kNameSlot) entry.overflow = name.substr(kNameSlot);
        entry.title = readWorldTitle(folder / name);
        const auto place = std::upper_bound(sorted.begin(), sorted.end(), entry, lessThan);
        sorted.insert(place, std::move(entry));
    }
    return sorted;
}

void drawDialog(TextScreen& screen, const std::vector<Listed>& list, int selection) {
    drawBox(screen, 4, 16, 23, 65, 9, 8, 0, 1);
    drawBox(screen, 6, 18, 22, 63, 0, 8, 9, 1);
    screen.setColours(11, 1);
    printCentred(screen, 5, "Select a file:");

    screen.pokeCell(2112, 16);
    screen.pokeCell(2113, 0x1B);
    screen.pokeCell(2206, 17);
    screen.pokeCell(2207, 0x1B);

    const int count = static_cast<int>(list.size());
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const int index = selection + (row - kSelectedRow);
        if (index < 0 || index >= count) continue;
        const Listed& entry = list[static_cast<std::size_t>(index)];
        screen.moveCursor(row, 20);
        screen.setColours(11, 1);
        screen.printText(entry.slot);
        screen.printText(" ");
        screen.setColours(3, 1);
        screen.printText(entry.title);
    }

    screen.moveCursor(1, 1);
    screen.presentPage();
}

}  // namespace

std::string pickWorldFile(TextScreen& screen, std::string_view pattern, const std::filesystem::path& folder) {
    screen.copyPage(drawingPage, savedPage);
    const std::vector<Listed> list = sortedListing(folder, pattern);
    const int count = static_cast<int>(list.size());
    int selection = 0;
    std::string result;

    for (;;) {
        drawDialog(screen, list, selection);
        const std::string key = screen.pollKey();

        if (key == keys::End) {
            selection = count - 1;
        } else if (key == keys::Home) {
            selection = 0;
        } else if (key == keys::PgUp) {
            selection -= kPageStep;
        } else if (key == keys::PgDn) {
            selection += kPageStep;
        } else if (key == keys::Up) {
            selection -= 1;
        } else if (key == keys::Down) {
            selection += 1;
        } else if (key == keys::Esc) {
            break;
        } else if (key == keys::Enter) {
            if (count > 0) {
                const Listed& chosen = list[static_cast<std::size_t>(selection)];
                // A long name comes back whole, so that the file opened is the
                // one listed.
                result = chosen.overflow.empty() ? chosen.slot : chosen.slot + chosen.overflow;
            }
            break;
        } else if (key.size() == 1 && key[0] >= '!' && key[0] <= '~') {
            const char wanted = upper(key[0]);
            for (int i = 0; i < count; ++i) {
                if (upper(list[static_cast<std::size_t>(i)].slot[0]) == wanted) {
                    selection = i;
                    break;
                }
            }
        }

        if (selection > count - 1) selection = count - 1;
        if (selection < 0) selection = 0;
    }

    screen.copyPage(savedPage, drawingPage);
    return result;
}

}  // namespace ba
