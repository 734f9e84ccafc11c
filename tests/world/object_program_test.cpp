#include "world/object_program.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/world_builder.h"
#include "world/contents_reader.h"

namespace ba {
namespace {

using testing::TestBoard;
using testing::TestObject;
using testing::TestWorld;

// Board 1 of a world made of a title board and one board holding `objects`
// (after the player, so object i of the list is object i + 1), as the
// contents reader reads it back.
BoardContents boardWith(const std::vector<TestObject>& objects, std::optional<std::size_t> cutAt = std::nullopt) {
    TestBoard made = testing::board("Objects");
    made.objects = objects;
    TestWorld world;
    world.boards = {testing::board("Title"), made};
    world.cutAt = cutAt;
    const std::string bytes = testing::encodeWorld(world);
    WorldContents contents = readWorldContents(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return contents.boards.at(1);
}

TestObject objectWith(std::string program, std::uint8_t x = 10) {
    TestObject object;
    object.x = x;
    object.y = 5;
    object.program = std::move(program);
    return object;
}

TestObject borrowing(std::int16_t length, std::uint8_t x = 20) {
    TestObject object;
    object.x = x;
    object.y = 5;
    object.programLength = length;
    return object;
}

std::vector<ProgramLineKind> kindsOf(std::string_view program) {
    std::vector<ProgramLineKind> kinds;
    for (const ProgramLine& line : programLines(program)) kinds.push_back(line.kind);
    return kinds;
}

using K = ProgramLineKind;

TEST(ProgramLines, EachKindByItsFirstByte) {
    struct Case {
        std::string_view program;
        std::vector<ProgramLineKind> kinds;
    };
    const Case cases[] = {
        {"@Guard\r:touch\r'zapped\r#send door\r/n\r?rnd\r$Centred\r!yes;Sure\rHello\r",
         {K::Name, K::Label, K::Comment, K::Command, K::Movement, K::Movement, K::Centred, K::Choice, K::Text}},
        // "@" names the object on the first line only.
        {"Hi\r@late\r", {K::Text, K::Text}},
        {"@only", {K::Name}},
        // Empty lines are text, and a final line needs no carriage return.
        {"\r\r#end", {K::Text, K::Text, K::Command}},
        {"", {}},
        {"\r", {K::Text}},
        // Leading spaces make a line a message, whatever follows.
        {" #send x\r \r", {K::Text, K::Text}},
        // Bytes the game has no meaning for are text too, a NUL among them.
        {std::string_view("\0x\r\x01\r", 5), {K::Text, K::Text}},
    };
    for (const Case& c : cases) EXPECT_EQ(kindsOf(c.program), c.kinds) << c.program;
}

TEST(ProgramLines, OffsetsAndLengthsLeaveOutTheLineEnds) {
    const std::string program("@a\r\r#go n\rlast", 14);
    const std::vector<ProgramLine> lines = programLines(program);
    const std::vector<ProgramLine> expected = {
        {0, 2, K::Name}, {3, 0, K::Text}, {4, 5, K::Command}, {10, 4, K::Text}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lineText(program, lines[2]), "#go n");
    EXPECT_EQ(lineText(program, lines[3]), "last");
    // Bytes that are not text at all stay inside their line.
    const std::string binary("\0\n\x1b\r\xff", 5);
    EXPECT_EQ(programLines(binary), (std::vector<ProgramLine>{{0, 3, K::Text}, {4, 1, K::Text}}));
}

TEST(ObjectName, FirstLineAfterTheAtSign) {
    const std::pair<const char*, const char*> cases[] = {
        {"@Guard\r#end\r", "Guard"},
        {"@Guard Captain", "Guard Captain"},
        {"@\r", ""},
        {"#end\r@Guard\r", ""},
        {"", ""},
        {" @Guard", ""},
    };
    for (const auto& [program, name] : cases) EXPECT_EQ(objectName(program), name) << program;
}

struct ReferenceCase {
    const char* line;
    std::optional<ReferenceKind> kind;  // none: no reference
    const char* target = "";
    const char* label = "";
};

TEST(LabelReference, CommandsAndChoicesThatNameALabel) {
    using R = ReferenceKind;
    const ReferenceCase cases[] = {
        {"#send open", R::Send, "", "open"},
        {"#SEND Door:Open", R::Send, "Door", "Open"},
        {"#send   open now", R::Send, "", "open"},
        {"#zap touch", R::Zap, "", "touch"},
        {"#restore guard:touch", R::Restore, "guard", "touch"},
        {"#open", R::Send, "", "open"},
        {"#door:open", R::Send, "door", "open"},
        {"#all:open", R::Send, "all", "open"},
        {"#others:shot_2", R::Send, "others", "shot_2"},
        {"#self:touch", R::Send, "self", "touch"},
        {"#restart", std::nullopt},
        {"# open", R::Send, "", "open"},
        {"!yes;Open the door", R::Choice, "", "yes"},
        {"!guard:talk;Talk to the guard", R::Choice, "guard", "talk"},
        {"!nosemicolon", R::Choice, "", "nosemicolon"},
        // The command after a condition, a direction or a counter.
        {"#if blocked n bump", R::Send, "", "bump"},
        {"#if not not alligned #send guard:wake", R::Send, "guard", "wake"},
        {"#IF ANY RED KEY then gotit", R::Send, "", "gotit"},
        {"#if any gem gotit", R::Send, "", "gotit"},
        {"#if energized #if contact run", R::Send, "", "run"},
        {"#if blocked cw opp rndp n zap gate:shut", R::Zap, "gate", "shut"},
        {"#try cw n stuck", R::Send, "", "stuck"},
        {"#take gems 10 tooPoor", R::Send, "", "tooPoor"},
        {"#take ammo 5 #restore door:open", R::Restore, "door", "open"},
        {"#give score 100 full", R::Send, "", "full"},
        {"#if contact !fooA;Test A", R::Choice, "", "fooA"},
        {"#if contact /n#x", R::Send, "", "x"},
        // The game reads on after a movement, and after several in a row.
        {"/i#l:do", R::Send, "l", "do"},
        {"?n#send x", R::Send, "", "x"},
        {"/i/i/i#zap t1:do", R::Zap, "t1", "do"},
        {"/cw rndp n?SEEK#restore a", R::Restore, "", "a"},
        {"/n!yes;Go", R::Choice, "", "yes"},
        {"/i/i", std::nullopt},
        // A space after the direction starts a message; a direction the game
        // does not know stops the program ("i:do" is one word).
        {"/i #send x", std::nullopt},
        {"/up#send x", std::nullopt},
        {"/#send x", std::nullopt},
        {"/i:do", std::nullopt},
        {"#try up stuck", std::nullopt},
        {"#if blocked up bump", std::nullopt},
        {"#if dooropen shoot seek", std::nullopt},
        {"#if contact /n", std::nullopt},
        {"#if lit", std::nullopt},
        {"#try n", std::nullopt},
        {"#give health 50", std::nullopt},
        // Commands of the game are no labels, in any case.
        {"#end", std::nullopt},
        {"#GO n", std::nullopt},
        {"#give gems 5", std::nullopt},
        {"#lock", std::nullopt},
        {"#UNLOCK", std::nullopt},
        {"#throwstar seek", std::nullopt},
        {"#become gem", std::nullopt},
        {"#bind guard", std::nullopt},
        {"#change gem empty", std::nullopt},
        {"#char 2", std::nullopt},
        {"#clear door", std::nullopt},
        {"#cycle 3", std::nullopt},
        {"#die", std::nullopt},
        {"#endgame", std::nullopt},
        {"#idle", std::nullopt},
        {"#play cde", std::nullopt},
        {"#put n boulder", std::nullopt},
        {"#set door", std::nullopt},
        {"#shoot n", std::nullopt},
        {"#walk e", std::nullopt},
        // Nothing to send to.
        {"#send", std::nullopt},
        {"#send door:", std::nullopt},
        {"#", std::nullopt},
        {"#1up", std::nullopt},
        {"!;Nothing", std::nullopt},
        {"!-help.hlp;Help file", std::nullopt},
        {":open", std::nullopt},
        {"send open", std::nullopt},
        {"'#send open", std::nullopt},
        {"", std::nullopt},
    };
    for (const ReferenceCase& c : cases) {
        const std::optional<LabelReference> found = labelReference(c.line);
        ASSERT_EQ(found.has_value(), c.kind.has_value()) << c.line;
        if (!found) continue;
        EXPECT_EQ(found->kind, *c.kind) << c.line;
        EXPECT_EQ(found->target, c.target) << c.line;
        EXPECT_EQ(found->label, c.label) << c.line;
    }
}

TEST(LabelReference, TheGameKeepsTwentyBytesOfAMessageWord) {
    struct Case {
        const char* line;
        const char* target;
        const char* label;
        const char* written;
    };
    const Case cases[] = {
        {"#send abcdefghijklmnopqrstuvwxyz", "", "abcdefghijklmnopqrst", "abcdefghijklmnopqrstuvwxyz"},
        {"#abcdefghijklmnopqrst", "", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        // "name:label" is one word: the cut may fall in the label or before the ':'.
        {"#send guard:abcdefghijklmnopqrstuvwxyz", "guard", "abcdefghijklmn", "guard:abcdefghijklmnopqrstuvwxyz"},
        {"#abcdefghijklmnopqrstu:do", "", "abcdefghijklmnopqrst", "abcdefghijklmnopqrstu:do"},
        {"!abcdefghijklmnopqrstuvwxyz;Go", "", "abcdefghijklmnopqrst", "abcdefghijklmnopqrstuvwxyz"},
        {"/i#l:do", "l", "do", "l:do"},
    };
    for (const Case& c : cases) {
        const std::optional<LabelReference> found = labelReference(c.line);
        ASSERT_TRUE(found) << c.line;
        EXPECT_EQ(found->target, c.target) << c.line;
        EXPECT_EQ(found->label, c.label) << c.line;
        EXPECT_EQ(found->written, c.written) << c.line;
    }
    // Cut just behind its ':', a word names an object but no label.
    EXPECT_FALSE(labelReference("#send abcdefghijklmnopqrs:do"));
}

TEST(LabelReference, ViewsPointIntoTheLine) {
    const std::string line = "#send door:open";
    const std::optional<LabelReference> found = labelReference(line);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->target.data(), line.data() + 6);
    EXPECT_EQ(found->label.data(), line.data() + 11);
}

TEST(ProgramOwner, OwnBorrowedAndOutOfRange) {
    // Objects: 0 player, 1 owner, 2 borrows 1, 3 borrows 2 (an earlier
    // borrower: leads on to 1), 4 borrows 5 (a later owner), 5 owner,
    // 6 borrows 7 (a later borrower), 7 borrows 6 (earlier, but given
    // nothing itself), 8 borrows itself,
    // 9 borrows 40 (outside), 10 borrows -32768 (outside), 11 has none.
    const BoardContents board = boardWith({
        objectWith("@first\r#end\r"), borrowing(-1), borrowing(-2), borrowing(-5), objectWith("@fifth\r"),
        borrowing(-7), borrowing(-6), borrowing(-8), borrowing(-40), borrowing(-32768), objectWith(""),
        borrowing(-13), borrowing(-1), borrowing(-12), borrowing(-16), objectWith(""),
    });
    // 12 borrows 13, a later borrower (nothing), 13 borrows 1, and 14 borrows
    // 12: a chain through a later lender, which gives 14 nothing either. 15
    // borrows 16, a later object with no program: it runs that none.
    ASSERT_EQ(board.objects.size(), 17u);
    const std::pair<std::size_t, std::optional<std::size_t>> cases[] = {
        {0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 5}, {5, 5}, {6, std::nullopt}, {7, std::nullopt},
        {8, std::nullopt}, {9, std::nullopt}, {10, std::nullopt}, {11, 11},
        {12, std::nullopt}, {13, 1}, {14, std::nullopt}, {15, 16}, {16, 16}, {17, std::nullopt}, {999, std::nullopt},
    };
    for (const auto& [index, owner] : cases) {
        EXPECT_EQ(programOwnerIndex(board, index), owner) << index;
        const BoardObject* found = programOwner(board, index);
        EXPECT_EQ(found, owner ? &board.objects[*owner] : nullptr) << index;
    }
}

ResolvedReference resolve(const BoardContents& board, std::size_t from, const char* line) {
    const std::optional<LabelReference> reference = labelReference(line);
    EXPECT_TRUE(reference) << line;
    return reference ? resolveReference(board, from, *reference) : ResolvedReference{};
}

TEST(ResolveReference, LocalNamedAndMissing) {
    // 1 Guard, 2 Door, 3 Door again (the second door has the label), 4 borrows
    // the guard's program, 5 has no name, 6 has labels longer than the game
    // reads.
    const BoardContents board = boardWith({
        objectWith("@Guard\r#end\r:touch\rHalt!\r'open\r:Open\r:talk_more\r:talk\r:touch1\r"),
        objectWith("@door\r#end\r"),
        objectWith("@Door\r#end\r\r:OPEN now\r"),
        borrowing(-1),
        objectWith("#end\r:open\r:shot2\r"),
        objectWith("@cutter\r:abcdefghijklmnopqrstuvwxyz\r:abcdefghijklmnopqrst1\r:abcdefghijklm\r"),
    });
    using S = ReferenceStatus;
    struct Case {
        std::size_t from;
        const char* line;
        ResolvedReference expected;
    };
    const Case cases[] = {
        {1, "#send touch", {S::Found, 1, 2}},
        {1, "#TOUCH", {S::Found, 1, 2}},
        {1, "#send self:touch", {S::Found, 1, 2}},
        // A send skips the zapped "'open" for the first ":open".
        {1, "#send open", {S::Found, 1, 5}},
        // "talk_more" does not answer "talk" (an underscore follows), and a
        // digit after a label does not stop it from answering.
        {1, "#talk", {S::Found, 1, 7}},
        {1, "#send guard:talk", {S::Found, 1, 7}},
        {2, "#send door:open", {S::Found, 3, 3}},
        {2, "#send DOOR:open", {S::Found, 3, 3}},
        {2, "!guard:touch;Poke the guard", {S::Found, 1, 2}},
        // The borrower runs the guard's program, its name included.
        {4, "#send touch", {S::Found, 4, 2}},
        {5, "#send open", {S::Found, 5, 1}},
        {5, "#shot", {S::Found, 5, 2}},
        {5, "#shot2", {S::Found, 5, 2}},
        {5, "#shot3", {S::NoSuchLabel, 0, 0}},
        {5, "#send nowhere", {S::NoSuchLabel, 0, 0}},
        {5, "#send thief:open", {S::NoSuchObject, 0, 0}},
        {5, "#send door:touch", {S::NoSuchLabel, 0, 0}},
        {2, "#send open", {S::NoSuchLabel, 0, 0}},
        // "all": the first object with the label; "others" leaves out the sender.
        {5, "#all:open", {S::Found, 1, 5}},
        {1, "#others:open", {S::Found, 3, 3}},
        {1, "#others:talk", {S::Found, 4, 7}},
        {4, "#others:talk", {S::Found, 1, 7}},
        {5, "#others:shot", {S::NoSuchLabel, 0, 0}},
        {5, "#all:nowhere", {S::NoSuchLabel, 0, 0}},
        // Every program answers "restart" at its start.
        {2, "#send guard:restart", {S::Found, 1, 0}},
        {5, "!restart;Again", {S::Found, 5, 0}},
        // A long word is looked up as the game cut it: a longer label no
        // longer answers, a shorter one does.
        {6, "#send abcdefghijklmnopqrstuvwxyz", {S::Found, 6, 2}},
        {1, "#send cutter:abcdefghijklmnopqrstuvwxyz", {S::Found, 6, 3}},
        // Past a movement, as on any command line.
        {2, "/i#door:open", {S::Found, 3, 3}},
        {5, "?n#guard:nowhere", {S::NoSuchLabel, 0, 0}},
    };
    for (const Case& c : cases) {
        const ResolvedReference found = resolve(board, c.from, c.line);
        EXPECT_EQ(found.status, c.expected.status) << c.line << " from " << c.from;
        if (found.status == S::Found && c.expected.status == S::Found) {
            EXPECT_EQ(found.object, c.expected.object) << c.line << " from " << c.from;
            EXPECT_EQ(found.line, c.expected.line) << c.line << " from " << c.from;
        }
    }
}

TEST(ResolveReference, ZapAndRestore) {
    const BoardContents board = boardWith({
        objectWith("@lamp\r'shine\r:shine\r'shine\r:dim\r"),
        objectWith("@bell\r:ring\r"),
    });
    using S = ReferenceStatus;
    const ResolvedReference zap = resolve(board, 1, "#zap shine");
    EXPECT_EQ(zap.status, S::Found);
    EXPECT_EQ(zap.line, 2u);
    const ResolvedReference restore = resolve(board, 1, "#restore shine");
    EXPECT_EQ(restore.status, S::Found);
    EXPECT_EQ(restore.line, 1u);
    // Nothing zapped: a restore goes to the label itself.
    const ResolvedReference restoreDim = resolve(board, 2, "#restore lamp:dim");
    EXPECT_EQ(restoreDim.status, S::Found);
    EXPECT_EQ(restoreDim.object, 1u);
    EXPECT_EQ(restoreDim.line, 4u);
    EXPECT_EQ(resolve(board, 2, "#zap lamp:ring").status, S::NoSuchLabel);
    EXPECT_EQ(resolve(board, 2, "#restore ring").status, S::Found);
}

TEST(ResolveReference, TheGameNeverFindsALabelOnTheFirstLine) {
    const BoardContents board = boardWith({objectWith(":touch\r#end\r"), objectWith("#end\r:touch")});
    EXPECT_EQ(resolve(board, 1, "#send touch").status, ReferenceStatus::NoSuchLabel);
    // A label on the last line, without a line end after it, is found.
    const ResolvedReference last = resolve(board, 2, "#send touch");
    EXPECT_EQ(last.status, ReferenceStatus::Found);
    EXPECT_EQ(last.line, 1u);
}

TEST(ResolveReference, PlayerOutOfRangeAndBrokenBorrows) {
    TestObject named = objectWith("@guard\r:touch\r");
    const BoardContents board = boardWith({named, borrowing(-40), borrowing(-3)});
    using S = ReferenceStatus;
    // A borrower with nothing to borrow has no labels and no name.
    EXPECT_EQ(resolve(board, 2, "#send touch").status, S::NoSuchLabel);
    EXPECT_EQ(resolve(board, 3, "#send touch").status, S::NoSuchLabel);
    EXPECT_EQ(resolve(board, 2, "#send guard:touch").status, S::Found);
    // Nor a start to go back to.
    EXPECT_EQ(resolve(board, 2, "#send restart").status, S::NoSuchLabel);
    // From an index past the objects, "self" finds nothing and names still work.
    EXPECT_EQ(resolve(board, 99, "#send touch").status, S::NoSuchLabel);
    EXPECT_EQ(resolve(board, 99, "#guard:touch").status, S::Found);
    // The player is no target by name, all or others.
    const BoardContents playerNamed = [] {
        BoardContents made = boardWith({objectWith("#end\r")});
        made.objects[0].program = "@player\r:touch\r";
        made.objects[0].programLength = static_cast<std::int16_t>(made.objects[0].program.size());
        return made;
    }();
    EXPECT_EQ(resolve(playerNamed, 1, "#send player:touch").status, S::NoSuchObject);
    EXPECT_EQ(resolve(playerNamed, 1, "#all:touch").status, S::NoSuchLabel);
    EXPECT_EQ(resolve(playerNamed, 0, "#send touch").status, S::Found);
}

TEST(ResolveReference, ACutOffProgramIsReadOnlyAsFarAsItWasStored) {
    // The file ends inside the program: what is left is searched, no further.
    const TestObject cut = objectWith("@guard\r#end\r:touch\r:talk\r");
    TestBoard made = testing::board("Objects");
    made.objects = {cut};
    TestWorld world;
    world.boards = {testing::board("Title"), made};
    const std::size_t whole = testing::encodeWorld(world).size();
    // Cut just inside ":talk".
    const BoardContents board = boardWith({cut}, whole - 3);
    ASSERT_TRUE(board.damage);
    ASSERT_EQ(board.objects.size(), 2u);
    ASSERT_LT(board.objects[1].program.size(), static_cast<std::size_t>(board.objects[1].programLength));
    EXPECT_EQ(resolve(board, 1, "#send touch").status, ReferenceStatus::Found);
    EXPECT_EQ(resolve(board, 1, "#send talk").status, ReferenceStatus::NoSuchLabel);
}

}  // namespace
}  // namespace ba
