#include "outputs/png_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "outputs/output_errors.h"
#include "outputs/png_writer.h"
#include "text/text_escaping.h"
#include "world/analysed_world.h"
#include "world/world_file.h"
#include "world/world_title.h"

namespace ba {

namespace {

// The world's title as its header stores it, trailing blanks cut.
std::string titleOf(const std::vector<std::uint8_t>& bytes) {
    std::string title(storedTitle(bytes));
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

// Reads the world and the font for an image output: "" or the whole line to
// write on standard error.
std::string readWorldAndFont(const std::filesystem::path& path, const std::string& fontPath,
                             std::vector<std::uint8_t>& bytes, AnalysedWorld& world, ConsoleFont& font) {
    if (const std::string failure = readWorldToDraw(path, bytes, world); !failure.empty())
        return cannotOpenLine(path.string(), failure);
    if (const std::string failure = readConsoleFont(fontPath, font); !failure.empty())
        return cannotReadFontLine(fontPath, failure);
    return {};
}

// The board asked for, or the start board when none was: a world without
// boards is said to have none, not to lack a start board nobody asked for.
std::string noBoardLine(const std::filesystem::path& path, const AnalysedWorld& world, std::optional<int> asked, int board) {
    std::string line = "boardatlas: ";
    line += printableText(path.string());
    const int count = world.table.count();
    if (count == 0 && !asked) return line + " has no boards\n";
    line += " has no board " + std::to_string(board);
    line += count == 0 ? " (it has no boards)" : count == 1 ? " (its only board is 0)"
                                                          : " (its boards are 0 to " + std::to_string(count - 1) + ")";
    line += '\n';
    return line;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string cannotWriteFileLine(const std::filesystem::path& file, std::string_view reason) {
    std::string line = "boardatlas: cannot write ";
    line += printableText(file.string());
    line += ": ";
    line += reason;
    line += '\n';
    return line;
}

}  // namespace

ColourImage drawPictureImage(const BoardPicture& picture, const ConsoleFont& font) {
    ColourImage image(picture.width * kCellPixelWidth, picture.height * kCellPixelHeight);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const PictureCell& cell = picture.at(x + 1, y + 1);
            drawCell(image, x * kCellPixelWidth, y * kCellPixelHeight, cell.character, cell.attribute, font);
        }
    return image;
}

std::string appendBoardPng(const AnalysedWorld& world, std::string_view title, int board, const ConsoleFont& font,
                           std::string& out) {
    const BoardContents* contents = world.contents.board(board);
    const BoardPicture picture = contents != nullptr ? drawBoardPicture(*contents) : BoardPicture{};
    const std::vector<PngText> texts = {
        {"Title", std::string(title)},
        {"Board", std::to_string(board) + ": " + world.table.boards[static_cast<std::size_t>(board)].name},
    };
    return appendPng(drawPictureImage(picture, font), texts, out);
}

int writeBoardPng(const std::filesystem::path& path, const PngRequest& request, std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    auto world = std::make_unique<AnalysedWorld>();
    auto font = std::make_unique<ConsoleFont>();
    if (const std::string line = readWorldAndFont(path, request.fontPath, bytes, *world, *font); !line.empty()) {
        err << line;
        return 1;
    }
    const int board = request.board.value_or(world->startBoard);
    if (!world->table.has(board)) {
        err << noBoardLine(path, *world, request.board, board);
        return 1;
    }
    std::string png;
    if (const std::string failure = appendBoardPng(*world, titleOf(bytes), board, *font, png); !failure.empty()) {
        err << "boardatlas: cannot make the image: " << failure << '\n';
        return 1;
    }
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return finishOutput(out, err);
}

std::string boardImageName(int board) {
    std::string digits = std::to_string(board);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return "BOARD-" + digits + ".png";
}

int writeAllBoardPngs(const std::filesystem::path& path, const std::filesystem::path& folder,
                      const std::string& fontPath, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    auto world = std::make_unique<AnalysedWorld>();
    auto font = std::make_unique<ConsoleFont>();
    if (const std::string line = readWorldAndFont(path, fontPath, bytes, *world, *font); !line.empty()) {
        err << line;
        return 1;
    }
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        err << cannotWriteFileLine(folder, fileErrorReason(errno));
        return 1;
    }
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
        // A file already there under the folder's name is named for what it is.
        const int openErrno = errno;
        struct stat info {};
        const bool other = openErrno == ENOTDIR && ::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
        err << cannotWriteFileLine(folder, other ? "not a folder (it is " + fileKindName(info.st_mode) + ")"
                                                 : fileErrorReason(openErrno));
        return 1;
    }
    const std::string title = titleOf(bytes);
    int status = 0;
    for (int board = 0; board < world->table.count() && status == 0; ++board) {
        const std::string name = boardImageName(board);
        std::string png;
        if (const std::string failure = appendBoardPng(*world, title, board, *font, png); !failure.empty()) {
            err << cannotWriteFileLine(folder / name, failure);
            status = 1;
            break;
        }
        // Opened inside the folder itself, never through a link, and only as
        // a regular file (a FIFO there neither blocks nor is written to).
        const int fd = ::openat(directory, name.c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            err << cannotWriteFileLine(folder / name, fileErrorReason(errno));
            status = 1;
            break;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            err << cannotWriteFileLine(folder / name, notRegularReason(info.st_mode));
            status = 1;
            break;
        }
        const bool wrote = writeAll(fd, png);
        const int writeErrno = errno;
        if (::close(fd) != 0 || !wrote) {
            err << cannotWriteFileLine(folder / name, fileErrorReason(wrote ? errno : writeErrno));
            // A cut-off image would pass for a whole one: it goes (the name
            // is ours, and a link put there since is removed, not followed).
            ::unlinkat(directory, name.c_str(), 0);
            status = 1;
        }
    }
    ::close(directory);
    return status;
}

}  // namespace ba
