/*
 * Keeps a fixed set of stacked rows over a moving window of candidate strings, with a scroll bar
 * beside them, all built by init. show stores the full candidate list, and set_filter narrows it
 * through filterItems and sortItems into items. setItems resets the selection to the top and
 * redraws, and an empty result closes the list. Up and Down move selectedIndex through
 * updateIndices, which scrolls lowerVisibleIndex and upperVisibleIndex so the selection stays in
 * view; updateEntries then relabels the rows, highlights one and moves the bar. Enter reports the
 * selected candidate through completed, and Escape only closes.
 */
#include "velder/system/debug/completion/CompletionList.h"

#include <algorithm>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/text/TextField.h"
#include "velder/system/debug/completion/CompletionListEntry.h"
#include "velder/system/debug/completion/CompletionListScrollBar.h"

namespace velder {

using runtime::make;

namespace {

// Lowers only the letters A to Z and leaves every other byte, non-ASCII ones included, as it is,
// so matching ignores case for ASCII only.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// A capacity below 1 becomes 1, so there is always at least one row: 0 or -3 both give a single
// row.
CompletionList::CompletionList(int32_t capacity) : capacity_(std::max(capacity, 1)) {}

CompletionList::~CompletionList() = default;

void CompletionList::init() {
    platform::Sprite::init();
    set_visible(false);
    // Each row is 20 pixels tall, the entries' HEIGHT, so 8 rows make the list 160 high; setY uses
    // this to hang the list above a point.
    actualHeight = capacity_ * 20;
    upperVisibleIndex = capacity_ - 1;
    for (int32_t i = 0; i < capacity_; ++i) {
        auto entry = make<CompletionListEntry>();
        entries.push_back(entry);
        addChild(entry);
        entry->set_y(20 * i);
    }
    // The bar sits at x 150, just right of the 150-pixel-wide rows, and spans the full list
    // height.
    scrollBar = make<CompletionListScrollBar>(150, 0, 5, actualHeight);
    addChild(scrollBar);
    // With no items yet, this only clears the highlight and reports null through selectionChanged
    // if that is set.
    updateSelectedItem();
    // The key listener stays on the stage; onKeyDown ignores keys while the list is hidden.
    if (platform::Stage* stage = platform::Lib::stage())
        stage->addEventListener(platform::KeyboardEvent::KEY_DOWN,
                                platform::eventListener(this, &CompletionList::onKeyDown));
}

void CompletionList::show(double x, std::vector<std::string> candidates) {
    set_visible(true);
    set_x(x);
    originalItems = std::move(candidates);
    // This is true both when no filter is set and when a non-empty one is. An empty filter keeps
    // every candidate in its given order, since an empty string is found in any text and sortItems
    // leaves the list as it is.
    if (filter_ != "") {
        setItems(filterItems(""));
        filter_ = "";
    }
    updateEntries();
}

void CompletionList::close() {
    set_visible(false);
    // Putting the candidates back must not close again: with none, that would never end.
    if (filter_ && !closing_) {
        closing_ = true;
        // A null filter keeps every original candidate, so the full list is put back before the
        // filter is dropped.
        setItems(filterItems(std::nullopt));
        closing_ = false;
        filter_ = std::nullopt;
    }
    // closed fires on every call, even when the list was already hidden.
    if (closed) closed();
}

CompletionList::Text CompletionList::set_filter(Text filter) {
    // Setting the same filter again does nothing and fires no callbacks.
    if (filter == filter_) return filter;
    // The items are replaced before filter_ is stored. If the result is empty, close runs inside
    // setItems and may clear filter_, and the next line still keeps the new filter.
    setItems(filterItems(filter));
    filter_ = filter;
    return filter;
}

void CompletionList::setItems(const std::optional<std::vector<std::string>>& list) {
    // A null list leaves everything unchanged.
    if (!list) return;
    // An empty list hides the list first, and the empty items are still stored afterwards.
    // closing_ stops the nested call made by close from closing again.
    if (list->empty() && !closing_) close();
    items = *list;
    // Every new list starts with its first candidate selected on the top row. The window spans all
    // rows even when there are fewer candidates, and the spare rows show empty text.
    selectedIndex = lowerVisibleIndex = 0;
    upperVisibleIndex = static_cast<int32_t>(entries.size()) - 1;
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, static_cast<int32_t>(items.size()),
                            static_cast<int32_t>(entries.size()));
}

std::vector<std::string> CompletionList::filterItems(const Text& filter) const {
    // Matching ignores ASCII case: the filter "po" keeps "getPos" and "POINT". A null filter
    // behaves like an empty one and keeps all.
    const std::string wanted = lowerAscii(filter.value_or(""));
    std::vector<std::string> kept;
    for (const std::string& item : originalItems)
        if (lowerAscii(item).find(wanted) != std::string::npos) kept.push_back(item);
    // Sorting uses the filter with its case unchanged, so the rank from startsWithExt is
    // case-sensitive.
    return sortItems(kept, filter.value_or(""));
}

std::vector<std::string>& CompletionList::sortItems(std::vector<std::string>& list, const std::string& filter) {
    if (filter.empty()) return list;
    // Higher ranks come first, then shorter strings, and ties keep their order from originalItems.
    // With the filter "po", "pos" (2) comes before "_point" (1), which comes before "topo" (0).
    std::stable_sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
        const int32_t rankA = startsWithExt(a, filter), rankB = startsWithExt(b, filter);
        if (rankA != rankB) return rankA > rankB;
        return a.size() < b.size();
    });
    return list;
}

int32_t CompletionList::startsWithExt(const std::string& s, const std::string& start) {
    if (s.starts_with(start)) return 2;
    // A string made only of underscores leaves an empty rest, which starts with start only if
    // start is empty; "__init" with "in" ranks 1.
    const size_t underscores = s.find_first_not_of('_');
    return s.substr(underscores == std::string::npos ? s.size() : underscores).starts_with(start) ? 1 : 0;
}

int32_t CompletionList::bound(int32_t index) const {
    // Clamps to the range from 0 to the last index. With no items the upper end is -1, so the
    // result is -1, which itemAt reads as null.
    return std::min(std::max(index, 0), static_cast<int32_t>(items.size()) - 1);
}

CompletionList::Text CompletionList::itemAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(items.size())) return std::nullopt;
    return items[index];
}

void CompletionList::updateIndices(int32_t modifier) {
    // The selection moves by modifier, clamped to the candidates; if it is still inside the
    // visible window, nothing scrolls.
    selectedIndex = bound(selectedIndex + modifier);
    if (lowerVisibleIndex <= selectedIndex && selectedIndex <= upperVisibleIndex) return;
    // Otherwise the window shifts by the same step. With 10 candidates and 5 rows, Down at index 4
    // of window 0 to 4 selects 5 and shows 1 to 5.
    lowerVisibleIndex = bound(lowerVisibleIndex + modifier);
    upperVisibleIndex = bound(upperVisibleIndex + modifier);
    if (upperVisibleIndex - lowerVisibleIndex == static_cast<int32_t>(items.size())) return;
    const int32_t rows = static_cast<int32_t>(entries.size());
    // At either end the window is set back to the row count. When upper reaches the last
    // candidate, lower becomes count minus rows; with 6 candidates and 5 rows that is 1.
    if (lowerVisibleIndex == 0)
        upperVisibleIndex = rows - 1;
    else if (upperVisibleIndex == static_cast<int32_t>(items.size()) - 1)
        lowerVisibleIndex = static_cast<int32_t>(items.size()) - rows;
}

void CompletionList::updateLabels() {
    // Rows past the last candidate get an empty label.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i]->setItem(itemAt(lowerVisibleIndex + static_cast<int32_t>(i)).value_or(""));
}

void CompletionList::updateSelectedItem() {
    for (auto& entry : entries) entry->set_selected(false);
    // The highlighted row is the selection's place in the window; when the selection lies outside
    // it, no row is highlighted.
    const int32_t row = selectedIndex - lowerVisibleIndex;
    if (row >= 0 && row < static_cast<int32_t>(entries.size())) entries[row]->set_selected(true);
    // Reports the selected candidate, or null when there is none, on every redraw and not only
    // when the selection moves.
    if (selectionChanged) selectionChanged(itemAt(selectedIndex));
}

void CompletionList::updateEntries() {
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, static_cast<int32_t>(items.size()),
                            static_cast<int32_t>(entries.size()));
}

void CompletionList::onKeyDown(platform::KeyboardEvent& event) {
    if (!get_visible()) return;
    // These are the standard key codes for Enter (13), Escape (27), Up (38) and Down (40).
    switch (event.keyCode) {
        case 13:
            // Enter passes null to completed when there are no candidates, then closes.
            if (completed) completed(itemAt(selectedIndex));
            close();
            return;
        case 27:
            close();
            return;
        case 38:
            updateIndices(-1);
            break;
        case 40:
            updateIndices(1);
            break;
    }
    // Any other key also redraws the rows, the highlight and the bar, and fires selectionChanged.
    updateEntries();
}

RUNTIME_DEFINE_CLASS(CompletionList) {
    // Exposes the class to the runtime under its dotted name as a subclass of Sprite. filter is
    // registered as a property over filter and set_filter; sortItems and onKeyDown are not
    // registered.
    return runtime::ClassBuilder<Self>("velder.system.debug.completion.CompletionList",
                                       &platform::Sprite::staticClass())
        .constructor<int32_t>()
        .field(RT(completed))
        .field(RT(selectionChanged))
        .field(RT(closed))
        .property(RT_PROP(filter))
        .field(RT(items))
        .field(RT(entries))
        .field(RT(originalItems))
        .field(RT(selectedIndex))
        .field(RT(lowerVisibleIndex))
        .field(RT(upperVisibleIndex))
        .field(RT(scrollBar))
        .field(RT(actualHeight))
        .method(RT(show))
        .method(RT(setY))
        .method(RT(close))
        .method(RT(setItems))
        .method(RT(filterItems))
        .staticFunction(RT(startsWithExt))
        .method(RT(bound))
        .method(RT(updateIndices))
        .method(RT(updateLabels))
        .method(RT(updateSelectedItem))
        .method(RT(updateEntries));
}

}  // namespace velder
