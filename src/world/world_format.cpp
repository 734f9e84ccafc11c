#include "world/world_format.h"

#include <cstdio>

namespace ba {

WorldFormat formatOfMarker(std::uint8_t first, std::uint8_t second) {
    return first == world_format::kSuperMarker[0] && second == world_format::kSuperMarker[1] ? WorldFormat::Super
                                                                                            : WorldFormat::Zzt;
}

namespace {

bool isMarker(const std::uint8_t (&marker)[2], std::uint8_t first, std::uint8_t second) {
    return first == marker[0] && second == marker[1];
}

std::string byteCount(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

}  // namespace

std::string notAWorldReason(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    const std::uint64_t zztHeader = static_cast<std::uint64_t>(world_format::kZzt.firstRecord);
    if (fileSize < 2 || head.size() < 2) {
        return "not a world: " + byteCount(fileSize) + ", shorter than a world's header (" +
               std::to_string(zztHeader) + " bytes)";
    }
    const std::uint8_t first = head[0];
    const std::uint8_t second = head[1];
    const bool zzt = isMarker(world_format::kZztMarker, first, second);
    if (!zzt && !isMarker(world_format::kSuperMarker, first, second)) {
        char bytes[8];
        std::snprintf(bytes, sizeof bytes, "%02X %02X", first, second);
        return std::string("not a world: its first two bytes are ") + bytes +
               ", neither FF FF (ZZT) nor FE FF (Super ZZT)";
    }
    const FormatDescription& format = zzt ? world_format::kZzt : world_format::kSuper;
    const auto header = static_cast<std::uint64_t>(format.firstRecord);
    if (fileSize < header) {
        return "not a world: " + byteCount(fileSize) + ", shorter than " + (zzt ? "a ZZT" : "a Super ZZT") +
               " world's header (" + std::to_string(header) + " bytes)";
    }
    return {};
}

}  // namespace ba
