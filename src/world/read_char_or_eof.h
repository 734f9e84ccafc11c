#pragma once
// The one-byte reader of the file picker.

#include <string>

#include "world/byte_reader.h"

namespace ba {

// The byte at the read position as a one-character string, the position
// moving one byte on. At or past the end of the file it gives character 26
// and still moves on; a byte 26 inside the file is just a byte.
std::string readCharOrEof(ByteReader& file);

}  // namespace ba
