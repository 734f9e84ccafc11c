#include "world/read_char_or_eof.h"

namespace ba {

std::string readCharOrEof(ByteReader& file) {
    constexpr char kEndOfFile = '\x1a';
    const char byte = static_cast<char>(file.readByte());
    // A read that met the end of the file, or found it there, leaves the
    // position past the end.
    if (file.position() > file.end()) return std::string(1, kEndOfFile);
    return std::string(1, byte);
}

}  // namespace ba
