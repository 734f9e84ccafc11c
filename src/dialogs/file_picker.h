#pragma once
// The world file dialog: the files of a folder, or the worlds of a zip
// archive, with their titles.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "world/folder_listing.h"
#include "world/zip_archive.h"

namespace ba {

// Lists the files of `folder` matching `pattern` with their world titles and
// returns the chosen name padded with spaces to 12 characters, or "" when the
// user cancels. The drawing page is restored on return.
//
// While the folder and the titles are read, the keyboard is polled without
// waiting after every `entriesPerPoll` entries: Esc ends the dialog before it
// is drawn, other keys are acted on in order once the list is up, and the end
// of the terminal ends the reading as it ends any poll.
std::string pickWorldFile(TextScreen& screen, std::string_view pattern, const std::filesystem::path& folder,
                          std::size_t entriesPerPoll = kEntriesPerCheck);
// The same for the files matching any of `patterns` (kWorldFilePatterns: the
// ZZT and Super ZZT worlds), sorted together.
std::string pickWorldFile(TextScreen& screen, std::span<const std::string_view> patterns,
                          const std::filesystem::path& folder, std::size_t entriesPerPoll = kEntriesPerCheck);

// One row of a file list: the name as listed (no padding) and its title,
// 30 characters.
struct ListedFile {
    std::string name;
    std::string title;
};

// Reads the rows of a file list, asking `goOn` after every `entriesPerPoll`
// entries read whether to go on; a false answer ends the reading there.
using FileListing = std::function<std::vector<ListedFile>(const GoOn& goOn, std::size_t entriesPerPoll)>;

// The names the viewer's file list takes from a folder: the worlds of
// kWorldFilePatterns and zip archives (kZipArchivePattern).
inline constexpr std::array<std::string_view, 3> kListedFilePatterns = {kWorldFilePatterns[0], kWorldFilePatterns[1],
                                                                        kZipArchivePattern};

// What the title column shows for a zip archive.
inline constexpr std::string_view kZipArchiveTitle = "[zip archive]";

// The files of `folder` matching `patterns`, each world with its world title
// and each zip archive with kZipArchiveTitle.
FileListing folderListing(const std::filesystem::path& folder, std::span<const std::string_view> patterns);
// The world members of the opened `archive` with their world titles (each
// read from the member's first bytes, in memory), in the order of the
// archive's names. The archive must outlive the listing.
FileListing archiveListing(ZipArchive& archive);

// How the file list was closed.
struct FileChoice {
    enum class Kind {
        Cancelled,  // Esc
        Chosen,     // Enter on a row: `name`
        Up,         // Backspace, where the list offers the folder above it
    };
    Kind kind = Kind::Cancelled;
    std::string name;  // the name listed, as given by the listing
};

// The file list of pickWorldFile over the rows `listing` reads, sorted as
// the folder's are, with the same look and keys; with `upAllowed`,
// Backspace closes it with Kind::Up.
FileChoice pickListedFile(TextScreen& screen, const FileListing& listing, bool upAllowed,
                          std::size_t entriesPerPoll = kEntriesPerCheck);

}  // namespace ba
