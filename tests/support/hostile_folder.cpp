#include "support/hostile_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace ba::testing {

namespace fs = std::filesystem;

void makeFifo(const fs::path& path) {
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make a FIFO at " + path.string() + ": " + std::strerror(errno));
}

void addNonWorldEntries(const fs::path& folder) {
    makeFifo(folder / non_world::kFifo);
    fs::create_directory(folder / non_world::kFolder);
    fs::create_symlink(folder / non_world::kNowhere, folder / non_world::kDangling);
}

std::vector<std::string> linkFilesInto(const fs::path& source, const fs::path& folder,
                                       const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> made;
    std::error_code error;
    if (!fs::is_directory(source, error)) return made;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source, error)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || !wanted(name)) continue;
        const std::string first = name;
        for (int n = 2; fs::exists(fs::symlink_status(folder / name, error)); ++n) name = std::to_string(n) + first;
        fs::create_symlink(fs::absolute(entry.path()), folder / name);
        made.push_back(name);
    }
    return made;
}

}  // namespace ba::testing
