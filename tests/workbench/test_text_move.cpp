/*
 * Tests MoveSelectedText, which cuts a selection given by start and length and puts it back at a
 * drop position in the same text. It reports the new text, whether anything moved and where the
 * selection now starts. The file also tests InsideSelection, which tells whether a position falls
 * inside a selection.
 */
#include "workbench/uTextMove.h"

#include <gtest/gtest.h>

// Moving a selection by dropping it somewhere in the same text.
TEST(TextMove, SelectionMovesToTheDropPosition)
{
    struct Case
    {
        const char *what;
        QString text;
        int start;
        int length;
        int dropAt;
        QString result;
        bool moved;
        int newStart;
    };
    // A drop on the selection or right behind it changes nothing. A later drop counts positions
    // before the cut, so AB dropped at 6 ends up starting at 4.
    const Case cases[] = {
        {"EF dropped between A and B", "ABCDEFG", 4, 2, 1, "AEFBCDG", true, 1},
        {"EF dropped after G", "ABCDEFG", 4, 2, 7, "ABCDGEF", true, 5},
        {"EF dropped on E", "ABCDEFG", 4, 2, 4, "ABCDEFG", false, 4},
        {"EF dropped on F", "ABCDEFG", 4, 2, 5, "ABCDEFG", false, 4},
        {"EF dropped right behind itself", "ABCDEFG", 4, 2, 6, "ABCDEFG", false, 4},
        {"EF dropped at the start", "ABCDEFG", 4, 2, 0, "EFABCDG", true, 0},
        {"AB dropped between F and G", "ABCDEFG", 0, 2, 6, "CDEFABG", true, 4},
        {"a drop past the end lands at the end", "ABCDEFG", 0, 1, 99, "BCDEFGA", true, 6},
        {"no selection changes nothing", "ABCDEFG", 2, 0, 5, "ABCDEFG", false, 2},
        {"a selection beyond the text changes nothing", "ABC", 2, 5, 0, "ABC", false, 2},
        {"lines move with their breaks", "<a>\n<b>\n", 4, 4, 0, "<b>\n<a>\n", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TTextMove move = MoveSelectedText(c.text, c.start, c.length, c.dropAt);
        EXPECT_EQ(move.text, c.result);
        EXPECT_EQ(move.moved, c.moved);
        if (move.moved) {
            EXPECT_EQ(move.newStart, c.newStart);
            // The moved selection must appear unchanged at its new start.
            EXPECT_EQ(move.text.mid(move.newStart, c.length), c.text.mid(c.start, c.length));
        }
    }
    // The selection at 4 with length 2 covers 4 and 5, so 6 is outside it, and an empty selection
    // contains nothing.
    EXPECT_TRUE(InsideSelection(4, 2, 5));
    EXPECT_FALSE(InsideSelection(4, 2, 6));
    EXPECT_FALSE(InsideSelection(4, 0, 4));
}
