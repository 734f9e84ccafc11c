#include "cli/path_check.h"

#include "world/world_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "world/zip_archive.h"

namespace ba {

namespace {

PathCheck failed(std::string reason) {
    PathCheck check;
    check.reason = std::move(reason);
    return check;
}

std::string reasonFor(int error) { return fileErrorReason(error); }

}  // namespace

PathCheck checkPath(const std::string& path, bool folderTaken) {
    if (path.empty()) return failed("no such file or folder");

    // stat first: a FIFO or a device is refused before anything opens it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return failed(reasonFor(errno));
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        if (!folderTaken) return failed(notRegularReason(info.st_mode));
        return failed("not a regular file or folder (it is " + fileKindName(info.st_mode) + ")");
    }

    // Open it to learn whether it can be read. O_NONBLOCK and O_NOCTTY keep a
    // path swapped for a FIFO or a terminal in between from blocking or
    // becoming the controlling terminal; fstat then checks what was opened.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (S_ISDIR(info.st_mode) ? O_DIRECTORY : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) return failed("cannot be read (permission denied)");
        return failed(reasonFor(error));
    }
    struct stat opened {};
    const bool sameKind = ::fstat(fd, &opened) == 0 && (opened.st_mode & S_IFMT) == (info.st_mode & S_IFMT);
    ::close(fd);
    if (!sameKind) return failed("changed while it was being checked");

    PathCheck check;
    check.ok = true;
    check.kind = S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::RegularFile;
    if (check.kind == PathKind::Folder && ::access(path.c_str(), X_OK) != 0) {
        // Listed but not entered: no file in it could be opened.
        return failed("cannot be entered (permission denied)");
    }
    return check;
}

PathCheck checkArchivePath(const std::string& path) {
    const std::optional<ArchivePath> inside = splitArchivePath(path);
    if (!inside) return {};
    ZipArchive archive;
    if (std::string reason = archive.open(inside->archive); !reason.empty()) return failed(std::move(reason));
    if (!archive.findWorld(inside->member)) return failed("no such world in the archive");
    PathCheck check;
    check.ok = true;
    return check;
}

}  // namespace ba
