#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "runtime/Function.h"

namespace platform {
class KeyboardEvent;
}

namespace velder {

class CompletionListEntry;
class CompletionListScrollBar;

// The pop-up list of the console's completion: a fixed number of rows over the candidates that
// contain the filter (any case), those that start with it first; Up, Down, Enter and Escape on the
// stage while it is shown.
class CompletionList : public platform::Sprite {
public:
    RUNTIME_CLASS(CompletionList)

    using Text = std::optional<std::string>;

    explicit CompletionList(int32_t capacity = 1);
    ~CompletionList() override;
    void init() override;

    runtime::Function<void(Text)> completed;
    runtime::Function<void(Text)> selectionChanged;
    runtime::Function<void()> closed;

    const Text& filter() const { return filter_; }
    Text set_filter(Text filter);

    std::vector<std::string> items;
    std::vector<runtime::Ref<CompletionListEntry>> entries;
    std::vector<std::string> originalItems;
    int32_t selectedIndex = 0;
    int32_t lowerVisibleIndex = 0;
    int32_t upperVisibleIndex = 0;
    runtime::Ref<CompletionListScrollBar> scrollBar;
    int32_t actualHeight = 0;

    void show(double x, std::vector<std::string> candidates);
    // Puts the list's bottom edge at y.
    void setY(double y) { set_y(y - actualHeight); }
    void close();
    void setItems(const std::optional<std::vector<std::string>>& list);
    std::vector<std::string> filterItems(const Text& filter) const;
    static std::vector<std::string>& sortItems(std::vector<std::string>& list, const std::string& filter);
    // 2 when s starts with start, 1 when it does after its leading underscores, else 0.
    static int32_t startsWithExt(const std::string& s, const std::string& start);
    int32_t bound(int32_t index) const;
    // The candidate shown at an index; null past either end.
    Text itemAt(int32_t index) const;

    void updateIndices(int32_t modifier);
    void updateLabels();
    void updateSelectedItem();
    void updateEntries();

protected:
    Text filter_;

private:
    void onKeyDown(platform::KeyboardEvent& event);

    int32_t capacity_;
    bool closing_ = false;
};

}  // namespace velder
