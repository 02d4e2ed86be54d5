#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

// A regular expression over PCRE2. Options: "i" ignores case, "g" replaces and splits
// globally, "m" multi-line, "s" dot matches newlines. UTF-8 throughout.
class Regex {
public:
    Regex(std::string_view pattern, std::string_view options = "");
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // Searches `text`; remembers the groups for matched().
    bool match(std::string_view text);
    // The whole text matches from start to end.
    bool matchWhole(std::string_view text);
    // Group `n` of the last match (0 the whole match); empty when the group did not take part.
    std::string matched(int n) const;
    // Byte position and length of the last match.
    std::pair<size_t, size_t> matchedPos() const;
    std::string matchedLeft() const;
    std::string matchedRight() const;

    // Splits at matches (at the first only, unless "g").
    std::vector<std::string> split(std::string_view text);
    // Replaces matches (the first only, unless "g"); "$1" in `by` stands for a group, "$$" for "$".
    std::string replace(std::string_view text, std::string_view by);

private:
    bool search(std::string_view text, size_t start, bool whole);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool global_ = false;
};

}  // namespace runtime
