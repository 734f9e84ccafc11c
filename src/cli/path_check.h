#pragma once
// Looks at a path given on the command line before the program relies on it,
// without blocking on a FIFO and without opening a device.

#include <string>

namespace ba {

enum class PathKind { RegularFile, Folder };

struct PathCheck {
    bool ok = false;
    PathKind kind = PathKind::RegularFile;
    std::string reason;  // when not ok: why, in a few words ("no such file or folder")
};

// Whether `path` exists, is a regular file or a folder (symbolic links
// followed) and can be read: a file opened for reading, a folder listed and
// entered. Worded as every reader of a world words it (world_file.h); for a
// caller that takes no folder (`folderTaken` false) anything but a folder or
// a regular file is "not a regular file (it is a FIFO)", as a world file is.
PathCheck checkPath(const std::string& path, bool folderTaken = true);

// Whether `path` names a world inside a zip archive ("GAME.ZIP/TOWN.ZZT",
// splitArchivePath): ok when the archive opens and holds that world; not ok
// with a reason when it does not; not ok with no reason when `path` goes
// through no archive.
PathCheck checkArchivePath(const std::string& path);

}  // namespace ba
