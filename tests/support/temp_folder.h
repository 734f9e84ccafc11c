#pragma once
// A fresh folder under the system's temporary folder for a test, a benchmark
// or a tool, removed with everything in it when it goes away.

#include <filesystem>
#include <string>

namespace ba::testing {

struct TestWorld;

class TempFolder {
public:
    // Makes <temp>/<prefix>-XXXXXX; throws std::runtime_error when it cannot.
    explicit TempFolder(const std::string& prefix = "boardatlas");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder itself.
    const std::filesystem::path& path() const { return path_; }
    // Writes `world` as `fileName` in the folder (world_builder.h); returns its path.
    std::filesystem::path add(const std::string& fileName, const TestWorld& world);
    // Writes `bytes` as `fileName` in the folder; returns its path.
    std::filesystem::path addBytes(const std::string& fileName, const std::string& bytes);

private:
    std::filesystem::path path_;
};

// Writes `bytes` to `path`, replacing what was there; throws when it cannot.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace ba::testing
