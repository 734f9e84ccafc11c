#include "dialogs/file_picker.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "console/colours.h"
#include "console/keys.h"
#include "dialogs/dialog_style.h"
#include "dialogs/list_dialog.h"
#include "display/key_tables.h"
#include "world/byte_reader.h"
#include "world/folder_listing.h"
#include "world/world_title.h"

namespace ba {

namespace {

constexpr ListDialogShape kShape = pickerShape(63);
constexpr std::size_t kNameSlot = 12;
constexpr int kNameColour = dialog::kCaption;
constexpr int kTitleColour = colour::Cyan;

struct Listed {
    std::string slot;      // the first 12 characters, padded with spaces to 12
    std::string overflow;  // what a longer name has beyond those 12
    std::string title;     // 30 characters
    std::string name;      // the name as the listing gave it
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

// What the folder gave, read while the keyboard is watched: the entries in
// order, and the keys typed meanwhile, for the dialog to act on in turn.
struct Reading {
    std::vector<Listed> sorted;
    std::deque<std::string> typedAhead;
    bool cancelled = false;  // Esc while reading
};

// Reads the rows of `listing`, taking the keys typed meanwhile after every
// `entriesPerPoll` entries or titles. Sorted once at the end: a stable sort
// by the same order as inserting each name in front of the first one
// strictly greater, so equal names keep their listing order.
Reading readListing(TextScreen& screen, const FileListing& listing, std::size_t entriesPerPoll) {
    Reading reading;
    // Takes every key waiting; false once one of them is Esc.
    const auto goOn = [&screen, &reading] {
        for (std::string key = screen.pollKeyNow(); !key.empty(); key = screen.pollKeyNow()) {
            if (key == keys::Esc) {
                reading.cancelled = true;
                return false;
            }
            reading.typedAhead.push_back(std::move(key));
        }
        return true;
    };

    std::vector<ListedFile> rows = listing(goOn, entriesPerPoll);
    if (reading.cancelled) return reading;
    reading.sorted.reserve(rows.size());
    for (ListedFile& row : rows) {
        Listed entry;
        entry.slot = row.name.substr(0, std::min(row.name.size(), kNameSlot));
        entry.slot.resize(kNameSlot, ' ');
        if (row.name.size() > kNameSlot) entry.overflow = row.name.substr(kNameSlot);
        entry.title = std::move(row.title);
        entry.name = std::move(row.name);
        reading.sorted.push_back(std::move(entry));
    }
    std::stable_sort(reading.sorted.begin(), reading.sorted.end(), lessThan);
    return reading;
}

// After every `entriesPerPoll` entries done (none before the first), whether
// `goOn` lets the reading go on.
bool goesOn(const GoOn& goOn, std::size_t done, std::size_t entriesPerPoll) {
    const std::size_t chunk = std::max<std::size_t>(entriesPerPoll, 1);
    return done == 0 || done % chunk != 0 || goOn();
}

void drawDialog(TextScreen& screen, const std::vector<Listed>& list, int selection) {
    drawListFrame(screen, kShape, "Select a file:");
    drawSelectionMarkers(screen, kShape);

    const int count = static_cast<int>(list.size());
    for (int row = kListFirstRow; row <= kListLastRow; ++row) {
        const int index = listIndexAt(row, selection);
        if (index < 0 || index >= count) continue;
        const Listed& entry = list[static_cast<std::size_t>(index)];
        screen.moveCursor(row, kListTextColumn);
        screen.setColours(kNameColour, dialog::kBack);
        screen.printText(entry.slot);
        screen.printText(" ");
        screen.setColours(kTitleColour, dialog::kBack);
        screen.printText(entry.title);
    }

    screen.moveCursor(1, 1);
    screen.presentPage();
}

}  // namespace

std::string pickWorldFile(TextScreen& screen, std::string_view pattern, const std::filesystem::path& folder,
                          std::size_t entriesPerPoll) {
    return pickWorldFile(screen, std::span<const std::string_view>(&pattern, 1), folder, entriesPerPoll);
}

FileListing folderListing(const std::filesystem::path& folder, std::span<const std::string_view> patterns) {
    return [folder, patterns](const GoOn& goOn, std::size_t entriesPerPoll) {
        std::vector<ListedFile> rows;
        std::vector<std::string> names = listMatchingFiles(folder, patterns, goOn, entriesPerPoll);
        rows.reserve(names.size());
        ByteReader titles(kTitleBytes);
        for (std::string& name : names) {
            if (!goesOn(goOn, rows.size(), entriesPerPoll)) break;
            std::string title;
            if (matchesPattern(name, kZipArchivePattern)) {
                title = kZipArchiveTitle;
                title.resize(kTitleSlot, ' ');
            } else {
                title = readWorldTitle(titles, folder / name);
            }
            rows.push_back({std::move(name), std::move(title)});
        }
        return rows;
    };
}

FileListing archiveListing(ZipArchive& archive) {
    return [&archive](const GoOn& goOn, std::size_t entriesPerPoll) {
        std::vector<ListedFile> rows;
        rows.reserve(archive.worlds().size());
        std::vector<std::uint8_t> head;
        ByteReader titles(0);
        for (const ArchiveMember& member : archive.worlds()) {
            if (!goesOn(goOn, rows.size(), entriesPerPoll)) break;
            std::string title(kTitleSlot, ' ');  // as for a file that cannot be read
            if (archive.readHead(member, kTitleBytes, head).empty()) {
                titles.openBytes(head);
                title = readWorldTitle(titles);
                titles.close();
            }
            rows.push_back({member.name, std::move(title)});
        }
        return rows;
    };
}

std::string pickWorldFile(TextScreen& screen, std::span<const std::string_view> patterns,
                          const std::filesystem::path& folder, std::size_t entriesPerPoll) {
    const FileChoice choice = pickListedFile(screen, folderListing(folder, patterns), false, entriesPerPoll);
    if (choice.kind != FileChoice::Kind::Chosen) return "";
    std::string result = choice.name;
    if (result.size() < kNameSlot) result.resize(kNameSlot, ' ');
    return result;
}

FileChoice pickListedFile(TextScreen& screen, const FileListing& listing, bool upAllowed, std::size_t entriesPerPoll) {
    screen.copyPage(drawingPage, savedPage);
    const MouseReporting mouse(screen);
    Reading reading = readListing(screen, listing, entriesPerPoll);
    if (reading.cancelled) {
        screen.copyPage(savedPage, drawingPage);
        return {};
    }
    const std::vector<Listed>& list = reading.sorted;
    const int count = static_cast<int>(list.size());
    int selection = 0;
    FileChoice result;
    ListMouse pointer;

    for (;;) {
        drawDialog(screen, list, selection);
        std::string key;
        if (reading.typedAhead.empty()) {
            key = screen.pollKey();
        } else {
            key = std::move(reading.typedAhead.front());
            reading.typedAhead.pop_front();
        }
        key = pointer.translate(std::move(key), kShape, selection, count, toFixedTime(screen.secondsSinceMidnight()));

        if (const auto stepped = steppedSelection(key, selection, count)) {
            selection = *stepped;
        } else if (key == keys::Esc) {
            break;
        } else if (key == keys::Enter) {
            if (count > 0) {
                // A long name comes back whole, so that the file opened is the
                // one listed.
                result = {FileChoice::Kind::Chosen, list[static_cast<std::size_t>(selection)].name};
            }
            break;
        } else if (upAllowed && fileListKeys().actionOf(key) == PickerAction::Up) {
            result.kind = FileChoice::Kind::Up;
            break;
        } else if (key.size() == 1 && key[0] >= '!' && key[0] <= '~') {
            const char wanted = upperAscii(key[0]);
            for (int i = 0; i < count; ++i) {
                if (upperAscii(list[static_cast<std::size_t>(i)].slot[0]) == wanted) {
                    selection = i;
                    break;
                }
            }
        }

        selection = clampSelection(selection, count, EmptyListSelection::FirstIndex);
    }

    screen.copyPage(savedPage, drawingPage);
    return result;
}

}  // namespace ba
