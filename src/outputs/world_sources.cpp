#include "outputs/world_sources.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "world/folder_listing.h"
#include "world/world_file.h"
#include "world/zip_archive.h"

namespace ba {

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

void WorldSources::forEach(const std::vector<std::string>& paths, const WorldVisitor& visit) {
    for (const std::string& path : paths) {
        foldersSeen_.clear();
        // The tree named: links inside it lead nowhere outside it.
        std::error_code error;
        tree_ = std::filesystem::canonical(path, error).native();
        if (error) tree_.clear();
        visitPath(path, false, visit);
    }
}

void WorldSources::report(std::string_view name, std::string_view error, const WorldVisitor& visit) {
    visit(WorldInput{name, {}, error});
}

void WorldSources::visitPath(const std::string& path, bool fromFolder, const WorldVisitor& visit) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        report(path, fileErrorReason(errno), visit);
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        if (fromFolder && (!options_.recursive || leadsOutOfTree(path))) return;
        visitFolder(path, {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}, visit);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        // Never opened: a FIFO would block, a device could act.
        report(path, notRegularReason(info.st_mode), visit);
        return;
    }

    // Opened as every world file is; it may have been replaced since the look.
    OpenedFile file;
    if (const std::string failure = file.open(path); !failure.empty()) {
        report(path, failure, visit);
        return;
    }
    if (!fromFolder && isZipArchive(file.fd(), path)) {
        visitArchive(path, file.release(), visit);
        return;
    }
    if (const std::string failure = readWhole(file, buffer_, options_.maxWorldBytes); !failure.empty()) {
        report(path, failure, visit);
        return;
    }
    visit(WorldInput{path, buffer_, {}});
}

bool WorldSources::leadsOutOfTree(const std::string& path) const {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) return true;
    if (!S_ISLNK(link.st_mode)) return false;  // a folder inside the folder that lists it
    std::error_code error;
    const std::string target = std::filesystem::canonical(path, error).native();
    if (error || tree_.empty()) return true;
    if (tree_ == "/") return false;
    return !(target == tree_ || (target.size() > tree_.size() && target.compare(0, tree_.size(), tree_) == 0 &&
                                 target[tree_.size()] == '/'));
}

void WorldSources::visitFolder(const std::string& path, FolderIdentity identity, const WorldVisitor& visit) {
    // A folder reached again through a link would list itself for ever.
    if (std::find(foldersSeen_.begin(), foldersSeen_.end(), identity) != foldersSeen_.end()) return;
    foldersSeen_.push_back(identity);

    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(path, error);
    const std::filesystem::directory_iterator end;
    while (!error && entries != end) {
        const std::filesystem::directory_entry& entry = *entries;
        std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (isWorldFileName(name) || (options_.recursive && entry.is_directory(typeError))) {
            names.push_back(std::move(name));
        }
        entries.increment(error);
    }
    if (error) {
        report(path, fileErrorReason(error.value()), visit);
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) visitPath(joinPath(path, name), true, visit);
}

void WorldSources::visitArchive(const std::string& path, int fd, const WorldVisitor& visit) {
    ZipArchive archive(ArchiveLimits{options_.maxWorldBytes, options_.maxArchiveBytes});
    if (const std::string failure = archive.open(fd); !failure.empty()) {
        report(path, failure, visit);
        return;
    }
    std::string shownName;
    for (const ArchiveMember& member : archive.worlds()) {
        shownName = path + ":" + member.name;
        if (const std::string failure = archive.read(member, buffer_); !failure.empty()) {
            report(shownName, failure, visit);
            continue;
        }
        visit(WorldInput{shownName, buffer_, {}});
    }
}

}  // namespace ba
