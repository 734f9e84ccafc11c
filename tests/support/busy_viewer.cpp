#include "support/busy_viewer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "display/box.h"
#include "display/map_view.h"
#include "display/title_bar.h"
#include "world/world_reader.h"

namespace ba::testing {

namespace {

// A whole number through a "#" format: halves away from zero, right-aligned
// in `digits` columns, "%" in front when it does not fit.
std::string hashFormat(double value, int digits) {
    const long rounded = std::lround(value);
    std::string text = std::to_string(rounded);
    if (static_cast<int>(text.size()) > digits) return "%" + text;
    return std::string(static_cast<std::size_t>(digits) - text.size(), ' ') + text;
}

// The title of a world file: the length byte at offset 29 (at most 30), then
// that many bytes, character 26 for every byte past the end; padded to 30.
std::string worldTitle(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = [&bytes](std::size_t offset) { return offset < bytes.size() ? bytes[offset] : '\x1a'; };
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(at(29)), 30);
    std::string title;
    for (std::size_t i = 0; i < length; ++i) title += at(30 + i);
    title.resize(30, ' ');
    return title;
}

void markers(TextScreen& screen, int leftOffset, int rightOffset) {
    screen.pokeCell(leftOffset, 16);
    screen.pokeCell(leftOffset + 1, 27);
    screen.pokeCell(rightOffset, 17);
    screen.pokeCell(rightOffset + 1, 27);
}

}  // namespace

BusyViewer::BusyViewer(TextScreen& screen, std::filesystem::path folder)
    : screen_(screen), folder_(std::move(folder)) {}

void BusyViewer::resetScrollClock() { scrollStart_ = toFixedTime(screen_.secondsSinceMidnight()); }

void BusyViewer::startUp() {
    screen_.initVideo();
    screen_.setColours(15, 0);
    screen_.moveCursor(1, 1);
    screen_.hideCursor();
    screen_.clearScreen();
    screen_.showPage(shownPage);
    table_ = BoardTable{};
    table_.boardCount = 1;
    table_.boards[0].name = "Load a world first...";
    currentBoard_ = 0;
    grid_.clear();
    placement_ = BoardPlacement{};
    drawTitleBar(screen_);
    screen_.presentPage();
    layoutMap(currentBoard_, table_, grid_, placement_, view_);
    resetScrollClock();
}

void BusyViewer::run() {
    startUp();
    while (pass()) {
    }
}

bool BusyViewer::pass() {
    where_ = Where::MainLoop;
    drawMap(screen_, table_, grid_, view_, scrollStart_);
    const std::string key = screen_.pollKey();
    const ViewPosition previous = view_;
    if (key == keys::Up) --view_.row;
    if (key == keys::Down) ++view_.row;
    if (key == keys::Left) --view_.column;
    if (key == keys::Right) ++view_.column;
    if (key == "B" || key == "b") {
        grid_.clear();
        placement_ = BoardPlacement{};
        currentBoard_ = static_cast<std::int16_t>(pickBoard(currentBoard_));
        layoutMap(currentBoard_, table_, grid_, placement_, view_);
        resetScrollClock();
    }
    if (key == keys::Esc) {
        screen_.showPage(drawingPage);
        screen_.setColours(7, 0);
        screen_.clearScreen();
        screen_.refresh();
        return false;
    }
    if (key == "L" || key == "l") {
        std::string chosen = pickWorldFile();
        while (!chosen.empty() && chosen.back() == ' ') chosen.pop_back();
        if (!chosen.empty()) {
            grid_.clear();
            placement_ = BoardPlacement{};
            for (BoardEntry& entry : table_.boards) entry.name.clear();
            loadWorld(folder_ / chosen, table_, currentBoard_);
            layoutMap(currentBoard_, table_, grid_, placement_, view_);
            resetScrollClock();
        }
    }
    if (grid_.at(view_.row, view_.column) == 0) view_ = previous;
    if (!(view_ == previous)) resetScrollClock();
    currentBoard_ = grid_.at(view_.row, view_.column);
    return true;
}

int BusyViewer::pickBoard(int fromBoard) {
    int selection = fromBoard;
    screen_.copyPage(drawingPage, savedPage);
    const int count = table_.boardCount;
    int chosen = fromBoard;
    for (;;) {
        where_ = Where::BoardPicker;
        drawBox(screen_, {4, 16, 23, 66}, {9, 8, 0, 1});
        drawBox(screen_, {6, 18, 22, 64}, {0, 8, 9, 1});
        screen_.setColours(11, 1);
        printCentred(screen_, 5, "Select a board:");
        for (int row = 7; row <= 21; ++row) {
            const int b = selection + (row - 14);
            screen_.moveCursor(row, 20);
            if (b < 0 || b >= count || b >= kMaxBoards) continue;
            const BoardEntry& entry = table_.boards[static_cast<std::size_t>(b)];
            screen_.setColours(3, 1);
            screen_.printText(hashFormat(b, 3) + " ");
            screen_.setColours(11, 1);
            screen_.printText(entry.name);
            screen_.moveCursor(row, 59);
            const double kilobytes = entry.size / 1024.0;
            screen_.setColours(std::floor(kilobytes) > 20 ? 12 : 9, 1);
            screen_.printText(hashFormat(kilobytes, 2) + "kb");
        }
        markers(screen_, 2112, 2208);
        screen_.presentPage();
        const std::string key = screen_.pollKey();
        if (key == keys::Esc) {
            chosen = fromBoard;
            break;
        }
        if (key == keys::Enter || key == " ") {
            chosen = selection;
            break;
        }
        if (key == keys::Up) --selection;
        if (key == keys::Down) ++selection;
        if (key == keys::PgDn) selection += 14;
        if (key == keys::PgUp) selection -= 14;
        if (key == keys::Home) selection = 0;
        if (key == keys::End) selection = count;
        if (selection < 0) selection = 0;
        if (selection > count - 1) selection = count - 1;
    }
    screen_.copyPage(savedPage, drawingPage);
    return chosen;
}

std::string BusyViewer::pickWorldFile() {
    screen_.copyPage(drawingPage, savedPage);
    std::vector<std::string> names;
    std::vector<std::string> titles;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.size() > 12 || name.size() < 5 || name.front() == '.' ||
            name.substr(name.size() - 4) != ".ZZT") {
            continue;
        }
        std::string slot = name;
        slot.resize(12, ' ');
        // In front of the first slot strictly greater, byte by byte.
        std::size_t j = 0;
        while (j < names.size() &&
               !std::lexicographical_compare(slot.begin(), slot.end(), names[j].begin(), names[j].end(),
                                             [](char a, char b) {
                                                 return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
                                             })) {
            ++j;
        }
        names.insert(names.begin() + static_cast<long>(j), slot);
        titles.insert(titles.begin() + static_cast<long>(j), worldTitle(entry.path()));
    }
    const int n = static_cast<int>(names.size());
    int selection = 0;
    std::string result;
    for (;;) {
        where_ = Where::FilePicker;
        drawBox(screen_, {4, 16, 23, 65}, {9, 8, 0, 1});
        drawBox(screen_, {6, 18, 22, 63}, {0, 8, 9, 1});
        screen_.setColours(11, 1);
        printCentred(screen_, 5, "Select a file:");
        markers(screen_, 2112, 2206);
        for (int row = 7; row <= 21; ++row) {
            const int i = selection + (row - 14);
            if (i < 0 || i >= n) continue;
            screen_.moveCursor(row, 20);
            screen_.setColours(11, 1);
            screen_.printText(names[static_cast<std::size_t>(i)] + " ");
            screen_.setColours(3, 1);
            screen_.printText(titles[static_cast<std::size_t>(i)]);
        }
        screen_.moveCursor(1, 1);
        screen_.presentPage();
        const std::string key = screen_.pollKey();
        if (key == keys::End) selection = n - 1;
        if (key == keys::Home) selection = 0;
        if (key == keys::PgUp) selection -= 14;
        if (key == keys::PgDn) selection += 14;
        if (key == keys::Up) --selection;
        if (key == keys::Down) ++selection;
        if (key == keys::Esc) break;
        if (key == keys::Enter) {
            if (n > 0) result = names[static_cast<std::size_t>(selection)];
            break;
        }
        if (key.size() == 1 && key[0] >= '!' && key[0] <= '~') {
            char wanted = key[0];
            if (wanted >= 'a' && wanted <= 'z') wanted = static_cast<char>(wanted - 'a' + 'A');
            for (int i = 0; i < n; ++i) {
                if (names[static_cast<std::size_t>(i)][0] == wanted) {
                    selection = i;
                    break;
                }
            }
        }
        if (selection > n - 1) selection = n - 1;
        if (selection < 0) selection = 0;
    }
    screen_.copyPage(savedPage, drawingPage);
    return result;
}

}  // namespace ba::testing
