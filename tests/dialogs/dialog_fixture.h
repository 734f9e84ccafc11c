#pragma once
// Shared pieces of the dialog tests: a scratch folder, small world files and a
// screen on the scripted device.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/page_reading.h"
#include "shell/text_screen.h"
#include "support/scripted_device.h"

namespace ba::testing {

// A fresh folder under the system's temporary directory, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "boardatlas-dialogs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

// Just enough of a world header to carry a title: `length` at offset 29, then
// `title`, padded with zeros to `fileSize` (at least the bytes given).
inline std::string titleHeader(std::uint8_t length, const std::string& title, std::size_t fileSize = 512) {
    std::string bytes(29, '\0');
    bytes += static_cast<char>(length);
    bytes += title;
    if (bytes.size() < fileSize) bytes.resize(fileSize, '\0');
    return bytes;
}

struct BoardSpec {
    std::string name;
    std::uint8_t north = 0, south = 0, west = 0, east = 0;
};

// A small but complete world file: header with board count, start board and
// title, then one record per board with a plain playfield of six runs.
inline std::string buildWorld(const std::string& title, const std::vector<BoardSpec>& boards, int startBoard) {
    std::string bytes(512, '\0');
    auto put16 = [&](std::size_t at, int value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    put16(0, 0xFFFF);
    put16(2, static_cast<int>(boards.size()) - 1);
    put16(17, startBoard);
    bytes[29] = static_cast<char>(title.size());
    for (std::size_t i = 0; i < title.size() && i < 20; ++i) bytes[30 + i] = title[i];

    for (const BoardSpec& board : boards) {
        std::string record;
        record += static_cast<char>(board.name.size());
        std::string field = board.name;
        field.resize(50, '\0');
        record += field;
        for (int run = 0; run < 6; ++run) record += std::string{static_cast<char>(250), '\0', '\0'};
        record += std::string{'\xFF', '\0'};  // shots, dark flag
        record += static_cast<char>(board.north);
        record += static_cast<char>(board.south);
        record += static_cast<char>(board.west);
        record += static_cast<char>(board.east);
        record += std::string(10, '\0');  // the other settings, no objects
        const std::size_t at = bytes.size();
        bytes += "..";
        put16(at, static_cast<int>(record.size()));
        bytes += record;
    }
    return bytes;
}

// The drawing page filled with a pattern that no dialog draws, the 96 bytes
// behind the last cell included.
inline void fillWithPattern(TextScreen& screen) {
    for (int offset = 0; offset < kPageBytes; ++offset)
        screen.pokeCell(offset, static_cast<std::uint8_t>((offset * 7 + 3) & 0xFF));
}

}  // namespace ba::testing
