#include "outputs/json_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/strict_json.h"
#include "support/world_builder.h"
#include "support/zip_builder.h"
#include "support/shared_worlds.h"
#include "world/world_format.h"

namespace ba {
namespace {

using testing::board;
using testing::JsonValue;
using testing::parseStrictJson;
using testing::TempFolder;
using testing::TestWorld;

const std::filesystem::path kWorlds = testing::sharedWorlds();

struct JsonRun {
    int status = 0;
    std::vector<JsonValue> lines;
    std::string err;
};

JsonValue parsed(const std::string& line) {
    testing::JsonParseResult result = parseStrictJson(line);
    if (!result.value) ADD_FAILURE() << result.error << " in " << line.substr(0, 400);
    return result.value ? *result.value : JsonValue{};
}

JsonRun runJson(const std::vector<std::string>& paths, JsonOptions options = {}) {
    std::ostringstream out;
    std::ostringstream err;
    JsonRun run;
    run.status = writeJsonLines(paths, options, out, err);
    for (const std::string& line : testing::jsonLines(out.str())) run.lines.push_back(parsed(line));
    run.err = err.str();
    return run;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TestWorld worldOf(std::vector<testing::TestBoard> boards, std::int16_t startBoard = 0) {
    TestWorld world;
    world.boards = std::move(boards);
    world.startBoard = startBoard;
    return world;
}

std::vector<long long> integers(const JsonValue& list) {
    std::vector<long long> values;
    for (const JsonValue& item : list.items) values.push_back(item.integer());
    return values;
}

// Where a world's line contradicts itself: its boards' exits against its
// faults, wraps and reachable boards, which must all come from one reading of
// each board. "" when they agree, otherwise the first contradiction.
std::string contradiction(const JsonValue& world) {
    static const char* const kVia[] = {"north", "south", "west", "east"};
    const JsonValue& boards = world["boards"];
    const auto count = static_cast<long long>(boards.size());
    const auto exitOf = [&](long long board, const std::string& via) -> long long {
        for (int k = 0; k < 4; ++k)
            if (via == kVia[k]) return boards[static_cast<std::size_t>(board)]["exits"][static_cast<std::size_t>(k)].integer();
        return -1;
    };
    const auto listed = [&](const char* key, long long board, const char* via, long long to, const char* kind) {
        for (const JsonValue& link : world[key].items)
            if (link["board"].integer() == board && link["via"].text == via && link["to"].integer() == to &&
                (kind == nullptr || link["kind"].text == kind))
                return true;
        return false;
    };
    for (const char* key : {"faults", "wraps"}) {
        for (const JsonValue& link : world[key].items) {
            const long long board = link["board"].integer();
            const std::string& via = link["via"].text;
            if (via == "passage" || board < 0 || board >= count) continue;
            if (exitOf(board, via) != link["to"].integer())
                return std::string(key) + " name board " + std::to_string(board) + "'s " + via + " exit as " +
                       std::to_string(link["to"].integer()) + ", its exits as " + std::to_string(exitOf(board, via));
        }
    }
    std::vector<bool> reachable(static_cast<std::size_t>(count), false);
    for (long long board : integers(world["reachable"]))
        if (board >= 0 && board < count) reachable[static_cast<std::size_t>(board)] = true;
    for (long long board = 0; board < count; ++board) {
        for (int k = 0; k < 4; ++k) {
            const long long to = boards[static_cast<std::size_t>(board)]["exits"][static_cast<std::size_t>(k)].integer();
            const std::string where = "board " + std::to_string(board) + "'s " + kVia[k] + " exit to " + std::to_string(to);
            if (to == 0) continue;
            if (to >= count && !listed("faults", board, kVia[k], to, "missing-board"))
                return where + " is no missing-board fault";
            if (to == board && !listed("wraps", board, kVia[k], to, nullptr)) return where + " is no wrap";
            // Board 0's own exits lead on only when a passage leads onto it.
            if (board > 0 && to < count && reachable[static_cast<std::size_t>(board)] &&
                !reachable[static_cast<std::size_t>(to)])
                return where + " leaves a reachable board for one that is not";
        }
    }
    return {};
}

// The fixed keys of a world object, with the right kinds of value.
void expectWorldShape(const JsonValue& world) {
    const std::string file = world.has("file") ? world["file"].text : "?";
    ASSERT_EQ(world["schema"].integer(), 1) << file;
    ASSERT_EQ(world["file"].type, JsonValue::Type::String);
    if (world.has("error")) return;
    EXPECT_EQ(world["title"].type, JsonValue::Type::String) << file;
    const JsonValue& boards = world["boards"];
    EXPECT_EQ(world["boardCount"].integer(), static_cast<long long>(boards.size())) << file;
    world["startBoard"].integer();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const JsonValue& b = boards[i];
        EXPECT_EQ(b["number"].integer(), static_cast<long long>(i)) << file;
        EXPECT_EQ(b["name"].type, JsonValue::Type::String);
        EXPECT_EQ(b["nameHex"].type, JsonValue::Type::String);
        b["size"].integer();
        EXPECT_EQ(b["exits"].size(), 4u);
        for (const JsonValue& passage : b["passages"].items) {
            passage["x"].integer();
            passage["y"].integer();
            passage["to"].integer();
            const JsonValue& lands = passage["lands"];
            if (!lands.isNull()) {
                EXPECT_GE(lands["x"].integer(), 1) << file;
                EXPECT_GE(lands["y"].integer(), 1) << file;
            }
        }
        const long long objects = b["objects"].integer();
        EXPECT_LE(static_cast<long long>(b["named"].size()), objects) << file;
        for (const JsonValue& named : b["named"].items) {
            named["x"].integer();
            named["y"].integer();
            EXPECT_EQ(named["name"].type, JsonValue::Type::String) << file;
            EXPECT_FALSE(named["name"].text.empty()) << file;
        }
        for (const JsonValue& reference : b["references"].items) {
            reference["x"].integer();
            reference["y"].integer();
            EXPECT_GE(reference["line"].integer(), 1) << file;
            EXPECT_FALSE(reference["text"].text.empty()) << file;
            EXPECT_EQ(reference["found"].type, JsonValue::Type::Bool) << file;
        }
        // Super ZZT's boards have no dark flag.
        EXPECT_EQ(b["dark"].type, world["format"].text == "super" ? JsonValue::Type::Null : JsonValue::Type::Bool);
        const JsonValue& damaged = b["damaged"];
        if (!damaged.isNull()) {
            damaged["offset"].integer();
            EXPECT_EQ(damaged["reason"].type, JsonValue::Type::String);
        }
        // One walk entry per exit that leads anywhere, in the order north,
        // south, west, east, to where "exits" says, then one per passage in
        // the order of "passages": both come from the one reading of the
        // board, a damaged one too.
        std::vector<std::pair<std::string, long long>> expected;
        static const char* const kExitVia[] = {"north", "south", "west", "east"};
        for (std::size_t k = 0; k < b["exits"].size() && k < 4; ++k)
            if (b["exits"][k].integer() != 0) expected.emplace_back(kExitVia[k], b["exits"][k].integer());
        for (const JsonValue& passage : b["passages"].items) expected.emplace_back("passage", passage["to"].integer());
        std::vector<std::pair<std::string, long long>> walked;
        for (const JsonValue& link : b["walk"].items) walked.emplace_back(link["via"].text, link["to"].integer());
        EXPECT_EQ(walked, expected) << file << " board " << i;
        for (const JsonValue& link : b["walk"].items) {
            const std::string& state = link["state"].text;
            EXPECT_TRUE(state == "open" || state == "behind" || state == "walled-off") << state;
            EXPECT_EQ(link["reasons"].size() > 0, state == "behind") << file;
            EXPECT_EQ(link.has("x"), link["via"].text == "passage") << file;
        }
        const std::string& reached = b["reached"].text;
        EXPECT_TRUE(reached == "walkable" || reached == "behind" || reached == "walled-off" || reached == "unreachable")
            << reached;
    }
    for (const JsonValue& key : world["keys"].items) {
        EXPECT_LT(key["board"].integer(), static_cast<long long>(boards.size())) << file;
        EXPECT_FALSE(key["colour"].text.empty()) << file;
    }
    EXPECT_EQ(world["layout"]["start"].integer(), world["startBoard"].integer());
    for (const JsonValue& place : world["layout"]["placed"].items) {
        place["board"].integer();
        place["row"].integer();
        place["column"].integer();
    }
    for (const JsonValue& wrap : world["wraps"].items) {
        EXPECT_FALSE(wrap.has("kind"));
        EXPECT_EQ(wrap["board"].integer(), wrap["to"].integer());
        EXPECT_EQ(wrap.has("x"), wrap["via"].text == "passage");
    }
    for (const JsonValue& fault : world["faults"].items) {
        const std::string& kind = fault["kind"].text;
        EXPECT_TRUE(kind == "one-way" || kind == "missing-board" || kind == "placed-apart") << kind;
        const std::string& via = fault["via"].text;
        EXPECT_TRUE(via == "north" || via == "south" || via == "west" || via == "east" || via == "passage") << via;
        EXPECT_EQ(fault.has("x"), via == "passage");
        fault["board"].integer();
        fault["to"].integer();
    }
    integers(world["reachable"]);
    integers(world["unreachable"]);
    EXPECT_EQ(contradiction(world), "") << file;
}

TEST(JsonOutput, EveryRealWorldGivesOneStrictlyValidObject) {
    if (!std::filesystem::exists(kWorlds)) {
        GTEST_SKIP() << "no real world files at " << kWorlds << "; they are kept beside the project, not in it";
    }
    const JsonRun run = runJson({kWorlds.string()}, {true});
    EXPECT_EQ(run.status, 0);
    EXPECT_GT(run.lines.size(), 70u);
    for (const JsonValue& world : run.lines) expectWorldShape(world);
}

struct ClassicWorld {
    const char* file;
    long long boards;
    std::vector<long long> unreachable;
    std::size_t faults;
    std::size_t wraps;
};

TEST(JsonOutput, ClassicWorldsKeyFields) {
    if (!std::filesystem::exists(kWorlds)) {
        GTEST_SKIP() << "no real world files at " << kWorlds << "; they are kept beside the project, not in it";
    }
    const ClassicWorld worlds[] = {
        {"DEMO30.ZZT", 16, {}, 0, 0}, {"TIMMY30.ZZT", 6, {}, 0, 0}, {"TOUR30.ZZT", 12, {}, 6, 4},
        {"TOWN30.ZZT", 34, {25}, 18, 0}, {"playtest.ZZT", 1, {}, 0, 0},
    };
    for (const ClassicWorld& expected : worlds) {
        const std::string path = (kWorlds / "classic" / expected.file).string();
        const JsonRun run = runJson({path});
        ASSERT_EQ(run.lines.size(), 1u);
        const JsonValue& world = run.lines[0];
        EXPECT_EQ(world["file"].text, path);
        EXPECT_EQ(world["boardCount"].integer(), expected.boards) << expected.file;
        EXPECT_EQ(world["boards"].size(), static_cast<std::size_t>(expected.boards)) << expected.file;
        EXPECT_EQ(integers(world["unreachable"]), expected.unreachable) << expected.file;
        EXPECT_EQ(world["reachable"].size() + world["unreachable"].size(), static_cast<std::size_t>(expected.boards));
        EXPECT_EQ(world["faults"].size(), expected.faults) << expected.file;
        EXPECT_EQ(world["wraps"].size(), expected.wraps) << expected.file;
        EXPECT_FALSE(world.has("warning")) << expected.file;
    }

    // One world in detail.
    const JsonRun run = runJson({(kWorlds / "classic" / "TOWN30.ZZT").string()});
    const JsonValue& town = run.lines.at(0);
    EXPECT_EQ(town["title"].text, "TOWN");
    EXPECT_EQ(town["startBoard"].integer(), 1);
    const JsonValue& roomOne = town["boards"][1];
    EXPECT_EQ(roomOne["name"].text, "Room One");
    EXPECT_EQ(roomOne["nameHex"].text, "526F6F6D204F6E65");
    EXPECT_EQ(roomOne["size"].integer(), 2387);
    EXPECT_EQ(integers(roomOne["exits"]), (std::vector<long long>{6, 9, 3, 4}));
    ASSERT_EQ(roomOne["passages"].size(), 2u);
    EXPECT_EQ(roomOne["passages"][0]["x"].integer(), 15);
    EXPECT_EQ(roomOne["passages"][0]["y"].integer(), 10);
    EXPECT_EQ(roomOne["passages"][0]["to"].integer(), 2);
    EXPECT_EQ(roomOne["passages"][1]["to"].integer(), 23);
    // Outside of castle: only the way south and the passage can be walked to.
    const JsonValue& outside = town["boards"][8];
    ASSERT_EQ(outside["walk"].size(), 4u);
    EXPECT_EQ(outside["walk"][0]["via"].text, "north");
    EXPECT_EQ(outside["walk"][0]["state"].text, "walled-off");
    EXPECT_EQ(outside["walk"][1]["state"].text, "open");
    EXPECT_EQ(outside["walk"][2]["state"].text, "walled-off");
    EXPECT_EQ(outside["walk"][3]["state"].text, "open");
    // The prison is reached only through the guard station's passage, behind an object.
    EXPECT_EQ(town["boards"][21]["reached"].text, "behind");
    EXPECT_EQ(town["boards"][20]["walk"][3]["reasons"][0].text, "object");
    EXPECT_EQ(town["boards"][25]["reached"].text, "unreachable");
    EXPECT_EQ(town["keys"][0]["colour"].text, "cyan");
    EXPECT_EQ(town["keys"][0]["board"].integer(), 0);
    EXPECT_EQ(roomOne["passages"][0]["lands"]["x"].integer(), 30);  // on board 2's passage back
    EXPECT_EQ(roomOne["passages"][0]["lands"]["y"].integer(), 22);
    EXPECT_EQ(roomOne["objects"].integer(), 4);
    ASSERT_EQ(roomOne["named"].size(), 1u);
    EXPECT_EQ(roomOne["named"][0]["x"].integer(), 30);
    EXPECT_EQ(roomOne["named"][0]["y"].integer(), 15);
    EXPECT_EQ(roomOne["named"][0]["name"].text, "Town of ZZT");
    EXPECT_TRUE(town["boards"][5]["dark"].boolean);  // the cave
    const JsonValue& oneWay = town["faults"][0];
    EXPECT_EQ(oneWay["kind"].text, "one-way");
    EXPECT_EQ(oneWay["board"].integer(), 8);
    EXPECT_EQ(oneWay["via"].text, "north");
    EXPECT_EQ(oneWay["to"].integer(), 10);
    // The start board at the origin, Room One's west neighbour left of it.
    const JsonValue& placed = town["layout"]["placed"];
    EXPECT_EQ(placed[0]["board"].integer(), 1);
    EXPECT_EQ(placed[0]["row"].integer(), 0);
    EXPECT_EQ(placed[0]["column"].integer(), 0);
    bool westFound = false;
    for (const JsonValue& place : placed.items) {
        if (place["board"].integer() != 3) continue;
        westFound = true;
        EXPECT_EQ(place["row"].integer(), 0);
        EXPECT_EQ(place["column"].integer(), -1);
    }
    EXPECT_TRUE(westFound);
}

TEST(JsonOutput, MutatedWorldsAlwaysGiveStrictJson) {
    TestWorld super = worldOf({board("Title"), board("A", {0, 2, 0, 3}), board("B", {1, 1, 0, 0}), board("C")});
    super.format = WorldFormat::Super;
    testing::addPassage(super.boards[3], 90, 70, 1);
    std::vector<std::string> bases = {
        testing::encodeWorld(worldOf({board("Title"), board("A", {0, 2, 0, 3}), board("B", {1, 0, 0, 0}), board("C")})),
        testing::encodeWorld(super)};
    // The project's own sample worlds, always there; the real ones beside
    // the project when they are.
    for (const char* name : {"ATLAS.ZZT", "CITY.ZZT", "TANGLE.ZZT", "WILDS.SZT"}) {
        bases.push_back(readBytes(testing::examplesFolder() / name));
    }
    if (std::filesystem::exists(kWorlds)) {
        for (const char* name : {"DEMO30.ZZT", "TIMMY30.ZZT", "TOUR30.ZZT", "TOWN30.ZZT", "playtest.ZZT"}) {
            bases.push_back(readBytes(kWorlds / "classic" / name));
        }
    }
    std::mt19937 random(20240613);
    JsonWorldWriter writer;
    std::string line;
    // Mutants that still hold boards to write, and those whose start board
    // still lays out a map: a corpus of mutants that all broke at the header
    // would test the error paths alone.
    int withBoards = 0;
    int withMap = 0;
    int mutants = 0;
    for (const std::string& base : bases) {
        for (int round = 0; round < 400; ++round) {
            std::string bytes = base;
            std::uniform_int_distribution<std::size_t> anywhere(0, bytes.size() - 1);
            const int kind = round % 4;
            if (kind == 0) {  // a few random bytes anywhere
                for (int k = 0; k < 1 + round % 7; ++k) bytes[anywhere(random)] = static_cast<char>(random());
            } else if (kind == 1) {  // the header: counts, start board, title length
                const std::size_t at = std::uniform_int_distribution<std::size_t>(0, 60)(random);
                bytes[at] = static_cast<char>(random());
            } else if (kind == 2) {  // a board record's size or name length
                const std::size_t first = bytes[0] == '\xFE' ? 1024 : 512;
                const std::size_t at = first + std::uniform_int_distribution<std::size_t>(0, 2)(random);
                if (at < bytes.size()) bytes[at] = static_cast<char>(random());
                bytes[anywhere(random)] = static_cast<char>(0xFF);
            } else {  // cut off anywhere
                bytes.resize(anywhere(random));
            }
            line.clear();
            writer.appendWorld(line, "MUTANT.ZZT",
                               {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.back(), '\n');
            ASSERT_EQ(line.find('\n'), line.size() - 1);
            const testing::JsonParseResult result = parseStrictJson(line);
            ASSERT_TRUE(result.value) << result.error << " (round " << round << ")";
            ++mutants;
            const std::string notAWorld =
                notAWorldReason({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
            if (!notAWorld.empty()) {
                EXPECT_EQ((*result.value)["error"].text, notAWorld);
                continue;
            }
            expectWorldShape(*result.value);
            if ((*result.value)["boards"].size() > 0) ++withBoards;
            if ((*result.value)["layout"]["placed"].size() > 1) ++withMap;
        }
    }
    EXPECT_GT(withBoards, mutants / 2) << withBoards << " of " << mutants << " mutants hold boards";
    EXPECT_GT(withMap, mutants / 8) << withMap << " of " << mutants << " mutants lay out a map of two boards or more";
}

TEST(JsonOutput, NamesAreEscapedGlyphsAndHexIsTheStoredBytes) {
    TestWorld world;
    world.title = std::string("T\x01\"\\\xE9", 5);
    world.boards = {board(std::string("\x00\x1b[31m\x07", 7)), board("say \"hi\" \\o/"), board("\x80\xB2\xFE\xFF")};
    TempFolder folder;
    const JsonRun run = runJson({folder.add("NAMES.ZZT", world).string()});
    ASSERT_EQ(run.lines.size(), 1u);
    const JsonValue& w = run.lines[0];
    EXPECT_EQ(w["title"].text, "T☺\"\\Θ");
    EXPECT_EQ(w["titleHex"].text, "5401225CE9");
    EXPECT_EQ(w["boards"][0]["name"].text, " ←[31m•");
    EXPECT_EQ(w["boards"][0]["nameHex"].text, "001B5B33316D07");
    EXPECT_EQ(w["boards"][1]["name"].text, "say \"hi\" \\o/");
    EXPECT_EQ(w["boards"][2]["name"].text, "Ç▓■\xC2\xA0");
    EXPECT_EQ(w["boards"][2]["nameHex"].text, "80B2FEFF");
}

// An object at x,y running program (or, with a length, borrowing another's).
testing::TestObject object(std::uint8_t x, std::uint8_t y, std::string program,
                           std::optional<std::int16_t> length = {}) {
    testing::TestObject made;
    made.x = x;
    made.y = y;
    made.program = std::move(program);
    made.programLength = length;
    return made;
}

// Each object with an "@name", in object order; a borrower under the name of
// the program it runs; the name's bytes as glyphs, never as control codes.
TEST(JsonOutput, NamedObjectsListTheirPlaceAndName) {
    testing::TestBoard hall = board("Hall");
    hall.objects = {
        object(5, 6, "@Guard\r#end\r"),
        object(7, 8, "#end\r@NotAName\r"),
        object(9, 10, "", -1),
        object(11, 12, std::string("@\x1b[2J\x07\"x\"\r", 9)),
        object(13, 14, "@\r"),
        object(15, 16, "", -77),
    };
    TempFolder folder;
    const JsonRun run = runJson({folder.add("NAMED.ZZT", worldOf({board("Title"), hall})).string()});
    ASSERT_EQ(run.lines.size(), 1u);
    const JsonValue& b = run.lines[0]["boards"][1];
    EXPECT_EQ(b["objects"].integer(), 7);
    ASSERT_EQ(b["named"].size(), 3u);
    const std::tuple<long long, long long, std::string> expected[] = {
        {5, 6, "Guard"}, {9, 10, "Guard"}, {11, 12, "←[2J•\"x\""}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b["named"][i]["x"].integer(), std::get<0>(expected[i])) << i;
        EXPECT_EQ(b["named"][i]["y"].integer(), std::get<1>(expected[i])) << i;
        EXPECT_EQ(b["named"][i]["name"].text, std::get<2>(expected[i])) << i;
    }
    EXPECT_EQ(run.lines[0]["boards"][0]["named"].size(), 0u);
}

// Each line that sends to a label, as written, with the tile of the object
// that runs it and whether the label is there: after a movement, cut as the
// game cuts a long word, from a borrowed program, and nowhere.
TEST(JsonOutput, ReferencesListEachLabelSentToAndWhetherItIsThere) {
    testing::TestBoard hall = board("Hall");
    hall.objects = {
        object(5, 6, "@boss\r/i#l:do\r#send nowhere\r!abcdefghijklmnopqrstuvwxyz;Long\r:abcdefghijklmnopqrst\r"),
        object(7, 8, "@l\r#end\r:do\r?n#t0:do\r"),
        object(9, 10, "", -2),
    };
    TempFolder folder;
    const JsonRun run = runJson({folder.add("REFS.ZZT", worldOf({board("Title"), hall})).string()});
    ASSERT_EQ(run.lines.size(), 1u);
    expectWorldShape(run.lines[0]);
    const JsonValue& references = run.lines[0]["boards"][1]["references"];
    const std::tuple<long long, long long, long long, std::string, bool> expected[] = {
        {5, 6, 2, "l:do", true},
        {5, 6, 3, "nowhere", false},
        {5, 6, 4, "abcdefghijklmnopqrstuvwxyz", true},
        {7, 8, 4, "t0:do", false},
        {9, 10, 4, "t0:do", false},
    };
    ASSERT_EQ(references.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [x, y, line, text, found] = expected[i];
        EXPECT_EQ(references[i]["x"].integer(), x) << i;
        EXPECT_EQ(references[i]["y"].integer(), y) << i;
        EXPECT_EQ(references[i]["line"].integer(), line) << i;
        EXPECT_EQ(references[i]["text"].text, text) << i;
        EXPECT_EQ(references[i]["found"].boolean, found) << i;
    }
    EXPECT_EQ(run.lines[0]["boards"][0]["references"].size(), 0u);
}

// The title is the header's 20-byte field whatever its length byte claims.
TEST(JsonOutput, TheTitleIsTheHeadersTwentyByteField) {
    const struct {
        int lengthByte;
        std::string titleHex;
    } cases[] = {
        {6, "544F574E3032"},
        {20, "544F574E30320000000000000000000000000000"},
        {25, "544F574E30320000000000000000000000000000"},  // not the flag behind the field
        {255, "544F574E30320000000000000000000000000000"},
        {0, ""},
    };
    TestWorld world = worldOf({board("Title")});
    world.title = "TOWN02";
    world.flags = {"SECRET"};
    for (const auto& c : cases) {
        std::string bytes = testing::encodeWorld(world);
        bytes[29] = static_cast<char>(c.lengthByte);
        TempFolder folder;
        const JsonRun run = runJson({folder.addBytes("T.ZZT", bytes).string()});
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_EQ(run.lines[0]["titleHex"].text, c.titleHex) << "length byte " << c.lengthByte;
    }
}

TEST(JsonOutput, ErrorsNotWorldsAndExitStatus) {
    TempFolder folder;
    const std::string good = folder.add("GOOD.ZZT", worldOf({board("Title"), board("One")})).string();
    std::string odd = testing::encodeWorld(worldOf({board("Title")}));
    odd[0] = 'Z';
    odd[1] = 'Z';
    const std::string marked = folder.addBytes("ODD.ZZT", odd).string();
    TestWorld super = worldOf({board("Title")});
    super.format = WorldFormat::Super;
    const std::string superPath = folder.add("SUPER.ZZT", super).string();
    // ZZT's layout under Super ZZT's marker: shorter than its header.
    std::string shortSuper = odd;
    shortSuper[0] = '\xFE';
    shortSuper[1] = '\xFF';
    const std::string shortSuperPath = folder.addBytes("SHORT.SZT", shortSuper).string();
    const std::string missing = (folder.path() / "MISSING.ZZT").string();
    const std::string empty = folder.addBytes("EMPTY.ZZT", "").string();

    const JsonRun fine = runJson({good, superPath});
    EXPECT_EQ(fine.status, 0);
    ASSERT_EQ(fine.lines.size(), 2u);
    // FE FF is Super ZZT's marker, read by its own layout.
    EXPECT_FALSE(fine.lines[1].has("error"));
    EXPECT_EQ(fine.lines[1]["format"].text, "super");
    EXPECT_EQ(fine.lines[0]["format"].text, "zzt");

    // A file that cannot be read and one that cannot be a world alike: an
    // error object each, the run going on, exit status 1.
    const JsonRun failing = runJson({missing, marked, empty, shortSuperPath, good});
    EXPECT_EQ(failing.status, 1);
    ASSERT_EQ(failing.lines.size(), 5u);
    EXPECT_EQ(failing.lines[0]["file"].text, missing);
    EXPECT_EQ(failing.lines[0]["error"].text, "no such file or folder");
    EXPECT_EQ(failing.lines[1]["file"].text, marked);
    EXPECT_EQ(failing.lines[1]["error"].text,
              "not a world: its first two bytes are 5A 5A, neither FF FF (ZZT) nor FE FF (Super ZZT)");
    EXPECT_EQ(failing.lines[2]["error"].text, "not a world: 0 bytes, shorter than a world's header (512 bytes)");
    EXPECT_EQ(failing.lines[3]["error"].text, "not a world: " + std::to_string(shortSuper.size()) +
                                                   " bytes, shorter than a Super ZZT world's header (1024 bytes)");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(failing.lines[i].size(), 3u) << i;  // schema, file, error and nothing else
        EXPECT_EQ(failing.lines[i]["schema"].integer(), 1);
    }
    EXPECT_EQ(failing.lines[4]["boards"][1]["name"].text, "One");  // the run went on

    // A marker one byte off either byte of FF FF is none; the board count is
    // the stored one plus one, whatever the file holds.
    const struct {
        std::uint8_t first, second;
        std::int16_t lastBoard;
        bool world;
        int storedCount;
    } markers[] = {
        {0xFF, 0xFF, 1, true, 2},
        {0xFF, 0xFE, 1, false, 0},
        {0xFE, 0xFE, 1, false, 0},
        {0x7F, 0xFF, 1, false, 0},
        {0xFF, 0xFF, 4, true, 5},  // claims more boards than it holds
        {0xFF, 0xFF, 200, true, 201},
    };
    for (const auto& m : markers) {
        TestWorld world = worldOf({board("Title"), board("One")});
        world.lastBoard = m.lastBoard;
        std::string bytes = testing::encodeWorld(world);
        bytes[0] = static_cast<char>(m.first);
        bytes[1] = static_cast<char>(m.second);
        const JsonRun run = runJson({folder.addBytes("MARK.ZZT", bytes).string()});
        ASSERT_EQ(run.lines.size(), 1u);
        const JsonValue& w = run.lines[0];
        SCOPED_TRACE(int{m.first} * 256 + m.second);
        EXPECT_EQ(run.status, m.world ? 0 : 1);
        ASSERT_EQ(w.has("error"), !m.world);
        EXPECT_FALSE(w.has("warning"));
        if (!m.world) continue;
        EXPECT_EQ(w["format"].text, "zzt");
        EXPECT_EQ(w["storedBoardCount"].integer(), m.storedCount);
        EXPECT_EQ(w["boards"][1]["name"].text, "One");
    }
}

TEST(JsonOutput, SuperZztWorldsGiveTheSameKeysAtTheirOwnSize) {
    TestWorld world = worldOf({board("Title"), board("Field", {1, 1, 0, 2}), board("Cave", {0, 0, 1, 0})}, 1);
    world.format = WorldFormat::Super;
    world.title = "Forest";
    testing::addPassage(world.boards[1], 96, 80, 2);
    testing::addPassage(world.boards[2], 61, 26, 9);
    TempFolder folder;
    folder.add("FOREST.SZT", world);
    folder.add("TOWN.ZZT", worldOf({board("Title")}));
    folder.addBytes("NOTES.TXT", "x");
    const auto zip = folder.path() / "set.zip";
    testing::writeZip(zip, {{"sub/FOREST.SZT", testing::encodeWorld(world)}, {"README.TXT", "x"}});

    const JsonRun run = runJson({folder.path().string(), zip.string()});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 3u);  // FOREST.SZT, TOWN.ZZT, the archive's member
    const JsonValue& w = run.lines[0];
    expectWorldShape(w);
    EXPECT_EQ(w["file"].text, (folder.path() / "FOREST.SZT").string());
    EXPECT_EQ(w["format"].text, "super");
    EXPECT_EQ(w["marker"].text, "FEFF");
    EXPECT_FALSE(w.has("warning"));
    EXPECT_EQ(w["title"].text, "Forest");
    EXPECT_EQ(w["boardCount"].integer(), 3);
    EXPECT_EQ(w["startBoard"].integer(), 1);
    EXPECT_EQ(w["boards"][0]["offset"].integer(), 1024);
    EXPECT_EQ(w["boards"][1]["name"].text, "Field");
    EXPECT_EQ(integers(w["boards"][1]["exits"]), (std::vector<long long>{1, 1, 0, 2}));
    const JsonValue& passage = w["boards"][1]["passages"][0];
    EXPECT_EQ(passage["x"].integer(), 96);
    EXPECT_EQ(passage["y"].integer(), 80);
    EXPECT_EQ(passage["to"].integer(), 2);
    EXPECT_TRUE(passage.has("lands"));
    EXPECT_TRUE(w["boards"][1]["damaged"].isNull());
    EXPECT_TRUE(w["boards"][1]["dark"].isNull());
    // Field's north and south exits lead to itself: it wraps around, which
    // is no fault.
    ASSERT_EQ(w["faults"].size(), 1u);
    EXPECT_EQ(w["faults"][0]["kind"].text, "missing-board");
    EXPECT_EQ(w["faults"][0]["x"].integer(), 61);
    ASSERT_EQ(w["wraps"].size(), 2u);
    EXPECT_EQ(w["wraps"][0].keys, (std::vector<std::string>{"board", "via", "to"}));
    EXPECT_EQ(w["wraps"][0]["via"].text, "north");
    EXPECT_EQ(w["wraps"][1]["via"].text, "south");
    EXPECT_EQ(w["wraps"][1]["board"].integer(), 1);
    EXPECT_EQ(integers(w["reachable"]), (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(run.lines[1]["format"].text, "zzt");
    EXPECT_FALSE(run.lines[1]["boards"][0]["dark"].boolean);
    EXPECT_EQ(run.lines[1]["boards"][0]["dark"].type, JsonValue::Type::Bool);
    EXPECT_EQ(run.lines[2]["file"].text, zip.string() + ":sub/FOREST.SZT");
    EXPECT_EQ(run.lines[2]["format"].text, "super");
    EXPECT_EQ(run.lines[2]["boards"][2]["passages"][0]["y"].integer(), 26);
}

TEST(JsonOutput, ZipArchiveMembersAreIndexedInMemory) {
    TempFolder folder;
    const std::string town = testing::encodeWorld(
        worldOf({board("Title"), board("Town", {0, 2, 0, 0}), board("Park", {1, 0, 0, 0})}, 1));
    const std::string tiny = testing::encodeWorld(worldOf({board("Only")}));
    const auto zip = folder.path() / "set.zip";
    testing::writeZip(zip, {{"TOWN.ZZT", town}, {"docs/README.TXT", "x"}, {"sub/tiny.zzt", tiny}});
    const JsonRun run = runJson({zip.string()});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["file"].text, zip.string() + ":TOWN.ZZT");
    EXPECT_EQ(run.lines[0]["boardCount"].integer(), 3);
    EXPECT_EQ(run.lines[0]["startBoard"].integer(), 1);
    EXPECT_EQ(run.lines[0]["layout"]["placed"].size(), 2u);
    EXPECT_EQ(integers(run.lines[0]["reachable"]), (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(run.lines[1]["file"].text, zip.string() + ":sub/tiny.zzt");
    EXPECT_EQ(run.lines[1]["boards"][0]["name"].text, "Only");
}

TEST(JsonOutput, FileAndZipMemberOfTheSameBytesGiveTheSameObject) {
    TempFolder folder;
    const TestWorld world = worldOf({board("Title"), board("North", {0, 2, 0, 0}), board("South", {1, 0, 0, 3}),
                                     board("East", {0, 0, 2, 9})},
                                    1);
    const std::string file = folder.add("W.ZZT", world).string();
    const std::string zip = (folder.path() / "w.zip").string();
    testing::writeZip(zip, {{"W.ZZT", testing::encodeWorld(world)}});
    std::ostringstream fromFile, fromZip, err;
    EXPECT_EQ(writeJsonLines({file}, {}, fromFile, err), 0);
    EXPECT_EQ(writeJsonLines({zip}, {}, fromZip, err), 0);
    std::string expected = fromFile.str();
    expected.replace(expected.find(file), file.size(), zip + ":W.ZZT");
    EXPECT_EQ(fromZip.str(), expected);

    const JsonValue w = parsed(fromFile.str());
    ASSERT_EQ(w["faults"].size(), 1u);
    EXPECT_EQ(w["faults"][0]["kind"].text, "missing-board");
    EXPECT_EQ(w["faults"][0]["board"].integer(), 3);
    EXPECT_EQ(w["faults"][0]["via"].text, "east");
    EXPECT_EQ(w["faults"][0]["to"].integer(), 9);
}

}  // namespace
}  // namespace ba
