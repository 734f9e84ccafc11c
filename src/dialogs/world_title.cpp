#include "dialogs/world_title.h"

#include "dialogs/read_only_file.h"

namespace ba {

namespace {

constexpr int kTitleOffset = 29;

}  // namespace

std::string readWorldTitle(const std::filesystem::path& path) {
    const std::string blank(kTitleSlot, ' ');
    ReadOnlyFile file(path);
    if (!file.isOpen()) return blank;

    file.seek(kTitleOffset);
    int length = static_cast<unsigned char>(file.readCharOrEof()[0]);
    if (length > kTitleSlot) length = kTitleSlot;
    std::string title;
    for (int i = 0; i < length; ++i) title += file.readCharOrEof();
    if (file.readFailed()) return blank;
    title.resize(kTitleSlot, ' ');
    return title;
}

}  // namespace ba
