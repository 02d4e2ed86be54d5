/*
 * Tests for CompletionList: how a filter ranks and drops candidates, keyboard scrolling of a fixed
 * number of rows, the scroll bar handle's size and position, and how Enter and Escape complete or
 * close the list. They also cover empty input, and the placement and cutting of labels. Each list
 * is attached to the root, and its selectionChanged and closed callbacks are recorded in the
 * fixture. Keys go through the headless backend as a down followed by an up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "tests/velder/system/debug/DebuggerStage.h"
#include "velder/system/debug/completion/CompletionList.h"
#include "velder/system/debug/completion/CompletionListEntry.h"
#include "velder/system/debug/completion/CompletionListScrollBar.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using Texts = std::vector<std::string>;

namespace {

// These are the standard key codes for Enter, Escape and the Up and Down arrows.
constexpr int ENTER = 13, ESCAPE = 27, UP = 38, DOWN = 40;

class CompletionListTest : public velder::test::DebuggerStage {
protected:
    Ref<CompletionList> list(int32_t rows) {
        auto made = make<CompletionList>(rows);
        platform::Lib::current()->addChild(made);
        // An empty optional is recorded as "<null>", so a cleared selection shows up as a value.
        made->selectionChanged = [this](CompletionList::Text t) { selections.push_back(t.value_or("<null>")); };
        made->closed = [this] { ++closes; };
        return made;
    }
    void key(int code, int times = 1) {
        for (int i = 0; i < times; ++i) headless->keyDown(code), headless->keyUp(code);
    }
    // This gives the texts in the visible rows only. Rows past the last candidate show "".
    static Texts rows(const CompletionList& l) {
        Texts shown;
        for (const auto& entry : l.entries) shown.push_back(entry->label->get_text());
        return shown;
    }
    // This is the row, counted from the top of the view, whose entry is highlighted, or −1 when
    // none is.
    static int selectedRow(const CompletionList& l) {
        for (size_t i = 0; i < l.entries.size(); ++i)
            if (l.entries[i]->selected()) return static_cast<int>(i);
        return -1;
    }
    static Texts numbered(int n) {
        Texts t;
        for (int i = 0; i < n; ++i) t.push_back("item" + std::to_string(i));
        return t;
    }
    Texts selections;
    int closes = 0;
};

}  // namespace

// Five candidates are shown with no filter, then filtered in turn. The empty filter keeps the
// order given to show, and "scroll" keeps only the one candidate that contains it.
TEST_F(CompletionListTest, RanksStartsFirstThenAfterUnderscoresThenShorter) {
    auto l = list(5);
    l->show(0, {"_camera", "cameras", "cam", "Camera", "scrollCam"});
    struct Case {
        const char* filter;
        Texts ranked;
    };
    for (const Case& c :
         {Case{"cam", {"cam", "cameras", "_camera", "Camera", "scrollCam"}},
          Case{"", {"_camera", "cameras", "cam", "Camera", "scrollCam"}},
          Case{"CAM", {"cam", "Camera", "_camera", "cameras", "scrollCam"}}, Case{"scroll", {"scrollCam"}}}) {
        l->set_filter(std::string(c.filter));
        EXPECT_EQ(l->items, c.ranked) << c.filter;
    }
    // The rank is 2 when the text starts with the filter, 1 when it starts with it after leading
    // underscores, and 0 otherwise.
    EXPECT_EQ(CompletionList::startsWithExt("__cam", "cam"), 1);
    EXPECT_EQ(CompletionList::startsWithExt("cam", "cam"), 2);
    EXPECT_EQ(CompletionList::startsWithExt("_", "cam"), 0);
}

// There are 12 candidates in 5 rows, so the handle is 5/12 of the bar. The selection starts at
// index 0.
TEST_F(CompletionListTest, ScrollsTwelveCandidatesThroughFiveRows) {
    auto l = list(5);
    l->show(10, numbered(12));
    auto& bar = *l->scrollBar;
    const double h = bar.get_height();
    EXPECT_DOUBLE_EQ(bar.handle->get_height(), h * 5 / 12);
    key(DOWN, 4);
    EXPECT_EQ(l->selectedIndex, 4);
    EXPECT_EQ(l->lowerVisibleIndex, 0);
    EXPECT_EQ(selectedRow(*l), 4);
    // The fifth Down scrolls the view by one. The highlight stays on the last row, and the handle
    // moves by one twelfth of the bar.
    key(DOWN);
    EXPECT_EQ(rows(*l), (Texts{"item1", "item2", "item3", "item4", "item5"}));
    EXPECT_EQ(selectedRow(*l), 4);
    EXPECT_DOUBLE_EQ(bar.handle->get_y(), h / 12);
    key(DOWN, 6);
    EXPECT_EQ(l->selectedIndex, 11);
    EXPECT_EQ(rows(*l).back(), "item11");
    // The selection stops at index 11, and the view at 12 − 5 = 7.
    key(DOWN, 3);
    EXPECT_EQ(l->selectedIndex, 11);
    EXPECT_EQ(l->lowerVisibleIndex, 7);
    EXPECT_DOUBLE_EQ(bar.handle->get_height(), h * 5 / 12);
    // Eleven Up presses go back to index 0, and the callback reports "item0".
    key(UP, 11);
    EXPECT_EQ(l->selectedIndex, 0);
    EXPECT_EQ(rows(*l).front(), "item0");
    EXPECT_EQ(selections.back(), "item0");
}

// Three candidates leave two empty rows. The selection stops at index 2, and the handle fills the
// whole bar.
TEST_F(CompletionListTest, ThreeCandidatesLeaveEmptyRowsAndAFullHandle) {
    auto l = list(5);
    l->show(0, numbered(3));
    EXPECT_EQ(rows(*l), (Texts{"item0", "item1", "item2", "", ""}));
    key(DOWN, 5);
    EXPECT_EQ(l->selectedIndex, 2);
    EXPECT_EQ(selectedRow(*l), 2);
    EXPECT_DOUBLE_EQ(l->scrollBar->handle->get_height(), l->scrollBar->get_height());
    EXPECT_EQ(l->scrollBar->handle->get_y(), 0);
}

// Down then Enter completes with "item1". The list hides, its filter becomes nullopt and closed
// fires once.
TEST_F(CompletionListTest, EnterCompletesEscapeClosesHiddenListsIgnoreKeys) {
    auto l = list(3);
    CompletionList::Text done;
    l->completed = [&](CompletionList::Text t) { done = t; };
    l->show(0, numbered(4));
    key(DOWN);
    key(ENTER);
    EXPECT_EQ(done, "item1");
    EXPECT_FALSE(l->get_visible());
    EXPECT_EQ(l->filter(), std::nullopt);
    EXPECT_EQ(closes, 1);
    // A hidden list ignores keys, so no new selection is reported.
    const size_t heard = selections.size();
    key(DOWN);
    EXPECT_EQ(selections.size(), heard);
    l->show(0, numbered(4));
    key(ESCAPE);
    EXPECT_FALSE(l->get_visible());
    EXPECT_EQ(closes, 2);
    // With no completed callback, Enter still closes the list, and a later key on the hidden list
    // does nothing.
    l->completed = nullptr;
    l->show(0, numbered(4));
    key(ENTER);
    EXPECT_FALSE(l->get_visible());
    key(65);
}

// A filter that matches nothing closes the list. A later filter on the closed list still re-ranks
// the items but does not reopen it.
TEST_F(CompletionListTest, AFilterWithoutMatchesClosesAndEmptyCandidatesEndClosed) {
    auto l = list(3);
    l->show(0, {"alpha", "beta"});
    l->set_filter(std::string("zzz"));
    EXPECT_FALSE(l->get_visible());
    EXPECT_EQ(closes, 1);
    l->set_filter(std::string("al"));
    EXPECT_EQ(l->items, Texts{"alpha"});
    EXPECT_FALSE(l->get_visible());

    // An empty list of candidates leaves no items. Here itemAt gives nullopt for any index and
    // bound gives −1, the scroll bar is reset to a full handle at 0 and the selection is reported
    // as null.
    l->show(0, {});
    EXPECT_FALSE(l->get_visible());   // nothing to show closes at once
    l->set_filter(std::string("x"));  // no candidates at all: must end, closed
    EXPECT_FALSE(l->get_visible());
    EXPECT_TRUE(l->items.empty());
    EXPECT_EQ(l->itemAt(0), std::nullopt);
    EXPECT_EQ(l->itemAt(-1), std::nullopt);
    EXPECT_EQ(l->bound(3), -1);
    EXPECT_EQ(l->scrollBar->handle->get_y(), 0);
    EXPECT_DOUBLE_EQ(l->scrollBar->handle->get_height(), l->scrollBar->get_height());
    EXPECT_EQ(selections.back(), "<null>");
}

// A second show while the list is open keeps the first items. After close, show takes the new
// ones.
TEST_F(CompletionListTest, ShowWithAnEmptyFilterKeepsTheOldRows) {
    auto l = list(3);
    l->show(0, {"one"});
    l->show(0, {"two"});
    EXPECT_EQ(l->items, Texts{"one"});
    l->close();
    l->show(0, {"two"});
    EXPECT_EQ(l->items, Texts{"two"});
}

// With 10 rows, setY(300) ends at 100, and the list is 155 wide.
TEST_F(CompletionListTest, PlacementAndCutLabels) {
    auto l = list(10);
    l->setY(300);
    EXPECT_EQ(l->get_y(), 100);
    EXPECT_EQ(l->get_width(), 155);
    // A 60-character label is cut to a width of 150. Row 0 keeps that width after its text becomes
    // "w", while row 1, which only held "w", is narrower.
    l->show(0, {std::string(60, 'W'), "w"});
    const auto& label = l->entries[0]->label;
    EXPECT_EQ(label->get_width(), 150);
    key(DOWN);
    l->entries[0]->setItem("w");
    EXPECT_EQ(label->get_width(), 150);
    EXPECT_EQ(l->entries[1]->label->get_width() < 150, true);
    // After one Down, row 1 has the highlight background and row 0 the normal one.
    EXPECT_EQ(l->entries[0]->background->bitmapData, CompletionListEntry::normalBitmapData);
    EXPECT_EQ(l->entries[1]->background->bitmapData, CompletionListEntry::highlightBitmapData);
}
