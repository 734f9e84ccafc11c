// Writes the atlas page of a world with its style sheet and script linked
// from the source tree instead of inline, for working on them: edit
// src/atlas/atlas_page.css or .js and reload the page, no build between.
//   atlas_dev WORLD PAGE.html SOURCE_FOLDER

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "atlas/html_atlas.h"

namespace {

// A file: URL for an absolute path, the characters a URL cannot hold escaped.
std::string fileUrl(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : std::filesystem::absolute(path).lexically_normal().string()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            url += ch;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: atlas_dev WORLD PAGE.html SOURCE_FOLDER\n");
        return 2;
    }
    std::string error;
    const std::unique_ptr<ba::AtlasWorld> world = ba::readAtlasWorld(argv[1], error);
    if (!world) {
        std::fputs(error.c_str(), stderr);
        return 1;
    }
    const std::filesystem::path atlas = std::filesystem::path(argv[3]) / "src" / "atlas";
    ba::AtlasAssets assets{fileUrl(atlas / "atlas_page.css"), fileUrl(atlas / "atlas_page.js")};
    std::string page;
    ba::appendAtlasPage(*world, page, assets);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "atlas_dev: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: style and script from %s\n", argv[2], atlas.c_str());
    return 0;
}
