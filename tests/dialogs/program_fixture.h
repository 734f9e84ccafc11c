#pragma once
// A world with a board of talking objects for the program and search
// dialogs, made with the world builder and read back by the contents reader:
//
//   board 1 "Creatures"
//     object 1  @Guard at 10,5   every kind of line, references that lead
//                                 to itself, to @Door and nowhere
//     object 2  @Door at 20,5    a label :open on its third line
//     object 3  at 12,5           borrows the program of object 2
//     object 4  a scroll at 30,5 text, a centred line and a choice
//     object 5  at 40,5           no name, a line of control bytes
//   board 2 "Empty field"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "console/text_screen.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "world/board_table.h"
#include "world/contents_reader.h"
#include "world/world_reader.h"

namespace ba::testing {

// Object 1's program, line by line (1-based as on screen).
inline const std::string kGuardProgram =
    "@Guard\r"             // 1 name
    ":start\r"             // 2 label
    "#send door:open\r"    // 3 command, to @Door's :open
    "#zap start\r"         // 4 command, its own :start
    "/n?e\r"               // 5 movement
    "$A centred line\r"    // 6 centred
    "!start;Go back\r"     // 7 choice, its own :start
    "'a comment\r"         // 8 comment
    "Hello there\r"        // 9 text
    "#send nobody:open\r"  // 10 no object named nobody
    "#send nowhere\r"      // 11 no label :nowhere
    "\r"                   // 12 an empty text line
    ":end\r";              // 13 label

inline const std::string kDoorProgram = "@Door\r#end\r:open\r#die\r";
inline const std::string kScrollProgram = "$Old scroll\rRead me, traveller.\r#end\r!last;Read on\r:last\rThe end.\r";
// Bytes that act on a console when printed: bell, tab, line feed, form feed,
// carriage return is the line's end, 28..31 move the cursor; and 0 and 255.
inline const std::string kControlLine = std::string("\x07\x09\x0A\x0B\x0C\x1C\x1D\x1E\x1F", 9) + '\0' + "\xFF";

struct ProgramWorld {
    BoardTable table;
    WorldContents contents;
};

inline TestWorld programTestWorld() {
    TestWorld world = smallWorld();
    world.boards.resize(3);
    world.boards[1] = board("Creatures");
    world.boards[2] = board("Empty field");
    TestBoard& creatures = world.boards[1];
    creatures.tiles = {{10, 5, element::Object, 0x0F}, {20, 5, element::Object, 0x0E}, {12, 5, element::Object, 0x0D},
                       {30, 5, 10, 0x0F}, {40, 5, element::Object, 0x0B}};
    auto at = [](std::uint8_t x, std::string program) {
        TestObject object;
        object.x = x;
        object.y = 5;
        object.program = std::move(program);
        return object;
    };
    const TestObject guard = at(10, kGuardProgram);
    const TestObject door = at(20, kDoorProgram);
    TestObject borrower = at(12, "");
    borrower.programLength = -2;
    const TestObject scroll = at(30, kScrollProgram);
    const TestObject nameless = at(40, "#cycle 1\r" + kControlLine + "\r");
    creatures.objects = {guard, door, borrower, scroll, nameless};
    return world;
}

inline ProgramWorld readProgramWorld(const TestWorld& world) {
    const std::string file = encodeWorld(world);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    ProgramWorld read;
    std::int16_t start = 0;
    loadWorld(bytes, read.table, start);
    read.contents = readWorldContents(bytes);
    return read;
}

}  // namespace ba::testing
